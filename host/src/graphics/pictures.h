// The pictures of the host itself, kept as named resources.
#pragma once

#include "host/graphics/resources.h"

namespace host::pictures {

// The question mark of the symbol font's help glyph; the font scales it to its cells.
constexpr std::string_view kHelpGlyph = "SYMBOL_HELP";

void RegisterHostPictures(TResourceRegistry& Registry);

}  // namespace host::pictures
