// TVXVertListView: the view requests (origin, ensure-visible, arrange, scroll) and the events
// around the host's item store that start a layout pass.
#include <cstdint>

#include "host/windows/messages.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

namespace {
constexpr int kRequestTopMargin = 5;
constexpr int kRequestItemGap = 10;
constexpr int kRequestBottomClearance = 5;
}  // namespace

int TVXVertListView::Pitch(const TRect& Bounds) const {
  return Bounds.Height() + 2 * FItemPadding + kRequestItemGap;
}

// The owner marks its components before it frees any of them, so a neighbour's destructor may
// still reach the list; the list's own destructor sets FDestroying.
bool TVXVertListView::IsDestroying() const {
  return FDestroying || ComponentState().Contains(csDestroying);
}

void TVXVertListView::CancelEdit() {
  if (IsEditing())
    Perform(LVM_EDITLABEL, -1);
}

// ---- the view requests

void TVXVertListView::LVMGetOrigin(TMessage& Message) {
  Message.Result = 0;
  if (auto* P = reinterpret_cast<TPoint*>(Message.LParam)) {
    *P = FOrigin;
    Message.Result = 1;
  }
}

void TVXVertListView::LVMEnsureVisible(TMessage& Message) {
  if (ClientHeight() == 0)
    return;
  // Passes are held back while redraw is off, so the positions may be stale.
  if (FRedrawLockCount > 0)
    ReAlignItems();
  if (Message.WParam < 0 || Message.WParam >= Items()->Count()) {
    Message.Result = 0;
    return;
  }
  TListItem* Item = Items()->Item(static_cast<int>(Message.WParam));
  if (!IsVisible(Item, Message.LParam != 0)) {
    TRect B = Item->DisplayRect(drBounds);
    int DY = B.Top - kRequestTopMargin;
    if (Item->Top() >= kRequestTopMargin) {
      int Over = B.Bottom + kRequestBottomClearance - ClientHeight();
      int P = Pitch(B);
      DY = (P + Over - 1) / P * P;
    }
    Scroll(0, DY);
  }
  Message.Result = 1;
}

void TVXVertListView::LVMArrange(TMessage& Message) {
  ReAlignItems();
  Message.Result = 1;
}

void TVXVertListView::LVMScroll(TMessage& Message) {
  DoBeforeScroll();
  CancelEdit();
  const TPoint Delta = Scrolled({0, 0}, Message, 1);
  // The store moves every item at once; the column follows unless an item met the end of the
  // coordinate range.
  if (ShiftView(Delta))
    FColumn.Shift({-Delta.X, -Delta.Y});
  else
    FColumn.Clear();
  FOrigin = Scrolled(FOrigin, Message, 1);
  UpdateHotItemByCursor();
  UpdateScroll();
  Message.Result = 1;
  DoAfterScroll();
}

void TVXVertListView::DoBeforeScroll() {
  if (OnBeforeScroll)
    OnBeforeScroll(this);
}

void TVXVertListView::DoAfterScroll() {
  if (OnAfterScroll)
    OnAfterScroll(this);
}

// ---- events that start a layout pass

void TVXVertListView::Loaded() {
  TCustomVXListViewEx::Loaded();
  ReAlignItems();
}

// A caption change moves every item after it; inside BeginUpdate the pass at EndUpdate covers
// it, so a batch costs one pass.
void TVXVertListView::Change(TListItem* Item, TItemChange Kind) {
  TCustomVXListViewEx::Change(Item, Kind);
  if (FRedrawLockCount == 0)
    ReAlignItems();
}

void TVXVertListView::LVMInsertItem(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (FInternalChangeCount == 0 && FRedrawLockCount == 0)
    ReAlignItems();
}

void TVXVertListView::LVMDeleteItem(TMessage& Message) {
  if (IsDestroying())
    return;
  // The host's deletion notification clears the hot item when it is the one deleted.
  HOST_INHERITED_MESSAGE(Message);
  ReAlignItems();
  int Count = Items()->Count();
  if (Count > 0 && Items()->Item(Count - 1)->Top() < kRequestTopMargin)
    Items()->Item(Count - 1)->MakeVisible(false);
}

void TVXVertListView::LVMSetImageList(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  ReAlignItems();
}

// An unmatched switch on does not push the lock below 0, which would keep every later pass back.
void TVXVertListView::WMSetRedraw(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (Message.WParam == 0) {
    ++FRedrawLockCount;
    return;
  }
  if (FRedrawLockCount > 0)
    --FRedrawLockCount;
  if (FRedrawLockCount == 0)
    ReAlignItems();
}

void TVXVertListView::CMFontChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (!ComponentState().Contains(csLoading))
    ReAlignItems();
}

}  // namespace vx
