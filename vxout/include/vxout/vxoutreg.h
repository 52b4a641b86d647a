// The design-time unit: what the form designer calls to put the library's components on its
// palette and to attach the library's component and property editors.
#pragma once

#include "host/design/registry.h"
#include "vxout/aboutbox.h"
#include "vxout/componenteditors.h"
#include "vxout/versioneditor.h"

namespace vx {

// Puts the nine components on the palette page named by SPalVexorOutBar (its text at this
// moment, so that a catalogue loaded before names the page), with their palette bitmaps, and
// registers the component editors of the group bar, the item list and the splitter panel and
// the editor of every TVXVersion property. Calling it again changes nothing.
void Register(host::TDesignRegistry& Registry);
// The same on the designer's registry (DesignRegistry()).
void Register();

}  // namespace vx
