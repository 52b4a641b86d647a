// What the designer puts on its palette: the host's standard controls on the "Standard" page,
// then the component library's page.
#pragma once

namespace designer {

// Registers the palette's pages once per process (later calls do nothing).
void RegisterPalette();

}  // namespace designer
