// The glyph bitmaps of the header controls, kept as pictures in source and registered with the
// program's resources on first use.
#pragma once

#include <string_view>

#include "host/graphics/graphic.h"

namespace vx {

// Registers the glyphs (once), then copies the one named Name into Bitmap.
void LoadPanelGlyph(host::TBitmap& Bitmap, std::string_view Name);

}  // namespace vx
