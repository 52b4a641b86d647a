/*
 * Turns mouse messages and keys on the designed form into selecting, placing, moving, resizing and
 * deleting its components. A press reaches IsDesignMsg, or a grab handle that calls BeginResize;
 * both record the start in the same drag fields, then DragTo follows the pointer and EndDrag
 * finishes. FDrag tells placing from moving, and a nonzero FResizeEdges makes a move a resize.
 * Drag points are kept in screen coordinates, while bounds are in the coordinates of the control's
 * parent. Finished edits end in Modified, which puts the handles back in place before the base
 * class is told.
 */
#include "formdesigner.h"

#include <algorithm>

#include "host/core/colors.h"
#include "host/core/exceptions.h"
#include "host/core/sysutils.h"
#include "host/windows/input.h"
#include "host/windows/messages.h"
#include "host/windows/timers.h"

namespace designer {

namespace {

// Edge bits, so that a corner is the sum of two sides: top-left is 1 | 2 = 3. Zero means no edge,
// which the drag code reads as a move of the whole control.
enum : int { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
constexpr int kHandleSize = 6;
// The handles clockwise from the top-left corner, by the edges each moves.
constexpr std::array<int, 8> kHandleEdges = {kLeft | kTop,     kTop,    kRight | kTop,   kRight,
                                             kRight | kBottom, kBottom, kLeft | kBottom, kLeft};
// A press that moves less than this is a click, not a drag.
constexpr int kDragThreshold = 4;

// A negative key state has its high bit set, which means that the key is down.
bool AltHeld() {
  return host::GetKeyState(host::VK_MENU) < 0;
}

// Rounds to the nearest grid line, halves away from zero. Integer division cuts towards zero,
// hence the opposite sign for negative values: 13 gives 17 / 8 * 8 = 16, and -5 gives -9 / 8 * 8 =
// -8.
int Snap(int Value, bool Free) {
  if (Free)
    return Value;
  const int G = TFormDesigner::kGrid;
  return (Value >= 0 ? Value + G / 2 : Value - G / 2) / G * G;
}

// The message's coordinates are relative to Control, which may itself move during the drag; screen
// points stay comparable from one message to the next. The macros keep the sign, which matters
// when the captured pointer is left of or above the window.
host::TPoint ScreenOf(host::TControl* Control, const host::TMessage& Message) {
  return Control->ClientToScreen(
      {host::GET_X_LPARAM(Message.LParam), host::GET_Y_LPARAM(Message.LParam)});
}

}  // namespace

// A black square at a corner or side of the selected control; dragging it resizes the control.
class TGrabHandle : public host::TCustomControl {
 public:
  // The handle has no owner, so it is not among the form's components and cannot be found or
  // listed as one. The designer has to delete it.
  TGrabHandle(TFormDesigner& Designer, int Edges)
      : host::TCustomControl(nullptr), FDesigner(Designer), FEdges(Edges) {
    SetColor(host::clBlack);
    SetBounds(0, 0, kHandleSize, kHandleSize);
    SetVisible(false);
    SetTabStop(false);
  }

 protected:
  void Paint() override {
    Canvas()->Brush().SetColor(host::clBlack);
    Canvas()->FillRect(GetClientRect());
  }
  // The handlers ignore the passed position and ask for the cursor's screen position, the kind of
  // point BeginResize, DragTo and EndDrag expect.
  void MouseDown(host::TMouseButton Button, host::TShiftState, int, int) override {
    if (Button == host::mbLeft)
      FDesigner.BeginResize(FEdges, host::GetCursorPos());
  }
  // Moving a control also uses TDrag::Move, so only nonzero edges show that the drag began on a
  // handle.
  void MouseMove(host::TShiftState, int, int) override {
    if (FDesigner.FDrag == TFormDesigner::TDrag::Move && FDesigner.FResizeEdges)
      FDesigner.DragTo(host::GetCursorPos());
  }
  void MouseUp(host::TMouseButton Button, host::TShiftState, int, int) override {
    if (Button == host::mbLeft && FDesigner.FResizeEdges)
      FDesigner.EndDrag(host::GetCursorPos());
  }

 private:
  TFormDesigner& FDesigner;
  int FEdges;
};

// The form's own window procedure is saved in the initializer list, before the body replaces it
// with one that calls the saved copy.
TFormDesigner::TFormDesigner(host::TCustomForm& Form)
    : host::TDesigner(Form), FFormWindowProc(Form.WindowProc) {
  for (size_t I = 0; I < FHandles.size(); ++I) {
    FHandles[I] = new TGrabHandle(*this, kHandleEdges[I]);
    FHandles[I]->SetParent(&Form);
  }
  // The designed form stays on the screen while it is designed: closing it is the designer's.
  Form.WindowProc = [this](host::TMessage& Message) {
    if (Message.Msg != host::WM_CLOSE)
      FFormWindowProc(Message);
  };
}

// The form must still exist here. Its window procedure is put back first, since the replacement
// refers to this designer, and the handles are deleted by hand because no component owns them.
TFormDesigner::~TFormDesigner() {
  Form().WindowProc = FFormWindowProc;
  for (TGrabHandle* H : FHandles)
    delete H;
}

// Climbs by owner until it meets a component the form owns directly. A part inside a compound
// control therefore selects the compound control, and a control whose owners never lead to the
// form selects the form.
host::TComponent* TFormDesigner::DesignedOf(host::TControl* Control) const {
  host::TComponent* Designed = Control;
  while (Designed && Designed != &Form() && Designed->Owner() != &Form())
    Designed = Designed->Owner();
  return Designed ? Designed : &Form();
}

// Climbs by parent, not by owner, because this asks where the press landed. A control counts only
// if the form owns it and it accepts controls; otherwise its parent is tried, ending at the form.
host::TWinControl* TFormDesigner::ContainerOf(host::TControl* Control) const {
  for (host::TControl* C = Control; C; C = C->Parent()) {
    auto* W = host::As<host::TWinControl>(C);
    if (W && (W == &Form() ||
              (W->Owner() == &Form() && W->ControlStyle().Contains(host::csAcceptsControls))))
      return W;
  }
  return &Form();
}

host::TControl* TFormDesigner::SelectedControl() const {
  for (host::TPersistent* P : GetSelections()) {
    auto* C = dynamic_cast<host::TControl*>(P);
    if (C && C != &Form())
      return C;
  }
  return nullptr;
}

std::vector<std::string> TFormDesigner::SelectedNames() const {
  std::vector<std::string> Names;
  for (host::TPersistent* P : GetSelections()) {
    if (auto* C = dynamic_cast<host::TComponent*>(P))
      Names.push_back(C->Name());
  }
  return Names;
}

// The form is tested by its own name because FindComponent searches only the components it owns.
// Names that match nothing are skipped, and an empty list clears the selection.
void TFormDesigner::SelectNames(const std::vector<std::string>& Names) {
  host::TDesignerSelections List;
  for (const std::string& Name : Names) {
    if (host::SameText(Name, Form().Name()))
      List.Add(&Form());
    else if (host::TComponent* C = Form().FindComponent(Name))
      List.Add(C);
  }
  SetSelections(List);
}

void TFormDesigner::Modified() {
  // A control placed after the handles would count them in its tab order, and the form's text
  // would carry that number.
  for (TGrabHandle* H : FHandles)
    H->SetTabOrder(Form().ControlCount());
  UpdateHandles();
  host::TDesigner::Modified();
}

void TFormDesigner::SetSelections(const host::TDesignerSelections& List) {
  host::TDesigner::SetSelections(List);
  UpdateHandles();
}

void TFormDesigner::UpdateHandles() {
  host::TControl* Selected = SelectedControl();
  if (!Selected || !Selected->Parent()) {
    for (TGrabHandle* H : FHandles)
      H->SetVisible(false);
    return;
  }
  // The handles are children of the form, but the selected control may sit on a nested panel, so
  // its corner goes through screen coordinates into the form's.
  const host::TPoint TopLeft = Form().ScreenToClient(
      Selected->Parent()->ClientToScreen({Selected->Left(), Selected->Top()}));
  const host::TRect R{TopLeft.X, TopLeft.Y, TopLeft.X + Selected->Width(),
                      TopLeft.Y + Selected->Height()};
  // Handles are centred on the edges. For a control from x = 16 to 136 they are placed at 13, 73
  // and 133, each 6 pixels wide.
  const int Half = kHandleSize / 2;
  const int MidX = (R.Left + R.Right) / 2 - Half;
  const int MidY = (R.Top + R.Bottom) / 2 - Half;
  for (size_t I = 0; I < FHandles.size(); ++I) {
    const int E = kHandleEdges[I];
    const int X = E & kLeft ? R.Left - Half : E & kRight ? R.Right - Half : MidX;
    const int Y = E & kTop ? R.Top - Half : E & kBottom ? R.Bottom - Half : MidY;
    FHandles[I]->SetBounds(X, Y, kHandleSize, kHandleSize);
    FHandles[I]->SetVisible(true);
    FHandles[I]->BringToFront();
  }
}

host::TComponent* TFormDesigner::Place(const host::TClassInfo& Class, host::TWinControl* Parent,
                                       const host::TRect& Bounds) {
  if (!Class.Factory)
    throw host::EComponentError("The class " + Class.Name + " cannot be made");
  host::TComponent* Made = Class.Factory(&Form());
  // A failure while naming or parenting frees the new component, so the form does not keep a
  // half-made one, and the exception goes on to the caller.
  try {
    // The first letter of the class name is dropped for the base of the name: TEdit gives Edit,
    // which UniqueName then makes unique.
    Made->SetName(UniqueName(std::string_view(Class.Name).substr(1)));
    // A component that is not a control has no parent or bounds; Parent and Bounds are then
    // ignored.
    if (auto* Control = host::As<host::TControl>(Made)) {
      Control->SetParent(Parent ? Parent : &Form());
      Control->SetBoundsRect(Bounds);
    }
  } catch (...) {
    Made->Free();
    throw;
  }
  SelectComponent(Made);
  Modified();
  return Made;
}

void TFormDesigner::DeleteSelection() {
  // The pointers are copied first because selecting the form below replaces the selection being
  // read.
  std::vector<host::TComponent*> Doomed;
  for (host::TPersistent* P : GetSelections()) {
    auto* C = dynamic_cast<host::TComponent*>(P);
    if (C && C != &Form())
      Doomed.push_back(C);
  }
  if (Doomed.empty())
    return;
  // The selection moves to the form before anything is freed, so it does not hold pointers to
  // deleted components.
  SelectComponent(&Form());
  for (host::TComponent* C : Doomed) {
    // A component freed with an earlier one (a control on a deleted panel) is gone already.
    for (int I = 0; I < Form().ComponentCount(); ++I) {
      // Only the pointer's value is compared; C is not dereferenced until it is found among the
      // living components.
      if (Form().Components(I) == C) {
        C->Free();
        break;
      }
    }
  }
  UpdateHandles();
  Modified();
}

void TFormDesigner::SetSelectedBounds(const host::TRect& Bounds) {
  host::TControl* Selected = SelectedControl();
  // Unchanged bounds return early, so nothing is reported as a modification.
  if (!Selected || Selected->BoundsRect() == Bounds)
    return;
  Selected->SetBoundsRect(Bounds);
  UpdateHandles();
  Modified();
}

// Arrows are answered with true even when no control is selected. They step by one pixel and
// ignore the grid.
bool TFormDesigner::KeyDown(int VirtualKey, bool Shift) {
  if (VirtualKey == host::VK_DELETE) {
    DeleteSelection();
    return true;
  }
  int DX = 0, DY = 0;
  switch (VirtualKey) {
    case host::VK_LEFT:
      DX = -1;
      break;
    case host::VK_RIGHT:
      DX = 1;
      break;
    case host::VK_UP:
      DY = -1;
      break;
    case host::VK_DOWN:
      DY = 1;
      break;
    default:
      return false;
  }
  host::TControl* Selected = SelectedControl();
  if (!Selected)
    return true;
  host::TRect R = Selected->BoundsRect();
  // Shift moves only the right and bottom edges, and each stays at least one pixel from its
  // opposite edge.
  if (Shift) {
    R.Right = std::max(R.Left + 1, R.Right + DX);
    R.Bottom = std::max(R.Top + 1, R.Bottom + DY);
  } else {
    R = {R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
  }
  SetSelectedBounds(R);
  return true;
}

void TFormDesigner::BeginResize(int Edges, host::TPoint ScreenPoint) {
  host::TControl* Selected = SelectedControl();
  if (!Selected)
    return;
  FDrag = TDrag::Move;
  FResizeEdges = Edges;
  FDragStart = ScreenPoint;
  FDragBounds = Selected->BoundsRect();
  FDragMoved = false;
}

// Works from the bounds at the press, not the current ones, so rounding does not build up over
// many moves. With Left at 16, a pointer 5 pixels to the right gives Snap(21) = 24. Once the
// threshold is passed FDragMoved stays set, so the control can be dragged back to its start.
void TFormDesigner::DragTo(host::TPoint ScreenPoint) {
  const int DX = ScreenPoint.X - FDragStart.X;
  const int DY = ScreenPoint.Y - FDragStart.Y;
  if (!FDragMoved && std::abs(DX) < kDragThreshold && std::abs(DY) < kDragThreshold)
    return;
  FDragMoved = true;
  // While placing, only the fact that the pointer moved is needed; EndDrag works out the
  // rectangle.
  if (FDrag != TDrag::Move)
    return;
  host::TControl* Selected = SelectedControl();
  if (!Selected)
    return;
  const bool Free = AltHeld();
  host::TRect R = FDragBounds;
  if (!FResizeEdges) {
    // The new position is snapped, not the distance, so a control that was off the grid lands on
    // it. Its size is kept.
    const int Left = Snap(R.Left + DX, Free), Top = Snap(R.Top + DY, Free);
    R = {Left, Top, Left + R.Width(), Top + R.Height()};
  } else {
    // The opposite edge stays fixed and limits the moving one, so the control keeps at least one
    // pixel and cannot turn inside out.
    if (FResizeEdges & kLeft)
      R.Left = std::min(Snap(R.Left + DX, Free), R.Right - 1);
    if (FResizeEdges & kRight)
      R.Right = std::max(Snap(R.Right + DX, Free), R.Left + 1);
    if (FResizeEdges & kTop)
      R.Top = std::min(Snap(R.Top + DY, Free), R.Bottom - 1);
    if (FResizeEdges & kBottom)
      R.Bottom = std::max(Snap(R.Bottom + DY, Free), R.Top + 1);
  }
  Selected->SetBoundsRect(R);
  // During a resize the handles stay where they are until EndDrag puts them around the new bounds.
  if (!FResizeEdges)
    UpdateHandles();
}

void TFormDesigner::EndDrag(host::TPoint ScreenPoint) {
  // The drag state is copied and cleared before anything else runs, so the calls below, OnPlaced
  // among them, find no drag in progress.
  const TDrag Drag = FDrag;
  FDrag = TDrag::None;
  FResizeEdges = 0;
  host::ReleaseCapture();
  if (Drag == TDrag::Place) {
    const host::TClassInfo* Class = FPlacing;
    // Cleared before Place, so one choice places one component even if making it fails.
    FPlacing = nullptr;
    const bool Free = AltHeld();
    host::TPoint A = FDragParent->ScreenToClient(FDragStart);
    host::TPoint B = FDragParent->ScreenToClient(ScreenPoint);
    // The smaller and larger coordinates are taken so that a drag in any direction gives a proper
    // rectangle.
    host::TRect R{Snap(std::min(A.X, B.X), Free), Snap(std::min(A.Y, B.Y), Free),
                  Snap(std::max(A.X, B.X), Free), Snap(std::max(A.Y, B.Y), Free)};
    // A click, or a drag under one grid step in either direction, gets the default size: a click
    // at (13, 21) gives a component at (16, 24) that is 120 by 80.
    if (!FDragMoved || R.Width() < kGrid || R.Height() < kGrid)
      R = {R.Left, R.Top, R.Left + kDefaultWidth, R.Top + kDefaultHeight};
    Place(*Class, FDragParent, R);
    if (OnPlaced)
      OnPlaced();
    return;
  }
  UpdateHandles();
  // A press and release that never passed the threshold only selects, and so does not mark the
  // form as changed.
  if (Drag == TDrag::Move && FDragMoved)
    Modified();
}

// Answers true for every message it is given, including those it does nothing with.
bool TFormDesigner::IsDesignMsg(host::TControl* Control, host::TMessage& Message) {
  switch (Message.Msg) {
    case host::WM_LBUTTONDOWN: {
      const host::TPoint P = ScreenOf(Control, Message);
      FDragStart = P;
      FDragMoved = false;
      FResizeEdges = 0;
      if (FPlacing) {
        FDrag = TDrag::Place;
        FDragParent = ContainerOf(Control);
      } else {
        host::TComponent* Designed = DesignedOf(Control);
        // The capture the first press takes sends its release to the form, so the window
        // manager sees no double click: the designer counts the presses itself.
        const uint64_t Now = host::GetTickCount();
        // A second press counts when it hits the same component within the double-click time and
        // at most 4 pixels away on each axis.
        const bool Second = Designed == FLastPressed &&
                            Now - FLastPressTime <= host::GetDoubleClickTime() &&
                            std::abs(P.X - FLastPress.X) <= kDragThreshold &&
                            std::abs(P.Y - FLastPress.Y) <= kDragThreshold;
        // Forgetting the component after a second press keeps a third quick press from counting as
        // another double click; DesignedOf never returns null, so null cannot match.
        FLastPressed = Second ? nullptr : Designed;
        FLastPressTime = Now;
        FLastPress = P;
        if (Second) {
          SelectComponent(Designed);
          FDrag = TDrag::None;
          if (OnEdit)
            OnEdit(Designed);
          break;
        }
        SelectComponent(Designed);
        host::TControl* Selected = SelectedControl();
        // A press on the form itself leaves no selected control, and so starts no drag.
        FDrag = Selected ? TDrag::Move : TDrag::None;
        if (Selected)
          FDragBounds = Selected->BoundsRect();
      }
      // Capture brings the moves and the release here even when the pointer leaves the form;
      // EndDrag gives it back.
      if (FDrag != TDrag::None)
        host::SetCapture(Form().Handle());
      break;
    }
    case host::WM_MOUSEMOVE:
      if (FDrag != TDrag::None)
        DragTo(ScreenOf(Control, Message));
      break;
    case host::WM_LBUTTONUP:
      if (FDrag != TDrag::None)
        EndDrag(ScreenOf(Control, Message));
      break;
    case host::WM_LBUTTONDBLCLK: {
      host::TComponent* Designed = DesignedOf(Control);
      SelectComponent(Designed);
      FLastPressed = nullptr;
      if (OnEdit)
        OnEdit(Designed);
      break;
    }
    case host::WM_RBUTTONDOWN: {
      host::TComponent* Designed = DesignedOf(Control);
      SelectComponent(Designed);
      if (OnContextMenu)
        OnContextMenu(Designed, ScreenOf(Control, Message));
      break;
    }
    default:
      break;
  }
  return true;
}

}  // namespace designer
