/*
 * Holds the state the controls share behind one context pointer and offers free functions to read
 * and change it. InitControls makes the context with its screen and application, and DoneControls
 * takes it down again. In between, window messages find their control through the window map, and
 * the mouse helpers keep track of capture and of the control under the mouse. Queries and clean-up
 * calls do nothing without a context, while functions that must store something go through
 * RequireContext and throw. The anchor arithmetic at the end works on a control's own fields and
 * needs no context.
 */
#include "controlglobals.h"

#include "controlscontext.h"
#include "host/controls/forms.h"
#include "host/controls/wincontrol.h"
#include "host/core/exceptions.h"
#include "host/windows/input.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace host::detail {

namespace {
std::unique_ptr<TControlsContext> GContext;
}  // namespace

TControlsContext* Context() {
  return GContext.get();
}

TControlsContext& RequireContext() {
  if (!GContext)
    throw EComponentError("The controls are not set up: call InitControls first");
  return *GContext;
}

void AddWindowControl(HWND Window, TWinControl* Control) {
  TControlsContext& C = RequireContext();
  C.WindowControls[Window] = Control;
  // The entry may replace one that was remembered for the same handle, so the shortcut is dropped.
  // RecentControl can stay as it is, because WindowControl reads it only after RecentWindow has
  // matched.
  C.RecentWindow = nullptr;
}

void RemoveWindowControl(HWND Window) {
  if (!GContext)
    return;
  GContext->WindowControls.erase(Window);
  GContext->RecentWindow = nullptr;
}

TWinControl* WindowControl(HWND Window) {
  if (!GContext)
    return nullptr;
  TControlsContext& C = *GContext;
  // An empty shortcut holds a null RecentWindow, so without the first test a null Window would
  // match it and return an outdated RecentControl.
  if (Window && Window == C.RecentWindow)
    return C.RecentControl;
  auto It = C.WindowControls.find(Window);
  if (It == C.WindowControls.end())
    return nullptr;
  C.RecentWindow = Window;
  C.RecentControl = It->second;
  return It->second;
}

TPoint MessagePoint(const TMessage& Message) {
  auto L = static_cast<uint32_t>(Message.LParam);
  // The casts to int16_t bring back the sign, which matters when a captured mouse is left of or
  // above the window: an LParam of 0x0005FFFF gives X = -1, Y = 5.
  return {static_cast<int16_t>(L & 0xFFFF), static_cast<int16_t>(L >> 16)};
}

intptr_t PointToLParam(TPoint P) {
  // Going through uint16_t first keeps the sign bits of a negative X out of the half that belongs
  // to Y: {-1, 5} packs to 0x0005FFFF, which MessagePoint turns back into {-1, 5}. Coordinates
  // outside the signed 16-bit range lose their upper bits.
  uint32_t L = (static_cast<uint32_t>(static_cast<uint16_t>(P.X))) |
               (static_cast<uint32_t>(static_cast<uint16_t>(P.Y)) << 16);
  return static_cast<intptr_t>(L);
}

TShiftState KeyboardShiftState() {
  TShiftState S;
  // GetKeyState sets the top bit of its result while the key is down, which makes the value
  // negative.
  if (GetKeyState(VK_SHIFT) < 0)
    S << ssShift;
  if (GetKeyState(VK_CONTROL) < 0)
    S << ssCtrl;
  if (GetKeyState(VK_MENU) < 0)
    S << ssAlt;
  return S;
}

TControl* CaptureControl() {
  if (!GContext)
    return nullptr;
  // The window manager may have given the capture away (another window took it).
  TControl*& Held = GContext->CaptureControl;
  if (Held) {
    HWND Capture = GetCapture();
    auto* W = As<TWinControl>(Held);
    // A windowed control captures with its own window, a graphic one with its parent's.
    // HandleAllocated is asked first so that a mere query does not create a window.
    HWND Expected =
        W ? (W->HandleAllocated() ? W->Handle() : nullptr)
          : (Held->Parent() && Held->Parent()->HandleAllocated() ? Held->Parent()->Handle()
                                                                 : nullptr);
    // A lost capture is noticed here, on the next question, and forgotten for good, since Held
    // refers to the field in the context.
    if (!Capture || Capture != Expected)
      Held = nullptr;
  }
  return Held;
}

void SetCaptureControl(TControl* Control) {
  // Cleared before the window calls, so code that runs during them finds no captured control, and
  // a control that turns out to have no window leaves none recorded.
  if (GContext)
    GContext->CaptureControl = nullptr;
  if (!Control) {
    if (GetCapture())
      ReleaseCapture();
    return;
  }
  HWND Window = nullptr;
  if (auto* W = As<TWinControl>(Control)) {
    Window = W->Handle();
  } else if (Control->Parent()) {
    Window = Control->Parent()->Handle();
  }
  if (!Window)
    return;
  SetCapture(Window);
  // Recorded after SetCapture, because CaptureControl drops a control whose window does not hold
  // the capture.
  RequireContext().CaptureControl = Control;
}

void SendCancelMode(TControl* Sender) {
  // Any control that holds a press of its own hears that a new one begins.
  if (TControl* Capture = CaptureControl(); Capture && Capture != Sender) {
    Capture->Perform(CM_CANCELMODE, 0, reinterpret_cast<intptr_t>(Sender));
  }
}

void TrackMouseControl(TControl* Control) {
  if (!GContext || GContext->MouseControl == Control)
    return;
  // The new control is stored before either message goes out. A handler that calls back with the
  // same control then stops at the test above instead of sending the pair again.
  TControl* Old = std::exchange(GContext->MouseControl, Control);
  if (Old)
    Old->Perform(CM_MOUSELEAVE, 0, reinterpret_cast<intptr_t>(Old));
  if (Control)
    Control->Perform(CM_MOUSEENTER, 0, reinterpret_cast<intptr_t>(Control));
}

void MouseLeftWindow(TWinControl* Window) {
  if (!GContext)
    return;
  // The window and its graphic children lose the mouse; windowed children track their own.
  TControl* Under = GContext->MouseControl;
  bool Ours = Under == Window || (Under && Under->Parent() == Window && !Is<TWinControl>(Under));
  if (Ours)
    TrackMouseControl(nullptr);
}

void RememberAnchors(TControl* Control) {
  TWinControl* Parent = Control->Parent();
  // While the control is loading, its bounds and its parent's size may still change, so no
  // distance is taken from them.
  if (!Parent || Control->ComponentState().Contains(csLoading))
    return;
  TRect Client = Parent->GetClientRect();
  TAnchorRules::Remember(*Control, Client);
}

void ApplyAnchors(TControl* Control, const TRect& Client) {
  TAnchorRules::Apply(*Control, Client);
}

void ControlDestroyed(TControl* Control) {
  if (!GContext)
    return;
  // The field is compared directly: CaptureControl() would ask a control that is being destroyed
  // for its window. For the same reason no CM_MOUSELEAVE is sent below.
  if (GContext->CaptureControl == Control)
    GContext->CaptureControl = nullptr;
  if (GContext->MouseControl == Control)
    GContext->MouseControl = nullptr;
  GContext->Drag.Forget(Control);
  if (GContext->Application)
    GContext->Application->ControlDestroyed(Control);
}

bool IsDesignMessage(TControl* Control, TMessage& Message) {
  TCustomForm* Form = GetParentForm(Control);
  if (!Form || !Form->Designer())
    return false;
  // Ctrl with the mouse, and whatever the control asks for through CM_DESIGNHITTEST, reach the
  // control; everything else is the designer's.
  if (Message.Msg == WM_MOUSEMOVE || Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONUP ||
      Message.Msg == WM_RBUTTONDOWN) {
    // A nonzero answer means the control wants this message itself, so it is not offered to the
    // designer.
    if (Control->Perform(CM_DESIGNHITTEST, Message.WParam, Message.LParam) != 0)
      return false;
  }
  return Form->Designer()->IsDesignMsg(Control, Message);
}

}  // namespace host::detail

namespace host {

TShiftState KeysToShiftState(intptr_t Keys) {
  TShiftState S;
  if (Keys & MK_SHIFT)
    S << ssShift;
  if (Keys & MK_CONTROL)
    S << ssCtrl;
  if (Keys & MK_LBUTTON)
    S << ssLeft;
  if (Keys & MK_RBUTTON)
    S << ssRight;
  if (Keys & MK_MBUTTON)
    S << ssMiddle;
  // The key flags of a mouse message have no bit for Alt, so its state comes from the keyboard.
  if (GetKeyState(VK_MENU) < 0)
    S << ssAlt;
  return S;
}

TScreen& Screen() {
  if (!HasScreen())
    throw EComponentError("There is no screen object: call InitControls first");
  return *detail::Context()->Screen;
}

TApplication& Application() {
  if (!HasApplication())
    throw EComponentError("There is no application object: call InitControls first");
  return *detail::Context()->Application;
}

bool HasScreen() {
  detail::TControlsContext* C = detail::Context();
  return C && C->Screen;
}

bool HasApplication() {
  detail::TControlsContext* C = detail::Context();
  return C && C->Application;
}

void InitControls() {
  if (detail::GContext)
    return;
  // The context is in place before the screen and the application are built, so code run by their
  // constructors can already find it.
  detail::GContext = std::make_unique<detail::TControlsContext>();
  detail::GContext->Screen = std::make_unique<TScreen>(nullptr);
  detail::GContext->Application = std::make_unique<TApplication>(nullptr);
}

namespace {
std::vector<std::function<void()>>& DoneControlsProcs() {
  // Built on first use, so a procedure can be added during static initialization of another source
  // file. The list outlives the context, and its procedures run again at each later DoneControls.
  static std::vector<std::function<void()>> Procs;
  return Procs;
}
}  // namespace

void AddDoneControlsProc(std::function<void()> Proc) {
  DoneControlsProcs().push_back(std::move(Proc));
}

void DoneControls() {
  if (!detail::GContext)
    return;
  // A copy: a procedure may add another, which runs from the next DoneControls on.
  std::vector<std::function<void()>> Procs = DoneControlsProcs();
  // Last added runs first, so a procedure can still rely on what was set up before it.
  for (auto Proc = Procs.rbegin(); Proc != Procs.rend(); ++Proc)
    (*Proc)();
  // The application goes first, while the forms it owns can still reach the screen and the
  // context as they are destroyed; then the screen, then the rest.
  detail::GContext->Application.reset();
  // reset() empties the pointer before it deletes the object. HasApplication() is therefore
  // already false while the application's forms are destroyed, and HasScreen() while the screen
  // is.
  detail::GContext->Screen.reset();
  detail::GContext.reset();
}

void TAnchorRules::Remember(TControl& C, const TRect& Client) {
  // Computed in 64 bits, as the sums could overflow an int. In a client area 300 wide, a control
  // with Left 200 and Width 80 remembers 300 - 280 = 20.
  C.FAnchorRight = int64_t{Client.Right} - Client.Left - (int64_t{C.FLeft} + C.FWidth);
  C.FAnchorBottom = int64_t{Client.Bottom} - Client.Top - (int64_t{C.FTop} + C.FHeight);
}

void TAnchorRules::Apply(TControl& C, const TRect& Client) {
  // Anchored to the right (or bottom) edge, the control keeps its distance to it: it moves, or
  // it stretches when it is anchored to the opposite edge too. Its far edge stays within the
  // 32-bit range: at the end of the range it stops stretching, or moving.
  auto Follow = [](int64_t Far, bool AlsoNear, int64_t& Pos, int64_t& Size) {
    if (AlsoNear) {
      // With the distance 20 from a client area that grows from 300 to 400, Far is 380: a control
      // at 200 anchored to both sides becomes 180 wide, while one 80 wide anchored to the right
      // alone moves to 300. The upper limit keeps Pos + Size within INT32_MAX.
      Size = std::clamp<int64_t>(Far - Pos, INT32_MIN, INT32_MAX - std::max<int64_t>(Pos, 0));
    } else {
      Pos = std::clamp<int64_t>(Far - Size, INT32_MIN, INT32_MAX - std::max<int64_t>(Size, 0));
    }
  };
  TAnchors A = C.FAnchors;
  int64_t L = C.FLeft, T = C.FTop, W = C.FWidth, H = C.FHeight;
  if (A.Contains(akRight))
    Follow(int64_t{Client.Right} - Client.Left - C.FAnchorRight, A.Contains(akLeft), L, W);
  if (A.Contains(akBottom))
    Follow(int64_t{Client.Bottom} - Client.Top - C.FAnchorBottom, A.Contains(akTop), T, H);
  if (L != C.FLeft || T != C.FTop || W != C.FWidth || H != C.FHeight) {
    // The distances survive the new bounds even when the size was cut to 0. If the client area
    // above shrinks to 150, the stretched width would be 130 - 200 = -70 and becomes 0; with 20
    // still remembered, a return to 300 gives the width 80 again.
    int64_t KeepRight = C.FAnchorRight, KeepBottom = C.FAnchorBottom;
    C.SetBounds(static_cast<int>(L), static_cast<int>(T), static_cast<int>(std::max<int64_t>(W, 0)),
                static_cast<int>(std::max<int64_t>(H, 0)));
    C.FAnchorRight = KeepRight;
    C.FAnchorBottom = KeepBottom;
  }
}

}  // namespace host
