// The Outlook bar unit: the group bar, its groups, the list view base of the item list, the
// scroll controls, the item list's drag cursors and the unit's start-up.
#pragma once

#include "vxout/dragcursors.h"
#include "vxout/groupbar.h"
#include "vxout/listviewex.h"
#include "vxout/outbar.h"
#include "vxout/outbargroup.h"
#include "vxout/outbargroupedit.h"
#include "vxout/scrollbutton.h"
#include "vxout/transpscrollbar.h"
#include "vxout/vertlistitem.h"
#include "vxout/vertlistview.h"

namespace vx {

// Starts the unit (once, however often it is called): registers the classes that form files
// hold as children of a bar, and installs the item list's drag cursors in the screen's table
// (once per screen; SErrLoadingCursor when one cannot be made).
void InitVxOutBar();

}  // namespace vx
