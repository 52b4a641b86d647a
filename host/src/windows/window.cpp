// Window classes, creation and destruction, procedures, styles, the tree and window text.
#include <algorithm>
#include <cstring>

#include "manager.h"

namespace host {

namespace {

// Creates, destroys and rearranges windows, and gives access to their procedures, styles and text.
// CreateWindowEx puts a window into the tree before it sends the creation messages, and
// DestroyWindow takes it out only after the destruction messages. A handler may destroy windows
// during any of these sends, so liveness is tested again between steps. Text is read and written
// through messages, which lets a window's procedure decide what its text is.
constexpr int32_t kMaxExtent = 32767;  // coordinates travel as 16 bits in mouse messages

int32_t ClampExtent(int32_t V) {
  return std::clamp(V, 0, kMaxExtent);
}

// Visits W before its descendants. Fn must not change any Children list, since the walk iterates
// over the lists themselves.
template <class F>
void ForEachInSubtree(TWindow* W, const F& Fn) {
  Fn(W);
  for (TWindow* C : W->Children)
    ForEachInSubtree(C, Fn);
}

}  // namespace

// ---- Classes ----

void RegisterClass(const WNDCLASS& Class) {
  WM().Tree.AddClass(Class);
}

bool GetClassInfo(std::string_view Name, WNDCLASS* Class) {
  auto Entry = WM().Tree.FindClass(Name);
  if (!Entry)
    return false;
  // A null Class asks only whether the name is registered.
  if (Class)
    *Class = Entry->Class;
  return true;
}

void UnregisterClass(std::string_view Name) {
  WM().Tree.RemoveClass(Name);
}

// ---- Creation and destruction ----

HWND CreateWindowEx(uint32_t ExStyle, std::string_view ClassName, std::string_view WindowName,
                    uint32_t Style, int32_t X, int32_t Y, int32_t Width, int32_t Height,
                    HWND Parent, intptr_t Id, intptr_t Param) {
  TWindowManager& M = WM();
  M.RequireBackend();
  auto Class = M.Tree.FindClass(ClassName);
  if (!Class)
    throw EWindowError("Unknown window class \"" + std::string(ClassName) + "\"");
  const bool Child = (Style & WS_CHILD) != 0;
  TWindow* P = Parent ? M.Check(Parent) : nullptr;
  if (Child && !P)
    throw EWindowError("A child window needs a parent window");
  if (!Child)
    P = nullptr;  // owners are not modelled: an owned window is simply top-level
  // A default X sets Y to 0 too, whatever Y was passed.
  if (X == CW_USEDEFAULT)
    X = Y = 0;
  if (Width == CW_USEDEFAULT) {
    Width = 320;
    Height = 240;
  }
  Width = ClampExtent(Width);
  Height = ClampExtent(Height);
  X = std::clamp(X, -kMaxPosition, kMaxPosition);
  Y = std::clamp(Y, -kMaxPosition, kMaxPosition);
  // Only top-level windows get a back buffer, so the pixel limit does not apply to children. This
  // is the last refusal that leaves no window behind to destroy.
  if (!P && int64_t{Width} * Height > TSurface::kMaxPixels)
    throw EWindowError("A top-level window of " + std::to_string(Width) + " x " +
                       std::to_string(Height) + " pixels is too large");

  TWindow* W = M.Tree.Adopt(std::make_unique<TWindow>());
  W->Class = Class;
  W->Proc = Class->Proc;
  // The window stays hidden while the creation messages run; ShowWindow makes it visible at the
  // end if the caller asked for that. The CREATESTRUCT still carries the requested style.
  W->Style = Style & ~WS_VISIBLE;
  W->ExStyle = ExStyle;
  W->Id = Id;
  W->Text = std::string(WindowName);
  W->Rect = Bounds(X, Y, Width, Height);
  // The client area starts as the whole window, and ApplyClientRect settles it after WM_NCCREATE.
  W->Client = WindowSizeRect(W);
  if (!P)
    W->BackBuffer = std::make_unique<TSurface>(Width, Height);
  M.Tree.Link(W, P);

  // The scope spans all the sends below, because W is read between them even where a handler may
  // have destroyed it.
  TCallScope Scope;
  CREATESTRUCT Create{Param, P, Id, Height, Width, Y, X, Style, WindowName, ClassName, ExStyle};
  // Zero refuses the window. The handler may have destroyed it already, hence the test before
  // DestroyWindow. The Create structure is a local, so a handler must not keep its address.
  if (M.Call(W, WM_NCCREATE, 0, reinterpret_cast<intptr_t>(&Create)) == 0) {
    if (IsWindow(W))
      DestroyWindow(W);
    throw EWindowError("Creation of a \"" + std::string(ClassName) + "\" window was refused");
  }
  if (IsWindow(W))
    M.ApplyClientRect(W);
  // Only -1 means failure here, unlike WM_NCCREATE, where 0 does.
  if (IsWindow(W) && M.Call(W, WM_CREATE, 0, reinterpret_cast<intptr_t>(&Create)) == -1) {
    if (IsWindow(W))
      DestroyWindow(W);
    throw EWindowError("Creation of a \"" + std::string(ClassName) + "\" window failed");
  }
  if (!IsWindow(W))
    throw EWindowError("A \"" + std::string(ClassName) + "\" window was destroyed while created");
  M.Call(W, WM_SIZE, SIZE_RESTORED, MAKELPARAM(W->Client.Width(), W->Client.Height()));
  // The client rectangle is relative to the window's corner: a window at (10, 20) with its client
  // area at (3, 25) reports (13, 45).
  TPoint Origin = Add(W->Rect.TopLeft(), W->Client.TopLeft());
  M.Call(W, WM_MOVE, 0, MAKELPARAM(Origin.X, Origin.Y));
  if (!P)
    M.NotifyTopLevel(W, TRect{});
  if (IsWindow(W) && (Style & WS_VISIBLE))
    ShowWindow(W, SW_SHOW);
  // Tested a second time because the handlers of WM_SIZE, WM_MOVE or the showing may have
  // destroyed the window.
  if (!IsWindow(W))
    throw EWindowError("A \"" + std::string(ClassName) + "\" window was destroyed while created");
  return W;
}

// Sends WM_DESTROY from the top down and WM_NCDESTROY from the bottom up. For A holding B holding
// C, the order is WM_DESTROY to A, B, C, then WM_NCDESTROY to C and B; A's own WM_NCDESTROY is
// left to DestroyWindow. Nothing is unlinked or freed here.
void TWindowManager::DestroyTree(TWindow* W) {
  W->Destroying = true;
  Call(W, WM_DESTROY, 0, 0);
  // A copy, since handlers may change the child list. IsLive must come before any read through C.
  std::vector<TWindow*> Children = W->Children;
  for (TWindow* C : Children) {
    if (Tree.IsLive(C) && !C->Destroying)
      DestroyTree(C);
  }
  for (TWindow* C : Children) {
    if (Tree.IsLive(C))
      Call(C, WM_NCDESTROY, 0, 0);
  }
}

void DestroyWindow(HWND Window) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  // A handler that destroys the same window again ends here, so the messages are not sent twice.
  if (W->Destroying)
    return;
  TCallScope Scope;
  // Set before hiding, because the hiding may already run handlers.
  W->Destroying = true;
  if (W->Visible())
    SetWindowPos(W, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  M.ForgetInputOf(W);
  M.DestroyTree(W);
  M.Call(W, WM_NCDESTROY, 0, 0);

  // Whatever the handlers did, the subtree goes now.
  const bool Top = W->IsTopLevel();
  M.Tree.Unlink(W);
  std::vector<TWindow*> Subtree;
  // Collected after the handlers have run, so a child they added goes too.
  ForEachInSubtree(W, [&](TWindow* D) { Subtree.push_back(D); });
  for (TWindow* D : Subtree) {
    // Timers, queued messages and device contexts refer to windows by pointer, so they are dropped
    // before the window is buried.
    M.Timers.KillOf(D);
    M.PurgeMessagesOf(D);
    M.DCs.ForgetWindow(D);
    M.Gate.ForgetWindow(D);
    M.Tree.Bury(D);
  }
  // W is buried but not yet freed, so it can still be passed on.
  if (Top)
    M.NotifyTopLevel(W, TRect{}, true);
}

bool IsWindow(HWND Window) {
  return WM().Tree.IsLive(Window);
}

// ---- Procedures ----

intptr_t CallWindowProc(const TWndProc& Proc, HWND Window, uint32_t Msg, intptr_t WParam,
                        intptr_t LParam) {
  TCallScope Scope;
  WM().Check(Window);
  // An empty procedure stands for the default one, so whatever SetWindowProc returned can be
  // passed here unchanged.
  if (Proc)
    return Proc(Window, Msg, WParam, LParam);
  return DefWindowProc(Window, Msg, WParam, LParam);
}

TWndProc GetWindowProc(HWND Window) {
  TWindow* W = WM().Check(Window);
  return W->Proc ? *W->Proc : TWndProc{};
}

TWndProc SetWindowProc(HWND Window, TWndProc Proc) {
  TWindow* W = WM().Check(Window);
  TWndProc Old = W->Proc ? *W->Proc : TWndProc{};
  // The replaced procedure may be the one now running, so it goes to RetireProc instead of being
  // dropped on the spot.
  WM().Tree.RetireProc(std::exchange(W->Proc, std::make_shared<const TWndProc>(std::move(Proc))));
  return Old;
}

intptr_t GetWindowLongPtr(HWND Window, int Index) {
  TWindow* W = WM().Check(Window);
  switch (Index) {
    case GWL_STYLE:
      return static_cast<intptr_t>(W->Style);
    case GWL_EXSTYLE:
      return static_cast<intptr_t>(W->ExStyle);
    case GWLP_ID:
      return W->Id;
    case GWLP_USERDATA:
      return W->UserData;
    default:
      throw EWindowError("Unknown window long index " + std::to_string(Index));
  }
}

intptr_t SetWindowLongPtr(HWND Window, int Index, intptr_t Value) {
  TWindow* W = WM().Check(Window);
  // This call also rejects an unknown index, which is why the default case below can only be
  // GWLP_USERDATA.
  intptr_t Old = GetWindowLongPtr(Window, Index);
  switch (Index) {
    case GWL_STYLE: {
      // Visibility and parenthood change only through ShowWindow and SetParent.
      constexpr uint32_t Kept = WS_VISIBLE | WS_CHILD;
      W->Style = (static_cast<uint32_t>(Value) & ~Kept) | (W->Style & Kept);
      break;
    }
    case GWL_EXSTYLE:
      // Only stores the value; no message is sent and nothing is repainted.
      W->ExStyle = static_cast<uint32_t>(Value);
      break;
    case GWLP_ID:
      W->Id = Value;
      break;
    default:
      W->UserData = Value;
      break;
  }
  return Old;
}

uint32_t GetClassStyle(HWND Window) {
  return WM().Check(Window)->Class->Class.style;
}

// ---- Tree ----

HWND GetParent(HWND Window) {
  return WM().Check(Window)->Parent;
}

// True at any depth below Parent, but false for Parent itself.
bool IsChild(HWND Parent, HWND Window) {
  TWindowManager& M = WM();
  M.Check(Parent);
  for (TWindow* A = M.Check(Window)->Parent; A; A = A->Parent) {
    if (A == Parent)
      return true;
  }
  return false;
}

HWND SetParent(HWND Window, HWND NewParent) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  TWindow* P = NewParent ? M.Check(NewParent) : nullptr;
  TWindow* Old = W->Parent;
  if (P == Old)
    return Old;
  // A cycle would make the walks up the parent chain, such as the one in Link, run forever.
  if (P == W || (P && IsChild(W, P)))
    throw EWindowError("A window cannot become a child of itself or of its descendants");
  TCallScope Scope;
  // Visibility and screen position are read before the move, since both depend on the old parent.
  // W->Rect keeps its numbers: (10, 20) in the old parent becomes (10, 20) in the new one.
  const bool Shown = TWindowManager::ShownOnScreen(W);
  const TRect OldScreen = GetWindowRect(W);
  // The old parent must repaint the area that W uncovers.
  if (Shown && Old)
    M.Invalidate(Old, TRegion(W->Rect), {TWindowManager::TRepaint::Erase},
                 TWindowManager::TChildren::All);
  ForEachInSubtree(W, [&](TWindow* D) { M.DCs.ForgetWindow(D); });
  if (!Old)
    M.NotifyTopLevel(W, OldScreen, true);
  M.Tree.Unlink(W);
  M.Tree.Link(W, P);
  if (P) {
    W->Style |= WS_CHILD;
    // Only a top-level window has a back buffer; one that becomes a child gives its buffer up, and
    // the other branch makes a new one.
    W->BackBuffer.reset();
    W->Dirty = TRegion();
    if (M.Input.Active() == W)
      M.Input.SetActive(nullptr);
  } else {
    W->Style &= ~WS_CHILD;
    W->BackBuffer = std::make_unique<TSurface>(W->Width(), W->Height());
    M.NotifyTopLevel(W, TRect{});
  }
  // The walk reaches each window of the subtree itself, so each call leaves out the children.
  ForEachInSubtree(W, [&](TWindow* D) {
    M.Invalidate(D, TRegion(ClientSizeRect(D)),
                 {TWindowManager::TRepaint::Erase, TWindowManager::TRepaint::Frame},
                 TWindowManager::TChildren::None);
  });
  return Old;
}

HWND GetAncestor(HWND Window, uint32_t Flags) {
  TWindow* W = WM().Check(Window);
  if (Flags == GA_PARENT)
    return W->Parent;
  if (Flags == GA_ROOT)
    return TWindowManager::TopOf(W);
  throw EWindowError("Unknown ancestor relation " + std::to_string(Flags));
}

HWND GetWindow(HWND Window, uint32_t Relation) {
  TWindowManager& M = WM();
  TWindow* W = M.Check(Window);
  if (Relation == GW_CHILD)
    return W->Children.empty() ? nullptr : W->Children.front();
  // The list contains W itself, so it has a front and a back. Among A, B, C, the next of B is C,
  // the previous is A, and the next of C is null.
  const auto& Siblings = M.Tree.SiblingsOf(W);
  auto It = std::find(Siblings.begin(), Siblings.end(), W);
  switch (Relation) {
    case GW_HWNDFIRST:
      return Siblings.front();
    case GW_HWNDLAST:
      return Siblings.back();
    case GW_HWNDNEXT:
      return It + 1 == Siblings.end() ? nullptr : *(It + 1);
    case GW_HWNDPREV:
      return It == Siblings.begin() ? nullptr : *(It - 1);
    default:
      throw EWindowError("Unknown window relation " + std::to_string(Relation));
  }
}

// ---- Messages ----

intptr_t SendMessage(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TWindowManager& M = WM();
  return M.Call(M.Check(Window), Msg, WParam, LParam);
}

// ---- Text ----

void SetWindowText(HWND Window, std::string_view Text) {
  // A string_view need not end in a null character, and the handler gets only a pointer; the copy
  // supplies the terminator and lives until the send returns.
  std::string Copy(Text);
  SendMessage(Window, WM_SETTEXT, 0, reinterpret_cast<intptr_t>(Copy.c_str()));
}

std::string GetWindowText(HWND Window) {
  auto Length = SendMessage(Window, WM_GETTEXTLENGTH);
  if (Length <= 0)
    return {};
  // One more than the length, for the terminator that WM_GETTEXT writes.
  std::string Text(static_cast<size_t>(Length) + 1, '\0');
  auto Copied = SendMessage(Window, WM_GETTEXT, static_cast<intptr_t>(Text.size()),
                            reinterpret_cast<intptr_t>(Text.data()));
  // The handler's count is held to 0..Length: for a length of 5, a reply of 3 keeps 3 characters,
  // 9 keeps 5 and -1 keeps none.
  Text.resize(static_cast<size_t>(std::clamp<intptr_t>(Copied, 0, Length)));
  return Text;
}

}  // namespace host
