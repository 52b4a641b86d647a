// Place, size, z-order and visibility of windows, coordinates and hit testing.
#include <algorithm>

#include "manager.h"

namespace host {

namespace {

// SetWindowPos cuts wider or higher requests down to this instead of refusing them.
constexpr int32_t kMaxExtent = 32767;
// Origins computed through a chain of parents stay within twice the farthest position, so that
// an origin plus a position or an extent never overflows.
constexpr int64_t kMaxOrigin = int64_t{kMaxPosition} * 2;

int32_t ClampOrigin(int64_t V) {
  return static_cast<int32_t>(std::clamp(V, -kMaxOrigin, kMaxOrigin));
}

// Saturates instead of wrapping: 2147483647 + 1 stays 2147483647.
int32_t ClampInt(int64_t V) {
  return static_cast<int32_t>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
}

// A + B and A - B for points that may come from anywhere (a caller's point, a far window).
TPoint AddPoints(TPoint A, TPoint B) {
  // Widening the first operand makes the sum 64 bits wide; adding two int32_t values first could
  // overflow before the clamp sees it.
  return {ClampInt(int64_t{A.X} + B.X), ClampInt(int64_t{A.Y} + B.Y)};
}
TPoint SubPoints(TPoint A, TPoint B) {
  return {ClampInt(int64_t{A.X} - B.X), ClampInt(int64_t{A.Y} - B.Y)};
}

// The top left corner is kept and the far corner saturates, so close to the limit the rectangle
// comes out smaller than Width by Height.
TRect ClampedBounds(TPoint TopLeft, int64_t Width, int64_t Height) {
  return {TopLeft.X, TopLeft.Y, ClampInt(TopLeft.X + Width), ClampInt(TopLeft.Y + Height)};
}

bool IsActivatingShow(int Command) {
  return Command == SW_SHOWNORMAL || Command == SW_SHOW || Command == SW_SHOWMAXIMIZED ||
         Command == SW_RESTORE;
}

// Moves W in its sibling list as InsertAfter says; true when its place changed.
bool Reorder(TWindow* W, HWND InsertAfter) {
  TWindowTree& Tree = WM().Tree;
  const auto& Siblings = Tree.SiblingsOf(W);
  // Must be found while W is still linked. Every index after the Unlink counts the list without W.
  const auto OldIndex = std::find(Siblings.begin(), Siblings.end(), W) - Siblings.begin();
  Tree.Unlink(W);
  // Index 0 is the top of the list and serves HWND_TOP and HWND_TOPMOST. In A, W, B with W taken
  // out, inserting after B gives 2 and the order A, B, W; inserting after A gives 1, the old
  // index, and nothing has changed.
  ptrdiff_t Index = 0;
  if (InsertAfter == HWND_TOPMOST) {
    W->ExStyle |= WS_EX_TOPMOST;
  } else if (InsertAfter == HWND_NOTOPMOST) {
    W->ExStyle &= ~WS_EX_TOPMOST;
    // Keeps the old place as a wish; the topmost rule below then pushes W under the windows that
    // are still topmost.
    Index = OldIndex;
  } else if (InsertAfter == HWND_BOTTOM) {
    Index = static_cast<ptrdiff_t>(Siblings.size());
  } else if (InsertAfter != HWND_TOP) {
    auto It = std::find(Siblings.begin(), Siblings.end(), InsertAfter);
    if (It == Siblings.end()) {
      // W goes back to its old place before the throw, so a failed call leaves the order as it
      // was. Naming W itself as InsertAfter ends here too, as it is unlinked at this point.
      Tree.Link(W, W->Parent, static_cast<size_t>(OldIndex));
      throw EWindowError("SetWindowPos: the window to insert after is not a sibling");
    }
    Index = It - Siblings.begin() + 1;
  }
  // Top-level windows that are not topmost stay below the topmost ones.
  if (W->IsTopLevel() && !(W->ExStyle & WS_EX_TOPMOST)) {
    // Counts the topmost windows at the head of the list. With two of them, a plain window sent to
    // HWND_TOP gets index 2 instead of 0.
    ptrdiff_t Topmost = 0;
    while (Topmost < static_cast<ptrdiff_t>(Siblings.size()) &&
           (Siblings[static_cast<size_t>(Topmost)]->ExStyle & WS_EX_TOPMOST))
      ++Topmost;
    Index = std::max(Index, Topmost);
  }
  Index = std::min(Index, static_cast<ptrdiff_t>(Siblings.size()));
  Tree.Link(W, W->Parent, static_cast<size_t>(Index));
  return Index != OldIndex;
}

// Picks the first candidate from the top of the z-order; null means that no window is left to
// activate.
TWindow* NextTopLevelToActivate(TWindow* Except) {
  for (TWindow* T : WM().Tree.TopLevels()) {
    if (T != Except && T->Visible() && !(T->Style & WS_DISABLED) && !T->Destroying)
      return T;
  }
  return nullptr;
}

// Finds the deepest window at Screen, trying children from the top down before W itself. Null
// means the point passes through W, and the caller goes on with whatever lies below. Code is
// written only on a hit.
TWindow* HitIn(TWindow* W, TPoint Screen, int& Code, bool Send) {
  TWindowManager& M = WM();
  TPoint Local = SubPoints(Screen, TWindowManager::ClientOriginOnScreen(W));
  if (PtInRect(ClientSizeRect(W), Local)) {
    for (TWindow* C : W->Children) {
      // A disabled child is passed over, so the hit falls to a lower sibling or to W.
      if (C->Visible() && !(C->Style & WS_DISABLED) && PtInRect(C->Rect, Local)) {
        int ChildCode = HTNOWHERE;
        if (TWindow* Hit = HitIn(C, Screen, ChildCode, Send)) {
          Code = ChildCode;
          return Hit;
        }
      }
    }
  }
  // With Send the window's own handler decides; without it no message goes out and the default
  // answer is used.
  int Own = Send ? static_cast<int>(M.Call(W, WM_NCHITTEST, 0, MAKELPARAM(Screen.X, Screen.Y)))
                 : M.DefaultHitTest(W, Screen);
  // The handler may have destroyed W, and a dead window must not be returned.
  if (Own == HTTRANSPARENT || !M.Tree.IsLive(W))
    return nullptr;
  Code = Own;
  return W;
}

}  // namespace

// ---- Geometry of the manager ----

TWindow* TWindowManager::TopOf(TWindow* W) {
  while (W->Parent)
    W = W->Parent;
  return W;
}

// Gives W's corner relative to the top-level window's corner, which is also its place in the back
// buffer. A top-level window gets (0,0), wherever it is on the screen.
TPoint TWindowManager::WindowOriginInTop(const TWindow* W) {
  int64_t X = 0, Y = 0;
  for (; W->Parent; W = W->Parent) {
    // Rect is relative to the parent's client area, so the client offset is added at every level.
    // A window at 10 in a panel with client offset 3, itself at 20 in a top-level window with
    // client offset 4, gives 10 + 3 + 20 + 4 = 37.
    X += int64_t{W->Rect.Left} + W->Parent->Client.Left;
    Y += int64_t{W->Rect.Top} + W->Parent->Client.Top;
  }
  return {ClampOrigin(X), ClampOrigin(Y)};
}

TPoint TWindowManager::ClientOriginInTop(const TWindow* W) {
  const TPoint O = WindowOriginInTop(W);
  return {ClampOrigin(int64_t{O.X} + W->Client.Left), ClampOrigin(int64_t{O.Y} + W->Client.Top)};
}

TPoint TWindowManager::ClientOriginOnScreen(const TWindow* W) {
  const TWindow* Top = W;
  while (Top->Parent)
    Top = Top->Parent;
  const TPoint O = ClientOriginInTop(W);
  return {ClampOrigin(int64_t{Top->Rect.Left} + O.X), ClampOrigin(int64_t{Top->Rect.Top} + O.Y)};
}

// Differs from Paintable in that NoRedraw does not count: a window with redrawing switched off is
// still shown. Minimising is not tested either.
bool TWindowManager::ShownOnScreen(const TWindow* W) {
  for (; W; W = W->Parent) {
    if (!W->Visible())
      return false;
  }
  return true;
}

bool TWindowManager::HasCaptionFrame(const TWindow* W) const {
  // WS_CAPTION consists of several bits, which include WS_BORDER and WS_DLGFRAME, so the whole
  // mask must match.
  if ((W->Style & WS_CAPTION) != WS_CAPTION)
    return false;
  // Child windows, and every window while there is no backend, count as having the frame; for a
  // top-level window the backend decides.
  return !W->IsTopLevel() || !Backend || Backend->DrawsFrames();
}

TRect TWindowManager::FrameInsets(const TWindow* W) const {
  int32_t Side = 0;
  int32_t Top = 0;
  // Tested before the border styles, whose bits a caption contains. A captioned window without a
  // frame of its own keeps insets of zero here.
  if ((W->Style & WS_CAPTION) == WS_CAPTION) {
    if (HasCaptionFrame(W)) {
      Side = GetSystemMetrics(SM_CXDLGFRAME);
      Top = Side + GetSystemMetrics(SM_CYCAPTION);
    }
  } else if (W->Style & WS_BORDER) {
    Side = Top = GetSystemMetrics(SM_CXBORDER);
  } else if (W->Style & WS_DLGFRAME) {
    Side = Top = GetSystemMetrics(SM_CXDLGFRAME);
  }
  TRect Insets{Side, Top, Side, Side};
  // The client edge comes on top of the other insets. With a side of 3, a caption of 20 and an
  // edge of 2, (3,23,3,3) becomes (5,25,5,5).
  if (W->ExStyle & WS_EX_CLIENTEDGE) {
    int32_t E = GetSystemMetrics(SM_CXEDGE);
    Insets = {Insets.Left + E, Insets.Top + E, Insets.Right + E, Insets.Bottom + E};
  }
  return Insets;
}

// Asks the window for its client area and stores the answer relative to the window's corner. For
// Rect (100,50)-(300,150) and the answer (103,73)-(297,147), Client becomes (3,23)-(197,97).
void TWindowManager::ApplyClientRect(TWindow* W) {
  NCCALCSIZE_PARAMS Params;
  Params.rgrc[0] = W->Rect;
  Call(W, WM_NCCALCSIZE, 0, reinterpret_cast<intptr_t>(&Params));
  if (!Tree.IsLive(W))
    return;
  // A handler may answer anything; the client area stays inside the window.
  const TRect& R = Params.rgrc[0];
  auto Inside = [](int32_t Edge, int32_t Origin, int32_t Low, int32_t High) {
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{Edge} - Origin, Low, High));
  };
  TRect C;
  C.Left = Inside(R.Left, W->Rect.Left, 0, W->Width());
  C.Top = Inside(R.Top, W->Rect.Top, 0, W->Height());
  // The lower bound is the edge just computed, so the client area can become empty but not
  // inverted. If the handler above had answered 90 for the right edge, -10 would be raised to 3.
  C.Right = Inside(R.Right, W->Rect.Left, C.Left, W->Width());
  C.Bottom = Inside(R.Bottom, W->Rect.Top, C.Top, W->Height());
  W->Client = C;
}

void TWindowManager::ResizeBackBuffer(TWindow* W) {
  W->BackBuffer->SetSize(W->Width(), W->Height());
  // Marks beyond the new size would refer to pixels the buffer no longer has.
  W->Dirty.Intersect(WindowSizeRect(W));
}

void TWindowManager::NotifyTopLevel(TWindow* W, const TRect& OldScreenRect, bool Destroyed) {
  if (Backend)
    Backend->TopLevelChanged(W, OldScreenRect, Destroyed);
}

TWindow* TWindowManager::HitWindow(TPoint Screen, int& HitCode, bool SendHitTest) {
  HitCode = HTNOWHERE;
  // Hit test messages run handlers that may change the window list, so a copy is walked and each
  // entry is tested before use.
  std::vector<TWindow*> Tops = Tree.TopLevels();
  for (TWindow* T : Tops) {
    // A minimised window is off the screen: input goes past it.
    if (!Tree.IsLive(T) || !T->Visible() || (T->Style & WS_MINIMIZE) || !PtInRect(T->Rect, Screen))
      continue;
    // A disabled top-level window ends the search, so the point does not reach the windows behind
    // it. The window is returned together with HTERROR, and the caller decides what that means.
    if (T->Style & WS_DISABLED) {
      HitCode = HTERROR;
      return T;
    }
    if (TWindow* Hit = HitIn(T, Screen, HitCode, SendHitTest))
      return Hit;
  }
  return nullptr;
}

// ---- Place and visibility ----

void SetWindowPos(HWND Window, HWND InsertAfter, int32_t X, int32_t Y, int32_t Width,
                  int32_t Height, uint32_t Flags) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  TCallScope Scope;
  WINDOWPOS Pos{W, InsertAfter, X, Y, Width, Height, Flags};
  // The current values are filled in so that the handler sees real numbers and the code further
  // down can read Pos without testing these flags again.
  if (Flags & SWP_NOMOVE) {
    Pos.x = W->Rect.Left;
    Pos.y = W->Rect.Top;
  }
  if (Flags & SWP_NOSIZE) {
    Pos.cx = W->Width();
    Pos.cy = W->Height();
  }
  if (!(Flags & SWP_NOSENDCHANGING)) {
    M.Call(W, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<intptr_t>(&Pos));
    if (!M.Tree.IsLive(W))
      return;
  }
  // The handler may have changed the flags as well, and from here on its version counts.
  Flags = Pos.flags;
  // The limits are applied after the handler ran, so that they hold for its answer too.
  Pos.cx = std::clamp(Pos.cx, 0, kMaxExtent);
  Pos.cy = std::clamp(Pos.cy, 0, kMaxExtent);
  Pos.x = std::clamp(Pos.x, -kMaxPosition, kMaxPosition);
  Pos.y = std::clamp(Pos.y, -kMaxPosition, kMaxPosition);
  // Checked before anything is changed, so a refused size leaves the window as it was. The product
  // is taken in 64 bits.
  if (W->IsTopLevel() && int64_t{Pos.cx} * Pos.cy > TSurface::kMaxPixels)
    throw EWindowError("A top-level window of " + std::to_string(Pos.cx) + " x " +
                       std::to_string(Pos.cy) + " pixels is too large");

  const TRect OldRect = W->Rect;
  const TRect OldClient = W->Client;
  const bool WasShown = TWindowManager::ShownOnScreen(W);
  const bool WasVisible = W->Visible();
  const TPoint OldOrigin = TWindowManager::WindowOriginInTop(W);
  // The client corner in the parent's coordinates, kept for the SWP_NOCLIENTMOVE test at the end.
  const TPoint OldClientOrigin = Add(OldRect.TopLeft(), OldClient.TopLeft());

  bool Reordered = false;
  if (!(Flags & SWP_NOZORDER))
    Reordered = Reorder(W, Pos.hwndInsertAfter);
  const TRect NewRect = Bounds(Pos.x, Pos.y, Pos.cx, Pos.cy);
  const bool Moved = NewRect.TopLeft() != OldRect.TopLeft();
  const bool Sized = NewRect.Width() != OldRect.Width() || NewRect.Height() != OldRect.Height();
  W->Rect = NewRect;
  // Client is relative to the window's own corner, so a plain move leaves it valid and asks
  // nothing of the handler.
  if (Sized || (Flags & SWP_FRAMECHANGED)) {
    M.ApplyClientRect(W);
    if (!M.Tree.IsLive(W))
      return;
  }
  if (W->BackBuffer && Sized)
    M.ResizeBackBuffer(W);
  // Show and Hide stand for real changes; asking to show a visible window counts as neither.
  const bool Show = (Flags & SWP_SHOWWINDOW) && !WasVisible;
  const bool Hide = (Flags & SWP_HIDEWINDOW) && WasVisible;
  if (Show)
    W->Style |= WS_VISIBLE;
  if (Hide)
    W->Style &= ~WS_VISIBLE;
  const bool NowShown = TWindowManager::ShownOnScreen(W);

  if (!(Flags & SWP_NOREDRAW)) {
    if (W->Parent && WasShown && (Moved || Sized || Hide || Reordered)) {
      // The parent repaints what W no longer covers. A move from (0,0)-(100,50) to (20,0)-(120,50)
      // exposes (0,0)-(20,50). After a change of order the whole old rectangle is taken, as
      // siblings may now show there.
      TRegion Exposed(OldRect);
      if (NowShown && !Reordered)
        Exposed.Subtract(NewRect);
      M.Invalidate(W->Parent, Exposed, {TWindowManager::TRepaint::Erase},
                   TWindowManager::TChildren::All);
    }
    if (NowShown) {
      const uint32_t ClassStyle = W->Class->Class.style;
      const bool ClientResized =
          W->Client.Width() != OldClient.Width() || W->Client.Height() != OldClient.Height();
      // Whole repaints are for windows whose pixels are at a new place in the back buffer or were
      // not drawn. Moving a top-level window alone is not such a case, since its origin in its own
      // buffer stays (0,0).
      bool Whole = !WasShown || Reordered || (Flags & SWP_FRAMECHANGED) ||
                   TWindowManager::WindowOriginInTop(W) != OldOrigin ||
                   W->Client.TopLeft() != OldClient.TopLeft();
      if ((ClassStyle & CS_HREDRAW) && W->Client.Width() != OldClient.Width())
        Whole = true;
      if ((ClassStyle & CS_VREDRAW) && W->Client.Height() != OldClient.Height())
        Whole = true;
      if (Whole) {
        M.Invalidate(W, TRegion(ClientSizeRect(W)),
                     {TWindowManager::TRepaint::Erase, TWindowManager::TRepaint::Frame},
                     TWindowManager::TChildren::All);
      } else if (ClientResized || Sized) {
        // Only the newly gained area is repainted. Growing from 100 x 50 to 120 x 60 leaves a
        // strip 20 wide on the right and one 10 high at the bottom. After shrinking the strips are
        // empty, but the frame is still requested.
        TRegion Strips(ClientSizeRect(W));
        Strips.Subtract(Rect(0, 0, OldClient.Width(), OldClient.Height()));
        M.Invalidate(W, Strips, {TWindowManager::TRepaint::Erase, TWindowManager::TRepaint::Frame},
                     TWindowManager::TChildren::ByStyle);
      }
    }
  }
  // An empty old rectangle tells the backend that the window was not visible before.
  if (W->IsTopLevel() && (Moved || Sized || Show || Hide || Reordered))
    M.NotifyTopLevel(W, WasVisible ? OldRect : TRect{});
  if (W->IsTopLevel() && Show && !(Flags & SWP_NOACTIVATE))
    SetActiveWindow(W);
  // Activation must not stay with a hidden window, so it passes to the next usable one, or to
  // none.
  if (W->IsTopLevel() && Hide && M.Input.Active() == W)
    M.Activate(NextTopLevelToActivate(W), WA_ACTIVE);
  if (!M.Tree.IsLive(W))
    return;

  // The handler gets the geometry that was applied, after limits, not the one the caller asked
  // for.
  Pos.x = NewRect.Left;
  Pos.y = NewRect.Top;
  Pos.cx = NewRect.Width();
  Pos.cy = NewRect.Height();
  if (W->Client.Width() == OldClient.Width() && W->Client.Height() == OldClient.Height())
    Pos.flags |= SWP_NOCLIENTSIZE;
  // Compared in the parent's coordinates, so moving the window counts as moving its client area
  // even though Client itself is unchanged.
  if (Add(W->Rect.TopLeft(), W->Client.TopLeft()) == OldClientOrigin)
    Pos.flags |= SWP_NOCLIENTMOVE;
  M.Call(W, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<intptr_t>(&Pos));
}

void MoveWindow(HWND Window, int32_t X, int32_t Y, int32_t Width, int32_t Height, bool Repaint) {
  SetWindowPos(Window, nullptr, X, Y, Width, Height,
               SWP_NOZORDER | SWP_NOACTIVATE | (Repaint ? 0u : uint32_t{SWP_NOREDRAW}));
}

namespace {
bool IsMinimizing(int Command) {
  return Command == SW_MINIMIZE || Command == SW_SHOWMINIMIZED || Command == SW_SHOWMINNOACTIVE;
}

// Minimising keeps the window shown (WS_VISIBLE) but takes it off the screen, as an icon is;
// restoring brings it back. Both tell the window through WM_SIZE. Returns whether Command was
// one of these changes.
bool SetMinimized(TWindowManager& M, TWindow* W, int Command) {
  const bool Minimized = (W->Style & WS_MINIMIZE) != 0;
  const bool Minimize = IsMinimizing(Command);
  // Only a minimised window can be restored. For any other command the function answers false and
  // ShowWindow carries on as usual, which is also how a minimised window gets hidden.
  const bool Restore = Minimized && (Command == SW_RESTORE || Command == SW_SHOWNORMAL ||
                                     Command == SW_SHOW || Command == SW_SHOWNA);
  // Minimising a window that is already minimised changes nothing but still answers true, so that
  // ShowWindow does not go on to treat the command as a plain show.
  if (!(Minimize && !Minimized) && !Restore)
    return Minimize;
  if (!W->Visible())
    W->Style |= WS_VISIBLE;
  // Taken before the style changes, so the backend learns which area the window held until now.
  const TRect Old = GetWindowRect(W);
  if (Minimize) {
    W->Style |= WS_MINIMIZE;
    // Focus inside W is dropped, so that keyboard input does not go to a window that is off the
    // screen.
    if (HWND Focus = M.Input.Focus(); Focus && (Focus == W || IsChild(W, Focus)))
      SetFocus(nullptr);
    M.NotifyTopLevel(W, Old, false);
    M.Call(W, WM_SIZE, SIZE_MINIMIZED, 0);
  } else {
    W->Style &= ~static_cast<uint32_t>(WS_MINIMIZE);
    M.NotifyTopLevel(W, Old, false);
    const TRect C = GetClientRect(W);
    M.Call(W, WM_SIZE, SIZE_RESTORED, MAKELPARAM(C.Width(), C.Height()));
    if (M.Tree.IsLive(W)) {
      // The whole window is invalidated with frames and all descendants, so its entire content is
      // painted afresh.
      RedrawWindow(W, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      if (Command != SW_SHOWNA)
        SetActiveWindow(W);
    }
  }
  return true;
}
}  // namespace

bool IsIconic(HWND Window) {
  TWindow* W = WM().Check(Window);
  return (W->Style & WS_MINIMIZE) != 0;
}

// Returns whether the window was visible before the call, not whether the call succeeded.
bool ShowWindow(HWND Window, int Command) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  if (Command < SW_HIDE || Command > 11)
    throw EWindowError("Unknown ShowWindow command " + std::to_string(Command));
  TCallScope Scope;
  const bool Was = W->Visible();
  if (W->IsTopLevel() && SetMinimized(M, W, Command))
    return Was;
  const bool ShowIt = Command != SW_HIDE;
  const bool Activate = W->IsTopLevel() && IsActivatingShow(Command);
  // When visibility stays the same no message is sent, but a command that activates still does so.
  if (ShowIt == Was) {
    if (Activate)
      SetActiveWindow(W);
    return Was;
  }
  M.Call(W, WM_SHOWWINDOW, ShowIt ? 1 : 0, 0);
  if (!M.Tree.IsLive(W))
    return Was;
  // Place, size and order are excluded, so the zeros passed below have no effect. Handing
  // activation on after hiding does not depend on SWP_NOACTIVATE.
  uint32_t Flags =
      (ShowIt ? SWP_SHOWWINDOW : SWP_HIDEWINDOW) | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  if (!Activate)
    Flags |= SWP_NOACTIVATE;
  SetWindowPos(W, nullptr, 0, 0, 0, 0, Flags);
  return Was;
}

bool IsWindowVisible(HWND Window) {
  // The handle is tested first, so a window that no longer exists gives false.
  return IsWindow(Window) && TWindowManager::ShownOnScreen(Window);
}

// The result tells whether the window was disabled before the call.
bool EnableWindow(HWND Window, bool Enable) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  const bool WasDisabled = (W->Style & WS_DISABLED) != 0;
  if (Enable == !WasDisabled)
    return WasDisabled;
  TCallScope Scope;
  if (!Enable) {
    // Sent while the window is still enabled, so that it can end a drag or menu first. The handler
    // may destroy the window, hence the test that follows.
    M.Call(W, WM_CANCELMODE, 0, 0);
    if (!M.Tree.IsLive(W))
      return WasDisabled;
    // A disabled window must not keep the focus, and neither may a window inside it.
    if (HWND Focus = M.Input.Focus(); Focus && (Focus == W || IsChild(W, Focus)))
      SetFocus(nullptr);
    if (M.Input.Capture() == W)
      ReleaseCapture();
    W->Style |= WS_DISABLED;
  } else {
    W->Style &= ~WS_DISABLED;
  }
  M.Call(W, WM_ENABLE, Enable ? 1 : 0, 0);
  return WasDisabled;
}

bool IsWindowEnabled(HWND Window) {
  return !(WM().Check(Window)->Style & WS_DISABLED);
}

// ---- Coordinates ----

TRect GetWindowRect(HWND Window) {
  TWindow* W = WM().Check(Window);
  TWindow* Top = TWindowManager::TopOf(W);
  // Adds the top-level window's place on the screen to W's offset within it, which is (0,0) when W
  // is top-level itself.
  TPoint Origin = AddPoints(Top->Rect.TopLeft(), TWindowManager::WindowOriginInTop(W));
  return ClampedBounds(Origin, W->Width(), W->Height());
}

TRect GetClientRect(HWND Window) {
  return ClientSizeRect(WM().Check(Window));
}

TPoint ClientToScreen(HWND Window, TPoint P) {
  return AddPoints(P, TWindowManager::ClientOriginOnScreen(WM().Check(Window)));
}

TPoint ScreenToClient(HWND Window, TPoint P) {
  return SubPoints(P, TWindowManager::ClientOriginOnScreen(WM().Check(Window)));
}

// The mapping goes through screen coordinates; a null window on either side stands for the screen.
TPoint MapWindowPoints(HWND From, HWND To, TPoint P) {
  TPoint Screen = From ? ClientToScreen(From, P) : P;
  return To ? ScreenToClient(To, Screen) : Screen;
}

TRect MapWindowRect(HWND From, HWND To, const TRect& R) {
  // Only one corner is mapped and the size is carried over, because windows differ in origin but
  // not in scale.
  TPoint TopLeft = MapWindowPoints(From, To, R.TopLeft());
  return ClampedBounds(TopLeft, int64_t{R.Right} - R.Left, int64_t{R.Bottom} - R.Top);
}

HWND WindowFromPoint(TPoint ScreenPoint) {
  TCallScope Scope;
  int Code = HTNOWHERE;
  TWindow* W = WM().HitWindow(ScreenPoint, Code, true);
  // HTERROR marks a disabled top-level window, which is reported as no window at all.
  return Code == HTERROR ? nullptr : W;
}

// Looks at direct children only and sends no messages. Disabled children count here, unlike in
// HitIn. A point outside the client area gives null, and one that meets no visible child gives the
// parent itself.
HWND ChildWindowFromPoint(HWND Parent, TPoint P) {
  TWindow* W = WM().Check(Parent);
  if (!PtInRect(ClientSizeRect(W), P))
    return nullptr;
  for (TWindow* C : W->Children) {
    if (C->Visible() && PtInRect(C->Rect, P))
      return C;
  }
  return W;
}

}  // namespace host
