/*
 * Registers the panel and header classes when the unit starts, once the constants unit is
 * initialized, and frees the mouse manager and the arrow font when it ends.
 */
#include "vxout/vxOutPanel.h"

#include "host/core/component.h"
#include "host/core/units.h"
#include "paneldraw.h"
#include "vxout/vxoutconst.h"

namespace vx {

namespace {
host::TUnit VxOutPanelUnit(
    "vxOutPanel",
    [] {
      InitVxOutConst();
      host::RegisterClasses<TVXBorderedPanel, TVXSplitterPanel>();
      // The header controls.
      host::RegisterClasses<TVXHotButton, TVXHeaderButton, TVXHeaderPanel, TVXOutHeader>();
    },
    [] {
      FreeMouseManager();
      FreeArrowFont();
    });
}  // namespace

void InitVxOutPanel() {
  host::InitializeUnit(VxOutPanelUnit);
}

}  // namespace vx
