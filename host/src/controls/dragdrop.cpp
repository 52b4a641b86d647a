/*
 * Carries a drag from BeginDrag to its drop or cancellation. The source holds the mouse capture,
 * so its mouse messages pass through DragMouseMessage, which moves the drag with DragTo and ends
 * it with Finish. Both send CM_DRAG to the control under the mouse, where HandleDragMessage turns
 * it into DragOver and DragDrop calls. The manager in the controls context holds the state, and a
 * non-null Source means that a drag is in progress.
 */
#include "host/controls/dragdrop.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "controlglobals.h"
#include "controlscontext.h"
#include "host/controls/forms.h"
#include "host/controls/wincontrol.h"
#include "host/windows/hooks.h"
#include "host/windows/input.h"

namespace host {

HOST_IMPLEMENT_CLASS(TDragObject)
HOST_IMPLEMENT_CLASS(TDragControlObject)

TCursor TDragObject::GetDragCursor(bool Accepted, int, int) {
  return Accepted ? TCursor{crDrag} : TCursor{crNoDrop};
}

TCursor TDragControlObject::GetDragCursor(bool Accepted, int, int) {
  return Accepted ? FControl->DragCursor() : TCursor{crNoDrop};
}

TControl* FindDragTarget(TPoint ScreenPoint, bool AllowDisabled) {
  TWinControl* Window = FindVCLWindow(ScreenPoint);
  if (!Window)
    return nullptr;
  TControl* Child = Window->ControlAtPos(Window->ScreenToClient(ScreenPoint), AllowDisabled);
  // Where no child lies under the point, the window itself is the target.
  return Child ? Child : Window;
}

TDragManager::~TDragManager() {
  StopWatchingKeys();
}

void TDragManager::WatchKeys() {
  KeyHook = SetWindowsHookEx(
      WH_KEYBOARD,
      [this](int Code, intptr_t WParam, intptr_t LParam) -> intptr_t {
        HHOOK Self = KeyHook;
        // Bit 31 of a keyboard hook's LParam is clear for a press and set for a release.
        bool Down = (static_cast<uint64_t>(LParam) & 0x80000000u) == 0;
        if (Code == HC_ACTION && WParam == VK_ESCAPE && Down && Source) {
          // Finish ends by removing this very hook, so the procedure returns at once and touches
          // nothing of the manager afterwards.
          Finish(false);
          return 1;  // the key is used up
        }
        return CallNextHookEx(Self, Code, WParam, LParam);
      },
      nullptr, GetCurrentThreadId());
}

void TDragManager::StopWatchingKeys() {
  if (!KeyHook)
    return;
  try {
    // KeyHook is emptied before the call, so a second call does nothing even if this one throws.
    // The destructor comes through here too, and no exception may leave it.
    UnhookWindowsHookEx(std::exchange(KeyHook, nullptr));
  } catch (const EWindowError&) {
    // The window manager was shut down first and took the hook with it.
  }
}

bool TDragManager::Send(TControl* Target, TDragMessage Kind, TPoint P) {
  // The record lives on the stack, so a receiver may use it only until Perform returns.
  TDragRec Rec{P, Object, Target, false};
  return Target->Perform(CM_DRAG, Kind, reinterpret_cast<intptr_t>(&Rec)) != 0;
}

void TDragManager::DragTo(TPoint P) {
  TControl* NewTarget = FindDragTarget(P, false);
  Object->FDragPos = P;
  // The old target hears of the leave before the new one hears of the enter, and the drag image is
  // hidden while the two may repaint.
  if (NewTarget != Object->FDragTarget) {
    Object->HideDragImage();
    if (Object->FDragTarget)
      Send(Object->FDragTarget, dmDragLeave, P);
    Object->FDragTarget = NewTarget;
    Accepted = NewTarget && Send(NewTarget, dmDragEnter, P);
    Object->ShowDragImage();
  }
  if (Object->FDragTarget)
    Accepted = Send(Object->FDragTarget, dmDragMove, P);
  TPoint Local = Object->FDragTarget ? Object->FDragTarget->ScreenToClient(P) : P;
  host::SetCursor(Screen().Cursors(Object->GetDragCursor(Accepted, Local.X, Local.Y)));
}

void TDragManager::Finish(bool Drop) {
  // Copied now because Reset clears Source and Object before the source is told of the end.
  TControl* DragSourceControl = Source;
  TControl* Target = Object->FDragTarget;
  TPoint P = Object->FDragPos;
  bool Dropped = Drop && Active && Target && Accepted;
  Object->HideDragImage();
  if (Target) {
    if (Dropped) {
      Object->FDropped = true;
      Send(Target, dmDragDrop, P);
    } else {
      Send(Target, dmDragLeave, P);
    }
  }
  // The state is cleared before DoEndDrag, so its handler sees no drag in progress and may begin
  // another.
  Reset();
  if (DragSourceControl) {
    TPoint Local = Dropped ? Target->ScreenToClient(P) : TPoint{0, 0};
    // A null target with the point 0, 0 tells the source that nothing was dropped.
    DragSourceControl->DoEndDrag(Dropped ? Target : nullptr, Local.X, Local.Y);
  }
}

// A control that takes part in the drag is being destroyed.
void TDragManager::Forget(TControl* Control) {
  if (Object && Object->FDragTarget == Control)
    Object->FDragTarget = nullptr;
  if (Source == Control) {
    // Cleared first, so Reset does not deal with the dying control. ControlDestroyed has already
    // emptied a capture held by it, so Reset then compares null with null and still releases the
    // window's capture.
    Source = nullptr;
    Reset();
  }
}

void TDragManager::Reset() {
  if (detail::CaptureControl() == Source)
    detail::SetCaptureControl(nullptr);
  Source = nullptr;
  Object = nullptr;
  // Deletes only the object BeginDrag made itself. One supplied through DoStartDrag is merely let
  // go and remains its supplier's to free.
  OwnedObject.reset();
  Waiting = false;
  Active = false;
  Accepted = false;
  StopWatchingKeys();
  host::SetCursor(Screen().Cursors(crDefault));
}

namespace detail {

namespace {
// The drag manager of the controls context, or nullptr without one.
TDragManager* Manager() {
  TControlsContext* C = Context();
  return C ? &C->Drag : nullptr;
}
}  // namespace

bool DragActive() {
  return DragSource() != nullptr;
}

TControl* DragSource() {
  TDragManager* M = Manager();
  return M ? M->Source : nullptr;
}

void BeginDrag(TControl* Control, bool Immediate, int Threshold) {
  TDragManager& M = RequireContext().Drag;
  if (M.Source)
    return;
  TDragObject* Object = nullptr;
  Control->DoStartDrag(Object);
  // The start handler may supply a drag object; without one, the control is wrapped in a default
  // object.
  if (!Object) {
    M.OwnedObject = std::make_unique<TDragControlObject>(Control);
    Object = M.OwnedObject.get();
  }
  M.Source = Control;
  M.Object = Object;
  M.Start = GetCursorPos();
  M.Threshold = Threshold >= 0 ? Threshold : 5;
  SetCaptureControl(Control);
  M.WatchKeys();
  if (Immediate) {
    M.Active = true;
    M.DragTo(M.Start);
  } else {
    M.Waiting = true;
  }
}

void EndDrag(TControl* Control, bool Drop) {
  if (TDragManager* M = Manager(); M && M->Source == Control)
    M->Finish(Drop);
}

void CancelDrag() {
  if (TDragManager* M = Manager(); M && M->Source)
    M->Finish(false);
}

bool DragMouseMessage(TControl* Receiver, TMessage& Message) {
  TDragManager* Current = Manager();
  if (!Current || Receiver != Current->Source)
    return false;
  TDragManager& M = *Current;
  TPoint P = Receiver->ClientToScreen(MessagePoint(Message));
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      if (M.Waiting) {
        // The drag starts once either axis reaches the threshold. With a threshold of 5 and a
        // start at 100, 100, the point 104, 96 still waits and 105, 100 starts it. Returning false
        // leaves the move to the control.
        if (std::abs(P.X - M.Start.X) < M.Threshold && std::abs(P.Y - M.Start.Y) < M.Threshold) {
          return false;
        }
        M.Waiting = false;
        M.Active = true;
      }
      M.DragTo(P);
      return true;
    case WM_LBUTTONUP:
      if (M.Waiting) {
        // A press that never moved far enough is an ordinary click.
        M.Reset();
        return false;
      }
      // Brings the target and its answer up to the release point before Finish relies on them.
      M.DragTo(P);
      M.Finish(true);
      return true;
    case WM_RBUTTONDOWN:
      M.Finish(false);
      return true;
    default:
      // Other mouse messages are used up during an active drag but still reach a control whose
      // drag is waiting.
      return M.Active;
  }
}

void HandleDragMessage(TControl* Control, TCMDrag& Message) {
  TDragRec* Rec = Message.DragRec;
  if (!Rec)
    return;
  TPoint P = Control->ScreenToClient(Rec->Pos);
  TObject* Source = Rec->Source;
  // Handlers receive the dragged control itself, not the default wrapper around it; a custom drag
  // object is passed on as it is.
  if (auto* C = As<TDragControlObject>(Source))
    Source = C->Control();
  switch (static_cast<TDragMessage>(Message.DragMessage)) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
      // Indexed by the message number, so the order here must match the values of dmDragEnter,
      // dmDragLeave and dmDragMove.
      static constexpr TDragState States[] = {dsDragEnter, dsDragLeave, dsDragMove};
      bool Accept = false;
      Control->DragOver(Source, P.X, P.Y, States[Message.DragMessage], Accept);
      Message.Result = Accept ? 1 : 0;
      break;
    }
    case dmDragDrop:
      Control->DragDrop(Source, P.X, P.Y);
      break;
    default:
      break;
  }
}

void ForgetDragControl(TControl* Control) {
  if (TDragManager* M = Manager())
    M->Forget(Control);
}

}  // namespace detail
}  // namespace host
