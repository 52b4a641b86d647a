// Raw input from the backend and its cooking into messages (hooks, capture, hit testing, double
// clicks, activation by click, WM_SETCURSOR, mouse leave); capture, focus, activation and key
// states.
#include <algorithm>
#include <cstdlib>

#include "manager.h"

namespace host {

namespace {

// The messages of each mouse button: every button and click-count combination goes through this
// one table.
struct TButtonMessages {
  TRawButton Button;
  int VirtualKey;
  uint32_t Down, Up, DoubleClick;
  uint32_t NcDown, NcUp, NcDoubleClick;
};
// Every button handed to ButtonMessages needs a row here, since the lookup dereferences its result
// without a test for the end.
constexpr TButtonMessages kButtons[] = {
    {TRawButton::Left, VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN,
     WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK},
    {TRawButton::Right, VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK,
     WM_NCRBUTTONDOWN, WM_NCRBUTTONUP, WM_NCRBUTTONDBLCLK},
    {TRawButton::Middle, VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_MBUTTONDBLCLK,
     WM_NCMBUTTONDOWN, WM_NCMBUTTONUP, WM_NCMBUTTONDBLCLK},
};

const TButtonMessages& ButtonMessages(TRawButton Button) {
  return *std::find_if(std::begin(kButtons), std::end(kButtons),
                       [&](const TButtonMessages& B) { return B.Button == Button; });
}

// Stamps the entry with the backend's clock cut to 32 bits. Now() requires a backend, so queuing
// input without one throws.
void Queue(TRawInput Raw) {
  TWindowManager& M = WM();
  Raw.Time = static_cast<uint32_t>(M.Now());
  M.Queue.AddRaw(Raw);
}

bool InSubtree(HWND Root, HWND W) {
  return W && (W == Root || IsChild(Root, W));
}

intptr_t Handle(HWND W) {
  return reinterpret_cast<intptr_t>(W);
}

}  // namespace

// ---- The state ----

void TKeyStates::Set(int VirtualKey, bool Down) {
  uint8_t& K = FKeys[static_cast<size_t>(VirtualKey & 0xFF)];
  // The toggle flips only on a change from up to down, so auto-repeat leaves it alone. Starting at
  // 0x00, a press gives 0x81, a repeat keeps 0x81, the release gives 0x01 and the next press gives
  // 0x80.
  if (Down && !(K & 0x80))
    K ^= 0x01;
  K = static_cast<uint8_t>(Down ? (K | 0x80) : (K & ~0x80));
}

HWND TInputState::Alive(HWND W) const {
  if (W && !FTree.IsLive(W))
    throw EWindowError("Input cannot go to a window that is gone");
  return W;
}

void TInputState::ForgetSubtree(const TWindow* W) {
  auto Within = [W](const TWindow* X) {
    // Climbs the Parent links, so this must run while the subtree is still allocated and its
    // parents are recorded.
    for (; X; X = X->Parent) {
      if (X == W)
        return true;
    }
    return false;
  };
  if (Within(FLastActive))
    FLastActive = nullptr;
  // Resetting the press also disarms it, so a later window that happens to get the same address
  // cannot complete a double click begun on this one.
  if (Within(FLastPress.Window))
    FLastPress = {};
  if (Within(FLeave.hwndTrack))
    FLeave = {};
}

void TInputState::SetDoubleClickTime(uint32_t Milliseconds) {
  FDoubleClickTime = Milliseconds == 0 ? kDefaultDoubleClickTime : Milliseconds;
}

bool TInputState::TakeDoubleClick(uint32_t DownMsg, HWND Target, uint32_t Time, TPoint Point,
                                  bool Wanted) {
  // The distance is allowed to either side of the first press: a metric of 4 gives 2, so a second
  // press up to 2 pixels away in each direction still counts.
  const int32_t HalfW = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  const int32_t HalfH = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  const TPress& Last = FLastPress;
  // Comparing DownMsg keeps different buttons, and client and non-client presses, from pairing up.
  // The unsigned subtraction survives a wrap of the clock: from 0xFFFFFFF0 to 0x00000010 it gives
  // 32.
  const bool Double = Last.Armed && Last.DownMsg == DownMsg && Last.Window == Target &&
                      Time - Last.Time <= FDoubleClickTime &&
                      std::abs(Point.X - Last.Point.X) <= HalfW &&
                      std::abs(Point.Y - Last.Point.Y) <= HalfH;
  if (Double && Wanted) {
    // Disarming makes a quick third press start a new pair, so four fast presses give down,
    // double, down, double.
    FLastPress.Armed = false;
    return true;
  }
  FLastPress = {DownMsg, Alive(Target), Time, Point, true};
  return false;
}

void TInputState::RequestLeave(const TRACKMOUSEEVENT& Track) {
  // Called for its exception only. There is one request at a time, so the new one replaces any
  // earlier one.
  Alive(Track.hwndTrack);
  FLeave = Track;
}

void TInputState::CancelLeave(const TWindow* W) {
  if (FLeave.hwndTrack == W)
    FLeave = {};
}

std::optional<std::pair<HWND, uint32_t>> TInputState::TakeLeave(HWND Target, int HitCode) {
  if (!FLeave.hwndTrack)
    return std::nullopt;
  // The tracked area is either the client or the non-client part of exactly this window. Moving
  // onto a child, or from the client area to the caption, counts as leaving.
  const bool NonClient = (FLeave.dwFlags & TME_NONCLIENT) != 0;
  const bool Inside =
      Target == FLeave.hwndTrack && (NonClient ? HitCode != HTCLIENT : HitCode == HTCLIENT);
  if (Inside)
    return std::nullopt;
  // The request is cleared as it is taken, so one request yields one leave message and the window
  // must ask again for the next.
  HWND Left = std::exchange(FLeave, TRACKMOUSEEVENT{}).hwndTrack;
  return std::pair{Left, NonClient ? WM_NCMOUSELEAVE : WM_MOUSELEAVE};
}

void TInputState::Clear() {
  FCapture = FFocus = FActive = FLastActive = nullptr;
  FAppActive = true;
  FSyncKeys.Clear();
  FAsyncKeys.Clear();
  FSyncCursor = FAsyncCursor = {};
  FLastPress = {};
  FDoubleClickTime = kDefaultDoubleClickTime;
  FLeave = {};
}

// ---- Raw input ----

void InputMouseMove(TPoint ScreenPoint) {
  // The device state changes at once, while the state the program sees waits until the entry is
  // cooked. GetCursorPos and GetAsyncKeyState can therefore be ahead of the messages.
  WM().Input.SetAsyncCursor(ScreenPoint);
  Queue({TRawInput::kMove, ScreenPoint});
}

void InputMouseButton(TRawButton Button, bool Down, TPoint ScreenPoint) {
  TWindowManager& M = WM();
  M.Input.SetAsyncCursor(ScreenPoint);
  M.Input.AsyncKeys().Set(ButtonMessages(Button).VirtualKey, Down);
  Queue({TRawInput::kButton, ScreenPoint, Button, Down});
}

void InputMouseWheel(int Delta, TPoint ScreenPoint) {
  WM().Input.SetAsyncCursor(ScreenPoint);
  Queue({TRawInput::kWheel, ScreenPoint, TRawButton::Left, false, Delta});
}

void InputKey(int VirtualKey, bool Down) {
  // TKeyStates masks the key to 8 bits, so without this check 0x141 would change the state of
  // 0x41.
  if (VirtualKey <= 0 || VirtualKey > 0xFE)
    throw EWindowError("Virtual key " + std::to_string(VirtualKey) + " is out of range");
  WM().Input.AsyncKeys().Set(VirtualKey, Down);
  Queue({TRawInput::kKey, {}, TRawButton::Left, Down, VirtualKey});
}

void InputChar(char32_t Char) {
  if (Char == 0 || Char > 0x10FFFF)
    throw EWindowError("Character " + std::to_string(static_cast<uint32_t>(Char)) +
                       " is not a Unicode code point");
  Queue({TRawInput::kChar, {}, TRawButton::Left, false, static_cast<int>(Char)});
}

void InputAppActivation(bool Active) {
  // The activation flag travels in the entry's Down field, where Cook reads it.
  Queue({TRawInput::kActivation, {}, TRawButton::Left, Active});
}

// ---- Cooking ----

uint32_t TWindowManager::KeyFlags() const {
  auto Flag = [&](int VK, uint32_t Bit) { return Input.SyncKeys().IsDown(VK) ? Bit : 0u; };
  return Flag(VK_LBUTTON, MK_LBUTTON) | Flag(VK_RBUTTON, MK_RBUTTON) |
         Flag(VK_MBUTTON, MK_MBUTTON) | Flag(VK_SHIFT, MK_SHIFT) | Flag(VK_CONTROL, MK_CONTROL);
}

std::optional<MSG> TWindowManager::Cook(const TRawInput& Raw) {
  // An empty result means the entry gave no message, and CookWith then goes on to the next raw
  // entry.
  switch (Raw.Kind) {
    case TRawInput::kKey:
      return CookKey(Raw);
    case TRawInput::kChar:
      return CookChar(Raw);
    case TRawInput::kActivation:
      CookActivation(Raw.Down);
      return std::nullopt;
    default:
      return CookMouse(Raw);
  }
}

std::optional<MSG> TWindowManager::CookMouse(const TRawInput& Raw) {
  const TPoint Pt = Raw.Point;
  Input.SetSyncCursor(Pt);
  // The button state is applied before any hook or handler runs, and stays applied if the event is
  // dropped later. KeyFlags thus includes MK_LBUTTON for a left press and leaves it out for the
  // release.
  const TButtonMessages* B = Raw.Kind == TRawInput::kButton ? &ButtonMessages(Raw.Button) : nullptr;
  if (B)
    Input.SyncKeys().Set(B->VirtualKey, Raw.Down);

  if (Raw.Kind == TRawInput::kWheel) {
    int Hit = HTNOWHERE;
    // The wheel goes to the focus window, and to the window under the cursor only without one.
    // With a focus, Hit keeps HTNOWHERE, which is why the next test rejects HTERROR alone.
    TWindow* Target = Input.Focus() ? Input.Focus() : HitWindow(Pt, Hit, true);
    if (!Target || Hit == HTERROR)
      return std::nullopt;
    MOUSEHOOKSTRUCT Hook{Pt, Target, HTCLIENT, 0};
    // A hook may let the event pass and still have destroyed the target, so its life is checked
    // again. The hook structure is on the stack and valid only during this call.
    if (Hooks.Run(WH_MOUSE, WM_MOUSEWHEEL, reinterpret_cast<intptr_t>(&Hook)) ||
        !Tree.IsLive(Target))
      return std::nullopt;
    // The wheel delta goes in the high word of wParam and the key flags in the low word; the
    // position stays in screen coordinates, unlike that of the client messages below.
    return MSG{Target,
               WM_MOUSEWHEEL,
               MAKEWPARAM(static_cast<int>(KeyFlags()), Raw.Value),
               MAKELPARAM(Pt.X, Pt.Y),
               Raw.Time,
               Pt};
  }

  // With a capture no hit test is made and Hit stays HTCLIENT, so the capturing window gets client
  // messages wherever the mouse is.
  int Hit = HTCLIENT;
  TWindow* Target = Input.Capture();
  if (!Target)
    Target = HitWindow(Pt, Hit, true);
  if (!Target || Hit == HTERROR || Hit == HTNOWHERE) {
    // The mouse is over no window that takes input, so a pending leave request must be settled
    // here or its window would not hear of it.
    TrackLeave(nullptr, HTNOWHERE);
    return std::nullopt;
  }
  const bool Client = Hit == HTCLIENT;
  uint32_t Message = Client ? WM_MOUSEMOVE : WM_NCMOUSEMOVE;
  if (B && !Raw.Down) {
    Message = Client ? B->Up : B->NcUp;
  } else if (B) {
    Message = Client ? B->Down : B->NcDown;
    // Non-client double clicks come to every window; client ones only to CS_DBLCLKS classes.
    const bool Wanted = !Client || (Target->Class->Class.style & CS_DBLCLKS);
    // The press is recorded under its single-click message and before the hooks run, so a press
    // that a hook swallows still counts towards the next double click.
    if (Input.TakeDoubleClick(Message, Target, Raw.Time, Pt, Wanted))
      Message = Client ? B->DoubleClick : B->NcDoubleClick;
  }

  MOUSEHOOKSTRUCT Hook{Pt, Target, Hit, 0};
  if (Hooks.Run(WH_MOUSE, Message, reinterpret_cast<intptr_t>(&Hook)) || !Tree.IsLive(Target))
    return std::nullopt;

  if (B && Raw.Down) {
    TWindow* Top = TopOf(Target);
    // A press on an inactive top-level window first asks the target what to do. MA_NOACTIVATE
    // delivers the press without activating, while the two EAT answers drop it; its button still
    // reads as down until the release is cooked.
    if (Top != Input.Active() || !Input.AppActive()) {
      intptr_t Answer =
          Call(Target, WM_MOUSEACTIVATE, Handle(Top), MAKELPARAM(Hit, static_cast<int>(Message)));
      if ((Answer == MA_ACTIVATE || Answer == MA_ACTIVATEANDEAT) && Tree.IsLive(Top))
        Activate(Top, WA_CLICKACTIVE);
      if (Answer == MA_ACTIVATEANDEAT || Answer == MA_NOACTIVATEANDEAT || !Tree.IsLive(Target))
        return std::nullopt;
    }
  }
  // Capture is read again because the activation handlers above may have taken or released it.
  // While it is held, no WM_SETCURSOR is sent, and the cursor stays as the capturing window left
  // it.
  if (!Input.Capture()) {
    Call(Target, WM_SETCURSOR, Handle(Target), MAKELPARAM(Hit, static_cast<int>(Message)));
    if (!Tree.IsLive(Target))
      return std::nullopt;
  }
  // Events swallowed by a hook or eaten by activation return before this, so a leave request then
  // waits for a later mouse event.
  TrackLeave(Target, Hit);

  MSG Msg{Target, Message, 0, 0, Raw.Time, Pt};
  if (Client) {
    // The origin is taken after the handlers have run, as they may have moved the window. With the
    // client origin at (100, 50), a captured pointer at (130, 45) becomes (30, -5).
    TPoint Local = Sub(Pt, ClientOriginOnScreen(Target));
    Msg.wParam = static_cast<intptr_t>(KeyFlags());
    Msg.lParam = MAKELPARAM(Local.X, Local.Y);
  } else {
    // Non-client messages carry the hit code in wParam and the position in screen coordinates.
    Msg.wParam = Hit;
    Msg.lParam = MAKELPARAM(Pt.X, Pt.Y);
  }
  return Msg;
}

std::optional<MSG> TWindowManager::CookKey(const TRawInput& Raw) {
  const int VK = Raw.Value;
  // Must be read before Set, or every press would look like a repeat.
  const bool WasDown = Input.SyncKeys().IsDown(VK);
  Input.SyncKeys().Set(VK, Raw.Down);
  const bool Alt = Input.SyncKeys().IsDown(VK_MENU);
  // Bit 0 is a repeat count of one, bit 29 Alt, bit 30 the earlier state and bit 31 a release.
  // Without Alt, a first press gives 0x00000001, a repeat 0x40000001 and the release 0xC0000001.
  const uint32_t Flags =
      1u | (Alt ? 1u << 29 : 0u) | (WasDown ? 1u << 30 : 0u) | (Raw.Down ? 0u : 1u << 31);
  const intptr_t LParam = static_cast<intptr_t>(Flags);
  // Hooks run before the target is looked up, so they see keys that no window would get, and a
  // focus change made by a hook already applies to this key.
  if (Hooks.Run(WH_KEYBOARD, VK, LParam))
    return std::nullopt;
  TWindow* Target = Input.Focus();
  // Alt was read after Set, so it is already false when Alt itself is released; testing VK_MENU
  // separately keeps that release a system key.
  bool Sys = Alt || VK == VK_F10 || VK == VK_MENU;
  if (!Target) {
    // Without a focus, keys go to the active window as system keys.
    Target = Input.Active();
    Sys = true;
  }
  // Also covers having neither a focus nor an active window, since null is not live.
  if (!Tree.IsLive(Target))
    return std::nullopt;
  const uint32_t Message =
      Raw.Down ? (Sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (Sys ? WM_SYSKEYUP : WM_KEYUP);
  return MSG{Target, Message, VK, LParam, Raw.Time, Input.SyncCursor()};
}

std::optional<MSG> TWindowManager::CookChar(const TRawInput& Raw) {
  // Unlike keys, characters do not fall back to the active window and pass through no hook;
  // without a focus they are dropped.
  TWindow* Target = Input.Focus();
  if (!Tree.IsLive(Target))
    return std::nullopt;
  const bool Alt = Input.SyncKeys().IsDown(VK_MENU);
  return MSG{Target, Alt ? WM_SYSCHAR : WM_CHAR, Raw.Value, 1, Raw.Time, Input.SyncCursor()};
}

void TWindowManager::CookActivation(bool Activated) {
  // Activate may already have made the application active, for example on a click, so a report
  // that changes nothing is ignored.
  if (Activated == Input.AppActive())
    return;
  if (Activated) {
    // The remembered window is null if it has been destroyed since; the topmost visible window
    // then takes its place.
    HWND Again = Input.LastActive();
    if (!Again) {
      for (TWindow* T : Tree.TopLevels()) {
        if (T->Visible()) {
          Again = T;
          break;
        }
      }
    }
    if (Again) {
      Activate(Again, WA_ACTIVE);
    } else {
      // Activate sends the application notices itself, so they are sent here only when there is no
      // window to activate.
      Input.SetAppActive(true);
      // Iterates over a copy because the handlers may create, destroy or reorder top-level
      // windows; each is checked again before its call.
      std::vector<TWindow*> Tops = Tree.TopLevels();
      for (TWindow* T : Tops) {
        if (Tree.IsLive(T))
          Call(T, WM_ACTIVATEAPP, 1, 0);
      }
    }
    return;
  }
  if (HWND Captured = Input.Capture()) {
    // The window may end its own modal state and release the capture in reply; what it still holds
    // afterwards is released for it.
    Call(Captured, WM_CANCELMODE, 0, 0);
    if (Input.Capture())
      ReleaseCapture();
  }
  // Must come before Activate(nullptr), which clears the active window that is to be restored
  // later.
  Input.RememberActive();
  Activate(nullptr, WA_INACTIVE);
  Input.SetAppActive(false);
  std::vector<TWindow*> Tops = Tree.TopLevels();
  for (TWindow* T : Tops) {
    if (Tree.IsLive(T))
      Call(T, WM_ACTIVATEAPP, 0, 0);
  }
  // Activate returns early for a null window without touching the focus, so it is dropped here
  // explicitly.
  ChangeFocus(nullptr);
}

void TWindowManager::TrackLeave(HWND Target, int HitCode) {
  // Posted, not sent, so the window's handler does not run in the middle of cooking.
  if (auto Left = Input.TakeLeave(Target, HitCode))
    PostMessage(Left->first, Left->second);
}

void TWindowManager::ForgetInputOf(TWindow* W) {
  // Capture, focus and activation are moved off the subtree first, through calls that notify the
  // windows. Capture is cleared before the call, so the handler already finds none.
  if (InSubtree(W, Input.Capture())) {
    HWND Old = Input.SetCapture(nullptr);
    Call(Old, WM_CAPTURECHANGED, 0, 0);
  }
  if (InSubtree(W, Input.Focus()))
    ChangeFocus(W->Parent && !W->Parent->Destroying ? W->Parent : nullptr);
  if (InSubtree(W, Input.Active())) {
    TWindow* Next = nullptr;
    for (TWindow* T : Tree.TopLevels()) {
      // Activation passes to the topmost window that is visible, enabled and not being destroyed
      // itself; if there is none, null leaves no window active.
      if (T != W && T->Visible() && !T->Destroying && !(T->Style & WS_DISABLED)) {
        Next = T;
        break;
      }
    }
    Activate(Next, WA_ACTIVE);
  }
  // Comes last because the handlers called above may have made a new leave request for a window of
  // this subtree.
  Input.ForgetSubtree(W);
}

// ---- Capture ----

HWND SetCapture(HWND Window) {
  TWindowManager& M = WM();
  M.Check(Window);
  if (M.Input.Capture() == Window)
    return Window;
  // The new capture is in place before the old window is told, so GetCapture in its handler
  // returns the new one.
  HWND Old = M.Input.SetCapture(Window);
  if (Old && IsWindow(Old))
    M.Call(Old, WM_CAPTURECHANGED, 0, Handle(Window));
  return Old;
}

bool ReleaseCapture() {
  TWindowManager& M = WM();
  HWND Old = M.Input.SetCapture(nullptr);
  if (Old && IsWindow(Old))
    M.Call(Old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

HWND GetCapture() {
  return WM().Input.Capture();
}

// ---- Focus and activation ----

void TWindowManager::ChangeFocus(HWND NewFocus) {
  HWND Old = Input.Focus();
  if (Old == NewFocus)
    return;
  // Windows destroyed by the handlers stay allocated within this scope, so no new window can take
  // over the address of Old or NewFocus and pass the checks below.
  TCallScope Scope;
  // Sent while Old still reads as the focus; the handler may destroy NewFocus, hence the check
  // after it.
  if (Tree.IsLive(Old))
    Call(Old, WM_KILLFOCUS, Handle(NewFocus), 0);
  if (NewFocus && !Tree.IsLive(NewFocus))
    return;
  Input.SetFocus(NewFocus);
  if (NewFocus)
    Call(NewFocus, WM_SETFOCUS, Handle(Tree.IsLive(Old) ? Old : nullptr), 0);
}

HWND SetFocus(HWND Window) {
  TWindowManager& M = WM();
  HWND Old = M.Input.Focus();
  if (!Window) {
    M.ChangeFocus(nullptr);
    return Old;
  }
  TWindow* W = M.Check(Window);
  if (W == Old)
    return Old;
  TCallScope Scope;
  TWindow* Top = TWindowManager::TopOf(W);
  // The top-level window is activated first, because Activate drops a focus that lies outside the
  // window it activates.
  if (Top != M.Input.Active() || !M.Input.AppActive())
    M.Activate(Top, WA_ACTIVE);
  if (M.Tree.IsLive(W))
    M.ChangeFocus(W);
  return Old;
}

HWND GetFocus() {
  return WM().Input.Focus();
}

void TWindowManager::BringToTop(TWindow* Top) {
  if (Tree.TopLevels().front() == Top || (Top->ExStyle & WS_EX_TOPMOST))
    return;
  const TRect Old = Top->Visible() ? Top->Rect : TRect{};
  Tree.Unlink(Top);
  const auto& Tops = Tree.TopLevels();
  // Searched after Unlink, so that the index fits the list without Top. With topmost windows P and
  // Q, raising B in [P, Q, A, B] finds index 2 and gives [P, Q, B, A].
  auto At = std::find_if(Tops.begin(), Tops.end(),
                         [](TWindow* T) { return !(T->ExStyle & WS_EX_TOPMOST); });
  Tree.Link(Top, nullptr, static_cast<size_t>(At - Tops.begin()));
  NotifyTopLevel(Top, Old);
}

void TWindowManager::Activate(HWND Window, int How) {
  TCallScope Scope;
  if (Window && !Input.AppActive()) {
    Input.SetAppActive(true);
    std::vector<TWindow*> Tops = Tree.TopLevels();
    for (TWindow* T : Tops) {
      if (Tree.IsLive(T))
        Call(T, WM_ACTIVATEAPP, 1, 0);
    }
    // The WM_ACTIVATEAPP handlers may have destroyed the window. They may also have changed the
    // active window, so that is read only afterwards.
    if (!Tree.IsLive(Window))
      return;
  }
  HWND Old = Input.Active();
  if (Old == Window)
    return;
  if (Tree.IsLive(Old)) {
    Call(Old, WM_NCACTIVATE, 0, 0);
    Call(Old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), Handle(Window));
  }
  // The old window's handlers may have destroyed the new one.
  Input.SetActive(Tree.IsLive(Window) ? Window : nullptr);
  // Deactivation with a null window ends here too, after the old window has been told.
  if (!Tree.IsLive(Window))
    return;
  BringToTop(Window);
  Call(Window, WM_NCACTIVATE, 1, 0);
  if (Tree.IsLive(Window))
    Call(Window, WM_ACTIVATE, MAKEWPARAM(How, 0), Handle(Tree.IsLive(Old) ? Old : nullptr));
  // Keys must not keep going to a window of an inactive top-level window.
  if (Input.Focus() && Tree.IsLive(Window) && TopOf(Input.Focus()) != Window)
    ChangeFocus(nullptr);
}

HWND SetActiveWindow(HWND Window) {
  TWindowManager& M = WM();
  HWND Old = M.Input.Active();
  // A child may be passed: its top-level window is activated. Null leaves the application active
  // but no window in it.
  TWindow* Top = Window ? TWindowManager::TopOf(M.Check(Window)) : nullptr;
  M.Activate(Top, WA_ACTIVE);
  return Old;
}

HWND GetActiveWindow() {
  return WM().Input.Active();
}

bool IsApplicationActive() {
  return WM().Input.AppActive();
}

// ---- Keys and cursor position ----

int16_t GetKeyState(int VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 0xFF)
    return 0;
  const TKeyStates& Keys = WM().Input.SyncKeys();
  // Bit 15 means down and makes the result negative; bit 0 is the toggle. A key that is down and
  // toggled gives 0x8001.
  return static_cast<int16_t>((Keys.IsDown(VirtualKey) ? 0x8000 : 0) |
                              (Keys.IsToggled(VirtualKey) ? 1 : 0));
}

int16_t GetAsyncKeyState(int VirtualKey) {
  if (VirtualKey < 0 || VirtualKey > 0xFF)
    return 0;
  return static_cast<int16_t>(WM().Input.AsyncKeys().IsDown(VirtualKey) ? 0x8000 : 0);
}

uint32_t CurrentKeyFlags() {
  return WM().KeyFlags();
}

TPoint GetCursorPos() {
  return WM().Input.AsyncCursor();
}

void SetCursorPos(TPoint ScreenPoint) {
  InputMouseMove(ScreenPoint);
}

// ---- Mouse leave ----

bool TrackMouseEvent(TRACKMOUSEEVENT& Track) {
  TWindowManager& M = WM();
  // Tested first, so a query ignores the other flags and overwrites the caller's whole structure
  // with the current request.
  if (Track.dwFlags & TME_QUERY) {
    Track = M.Input.LeaveRequest();
    return true;
  }
  if (Track.dwFlags & TME_HOVER)
    throw EWindowError("TrackMouseEvent: hover tracking is not supported");
  TWindow* W = M.Check(Track.hwndTrack);
  // Comes before the TME_LEAVE test, so a call with both flags cancels.
  if (Track.dwFlags & TME_CANCEL) {
    M.Input.CancelLeave(W);
    return true;
  }
  if (!(Track.dwFlags & TME_LEAVE))
    return true;
  M.Input.RequestLeave(Track);
  TCallScope Scope;
  // The mouse may already be outside the area when the request is made, so it is checked at once
  // and the leave message posted if so. The position used is that of the last cooked input, and a
  // capture counts as a client hit, as in CookMouse.
  int Hit = HTNOWHERE;
  TWindow* Under = M.Input.Capture();
  if (!Under)
    Under = M.HitWindow(M.Input.SyncCursor(), Hit, false);
  else
    Hit = HTCLIENT;
  M.TrackLeave(Under, Hit);
  return true;
}

// ---- Double clicks ----

uint32_t GetDoubleClickTime() {
  return WM().Input.DoubleClickTime();
}

void SetDoubleClickTime(uint32_t Milliseconds) {
  WM().Input.SetDoubleClickTime(Milliseconds);
}

}  // namespace host
