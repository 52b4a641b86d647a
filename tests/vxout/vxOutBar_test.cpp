// The unit's start-up registers the classes that form files hold as children of a bar, so that
// the form reader finds them by name.
#include <gtest/gtest.h>

#include "host/core/component.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;

TEST(VxOutBarUnitTest, TheStartUpRegistersTheChildClassesWithTheFormReader) {
  InitVxOutBar();
  const struct {
    const char* Name;
    const TClassInfo& Info;
  } Cases[] = {
      {"TVXOutBarGroup", TVXOutBarGroup::ClassInfo()},
      {"TVXVertListView", TVXVertListView::ClassInfo()},
      {"TVXScrollButton", TVXScrollButton::ClassInfo()},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(GetClass(Case.Name), &Case.Info) << Case.Name;
}

}  // namespace
