// TVXVertListView's drag and drop of items: the list runs its own drag (it finds the control
// under the cursor and calls its drag-over and drop handling), watches Ctrl and Esc through a
// keyboard hook while the drag runs, and as a target shows a drop mark in the gap under the
// cursor and scrolls by itself near its top and bottom edges.
#include <algorithm>
#include <array>

#include "host/controls/dragdrop.h"
#include "host/controls/forms.h"
#include "host/controls/wincontrol.h"
#include "host/windows/hooks.h"
#include "host/windows/input.h"
#include "host/windows/messages.h"
#include "vxout/dragcursors.h"
#include "vxout/vertlistview.h"

namespace vx {

using namespace host;

namespace {
// The mark's line and triangles keep this far from the list's sides; a triangle is this long.
constexpr int kMarkInset = 2;
constexpr int kTriangleLength = 8;
constexpr int kTriangleHalf = 4;
// Small expanded frames reach 2 px into the gaps, which leaves the triangles this much.
constexpr int kNarrowTriangleHalf = 1;
// A drag this close to the top or bottom edge scrolls the list.
constexpr int kScrollZone = 10;

// The one keyboard hook of a running drag and the list it belongs to.
HHOOK GDragHook = nullptr;
TVXVertListView* GDragHookOwner = nullptr;

// Raises a list's internal change count for a scope.
class TDropChangeGuard {
 public:
  explicit TDropChangeGuard(int& Count) : FCount(Count) { ++FCount; }
  ~TDropChangeGuard() { --FCount; }
  TDropChangeGuard(const TDropChangeGuard&) = delete;
  TDropChangeGuard& operator=(const TDropChangeGuard&) = delete;

 private:
  int& FCount;
};
}  // namespace

// ---- the source side

void TVXVertListView::ProcessTryDrag(TShiftState, int X, int Y) {
  FMouseDownPos = TPoint{X, Y};
  SetCapture(Handle());
  SelectItem(FPressedItem);
}

void TVXVertListView::ProcessBeginDrag(TShiftState Shift, int, int) {
  FDragging = true;
  FDragCopy = Shift.Contains(ssCtrl);
  SetDragCursor(FDragCopy ? kDragCopyCursor : kDragMoveCursor);
  FSavedCursor = GetCursor();
  TControlState State = ControlState();
  SetControlState(State >> csClicked);
  SetHook();
}

void TVXVertListView::ProcessDragOver(TShiftState, int X, int Y) {
  try {
    FDropAccepted = NotifyControl(FDragTarget, X, Y);
    SetDragTarget(FindVCLWindow(ClientToScreen({X, Y})));
    if (FDragTarget)
      FDropAccepted = NotifyControl(FDragTarget, X, Y);
    ShowDragCursor(FDropAccepted ? DragCursor() : TCursor{crNoDrop});
  } catch (...) {
    ProcessCancelDrag();
    throw;
  }
}

bool TVXVertListView::NotifyControl(TWinControl* Control, int X, int Y) {
  if (!Control)
    return false;
  const TPoint P = Control->ScreenToClient(ClientToScreen({X, Y}));
  bool Accept = true;
  Control->DragOver(this, P.X, P.Y, dsDragMove, Accept);
  return Accept;
}

void TVXVertListView::ShowDragCursor(TCursor Cursor) {
  HCURSOR Shape = Screen().Cursors(Cursor);
  if (GetCursor() != Shape)
    host::SetCursor(Shape);
}

void TVXVertListView::UpdateDragCursor() {
  FDragCopy = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  SetDragCursor(FDragCopy ? kDragCopyCursor : kDragMoveCursor);
  if (FDropAccepted)
    ShowDragCursor(DragCursor());
}

void TVXVertListView::SetHook() {
  RemoveHook();
  if (GDragHook)
    GDragHookOwner->RemoveHook();
  GDragHookOwner = this;
  GDragHook = SetWindowsHookEx(
      WH_KEYBOARD,
      [](int Code, intptr_t Key, intptr_t Flags) -> intptr_t {
        // The cancel below removes this hook; the chain is still reached through it.
        HHOOK Self = GDragHook;
        if (TVXVertListView* Owner = GDragHookOwner; Owner && Owner->FDragging) {
          if (Key == VK_CONTROL)
            Owner->UpdateDragCursor();
          else if (Key == VK_ESCAPE)
            Owner->ProcessCancelDrag();
        }
        // The Esc that cancelled the drag reaches no window.
        if (!GDragHookOwner)
          return 1;
        return CallNextHookEx(Self, Code, Key, Flags);
      },
      nullptr, 0);
}

void TVXVertListView::RemoveHook() {
  if (GDragHookOwner != this)
    return;
  HHOOK Hook = GDragHook;
  GDragHook = nullptr;
  GDragHookOwner = nullptr;
  UnhookWindowsHookEx(Hook);
}

void TVXVertListView::SetDragTarget(TWinControl* Value) {
  if (Value == FDragTarget)
    return;
  if (FDragTarget && FDragTarget != this)
    FDragTarget->RemoveFreeNotification(this);
  FDragTarget = Value;
  if (FDragTarget && FDragTarget != this)
    FDragTarget->FreeNotification(this);
}

void TVXVertListView::ProcessEndDrag(TShiftState, int X, int Y) {
  RemoveHook();
  FDragging = false;
  // Whatever the drop does, the drag is over afterwards.
  struct TFinish {
    TVXVertListView& List;
    ~TFinish() {
      List.FPressedItem = nullptr;
      List.SetDragTarget(nullptr);
      if (List.FSavedCursor)
        host::SetCursor(List.FSavedCursor);
    }
  } Finish{*this};
  TWinControl* Target = FDragTarget;
  auto* TargetList = As<TVXVertListView>(Target);
  if (FDragEnabled && FDropAccepted && Target) {
    Target->DragDrop(this, X, Y);
    DoEndDrag(Target, X, Y);
    if (TargetList)
      TargetList->FDragPlace = -1;
    return;
  }
  if (FDragEnabled)
    DoEndDrag(nullptr, X, Y);
  // Also when dragging was switched off under a mark that the drag had made.
  if (TargetList)
    TargetList->ClearDragPlace();
}

void TVXVertListView::ProcessCancelDrag() {
  RemoveHook();
  FPressedItem = nullptr;
  FMouseDown = false;
  if (!FDragging)
    return;
  FDropAccepted = false;
  if (auto* TargetList = As<TVXVertListView>(FDragTarget))
    TargetList->FDragCancelled = true;
  Perform(WM_LBUTTONUP, 0, 0);
  FDragCancelled = true;
}

void TVXVertListView::DoEndDrag(TObject* Target, int X, int Y) {
  TCustomVXListViewEx::DoEndDrag(Target, X, Y);
  FScrollTimer->SetEnabled(false);
  auto* TargetList = As<TVXVertListView>(Target);
  TListItem* Pressed = FPressedItem;
  if (!TargetList || !Pressed || TargetList->FDragPlace < 0)
    return;
  const bool Moving = !FDragCopy;
  TListItems& Into = *TargetList->Items();
  TListItem* Added = nullptr;
  Into.BeginUpdate();
  try {
    {
      TDropChangeGuard Internal(TargetList->FInternalChangeCount);
      Added = Into.Insert(std::min(TargetList->FDragPlace, Into.Count()));
    }
    TargetList->AssignItem(Added, Pressed);
    // A shortcut keeps opening its file wherever it goes.
    auto* From = As<TVXVertListItem>(Pressed);
    auto* To = As<TVXVertListItem>(Added);
    if (From && To) {
      To->SetFileName(From->FileName());
      To->SetParameters(From->Parameters());
      To->OnClick() = From->OnClick();
    }
    if (Moving) {
      SetHotItem(nullptr);
      Pressed->Delete();
    }
  } catch (...) {
    // No item is lost or doubled: the half-made one goes, the pressed one stays.
    if (Added)
      Added->Delete();
    Into.EndUpdate();
    TargetList->ReAlignItems();
    if (Moving)
      ReAlignItems();
    throw;
  }
  Into.EndUpdate();
  TargetList->ReAlignItems();
  Added->MakeVisible(false);
  if (Moving)
    ReAlignItems();
}

// ---- the target side

void TVXVertListView::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  Accept = true;
  if (OnDragOver)
    TCustomVXListViewEx::DragOver(Source, X, Y, State, Accept);
  if (!Accept) {
    ClearDragPlace();
    return;
  }
  if (State == dsDragLeave) {
    Accept = FDragPlace >= 0;
    ClearDragPlace();
    return;
  }
  if (Is<TVXVertListView>(Source)) {
    if (!FDragging)
      UpdateHotItem(X, Y);
    if (!FDragEnabled)
      Accept = false;
  } else {
    TCustomVXListViewEx::DragOver(Source, X, Y, State, Accept);
  }
  // Outside the list nothing scrolls: the cursor has left it.
  if (!Accept || !PtInRect(GetClientRect(), {X, Y})) {
    Accept = false;
    FScrollTimer->SetEnabled(false);
    ClearDragPlace();
    return;
  }
  auto* SourceControl = As<TWinControl>(Source);
  if (Y <= kScrollZone && IsScrollUp())
    InitScrollTimer(SourceControl, X, Y, FUpButton.get());
  if (Y > ClientHeight() - kScrollZone && IsScrollDown())
    InitScrollTimer(SourceControl, X, Y, FDownButton.get());
  if (Y > kScrollZone && Y < ClientHeight() - kScrollZone)
    FScrollTimer->SetEnabled(false);
  const int Place = GetDragPlace(X, Y);
  Accept = Place >= 0;
  if (Place == FDragPlace)
    return;
  DrawDragPlace(X, Y, true);
  FDragPlace = Place;
  DrawDragPlace(X, Y, false);
}

void TVXVertListView::DragDrop(TObject* Source, int X, int Y) {
  DrawDragPlace(X, Y, true);
  // Only a list's own end of drag uses and then clears the place; after any other drop a later
  // paint would show the mark again.
  if (!Is<TVXVertListView>(Source))
    FDragPlace = -1;
  TCustomVXListViewEx::DragDrop(Source, X, Y);
}

void TVXVertListView::CMDrag(TCMDrag& Message) {
  TDragObject* Object = Message.DragRec ? Message.DragRec->Source : nullptr;
  auto* ControlObject = As<TDragControlObject>(Object);
  if (!ControlObject || Message.DragMessage == dmFindTarget) {
    HOST_INHERITED_MESSAGE(Message);
    return;
  }
  struct TImageHidden {
    TDragObject& Object;
    explicit TImageHidden(TDragObject& O) : Object(O) { Object.HideDragImage(); }
    ~TImageHidden() { Object.ShowDragImage(); }
  } Hidden(*ControlObject);
  HOST_INHERITED_MESSAGE(Message);
}

int TVXVertListView::GetDragPlace(int X, int Y) {
  if (!PtInRect(GetClientRect(), {X, Y}))
    return -1;
  const int Count = Items()->Count();
  if (Count == 0)
    return 0;
  for (int I = 0; I < Count; ++I) {
    const TRect B = Items()->Item(I)->DisplayRect(drBounds);
    if (B.Top > Y)
      return I;
    if (Y < B.Bottom)
      return -1;
  }
  return IsVisible(Items()->Item(Count - 1), false) ? Count : -1;
}

// ---- the mark

int TVXVertListView::DragPlaceY() {
  int Y = -FOrigin.Y;
  for (int I = 0; I < FDragPlace && I < Items()->Count(); ++I)
    Y += Pitch(Items()->Item(I)->DisplayRect(drBounds));
  if (FDragPlace > 0 && Y > 0)
    Y -= FItemPadding;
  return std::min(Y, ClientHeight() - kMarkInset);
}

int TVXVertListView::TriangleHalf() const {
  return ViewStyle() == vsSmallIcon && FSelectionType == stExpanded ? kNarrowTriangleHalf
                                                                    : kTriangleHalf;
}

std::pair<int, int> TVXVertListView::GetTriangleTopBottom(int Y) {
  const int H = TriangleHalf();
  const bool First = FDragPlace == 0 || Items()->Count() == 0;
  const bool Last = !First && FDragPlace == Items()->Count();
  return {First ? Y : Y - H, Last ? Y : Y + H};
}

void TVXVertListView::DrawTriangle(int X, int Y, bool PointsLeft, bool LowerOnly, bool UpperOnly,
                                   TColor Color) {
  const int H = TriangleHalf();
  const int Tip = PointsLeft ? X - kTriangleLength : X + kTriangleLength;
  const std::array<TPoint, 3> Points = {TPoint{X, LowerOnly ? Y : Y - H},
                                        TPoint{X, UpperOnly ? Y : Y + H}, TPoint{Tip, Y}};
  TCanvas& C = *Canvas();
  C.Pen().SetColor(Color);
  C.Brush().SetColor(Color);
  C.Polygon(Points);
}

void TVXVertListView::DrawDragPlace(int, int, bool Erase) {
  if (FDragPlace < 0)
    return;
  const int Y = DragPlaceY();
  const int H = TriangleHalf();
  const int Right = ClientWidth() - kMarkInset;
  if (Erase) {
    DrawOnCanvas([&] { DrawBackGround(Rect(kMarkInset, Y - H, Right, Y + H)); });
    // The frames of the items on either side of the gap reach into it.
    for (TListItem* Item : {FHotItem, Selected()}) {
      if (!Item || (Item == Selected() && Item != FHotItem && !FSunkSelected))
        continue;
      if (Item->Index() == FDragPlace || Item->Index() == FDragPlace - 1)
        SelectItem(Item);
    }
    return;
  }
  const auto [Top, Bottom] = GetTriangleTopBottom(Y);
  const bool LowerOnly = Top == Y;
  const bool UpperOnly = Bottom == Y;
  DrawOnCanvas([&] {
    DrawTriangle(kMarkInset, Y, false, LowerOnly, UpperOnly, FDragPlaceColor);
    DrawTriangle(Right, Y, true, LowerOnly, UpperOnly, FDragPlaceColor);
    Canvas()->Handle()->FillRect(Rect(kMarkInset, Y, Right, Y + 1), FDragPlaceColor);
  });
}

void TVXVertListView::ClearDragPlace() {
  DrawDragPlace(0, 0, true);
  FDragPlace = -1;
}

void TVXVertListView::LastPaint() {
  DrawDragPlace(0, 0, false);
}

// ---- properties

void TVXVertListView::SetDragEnabled(bool Value) {
  if (Value == FDragEnabled)
    return;
  DeselectItems();
  FDragEnabled = Value;
  if (!Value && FDragging)
    ProcessCancelDrag();
  SelectItems();
}

void TVXVertListView::SetDragPlaceColor(TColor Value) {
  if (Value == FDragPlaceColor)
    return;
  FDragPlaceColor = Value;
  if (FDragging)
    DrawDragPlace(0, 0, false);
}

}  // namespace vx
