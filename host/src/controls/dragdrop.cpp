#include "host/controls/dragdrop.h"

#include <cstdlib>
#include <memory>

#include "controlglobals.h"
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
  return Child ? Child : Window;
}

// One drag at a time: from BeginDrag until the button is released or the drag is cancelled.
struct TDragManager {
  TControl* Source = nullptr;
  TDragObject* Object = nullptr;
  std::unique_ptr<TDragObject> OwnedObject;
  bool Waiting = false;  // the mouse has not yet moved past the threshold
  bool Active = false;
  bool Accepted = false;
  TPoint Start;
  int Threshold = 5;
  // Escape cancels the drag wherever the keyboard focus is, so a keyboard hook watches for it.
  HHOOK KeyHook = nullptr;

  void WatchKeys() {
    KeyHook = SetWindowsHookEx(
        WH_KEYBOARD,
        [this](int Code, intptr_t WParam, intptr_t LParam) -> intptr_t {
          HHOOK Self = KeyHook;
          bool Down = (static_cast<uint64_t>(LParam) & 0x80000000u) == 0;
          if (Code == HC_ACTION && WParam == VK_ESCAPE && Down && Source) {
            Finish(false);
            return 1;  // the key is used up
          }
          return CallNextHookEx(Self, Code, WParam, LParam);
        },
        nullptr, GetCurrentThreadId());
  }

  TObject* SourceArgument() const {
    if (auto* C = As<TDragControlObject>(Object))
      return C->Control();
    return Object;
  }

  // Sends CM_DRAG to Target; the answer says whether it accepts the drag.
  bool Send(TControl* Target, TDragMessage Kind, TPoint P) {
    TDragRec Rec{P, Object, Target, false};
    return Target->Perform(CM_DRAG, Kind, reinterpret_cast<intptr_t>(&Rec)) != 0;
  }

  void DragTo(TPoint P) {
    TControl* NewTarget = FindDragTarget(P, false);
    Object->FDragPos = P;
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
    host::SetCursor(Screen()->Cursors(Object->GetDragCursor(Accepted, Local.X, Local.Y)));
  }

  void Finish(bool Drop) {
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
    Reset();
    if (DragSourceControl) {
      TPoint Local = Dropped ? Target->ScreenToClient(P) : TPoint{0, 0};
      DragSourceControl->DoEndDrag(Dropped ? Target : nullptr, Local.X, Local.Y);
    }
  }

  // A control that takes part in the drag is being destroyed.
  void Forget(TControl* Control) {
    if (Object && Object->FDragTarget == Control)
      Object->FDragTarget = nullptr;
    if (Source == Control) {
      Source = nullptr;
      Reset();
    }
  }

  void Reset() {
    if (detail::CaptureControl() == Source)
      detail::SetCaptureControl(nullptr);
    Source = nullptr;
    Object = nullptr;
    OwnedObject.reset();
    Waiting = false;
    Active = false;
    Accepted = false;
    host::SetCursor(Screen()->Cursors(crDefault));
  }
};

namespace {
TDragManager& Manager() {
  static TDragManager M;
  return M;
}
}  // namespace

namespace detail {

bool DragActive() {
  return Manager().Source != nullptr;
}

TControl* DragSource() {
  return Manager().Source;
}

void BeginDrag(TControl* Control, bool Immediate, int Threshold) {
  TDragManager& M = Manager();
  if (M.Source)
    return;
  TDragObject* Object = nullptr;
  Control->DoStartDrag(Object);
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
  if (Manager().Source == Control)
    Manager().Finish(Drop);
}

void CancelDrag() {
  if (Manager().Source)
    Manager().Finish(false);
}

bool DragMouseMessage(TControl* Receiver, TMessage& Message) {
  TDragManager& M = Manager();
  if (Receiver != M.Source)
    return false;
  TPoint P = Receiver->ClientToScreen(MessagePoint(Message));
  switch (Message.Msg) {
    case WM_MOUSEMOVE:
      if (M.Waiting) {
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
      M.DragTo(P);
      M.Finish(true);
      return true;
    case WM_RBUTTONDOWN:
      M.Finish(false);
      return true;
    default:
      return M.Active;
  }
}

void HandleDragMessage(TControl* Control, TMessage& Message) {
  auto* Rec = reinterpret_cast<TDragRec*>(Message.LParam);
  if (!Rec)
    return;
  TPoint P = Control->ScreenToClient(Rec->Pos);
  TObject* Source = Rec->Source;
  if (auto* C = As<TDragControlObject>(Source))
    Source = C->Control();
  switch (static_cast<TDragMessage>(Message.WParam)) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
      static constexpr TDragState States[] = {dsDragEnter, dsDragLeave, dsDragMove};
      bool Accept = false;
      Control->DragOver(Source, P.X, P.Y, States[Message.WParam], Accept);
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
  Manager().Forget(Control);
}

}  // namespace detail
}  // namespace host
