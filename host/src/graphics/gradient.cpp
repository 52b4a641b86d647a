/*
 * Fills an area starting at the origin with solid bands that step from one colour to another,
 * across or down. The number of bands follows the largest channel difference, so equal colours
 * give a single band. A separate helper centres a rectangle horizontally.
 */
#include "host/graphics/gradient.h"

#include <algorithm>
#include <cstdlib>

#include "host/graphics/theme.h"

namespace host {
namespace {

struct TChannels {
  int64_t R, G, B;
};

// The colour is resolved first, so that its low three bytes really are red, green and blue.
TChannels Split(TColor C) {
  C = ColorToRGB(C);
  return {C & 0xFF, (C >> 8) & 0xFF, (C >> 16) & 0xFF};
}

}  // namespace

void FillGradient(HDC Handle, int32_t Width, int32_t Height, TColor BeginColor, TColor EndColor,
                  bool Vertical) {
  TDeviceContext& DC = CheckDC(Handle);
  const int64_t L = Vertical ? Height : Width;
  if (L <= 0)
    return;
  const TChannels C1 = Split(BeginColor);
  const TChannels C2 = Split(EndColor);
  const TChannels D{C2.R - C1.R, C2.G - C1.G, C2.B - C1.B};
  const int64_t N = std::max({std::llabs(D.R), std::llabs(D.G), std::llabs(D.B)});
  // Adding 1 makes the N + 1 bands cover the whole length despite the integer division. With L 100
  // and N 9, Step is 11 and ten bands reach 110.
  const int64_t Step = L / (N + 1) + 1;
  // Each channel in 8 bits, as the band arithmetic defines it.
  auto Channel = [&](int64_t C, int64_t DC_, int64_t I) {
    return static_cast<uint8_t>((C + (I * Step * DC_) / L) & 0xFF);
  };
  for (int64_t I = 0; I <= N; ++I) {
    const int64_t Start = I * Step;
    TRect Band =
        Vertical
            ? TRect{0, static_cast<int32_t>(Start), Width, static_cast<int32_t>(Start + Step)}
            : TRect{static_cast<int32_t>(Start), 0, static_cast<int32_t>(Start + Step), Height};
    DC.FillRect(Band, RGB(Channel(C1.R, D.R, I), Channel(C1.G, D.G, I), Channel(C1.B, D.B, I)));
  }
}

// Keeps the width and leaves top and bottom alone. A width of 30 in bounds 0 to 100 lands at 35 to
// 65.
void HCenterRect(TRect& R, const TRect& Bounds) {
  const int32_t W = R.Right - R.Left;
  R.Left = (Bounds.Left + Bounds.Right - W) / 2;
  R.Right = R.Left + W;
}

}  // namespace host
