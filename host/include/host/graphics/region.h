// A clip region: a set of pixels kept as a list of disjoint, non-empty rectangles.
#pragma once

#include <vector>

#include "host/graphics/geometry.h"

namespace host {

class TRegion {
 public:
  TRegion() = default;
  explicit TRegion(const TRect& R);

  const std::vector<TRect>& Rects() const { return FRects; }
  bool IsEmpty() const { return FRects.empty(); }
  // The smallest rectangle holding every pixel of the region; (0, 0, 0, 0) when empty.
  TRect Bounds() const;
  bool Contains(const TPoint& P) const;

  // Keeps only the pixels that also lie in R (or in Other).
  void Intersect(const TRect& R);
  void Intersect(const TRegion& Other);
  // Removes the pixels of R.
  void Subtract(const TRect& R);
  // Adds the pixels of R.
  void Unite(const TRect& R);
  void Offset(int32_t DX, int32_t DY);

  // Whether both regions hold exactly the same pixels.
  bool SamePixels(const TRegion& Other) const;

 private:
  std::vector<TRect> FRects;
};

}  // namespace host
