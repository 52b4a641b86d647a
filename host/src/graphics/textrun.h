// Measuring and drawing one line of text: shared by TextOut and DrawText so that both measure
// exactly what they draw.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "host/graphics/dc.h"

namespace host::text {

// A 64-bit position or length held to the 32-bit range, for what the text functions report.
inline int32_t ClampToInt32(int64_t V) {
  return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

// The pen position along a line measured one character at a time, in 64 bits so that no text
// overflows it: tab stops every TabWidth pixels from the line's start, or with TabWidth 0 tabs
// are ordinary characters.
class TRunPen {
 public:
  TRunPen(TFontFace& Face, int32_t TabWidth) : FFace(Face), FTab(TabWidth) {}
  void Add(char32_t Ch) {
    FX = Ch == U'\t' && FTab > 0 ? (FX / FTab + 1) * FTab : FX + FFace.Advance(Ch);
  }
  int64_t X() const { return FX; }

 private:
  TFontFace& FFace;
  int32_t FTab;
  int64_t FX = 0;
};

// The width of a line as TRunPen measures it, at most INT32_MAX.
int32_t MeasureRun(TFontFace& Face, std::string_view Text, int32_t TabWidth);

// Draws the line with its pen start at (X, Baseline) in the text colour, clipped to Clip
// (logical) when given; the font's underline and strike-out are drawn with it. Returns the
// width.
int32_t DrawRun(TDeviceContext& DC, int32_t X, int32_t Baseline, std::string_view Text,
                int32_t TabWidth, const TRect* Clip);

// Fills the logical rectangle in Color, clipped to Clip when given.
void FillClipped(TDeviceContext& DC, const TRect& R, TColor Color, const TRect* Clip);

}  // namespace host::text
