// The two-colour gradient in solid bands and the horizontal centring of a rectangle.
#pragma once

#include <cstdint>

#include "host/core/colors.h"
#include "host/graphics/dc.h"

namespace host {

// Fills (0, 0, Width, Height) of DC with bands running from BeginColor to EndColor, top to
// bottom when Vertical, else left to right. With L the length along the gradient and N the
// largest channel difference, there are N + 1 bands of L div (N + 1) + 1 pixels; band i has
// each channel c1 + (i * step * dc) div L (truncated toward zero, in 8 bits). The last bands
// may reach past L: the caller's clip cuts them. L <= 0 draws nothing.
void FillGradient(HDC DC, int32_t Width, int32_t Height, TColor BeginColor, TColor EndColor,
                  bool Vertical);

// Moves R horizontally so that it is centred on Bounds, keeping its width, top and bottom:
// Left becomes (Bounds.Left + Bounds.Right - width) div 2, truncated toward zero.
void HCenterRect(TRect& R, const TRect& Bounds);

}  // namespace host
