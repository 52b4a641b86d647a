// Points, sizes and rectangles in pixels. Rectangles are half-open: Right and Bottom lie one past
// the last pixel, so a rectangle's width is Right - Left and an empty one has no pixel.
#pragma once

#include <algorithm>
#include <cstdint>

namespace host {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int32_t X, int32_t Y) {
  return {X, Y};
}
constexpr TRect Rect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return {Left, Top, Right, Bottom};
}
// The far edges are held inside the 32-bit range, so that a rectangle at an extreme position
// (an item scrolled far away, say) ends at the range's end instead of wrapping around.
constexpr TRect Bounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  auto Edge = [](int64_t V) {
    return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
  };
  return {Left, Top, Edge(int64_t{Left} + Width), Edge(int64_t{Top} + Height)};
}

// True when the rectangle holds no pixel (also for inverted rectangles).
constexpr bool IsRectEmpty(const TRect& R) {
  return R.Right <= R.Left || R.Bottom <= R.Top;
}

// Whether the pixel P lies in R: the left and top edges count, the right and bottom do not.
constexpr bool PtInRect(const TRect& R, const TPoint& P) {
  return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
}

// The common part of A and B; an empty result is (0, 0, 0, 0).
constexpr TRect IntersectRect(const TRect& A, const TRect& B) {
  TRect R{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
  return IsRectEmpty(R) ? TRect{} : R;
}

// The smallest rectangle holding both; an empty operand does not count.
constexpr TRect UnionRect(const TRect& A, const TRect& B) {
  if (IsRectEmpty(A))
    return IsRectEmpty(B) ? TRect{} : B;
  if (IsRectEmpty(B))
    return A;
  return {std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
          std::max(A.Bottom, B.Bottom)};
}

constexpr TRect OffsetRect(const TRect& R, int32_t DX, int32_t DY) {
  return {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

// Grows R by DX on the left and right and by DY on the top and bottom (shrinks when negative).
constexpr TRect InflateRect(const TRect& R, int32_t DX, int32_t DY) {
  return {R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY};
}

// A minus B, when the difference is a rectangle (B covers a full side of A); otherwise A whole.
constexpr TRect SubtractRect(const TRect& A, const TRect& B) {
  TRect I = IntersectRect(A, B);
  if (IsRectEmpty(I))
    return A;
  TRect R = A;
  if (I.Top == A.Top && I.Bottom == A.Bottom) {
    if (I.Left == A.Left) {
      R.Left = I.Right;
    } else if (I.Right == A.Right) {
      R.Right = I.Left;
    }
  } else if (I.Left == A.Left && I.Right == A.Right) {
    if (I.Top == A.Top) {
      R.Top = I.Bottom;
    } else if (I.Bottom == A.Bottom) {
      R.Bottom = I.Top;
    }
  }
  return IsRectEmpty(R) ? TRect{} : R;
}

}  // namespace host
