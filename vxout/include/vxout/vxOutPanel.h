// The panel unit: the bordered panel, the splitter panel, the mouse manager and the header
// controls, and the unit's start-up.
#pragma once

#include "vxout/borderedpanel.h"
#include "vxout/bordersides.h"
#include "vxout/headerbutton.h"
#include "vxout/headerpanel.h"
#include "vxout/hotbutton.h"
#include "vxout/mousemanager.h"
#include "vxout/outheader.h"
#include "vxout/splitterpanel.h"

namespace vx {

// Starts the unit (once, however often it is called): registers the classes that form files
// hold. Its shut-down frees the mouse manager and the shared arrow font.
void InitVxOutPanel();

}  // namespace vx
