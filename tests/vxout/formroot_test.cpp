// Every class of the library written as the root of a form file reads back as the same text: what
// a control makes for itself (timers, fonts, buttons) never turns into a stored child that the
// next read would make a second time.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "host/graphics/imagelist.h"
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

// A control as the root writes the named components it owns (which its children may name), not
// the parts it made for itself.
TEST(FormRootTest, AControlRootKeepsTheComponentsItsChildrenName) {
  hosttest::TFormHarness H;
  vx::InitVxOutBar();
  vx::InitVxOutPanel();
  RegisterClasses<TImageList>();
  const std::string Text =
      "object Root: TVXBorderedPanel\n"
      "  object Icons: TImageList\n"
      "  end\n"
      "  object Folders: TVXVertListView\n"
      "    LargeImages = Icons\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> First(ReadComponentText(Text));
  const std::string Written = WriteComponentText(*First);
  EXPECT_NE(Written.find("object Icons: TImageList"), std::string::npos) << Written;
  EXPECT_EQ(Written.find("object TTimer"), std::string::npos) << Written;
  std::unique_ptr<TComponent> Second(ReadComponentText(Written));
  EXPECT_EQ(WriteComponentText(*Second), Written);
}

}  // namespace
