// The vertical item list's caption measure and the column of its last layout pass, and the
// searches that the hit test, the top item and the paint cycle start from.
#include "vxout/vertlistcolumn.h"

#include <algorithm>
#include <cstdint>

#include "host/graphics/text.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

// ---- TVertListColumn

void TVertListColumn::Clear() {
  FValid = false;
  FRecording = false;
  FTops.clear();
  FBottoms.clear();
  FMoved.clear();
  FMovedCount = 0;
  FShift = TPoint{0, 0};
}

bool TVertListColumn::Begin(const TColumnKey& Key, int Count) {
  Clear();
  FRecording = true;
  FValid = true;
  FKey = Key;
  FTops.reserve(static_cast<size_t>(Count));
  FBottoms.reserve(static_cast<size_t>(Count));
  if (++FGeneration != 0)
    return true;
  FGeneration = 1;
  return false;
}

void TVertListColumn::Add(int Top, int Bottom, TPoint Position, int Padding,
                          const TRect& IconCell) {
  if (!FRecording || !FValid)
    return;
  if (FTops.empty()) {
    FLeft = Position.X;
    FPadding = Padding;
    FIconCell = IconCell;
  }
  // The searches need ordered edges, and a scroll is followed only when every item's position
  // is the same offset from its bounds.
  bool Ordered = FTops.empty() || (Top > FTops.back() && Bottom >= FBottoms.back());
  if (!Ordered || Bottom < Top || Position.X != FLeft || Padding != FPadding ||
      Position.Y != Top + Padding || IconCell != FIconCell) {
    FValid = false;
    return;
  }
  FTops.push_back(Top);
  FBottoms.push_back(Bottom);
}

void TVertListColumn::End() {
  FRecording = false;
  if (!FValid)
    Clear();
}

bool TVertListColumn::Current(const TColumnKey& Key) const {
  return FValid && !FRecording && FMovedCount == 0 && Key == FKey;
}

void TVertListColumn::Moved(int Index, TPoint Position) {
  if (!FValid || FRecording)
    return;
  if (Index < 0 || Index >= Count()) {
    Clear();
    return;
  }
  const auto I = static_cast<size_t>(Index);
  const int64_t DX = int64_t{Position.X} - FLeft - FShift.X;
  const int64_t DY = int64_t{Position.Y} - FTops[I] - FPadding - FShift.Y;
  // Moves that take the column beyond the 32-bit range are not followed.
  auto Fits = [](int64_t V) { return V >= INT32_MIN && V <= INT32_MAX; };
  if (!Fits(DX) || !Fits(DY) || !Fits(DX + FShift.X) || !Fits(DY + FShift.Y)) {
    Clear();
    return;
  }
  const TPoint Offset{static_cast<int32_t>(DX), static_cast<int32_t>(DY)};
  const bool WasMoved = !FMoved.empty() && FMoved[I];
  if (Offset == TPoint{0, 0}) {
    if (WasMoved) {
      FMoved[I] = false;
      --FMovedCount;
    }
    return;
  }
  if (FMovedCount > 0 && Offset != FPending) {
    Clear();
    return;
  }
  if (FMoved.empty())
    FMoved.assign(FTops.size(), false);
  FPending = Offset;
  if (!WasMoved) {
    FMoved[I] = true;
    ++FMovedCount;
  }
  if (FMovedCount == Count()) {
    FShift = TPoint{FShift.X + Offset.X, FShift.Y + Offset.Y};
    std::fill(FMoved.begin(), FMoved.end(), false);
    FMovedCount = 0;
  }
}

void TVertListColumn::Shift(TPoint Offset) {
  if (!FValid || FRecording || Offset == TPoint{0, 0})
    return;
  const int64_t X = int64_t{FShift.X} + Offset.X;
  const int64_t Y = int64_t{FShift.Y} + Offset.Y;
  // Items already moved by a pending offset keep it, since it is held apart from the shift; a
  // shift beyond the 32-bit range is not followed.
  if (X < INT32_MIN || X > INT32_MAX || Y < INT32_MIN || Y > INT32_MAX) {
    Clear();
    return;
  }
  FShift = TPoint{static_cast<int32_t>(X), static_cast<int32_t>(Y)};
}

int TVertListColumn::FirstEndingBelow(int Y, int Below) const {
  const int64_t Limit = int64_t{Y} - FShift.Y - Below;
  auto It = std::upper_bound(FBottoms.begin(), FBottoms.end(), Limit,
                             [](int64_t L, int32_t Bottom) { return L < Bottom; });
  return static_cast<int>(It - FBottoms.begin());
}

int TVertListColumn::FirstStartingBelow(int Y, int Above, int From) const {
  const int64_t Limit = int64_t{Y} - FShift.Y + Above;
  // The answer is mostly a few items after From: steps that double find a stretch that holds
  // it, which a binary search then narrows.
  size_t Lo = static_cast<size_t>(std::clamp(From, 0, Count()));
  size_t Hi = Lo;
  for (size_t Step = 1; Hi < FTops.size() && FTops[Hi] <= Limit; Step *= 2) {
    Lo = Hi + 1;
    Hi = std::min(Lo + Step, FTops.size());
  }
  auto It = std::upper_bound(FTops.begin() + static_cast<std::ptrdiff_t>(Lo),
                             FTops.begin() + static_cast<std::ptrdiff_t>(Hi), Limit,
                             [](int64_t L, int32_t Top) { return L < Top; });
  return static_cast<int>(It - FTops.begin());
}

// ---- TVXVertListView: the caption measure

void TVXVertListView::MeasureCaption(HDC DC, const TListItem& Item, TRect& R) {
  constexpr uint32_t Format =
      DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  auto* Own = As<TVXVertListItem>(const_cast<TListItem*>(&Item));
  if (!Own) {
    DrawText(DC, Item.Caption(), R, Format);
    return;
  }
  // DrawText measures the same at any place: only the width counts, and the edges it sets are
  // the place plus the extent, held to the 32-bit range.
  const int32_t Width = std::clamp<int64_t>(int64_t{R.Right} - R.Left, INT32_MIN, INT32_MAX);
  TCaptionMeasure& M = Own->FCaptionMeasure;
  if (M.FontStamp != FFontStamp || M.Width != Width) {
    TRect Extent{0, 0, Width, 0};
    DrawText(DC, Item.Caption(), Extent, Format);
    // An extent held at the limit does not say how tall the text is.
    if (Extent.Bottom == INT32_MAX) {
      M = TCaptionMeasure{};
      DrawText(DC, Item.Caption(), R, Format);
      return;
    }
    M = TCaptionMeasure{FFontStamp, Width, Extent.Right, Extent.Bottom};
  }
  R.Right = std::clamp<int64_t>(int64_t{R.Left} + M.TextWidth, INT32_MIN, INT32_MAX);
  R.Bottom = std::clamp<int64_t>(int64_t{R.Top} + M.TextHeight, INT32_MIN, INT32_MAX);
}

HDC TVXVertListView::MeasureDC() {
  if (!FMeasureDC)
    FMeasureDC = CreateCompatibleDC(nullptr);
  if (FFontStamp == 0 || !(FMeasureDC->Font() == Font()->Desc())) {
    FMeasureDC->SetFont(Font()->Desc());
    FLineHeight = GetTextMetrics(FMeasureDC.get()).tmHeight;
    // Every font gets a new stamp, so no measure taken in another font is ever used; when the
    // stamps run out, the measures are dropped and they start again.
    if (++FFontStamp == 0) {
      for (const auto& Item : *Items()) {
        if (auto* Own = As<TVXVertListItem>(Item.get()))
          Own->FCaptionMeasure = TCaptionMeasure{};
      }
      FFontStamp = 1;
    }
  }
  return FMeasureDC.get();
}

// ---- TVXVertListView: the column

TColumnKey TVXVertListView::ColumnKey() {
  // The list view's own style bits are the window style's low word.
  return TColumnKey{Items()->ChangeStamp(), Font()->Desc(),  ClientWidth(),        ViewStyle(),
                    FWrapLineCount,         ViewImageSize(), ListStyle() & 0xFFFFu};
}

void TVXVertListView::BeginColumn() {
  if (FColumn.Begin(ColumnKey(), Items()->Count()))
    return;
  for (const auto& Item : *Items()) {
    if (auto* Own = As<TVXVertListItem>(Item.get()))
      Own->FHitLabel = TItemLabel{};
  }
}

bool TVXVertListView::ColumnCurrent() {
  return FColumn.Count() > 0 && FColumn.Current(ColumnKey());
}

bool TVXVertListView::LayoutCurrent() {
  // Scrolls since the pass moved every item by the opposite of the origin's change, so a pass
  // now, at the new origin, gives the positions they have.
  const TPoint Scrolled{FLayoutOrigin.X - FOrigin.X, FLayoutOrigin.Y - FOrigin.Y};
  return ColumnCurrent() && FColumn.Shifted() == Scrolled;
}

std::pair<int, int> TVXVertListView::ItemsAcross(int Top, int Bottom, int Above, int Below,
                                                 bool* FromColumn) {
  bool Current = ColumnCurrent();
  if (FromColumn)
    *FromColumn = Current;
  if (!Current)
    return {0, Items()->Count()};
  const int First = FColumn.FirstEndingBelow(Top, Below);
  return {First, FColumn.FirstStartingBelow(Bottom - 1, Above, First)};
}

std::pair<int, int> TVXVertListView::ItemsMeeting(const TRect& R) {
  return ItemsAcross(R.Top, R.Bottom, 0, 0);
}

void TVXVertListView::HitRects(TListItem& Item, bool FromColumn, TRect& Icon, TRect& Label) {
  auto* Own = FromColumn ? As<TVXVertListItem>(&Item) : nullptr;
  if (!Own) {
    Icon = Item.DisplayRect(drIcon);
    Label = Item.DisplayRect(drLabel);
    return;
  }
  const TPoint P = Item.Position();
  Icon = FColumn.IconAt(P);
  TItemLabel& Kept = Own->FHitLabel;
  if (Kept.Generation == FColumn.Generation()) {
    Label = TRect{P.X + Kept.Offsets[0], P.Y + Kept.Offsets[1], P.X + Kept.Offsets[2],
                  P.Y + Kept.Offsets[3]};
    return;
  }
  Label = Item.DisplayRect(drLabel);
  // Kept only where every offset fits.
  const int64_t Offsets[4] = {int64_t{Label.Left} - P.X, int64_t{Label.Top} - P.Y,
                              int64_t{Label.Right} - P.X, int64_t{Label.Bottom} - P.Y};
  for (int I = 0; I < 4; ++I) {
    if (Offsets[I] < INT16_MIN || Offsets[I] > INT16_MAX)
      return;
  }
  Kept.Generation = FColumn.Generation();
  for (int I = 0; I < 4; ++I)
    Kept.Offsets[I] = static_cast<int16_t>(Offsets[I]);
}

void TVXVertListView::LVMSetItemPosition32(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (Message.Result == 1) {
    int Index = static_cast<int>(Message.WParam);
    FColumn.Moved(Index, Items()->Item(Index)->Position());
  }
}

}  // namespace vx
