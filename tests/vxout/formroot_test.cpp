// Every class of the library written as the root of a form file reads back as the same text: what
// a control makes for itself (timers, fonts, buttons) never turns into a stored child that the
// next read would make a second time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"

namespace {

using namespace host;

TEST(FormRootTest, EveryLibraryClassAsTheRootRoundTrips) {
  hosttest::TFormHarness H;
  vx::InitVxOutBar();
  vx::InitVxOutPanel();
  int Checked = 0;
  for (const TClassInfo* Info : RegisteredClasses()) {
    std::string Name = Info->Name;
    if (Name.rfind("TVX", 0) != 0 || !Info->Factory)
      continue;
    SCOPED_TRACE(Name);
    std::unique_ptr<TComponent> First(ReadComponentText("object " + Name + "\nend\n"));
    std::string Written = WriteComponentText(*First);
    EXPECT_EQ(Written.find("\n  object "), std::string::npos) << Written;
    std::unique_ptr<TComponent> Second(ReadComponentText(Written));
    EXPECT_EQ(WriteComponentText(*Second), Written);
    ++Checked;
  }
  EXPECT_GT(Checked, 0);
}

}  // namespace
