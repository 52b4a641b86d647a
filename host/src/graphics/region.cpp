#include "host/graphics/region.h"

#include <algorithm>

namespace host {
namespace {

// Appends the parts of A outside B: at most a band above, a band below and the two sides.
void AppendDifference(const TRect& A, const TRect& B, std::vector<TRect>& Out) {
  TRect I = IntersectRect(A, B);
  if (IsRectEmpty(I)) {
    Out.push_back(A);
    return;
  }
  if (A.Top < I.Top)
    Out.push_back({A.Left, A.Top, A.Right, I.Top});
  if (I.Bottom < A.Bottom)
    Out.push_back({A.Left, I.Bottom, A.Right, A.Bottom});
  if (A.Left < I.Left)
    Out.push_back({A.Left, I.Top, I.Left, I.Bottom});
  if (I.Right < A.Right)
    Out.push_back({I.Right, I.Top, A.Right, I.Bottom});
}

int64_t Area(const std::vector<TRect>& Rects) {
  int64_t Sum = 0;
  for (const TRect& R : Rects)
    Sum += int64_t{R.Width()} * R.Height();
  return Sum;
}

}  // namespace

TRegion::TRegion(const TRect& R) {
  if (!IsRectEmpty(R))
    FRects.push_back(R);
}

TRect TRegion::Bounds() const {
  TRect B;
  for (const TRect& R : FRects)
    B = UnionRect(B, R);
  return B;
}

bool TRegion::Contains(const TPoint& P) const {
  return std::any_of(FRects.begin(), FRects.end(), [&](const TRect& R) { return PtInRect(R, P); });
}

void TRegion::Intersect(const TRect& Clip) {
  std::vector<TRect> Out;
  for (const TRect& R : FRects) {
    TRect I = IntersectRect(R, Clip);
    if (!IsRectEmpty(I))
      Out.push_back(I);
  }
  FRects = std::move(Out);
}

void TRegion::Intersect(const TRegion& Other) {
  std::vector<TRect> Out;
  for (const TRect& A : FRects) {
    for (const TRect& B : Other.FRects) {
      TRect I = IntersectRect(A, B);
      if (!IsRectEmpty(I))
        Out.push_back(I);
    }
  }
  FRects = std::move(Out);
}

void TRegion::Subtract(const TRect& Hole) {
  if (IsRectEmpty(Hole))
    return;
  std::vector<TRect> Out;
  for (const TRect& R : FRects)
    AppendDifference(R, Hole, Out);
  FRects = std::move(Out);
}

void TRegion::Unite(const TRect& Added) {
  if (IsRectEmpty(Added))
    return;
  // Keep the rectangles disjoint: add only the parts of Added that are not covered yet.
  std::vector<TRect> Pieces{Added};
  for (const TRect& R : FRects) {
    std::vector<TRect> Rest;
    for (const TRect& P : Pieces)
      AppendDifference(P, R, Rest);
    Pieces = std::move(Rest);
  }
  FRects.insert(FRects.end(), Pieces.begin(), Pieces.end());
}

void TRegion::Offset(int32_t DX, int32_t DY) {
  for (TRect& R : FRects)
    R = OffsetRect(R, DX, DY);
}

bool TRegion::SamePixels(const TRegion& Other) const {
  // Equal areas and a common part as large as both means the same pixels.
  TRegion Common = *this;
  Common.Intersect(Other);
  int64_t A = Area(FRects);
  return A == Area(Other.FRects) && A == Area(Common.FRects);
}

}  // namespace host
