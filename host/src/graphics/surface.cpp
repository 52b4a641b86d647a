/*
 * Holds a picture as one block of pixels, row after row, and checks a size before allocating or
 * changing anything.
 */
#include "host/graphics/surface.h"

#include <algorithm>
#include <string>

#include "host/core/exceptions.h"

namespace host {
namespace {

void CheckSize(int32_t Width, int32_t Height) {
  // A side of 0 is allowed and gives an empty surface. The product is taken in 64 bits so that it
  // cannot wrap.
  if (Width < 0 || Height < 0 || Width > TSurface::kMaxSide || Height > TSurface::kMaxSide ||
      int64_t{Width} * Height > TSurface::kMaxPixels) {
    throw Exception("Invalid picture size " + std::to_string(Width) + " x " +
                    std::to_string(Height));
  }
}

}  // namespace

TSurface::TSurface(int32_t Width, int32_t Height, TPixel Fill) {
  CheckSize(Width, Height);
  FWidth = Width;
  FHeight = Height;
  FPixels.assign(static_cast<size_t>(Width) * Height, Fill);
}

void TSurface::SetSize(int32_t Width, int32_t Height, TPixel Fill) {
  CheckSize(Width, Height);
  if (Width == FWidth && Height == FHeight)
    return;
  // The new block is completed before any member changes, so a failed allocation leaves the old
  // picture intact.
  std::vector<TPixel> Pixels(static_cast<size_t>(Width) * Height, Fill);
  int32_t W = std::min(Width, FWidth);
  int32_t H = std::min(Height, FHeight);
  for (int32_t Y = 0; Y < H; ++Y) {
    // Rows start at different offsets in the two blocks: growing from 4 to 6 wide, row 1 moves
    // from offset 4 to 6.
    std::copy_n(Row(Y), W, Pixels.data() + static_cast<size_t>(Y) * Width);
  }
  FPixels = std::move(Pixels);
  FWidth = Width;
  FHeight = Height;
}

TPixel TSurface::Pixel(int32_t X, int32_t Y) const {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    return 0;
  return Row(Y)[X];
}

void TSurface::SetPixel(int32_t X, int32_t Y, TPixel Value) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight)
    return;
  Row(Y)[X] = Value;
}

bool TSurface::HasTransparency() const {
  return std::any_of(FPixels.begin(), FPixels.end(),
                     [](TPixel P) { return PixelAlpha(P) != 0xFF; });
}

}  // namespace host
