#include "vxout/vxOutBar.h"

#include "host/core/component.h"
#include "host/core/units.h"

namespace vx {

namespace {
host::TUnit VxOutBarUnit("vxOutBar", [] {
  InitVxOutConst();
  host::RegisterClasses<TVXOutBarGroup, TVXGroupBar, TVXOutBar, TVXVertListView,
                        TVXOutBarVertListView, TVXVertListItem, TVXScrollButton,
                        TVXTranspScrollBar>();
});
}  // namespace

void InitVxOutBar() {
  host::InitializeUnit(VxOutBarUnit);
  // Outside the unit's start-up: the screen may be made again after DoneControls, and each one
  // gets the cursors once.
  InstallDragCursors(DragCursors());
}

}  // namespace vx
