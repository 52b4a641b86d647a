#include "vxout/vxOutBar.h"

#include "host/core/component.h"
#include "host/core/units.h"

namespace vx {

namespace {
// The drag cursors 100 and 101 and the replaced no-drop cursor are installed here too once the
// item list and its cursor resources exist; until then the unit only registers its classes.
host::TUnit VxOutBarUnit("vxOutBar", [] {
  InitVxOutConst();
  host::RegisterClasses<TVXOutBarGroup, TVXGroupBar, TVXVertListView, TVXVertListItem,
                        TVXScrollButton, TVXTranspScrollBar>();
});
}  // namespace

void InitVxOutBar() {
  host::InitializeUnit(VxOutBarUnit);
}

}  // namespace vx
