// Text output and measuring with the context's font, text colour and background mode, and the
// formatted text layout of DrawText. Text is UTF-8.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/graphics/dc.h"

namespace host {

// Options of ExtTextOut.
enum TTextOutOption : uint32_t { ETO_OPAQUE = 0x0002, ETO_CLIPPED = 0x0004 };

// Formatting flags of DrawText, with the platform's values.
enum TDrawTextFlag : uint32_t {
  DT_TOP = 0x00000000,
  DT_LEFT = 0x00000000,
  DT_CENTER = 0x00000001,
  DT_RIGHT = 0x00000002,
  DT_VCENTER = 0x00000004,
  DT_BOTTOM = 0x00000008,
  DT_WORDBREAK = 0x00000010,
  DT_SINGLELINE = 0x00000020,
  DT_EXPANDTABS = 0x00000040,
  DT_NOCLIP = 0x00000100,
  DT_EXTERNALLEADING = 0x00000200,
  DT_CALCRECT = 0x00000400,
  DT_NOPREFIX = 0x00000800,
  DT_EDITCONTROL = 0x00002000,
  DT_END_ELLIPSIS = 0x00008000,
  // Right-to-left reading order; accepted, the text is laid out in its logical order.
  DT_RTLREADING = 0x00020000,
  DT_HIDEPREFIX = 0x00100000,
};

// Draws Text with the top-left corner of its cell at (X, Y); in OPAQUE mode the cell is filled
// with the background colour first.
void TextOut(HDC DC, int32_t X, int32_t Y, std::string_view Text);
// TextOut with options: ETO_OPAQUE fills R with the background colour, ETO_CLIPPED clips the
// text to R. R may be null when no option needs it.
void ExtTextOut(HDC DC, int32_t X, int32_t Y, uint32_t Options, const TRect* R,
                std::string_view Text);
// The width of Text (the sum of its advances) and the font's cell height.
TSize GetTextExtentPoint32(HDC DC, std::string_view Text);
TTextMetric GetTextMetrics(HDC DC);

// Lays Text out in R and draws it (or, with DT_CALCRECT, only measures it and sets R.Right
// and R.Bottom to the extent of the laid-out text; R.Left and R.Top stay). Without
// DT_SINGLELINE, line breaks start new lines and DT_WORDBREAK wraps at spaces (with
// DT_EDITCONTROL also inside words wider than R); DT_VCENTER and DT_BOTTOM apply to single
// lines. DT_END_ELLIPSIS shortens a line wider than R to end in "...", and the last shown line
// when lines are left out. DT_EDITCONTROL leaves out lines that would be cut at the bottom
// (never the first). Without DT_NOPREFIX an "&" underlines the next character ("&&" is an
// "&"). Text is clipped to R unless DT_NOCLIP. Returns the height of the text, or with
// DT_VCENTER or DT_BOTTOM the offset from R.Top to the text's bottom.
int DrawText(HDC DC, std::string_view Text, TRect& R, uint32_t Format);

}  // namespace host
