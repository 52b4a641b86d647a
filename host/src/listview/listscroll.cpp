// The list's view: its origin, scrolling, ensure-visible and the grid arrangement of the icon
// views (the figures are in the header).
#include <algorithm>
#include <cstdint>

#include "host/listview/listview.h"

namespace host {

namespace {

constexpr int kGridGap = 4;  // between the bounds of neighbouring cells
constexpr int kGridInset = kGridGap / 2;
constexpr int kGridLeastWidth = 72;  // of a large-icon column, before the gap

constexpr uint32_t kArrangeCodes[] = {LVA_ALIGNBOTTOM, LVA_ALIGNLEFT, LVA_ALIGNRIGHT,
                                      LVA_ALIGNTOP,    LVA_DEFAULT,   LVA_SNAPTOGRID};

// The least scroll along one axis that shows [Low, High) inside [0, Extent): whole, or with
// Partial at least in part. A span longer than the extent shows its start.
int ScrollToShow(int Low, int High, int Extent, bool Partial) {
  bool Shown = Partial ? Low < Extent && High > 0 : Low >= 0 && High <= Extent;
  if (Shown || Extent <= 0)
    return 0;
  if (Low < 0)
    return Low;
  return std::min(High - Extent, Low);
}

// The cell of a content coordinate, the first one for coordinates before the grid.
int CellOf(int Coordinate, int Pitch) {
  return Coordinate < 0 ? 0 : Coordinate / Pitch;
}

}  // namespace

void TCustomListView::Scroll(int DX, int DY) {
  Perform(LVM_SCROLL, DX, DY);
}

void TCustomListView::Arrange(TListArrangement Code) {
  Perform(LVM_ARRANGE, kArrangeCodes[Code]);
}

TPoint TCustomListView::ViewOrigin() {
  TPoint Origin;
  Perform(LVM_GETORIGIN, 0, reinterpret_cast<intptr_t>(&Origin));
  return Origin;
}

void TCustomListView::LVMGetOrigin(TMessage& Message) {
  Message.Result = 0;
  if (auto* P = reinterpret_cast<TPoint*>(Message.LParam)) {
    *P = FViewOrigin;
    Message.Result = 1;
  }
}

TPoint TCustomListView::Scrolled(TPoint P, const TMessage& Scroll, int Sign) {
  auto Move = [Sign](int32_t V, intptr_t D) {
    int64_t Amount = std::clamp<int64_t>(D, INT32_MIN, INT32_MAX);
    return static_cast<int32_t>(std::clamp<int64_t>(V + Sign * Amount, INT32_MIN, INT32_MAX));
  };
  return {Move(P.X, Scroll.WParam), Move(P.Y, Scroll.LParam)};
}

bool TCustomListView::ShiftView(TPoint Delta) {
  bool Exact = FListItems->ShiftView(Delta);
  if (Delta != TPoint{0, 0} && FListItems->Count() > 0)
    InvalidateItems();
  return Exact;
}

void TCustomListView::LVMScroll(TMessage& Message) {
  if (FEditItem)
    EndEdit(false, false);
  FListItems->ShiftView(Scrolled({0, 0}, Message, 1));
  FViewOrigin = Scrolled(FViewOrigin, Message, 1);
  Invalidate();
  Message.Result = 1;
}

void TCustomListView::LVMEnsureVisible(TMessage& Message) {
  Message.Result = 0;
  if (Message.WParam < 0 || Message.WParam >= FListItems->Count())
    return;
  bool Partial = Message.LParam != 0;
  TRect B = FListItems->Item(static_cast<int>(Message.WParam))->DisplayRect(drBounds);
  int DX = ScrollToShow(B.Left, B.Right, ClientWidth(), Partial);
  int DY = ScrollToShow(B.Top, B.Bottom, ClientHeight(), Partial);
  if (DX != 0 || DY != 0)
    Scroll(DX, DY);
  Message.Result = 1;
}

void TCustomListView::LVMArrange(TMessage& Message) {
  Message.Result = ArrangeItems(static_cast<uint32_t>(Message.WParam)) ? 1 : 0;
}

bool TCustomListView::ArrangeItems(uint32_t Code) {
  if (FViewStyle != vsIcon && FViewStyle != vsSmallIcon)
    return false;
  if (Code == LVA_DEFAULT)
    Code = (ListStyle() & LVS_ALIGNMASK) == LVS_ALIGNLEFT ? LVA_ALIGNLEFT : LVA_ALIGNTOP;
  if (Code != LVA_ALIGNLEFT && Code != LVA_ALIGNTOP && Code != LVA_SNAPTOGRID)
    return false;
  bool Large = FViewStyle == vsIcon;
  int Width = Large ? kGridLeastWidth : 0;
  int Height = 0;
  for (const auto& Item : *FListItems) {
    TRect B = Item->DisplayRect(drBounds);
    Width = std::max(Width, B.Width());
    Height = std::max(Height, B.Height());
  }
  Width += kGridGap;
  Height += kGridGap;
  int Columns = std::max(ClientWidth() / Width, 1);
  int Rows = std::max(ClientHeight() / Height, 1);
  for (const auto& Item : *FListItems) {
    TRect B = Item->DisplayRect(drBounds);
    int Column = 0;
    int Row = 0;
    if (Code == LVA_SNAPTOGRID) {
      Column = CellOf((B.Left + B.Right) / 2 + FViewOrigin.X, Width);
      Row = CellOf((B.Top + B.Bottom) / 2 + FViewOrigin.Y, Height);
    } else if (Code == LVA_ALIGNTOP) {
      Column = Item->Index() % Columns;
      Row = Item->Index() / Columns;
    } else {
      Column = Item->Index() / Rows;
      Row = Item->Index() % Rows;
    }
    // The cell's top-left corner in client coordinates, and where the item's rectangles go in it.
    int CellLeft = Column * Width - FViewOrigin.X;
    int CellTop = Row * Height - FViewOrigin.Y;
    TPoint P = Item->Position();
    int Left = CellLeft + kGridInset - (B.Left - P.X);
    if (Large) {
      TRect Icon = Item->DisplayRect(drIcon);
      Left = CellLeft + (Width - Icon.Width()) / 2 - (Icon.Left - P.X);
    }
    Item->SetPosition({Left, CellTop + kGridInset - (B.Top - P.Y)});
  }
  return true;
}

}  // namespace host
