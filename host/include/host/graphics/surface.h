// A 32-bit picture in memory: one uint32_t per pixel, 0xAARRGGBB, rows top to bottom without
// padding. Colour bits are straight (not premultiplied); 0xFF is opaque.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/colors.h"
#include "host/graphics/geometry.h"

namespace host {

using TPixel = uint32_t;

constexpr TPixel kOpaque = 0xFF000000u;

// The opaque pixel of an RGB colour value (red in the low byte, system colours already resolved).
constexpr TPixel ColorToPixel(TColor RGBValue) {
  auto C = static_cast<uint32_t>(RGBValue);
  return kOpaque | ((C & 0xFF) << 16) | (C & 0xFF00) | ((C >> 16) & 0xFF);
}
// The RGB colour of a pixel, without its alpha.
constexpr TColor PixelToColor(TPixel P) {
  return static_cast<TColor>(((P >> 16) & 0xFF) | (P & 0xFF00) | ((P & 0xFF) << 16));
}
constexpr uint8_t PixelAlpha(TPixel P) {
  return static_cast<uint8_t>(P >> 24);
}

class TSurface {
 public:
  // The largest side and pixel count a surface may have; beyond them creation fails with a
  // clear message instead of exhausting memory.
  static constexpr int32_t kMaxSide = 32768;
  static constexpr int64_t kMaxPixels = int64_t{1} << 26;

  TSurface() = default;
  TSurface(int32_t Width, int32_t Height, TPixel Fill = kOpaque);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  bool Empty() const { return FWidth == 0 || FHeight == 0; }
  TRect BoundsRect() const { return {0, 0, FWidth, FHeight}; }

  // Changes the size; the part that both sizes share keeps its pixels, new pixels take Fill.
  // Negative or too large sizes fail with host::Exception.
  void SetSize(int32_t Width, int32_t Height, TPixel Fill = kOpaque);

  TPixel* Row(int32_t Y) { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
  const TPixel* Row(int32_t Y) const { return FPixels.data() + static_cast<size_t>(Y) * FWidth; }
  TPixel* Data() { return FPixels.data(); }
  const TPixel* Data() const { return FPixels.data(); }

  // Pixel access with bounds checks: reading outside gives 0, writing outside does nothing.
  TPixel Pixel(int32_t X, int32_t Y) const;
  void SetPixel(int32_t X, int32_t Y, TPixel Value);

  // True when some pixel is not fully opaque.
  bool HasTransparency() const;

  friend bool operator==(const TSurface&, const TSurface&) = default;

 private:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<TPixel> FPixels;
};

}  // namespace host
