// Measuring and drawing one line of text: shared by TextOut and DrawText so that both measure
// exactly what they draw.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/graphics/dc.h"

namespace host::text {

// Tab stops every TabWidth pixels from the line's start; 0 draws tabs as ordinary characters.
int32_t MeasureRun(TFontFace& Face, std::string_view Text, int32_t TabWidth);

// Draws the line with its pen start at (X, Baseline) in the text colour, clipped to Clip
// (logical) when given; the font's underline and strike-out are drawn with it. Returns the
// width.
int32_t DrawRun(TDeviceContext& DC, int32_t X, int32_t Baseline, std::string_view Text,
                int32_t TabWidth, const TRect* Clip);

// Fills the logical rectangle in Color, clipped to Clip when given.
void FillClipped(TDeviceContext& DC, const TRect& R, TColor Color, const TRect* Clip);

}  // namespace host::text
