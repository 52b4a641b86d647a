// The panel unit: the bordered panel, the splitter panel and the unit's start-up.
#pragma once

#include "vxout/borderedpanel.h"
#include "vxout/bordersides.h"
#include "vxout/splitterpanel.h"

namespace vx {

// Starts the unit (once, however often it is called): registers its classes for form files.
void InitVxOutPanel();

}  // namespace vx
