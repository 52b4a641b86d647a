// TVXVertListView's mouse, keyboard and selection: the hot item and its check timer, the press
// and release of an item that select and click it, execution through OnExecuteItem or the
// desktop shell, the per-item context menu, double clicks, the refused navigation keys, and the
// host's selection notifications turned into clicks.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "host/controls/wincontrol.h"
#include "host/shell/shellexecute.h"
#include "host/windows/input.h"
#include "host/windows/messages.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

namespace {
// A press becomes a drag once the cursor is more than this far from it, in x or in y.
constexpr int kDragThreshold = 5;
constexpr uint32_t kCheckMouseInterval = 10;

// Whether Item is still one of List's; a click's handlers may delete the item clicked.
bool Stores(const TListItems& List, const TListItem* Item) {
  return std::any_of(List.begin(), List.end(), [Item](const auto& I) { return I.get() == Item; });
}

// Raises the list's internal change count for a scope.
class TInternalChangeGuard {
 public:
  explicit TInternalChangeGuard(int& Count) : FCount(Count) { ++FCount; }
  ~TInternalChangeGuard() { --FCount; }
  TInternalChangeGuard(const TInternalChangeGuard&) = delete;
  TInternalChangeGuard& operator=(const TInternalChangeGuard&) = delete;

 private:
  int& FCount;
};
}  // namespace

void TVXVertListView::CreateCheckMouseTimer() {
  FCheckMouseTimer = std::make_unique<TTimer>(nullptr);
  FCheckMouseTimer->SetEnabled(false);
  FCheckMouseTimer->SetInterval(kCheckMouseInterval);
  FCheckMouseTimer->SetOnTimer([this](TObject* Sender) { OnCheckMouse(Sender); });
}

// ---- selection and execution

void TVXVertListView::SetSelectedItem(TListItem* Value) {
  if (Value == Selected())
    return;
  if (!Value) {
    Selected()->SetSelected(false);
    if (TListItem* Focus = ItemFocused())
      Focus->SetFocused(false);
    return;
  }
  // One state change, so that a selection by code is one notification and so one click.
  LVITEM State;
  State.mask = LVIF_STATE;
  State.iItem = Value->Index();
  State.state = LVIS_SELECTED | LVIS_FOCUSED;
  State.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  Perform(LVM_SETITEMSTATE, Value->Index(), reinterpret_cast<intptr_t>(&State));
}

void TVXVertListView::SetUseDblClick(bool Value) {
  FUseDblClick = Value;
}

void TVXVertListView::DoButtonClick(TListItem* Item) {
  auto* ListItem = As<TVXVertListItem>(Item);
  if (!FUseDblClick && ListItem)
    DoExecuteItem(ListItem);
  if (ListItem)
    ListItem->DoClick();
  if (OnButtonClick)
    OnButtonClick(this, Item);
}

bool TVXVertListView::DoExecuteItem(TVXVertListItem* Item) {
  bool Processed = false;
  if (!Item)
    return Processed;
  if (OnExecuteItem)
    OnExecuteItem(this, Item, Processed);
  if (!Processed && !Item->FileName().empty())
    ShellExecute(nullptr, "open", Item->FileName(), Item->Parameters(), "", SW_SHOWNORMAL);
  return Processed;
}

TPopupMenu* TVXVertListView::DoPopupMenu(TListItem* Item) {
  TPopupMenu* Menu = As<TPopupMenu>(PopupMenu());
  if (OnPopupMenu)
    OnPopupMenu(this, Item, Menu);
  return Menu;
}

TCustomPopupMenu* TVXVertListView::GetPopupMenu() {
  return DoPopupMenu(FHotItem);
}

void TVXVertListView::SelectedItemChanged() {}

void TVXVertListView::ItemStateChanged(const NMLISTVIEW& Info) {
  if (!(Info.uChanged & LVIF_STATE))
    return;
  auto* Item = reinterpret_cast<TListItem*>(Info.lParam);
  if ((Info.uOldState & LVIS_SELECTED) && !(Info.uNewState & LVIS_SELECTED)) {
    if (FSunkSelected)
      DeselectItem(Item, true);
    FLastSelected = Selected();
  }
  if (!(Info.uNewState & LVIS_SELECTED))
    return;
  // A click selects as an internal change and clicks by itself; a selection by the keyboard or
  // by code is clicked here, once for each newly selected item.
  if (FInternalChangeCount == 0) {
    if (Item != FLastSelected)
      DoButtonClick(Item);
    // The click's handlers may have deleted the item.
    if (!Stores(*Items(), Item))
      return;
    if (FSunkSelected)
      SelectItem(Item);
    SelectItem(FHotItem);
    Item->MakeVisible(false);
  }
  SelectedItemChanged();
}

void TVXVertListView::ForgetItem(TListItem* Item) {
  if (Item == FHotItem)
    SetHotItem(nullptr);
  if (Item == FPressedItem)
    FPressedItem = nullptr;
  if (Item == FLastSelected)
    FLastSelected = nullptr;
}

// ---- the hot item

TPoint TVXVertListView::CursorPos() {
  return ScreenToClient(GetCursorPos());
}

void TVXVertListView::SetHotItem(TListItem* Value) {
  if (Value == FHotItem)
    return;
  DeselectItem(FHotItem);
  FHotItem = Value;
  // The destructor frees the timer first.
  if (FCheckMouseTimer)
    FCheckMouseTimer->SetEnabled(FHotItem != nullptr);
  SelectItem(FHotItem);
}

void TVXVertListView::UpdateHotItem(int X, int Y) {
  if (ComponentState().Contains(csDesigning))
    return;
  TListItem* Hot = nullptr;
  TControl* Child = ControlAtPos({X, Y}, false, true);
  if (!Child || !Child->Visible())
    Hot = GetItemAt(X, Y);
  if (Hot == FHotItem)
    return;
  DeselectItem(FHotItem);
  SetHotItem(Hot);
  SelectItem(Hot);
}

void TVXVertListView::UpdateHotItemByCursor() {
  TPoint P = CursorPos();
  UpdateHotItem(P.X, P.Y);
}

// The leave notification can be missed (a window that appears under the cursor, say); the
// check catches that, but leaves the hot item to whoever holds the capture.
void TVXVertListView::OnCheckMouse(TObject*) {
  if (!PtInRect(GetClientRect(), CursorPos()) && !GetCapture())
    SetHotItem(nullptr);
}

void TVXVertListView::CMMouseLeave(TMessage& Message) {
  if (Message.LParam == 0 || Message.LParam == reinterpret_cast<intptr_t>(this)) {
    DeselectItem(FHotItem);
    SetHotItem(nullptr);
  }
  HOST_INHERITED_MESSAGE(Message);
}

// ---- the left button

void TVXVertListView::DoMouseDown(const TWMMouse& Message, TMouseButton Button, TShiftState Extra) {
  if (ControlStyle().Contains(csNoStdEvents))
    return;
  MouseDown(Button, KeysToShiftState(Message.Keys) + Extra, Message.XPos, Message.YPos);
}

void TVXVertListView::WMLButtonDown(TWMMouse& Message) {
  const bool Editing = IsEditing();
  if (Editing)
    HOST_INHERITED_MESSAGE(Message);
  if (CanFocus())
    SetFocus();
  FDragCancelled = false;
  FPressedItem = GetItemAt(Message.XPos, Message.YPos);
  UpdateHotItemByCursor();
  SetHotItem(FPressedItem);
  FMouseDown = true;
  if (FPressedItem)
    ProcessTryDrag(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
  if (ControlStyle().Contains(csClickEvents)) {
    TControlState State = ControlState();
    SetControlState(State << csClicked);
  }
  if (!Editing)
    DoMouseDown(Message, mbLeft, TShiftState());
}

void TVXVertListView::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomVXListViewEx::MouseMove(Shift, X, Y);
  if (FMouseDown && !FDragging && FPressedItem &&
      (std::abs(X - FMouseDownPos.X) > kDragThreshold ||
       std::abs(Y - FMouseDownPos.Y) > kDragThreshold))
    ProcessBeginDrag(Shift, X, Y);
  else if (FDragging && FDragEnabled)
    ProcessDragOver(Shift, X, Y);
  UpdateHotItem(X, Y);
}

void TVXVertListView::WMLButtonUp(TWMMouse& Message) {
  FMouseDown = false;
  if (HandleAllocated() && GetCapture() == Handle())
    ReleaseCapture();
  if (FDragging) {
    ProcessEndDrag(KeysToShiftState(Message.Keys), Message.XPos, Message.YPos);
  } else if (FDragCancelled) {
    return;
  } else if (TListItem* Item = FPressedItem) {
    {
      TInternalChangeGuard Internal(FInternalChangeCount);
      SetSelectedItem(Item);
    }
    DoButtonClick(Item);
    if (Stores(*Items(), Item)) {
      Item->MakeVisible(false);
      FPressedItem = nullptr;
    }
  }
  SelectItem(FHotItem);
  if (!FDragCancelled)
    HOST_INHERITED_MESSAGE(Message);
}

void TVXVertListView::WMLButtonDblClk(TWMMouse& Message) {
  if (FUseDblClick && FHotItem) {
    if (auto* Item = As<TVXVertListItem>(FHotItem))
      DoExecuteItem(Item);
    if (ControlStyle().Contains(csClickEvents))
      DblClick();
    return;
  }
  TWMMouse Press = Message;
  Press.Msg = WM_LBUTTONDOWN;
  WMLButtonDown(Press);
  if (ControlStyle().Contains(csClickEvents))
    DblClick();
  DoMouseDown(Message, mbLeft, TShiftState{ssDouble});
}

// ---- the right button

void TVXVertListView::WMRButtonDown(TWMMouse& Message) {
  const bool Editing = IsEditing();
  if (Editing)
    HOST_INHERITED_MESSAGE(Message);
  ProcessCancelDrag();
  FMouseDown = false;
  UpdateHotItemByCursor();
  if (ControlStyle().Contains(csClickEvents)) {
    TControlState State = ControlState();
    SetControlState(State << csClicked);
  }
  if (!Editing)
    DoMouseDown(Message, mbRight, TShiftState());
}

void TVXVertListView::WMRButtonDblClk(TWMMouse& Message) {
  TWMMouse Press = Message;
  Press.Msg = WM_RBUTTONDOWN;
  WMRButtonDown(Press);
  if (ControlStyle().Contains(csClickEvents))
    DblClick();
  DoMouseDown(Message, mbRight, TShiftState{ssDouble});
}

// ---- keys, cancel mode, capture and activation

void TVXVertListView::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (Key >= VK_PRIOR && Key <= VK_DOWN && !IsEditing() && !FSunkSelected) {
    Key = 0;
    return;
  }
  TCustomVXListViewEx::KeyDown(Key, Shift);
}

void TVXVertListView::WMCancelMode(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // The press took the window's capture itself, which the control's handling does not know.
  if (HandleAllocated() && GetCapture() == Handle())
    ReleaseCapture();
  ProcessCancelDrag();
  DeselectItem(FHotItem);
  SetHotItem(nullptr);
}

void TVXVertListView::WMCaptureChanged(TMessage& Message) {
  DefaultHandler(Message);
  if (Message.LParam == 0)
    return;
  ProcessCancelDrag();
  DeselectItem(FHotItem);
  SetHotItem(nullptr);
}

void TVXVertListView::WMActivateApp(TMessage& Message) {
  if (Message.WParam == 0)
    ProcessCancelDrag();
  DefaultHandler(Message);
}

}  // namespace vx
