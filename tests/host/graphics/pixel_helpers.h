// A small drawing fixture for the graphics tests: a surface, a context on it, and readers of
// pixels as RGB colours.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/core/exceptions.h"
#include "host/graphics/dc.h"
#include "host/graphics/surface.h"
#include "host/graphics/theme.h"

namespace graphicstest {

using namespace host;

class TPixelTest : public ::testing::Test {
 protected:
  explicit TPixelTest(int32_t W = 40, int32_t H = 30)
      : Surface(W, H, ColorToPixel(clWhite)), DC(&Surface) {}

  TColor At(int32_t X, int32_t Y) const { return PixelToColor(Surface.Pixel(X, Y)); }
  // The pixels of one row (or column) as characters: '#' for Ink, '.' for anything else.
  std::string Row(int32_t Y, TColor Ink, int32_t From = 0, int32_t To = -1) const {
    std::string S;
    if (To < 0)
      To = Surface.Width();
    for (int32_t X = From; X < To; ++X)
      S += At(X, Y) == Ink ? '#' : '.';
    return S;
  }
  std::string Column(int32_t X, TColor Ink, int32_t From = 0, int32_t To = -1) const {
    std::string S;
    if (To < 0)
      To = Surface.Height();
    for (int32_t Y = From; Y < To; ++Y)
      S += At(X, Y) == Ink ? '#' : '.';
    return S;
  }
  // Paints the whole surface white again.
  void Clear() { DC.FillRect(Surface.BoundsRect(), clWhite); }
  int CountInk(TColor Ink) const {
    int N = 0;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
      for (int32_t X = 0; X < Surface.Width(); ++X)
        N += At(X, Y) == Ink;
    }
    return N;
  }

  TSurface Surface;
  TDeviceContext DC;
};

}  // namespace graphicstest
