/*
 * Draws scroll and caption buttons as an edge with a symbol on top. DrawFrameControl turns the
 * type and state into a glyph and a look, has DrawEdge paint the face and return the inner
 * rectangle, then paints the symbol's bitmap clipped to that rectangle. The low byte of the state
 * picks the glyph, while flags above it change the look.
 */
#include "host/graphics/framecontrol.h"

#include <algorithm>
#include <array>
#include <string>

#include "host/core/exceptions.h"
#include "host/graphics/edges.h"
#include "symbols.h"

namespace host {
namespace {

constexpr uint32_t kGlyphMask = 0x00FF;

// The symbol-font character of each glyph, by type and glyph number.
constexpr std::array<char32_t, 4> ScrollGlyphs{symbols::kArrowUp, symbols::kArrowDown,
                                               symbols::kArrowLeft, symbols::kArrowRight};
// The position in the array is the glyph number taken from the state, so the order must not
// change.
constexpr std::array<char32_t, 5> CaptionGlyphs{
    symbols::kClose, symbols::kMinimize, symbols::kMaximize, symbols::kRestore, symbols::kHelp};

// Each number is checked against its own table before indexing, and other types or numbers throw.
char32_t GlyphOf(uint32_t Type, uint32_t State) {
  uint32_t Glyph = State & kGlyphMask;
  if (Type == DFC_SCROLL && Glyph < ScrollGlyphs.size())
    return ScrollGlyphs[Glyph];
  if (Type == DFC_CAPTION && Glyph < CaptionGlyphs.size())
    return CaptionGlyphs[Glyph];
  throw Exception("Unsupported frame control " + std::to_string(Type) + ", state " +
                  std::to_string(State));
}

// The face: edge kind and flags by look.
struct TFaceLook {
  uint32_t Edge;
  uint32_t Flags;
};

TFaceLook FaceOf(uint32_t Type, uint32_t State) {
  uint32_t Extra = (State & DFCS_MONO)   ? uint32_t{BF_MONO}
                   : (State & DFCS_FLAT) ? uint32_t{BF_FLAT}
                                         : 0u;
  if (!(State & DFCS_PUSHED))
    return {EDGE_RAISED, BF_RECT | BF_MIDDLE | Extra};
  // A pushed scroll button keeps the raised kind but goes flat, where other buttons turn sunken.
  // If mono is also set it still wins, because the edge code tests it first.
  if (Type == DFC_SCROLL)
    return {EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_FLAT | Extra};
  return {EDGE_SUNKEN, BF_RECT | BF_MIDDLE | Extra};
}

// Joins neighbouring set cells of a row into one fill. A row of 0 1 1 0 1 gives two, covering
// columns 1 to 2 and column 4. Bits must hold Size times Size entries, row by row.
void PaintGlyph(TDeviceContext& DC, const std::vector<uint8_t>& Bits, int32_t Size, int32_t X,
                int32_t Y, TColor Color) {
  for (int32_t GY = 0; GY < Size; ++GY) {
    int32_t GX = 0;
    while (GX < Size) {
      while (GX < Size && !Bits[GY * Size + GX])
        ++GX;
      int32_t Start = GX;
      while (GX < Size && Bits[GY * Size + GX])
        ++GX;
      if (GX > Start)
        DC.FillRect({X + Start, Y + GY, X + GX, Y + GY + 1}, Color);
    }
  }
}

}  // namespace

void DrawFrameControl(HDC Handle, const TRect& R, uint32_t Type, uint32_t State) {
  TDeviceContext& DC = CheckDC(Handle);
  // Comes before the empty test, so an unsupported control throws even for an empty rectangle.
  char32_t Glyph = GlyphOf(Type, State);
  if (IsRectEmpty(R))
    return;
  TFaceLook Look = FaceOf(Type, State);
  TRect Inside = R;
  DrawEdge(&DC, Inside, Look.Edge, Look.Flags | BF_ADJUST);
  // The glyph cell is the square inside the two-pixel edge, centred.
  int32_t Size = std::min(R.Width(), R.Height()) - 4;
  // When the shorter side is 4 pixels or less, only the edge and face are drawn.
  if (Size < 1)
    return;
  int32_t X = (R.Left + R.Right - Size) / 2;
  int32_t Y = (R.Top + R.Bottom - Size) / 2;
  if (State & DFCS_PUSHED) {
    ++X;
    ++Y;
  }
  std::vector<uint8_t> Bits = symbols::Render(Glyph, Size);
  // The pushed glyph moves but never over the edge.
  TDCStateGuard Guard(&DC);
  DC.IntersectClipRect(Inside);
  if (State & DFCS_INACTIVE) {
    // The highlight copy goes first, one pixel down and right, so that the shadow copy covers it
    // where they overlap and leaves an embossed rim.
    PaintGlyph(DC, Bits, Size, X + 1, Y + 1, clBtnHighlight);
    PaintGlyph(DC, Bits, Size, X, Y, clBtnShadow);
  } else {
    PaintGlyph(DC, Bits, Size, X, Y, clBtnText);
  }
}

}  // namespace host
