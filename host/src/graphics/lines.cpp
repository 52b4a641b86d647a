// Pen lines and polygons.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/graphics/dc.h"

namespace host {
namespace {

// On and off run lengths of the styled one-pixel pens; the pattern restarts with every line.
std::span<const int> DashPattern(TPenStyle Style) {
  static constexpr std::array<int, 2> Dash{18, 6};
  static constexpr std::array<int, 2> Dot{3, 3};
  static constexpr std::array<int, 4> DashDot{9, 6, 3, 6};
  static constexpr std::array<int, 6> DashDotDot{9, 3, 3, 3, 3, 3};
  switch (Style) {
    case TPenStyle::psDash:
      return Dash;
    case TPenStyle::psDot:
      return Dot;
    case TPenStyle::psDashDot:
      return DashDot;
    case TPenStyle::psDashDotDot:
      return DashDotDot;
    default:
      return {};
  }
}

// Whether step I of a line falls on an "on" run of the pattern.
bool PatternOn(std::span<const int> Pattern, int64_t I) {
  int Period = 0;
  for (int Run : Pattern)
    Period += Run;
  int64_t Pos = I % Period;
  for (size_t K = 0; K < Pattern.size(); ++K) {
    if (Pos < Pattern[K])
      return K % 2 == 0;
    Pos -= Pattern[K];
  }
  return false;
}

// The minor-axis offset of step I of Count along a line whose minor extent is D, rounded to
// the nearest pixel with halves away from the start.
int32_t MinorOffset(int64_t I, int64_t D, int64_t Count) {
  int64_t A = std::llabs(D);
  int64_t Off = (2 * I * A + Count) / (2 * Count);
  return static_cast<int32_t>(D < 0 ? -Off : Off);
}

}  // namespace

TPoint TDeviceContext::MoveTo(TPoint P) {
  TPoint Old = FState.CurrentPos;
  FState.CurrentPos = P;
  return Old;
}

void TDeviceContext::LineTo(TPoint P) {
  PenLine(FState.CurrentPos, P);
  FState.CurrentPos = P;
}

void TDeviceContext::Polyline(std::span<const TPoint> Points) {
  for (size_t I = 0; I + 1 < Points.size(); ++I)
    PenLine(Points[I], Points[I + 1]);
}

void TDeviceContext::PenLine(TPoint From, TPoint To) {
  const TPenInfo& Pen = FState.Pen;
  if (!FSurface || Pen.Style == TPenStyle::psClear)
    return;
  TPoint A = LogicalToDevice(From);
  int64_t DX = int64_t{To.X} - From.X;
  int64_t DY = int64_t{To.Y} - From.Y;
  int64_t Count = std::max(std::llabs(DX), std::llabs(DY));
  if (Count == 0)
    return;
  bool XMajor = std::llabs(DX) >= std::llabs(DY);
  int32_t W = std::max(1, Pen.Width);
  std::span<const int> Pattern = W == 1 ? DashPattern(Pen.Style) : std::span<const int>{};
  TPixel PenPixel = Resolve(Pen.Color);
  TPixel GapPixel = Resolve(FState.BkColor);
  bool FillGaps = FState.BkMode == OPAQUE;
  // A solid line along an axis is one band: the same pixels, each drawn once, in one fill.
  if (Pattern.empty() && (DX == 0 || DY == 0)) {
    const int64_t First = DX < 0 || DY < 0 ? -(Count - 1) : 0;
    const int64_t Last = DX < 0 || DY < 0 ? 0 : Count - 1;
    auto Clamp = [](int64_t V) {
      return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
    };
    const int64_t Across = W == 1 ? 0 : W / 2;
    TRect Band = XMajor ? TRect{Clamp(A.X + First), Clamp(int64_t{A.Y} - Across),
                                Clamp(A.X + Last + 1), Clamp(int64_t{A.Y} - Across + W)}
                        : TRect{Clamp(int64_t{A.X} - Across), Clamp(A.Y + First),
                                Clamp(int64_t{A.X} - Across + W), Clamp(A.Y + Last + 1)};
    FillDevice(Band, PenPixel, FState.Rop2);
    return;
  }
  // Only the part of the line inside the drawable area matters; skip the rest quickly.
  TRect Reach = InflateRect(ClipBox(), W, W);
  Reach = LogicalToDevice(Reach);
  for (int64_t I = 0; I < Count; ++I) {
    int32_t X, Y;
    if (XMajor) {
      X = A.X + static_cast<int32_t>(DX < 0 ? -I : I);
      Y = A.Y + MinorOffset(I, DY, Count);
    } else {
      Y = A.Y + static_cast<int32_t>(DY < 0 ? -I : I);
      X = A.X + MinorOffset(I, DX, Count);
    }
    if (!PtInRect(Reach, {X, Y}))
      continue;
    TPixel P = PenPixel;
    if (!Pattern.empty() && !PatternOn(Pattern, I)) {
      if (!FillGaps)
        continue;
      P = GapPixel;
    }
    if (W == 1) {
      PlotDevice(X, Y, P, FState.Rop2);
    } else if (XMajor) {
      // A wide pen is a band of W pixels centred across the line.
      FillDevice({X, Y - W / 2, X + 1, Y - W / 2 + W}, P, FState.Rop2);
    } else {
      FillDevice({X - W / 2, Y, X - W / 2 + W, Y + 1}, P, FState.Rop2);
    }
  }
}

void TDeviceContext::Polygon(std::span<const TPoint> Points) {
  if (Points.size() < 2 || !FSurface)
    return;
  if (FState.Brush.Style != TBrushStyle::bsClear && Points.size() >= 3) {
    // Alternate fill of the pixels whose centres lie inside: a pixel column x is inside a span
    // [A, B) of crossings when x + 0.5 lies in it.
    int32_t MinY = Points[0].Y, MaxY = Points[0].Y;
    for (const TPoint& P : Points) {
      MinY = std::min(MinY, P.Y);
      MaxY = std::max(MaxY, P.Y);
    }
    TRect Clip = ClipBox();
    MinY = std::max(MinY, Clip.Top);
    MaxY = std::min(MaxY, Clip.Bottom);
    TPixel BrushPixel = Resolve(FState.Brush.Color);
    std::vector<double> Crossings;
    for (int32_t Y = MinY; Y < MaxY; ++Y) {
      double YC = Y + 0.5;
      Crossings.clear();
      for (size_t I = 0; I < Points.size(); ++I) {
        const TPoint& P0 = Points[I];
        const TPoint& P1 = Points[(I + 1) % Points.size()];
        if ((P0.Y <= YC && YC < P1.Y) || (P1.Y <= YC && YC < P0.Y)) {
          Crossings.push_back(P0.X + (YC - P0.Y) * (P1.X - P0.X) / double(P1.Y - P0.Y));
        }
      }
      std::sort(Crossings.begin(), Crossings.end());
      for (size_t K = 0; K + 1 < Crossings.size(); K += 2) {
        auto First = static_cast<int32_t>(std::ceil(Crossings[K] - 0.5));
        auto Last = static_cast<int32_t>(std::ceil(Crossings[K + 1] - 0.5));
        FillDevice(LogicalToDevice(TRect{First, Y, Last, Y + 1}), BrushPixel, FState.Rop2);
      }
    }
  }
  for (size_t I = 0; I < Points.size(); ++I) {
    PenLine(Points[I], Points[(I + 1) % Points.size()]);
  }
}

}  // namespace host
