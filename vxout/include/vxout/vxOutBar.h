// The Outlook bar unit: the group bar, its groups, the list view base of the item list, the
// scroll controls and the unit's start-up.
#pragma once

#include "vxout/groupbar.h"
#include "vxout/listviewex.h"
#include "vxout/outbargroup.h"
#include "vxout/outbargroupedit.h"
#include "vxout/scrollbutton.h"
#include "vxout/transpscrollbar.h"
#include "vxout/vertlistitem.h"
#include "vxout/vertlistview.h"

namespace vx {

// Starts the unit (once, however often it is called): registers the classes that form files
// hold as children of a bar. The drag cursors it installs come with the item list.
void InitVxOutBar();

}  // namespace vx
