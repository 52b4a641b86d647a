/*
 * Paints a rectangle's border as up to two one-pixel rings and can fill what they enclose.
 * DrawEdge works on a copy of the rectangle, gets the colours of each ring from ShadesOf and hands
 * both to DrawRing, which shrinks the copy. The inner ring and the fill therefore begin where the
 * previous ring ended.
 */
#include "host/graphics/edges.h"

#include <array>

#include "host/graphics/theme.h"

namespace host {
namespace {

struct TRingShades {
  TColor TopLeft;
  TColor BottomRight;
};

// Shades by ring (outer, inner) and by the ring's two bits (none, raised, sunken, both).
constexpr std::array<std::array<TRingShades, 4>, 2> ClassicShades{{
    {{{clNone, clNone},
      {cl3DLight, cl3DDkShadow},
      {clBtnShadow, clBtnHighlight},
      {clBtnShadow, clBtnHighlight}}},
    {{{clNone, clNone},
      {clBtnHighlight, clBtnShadow},
      {cl3DDkShadow, cl3DLight},
      {cl3DDkShadow, cl3DLight}}},
}};

// The one-colour looks: the same colour on every side of a ring.
constexpr std::array<TColor, 2> FlatShades{clBtnShadow, clBtnFace};
constexpr std::array<TColor, 2> MonoShades{clWindowFrame, clWindow};

// BF_MONO is tested first and so wins over BF_FLAT. Bits must be 0 to 3, since it indexes the
// table unchecked.
TRingShades ShadesOf(int Ring, uint32_t Bits, uint32_t Flags) {
  if (Flags & BF_MONO)
    return {MonoShades[Ring], MonoShades[Ring]};
  if (Flags & BF_FLAT)
    return {FlatShades[Ring], FlatShades[Ring]};
  return ClassicShades[Ring][Bits];
}

void DrawRing(TDeviceContext& DC, TRect& R, const TRingShades& Shades, uint32_t Flags) {
  if (IsRectEmpty(R))
    return;
  if (Flags & BF_LEFT)
    DC.FillRect({R.Left, R.Top, R.Left + 1, R.Bottom}, Shades.TopLeft);
  if (Flags & BF_TOP)
    DC.FillRect({R.Left, R.Top, R.Right, R.Top + 1}, Shades.TopLeft);
  if (Flags & BF_RIGHT)
    DC.FillRect({R.Right - 1, R.Top, R.Right, R.Bottom}, Shades.BottomRight);
  if (Flags & BF_BOTTOM)
    DC.FillRect({R.Left, R.Bottom - 1, R.Right, R.Bottom}, Shades.BottomRight);
  // The sides move in only after the painting, so the strips overlap at the corners and the later
  // one wins there. With all four sides, 0,0,10,10 becomes 1,1,9,9.
  if (Flags & BF_LEFT)
    ++R.Left;
  if (Flags & BF_TOP)
    ++R.Top;
  if (Flags & BF_RIGHT)
    --R.Right;
  if (Flags & BF_BOTTOM)
    --R.Bottom;
}

}  // namespace

void DrawEdge(HDC Handle, TRect& R, uint32_t Edge, uint32_t Flags) {
  TDeviceContext& DC = CheckDC(Handle);
  TRect Inside = R;
  const uint32_t RingBits[2] = {Edge & BDR_OUTER, (Edge & BDR_INNER) >> 2};
  for (int Ring = 0; Ring < 2; ++Ring) {
    // A ring without bits takes no space, so an inner ring alone is drawn at the rectangle's own
    // border.
    if (RingBits[Ring] == 0)
      continue;
    DrawRing(DC, Inside, ShadesOf(Ring, RingBits[Ring], Flags), Flags);
  }
  if ((Flags & BF_MIDDLE) && !IsRectEmpty(Inside)) {
    DC.FillRect(Inside, (Flags & BF_MONO) ? clWindow : clBtnFace);
  }
  if (Flags & BF_ADJUST)
    R = Inside;
}

}  // namespace host
