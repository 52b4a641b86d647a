/*
 * Ties each windowed control to a host window and runs its children, focus, alignment and
 * painting. Windows are made late: UpdateShowing or Handle calls CreateWnd, and InitWndProc links
 * window and control, after which messages pass through WindowProc to the handlers. FControls
 * lists the children from bottom to top and FTabList the windowed ones in tab order; both must
 * stay in step with the child's FParent and FTabIndex. Graphic children have no window, so their
 * parent passes them mouse messages and paints them. Size changes lead to Realign, which places
 * the children through AlignControls.
 */
#include "host/controls/wincontrol.h"

#include <algorithm>

#include "controlglobals.h"
#include "host/controls/forms.h"
#include "host/core/exceptions.h"
#include "host/core/resstrings.h"
#include "host/windows/cursors.h"
#include "host/windows/input.h"

namespace host {

HOST_IMPLEMENT_CLASS(TWinControl)
HOST_IMPLEMENT_CLASS(TCustomControl)
HOST_IMPLEMENT_CLASS(TGraphicControl)

TWinControl* FindControl(HWND Window) {
  return detail::WindowControl(Window);
}

TWinControl* FindVCLWindow(TPoint ScreenPoint) {
  // The window hit may belong to no control, so the search climbs its parents until one does; null
  // means that none of them has a control.
  for (HWND W = WindowFromPoint(ScreenPoint); W; W = GetParent(W)) {
    if (TWinControl* C = FindControl(W))
      return C;
  }
  return nullptr;
}

TControl* GetCaptureControl() {
  return detail::CaptureControl();
}

// The procedure of every control's window class: it hands the window to its control on
// WM_NCCREATE, when the control replaces it with its own procedure.
intptr_t TWinControl::InitWndProc(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  if (Msg == WM_NCCREATE) {
    auto* Create = reinterpret_cast<CREATESTRUCT*>(LParam);
    // This is the pointer CreateWnd gave to CreateWindowEx. A window made without one stays with
    // the default procedure.
    if (auto* Control = reinterpret_cast<TWinControl*>(Create->lpCreateParams)) {
      detail::AddWindowControl(Window, Control);
      // The handle is set while CreateWindowEx is still running, so handlers of the creation
      // messages can already use it. CreateWnd later tells success from failure by this field.
      Control->FHandle = Window;
      TWndProc Proc = [Control](HWND, uint32_t M, intptr_t W, intptr_t L) {
        TMessage Message{M, W, L, 0};
        try {
          Control->WindowProc(Message);
        } catch (...) {
          // A failed handler is the application's to report; whoever sent the message, and the
          // message loop, go on.
          if (!HasApplication())
            throw;
          Application().HandleException(Control);
        }
        return Message.Result;
      };
      SetWindowProc(Window, Proc);
      // The message being handled came before the procedure was replaced, so it is passed on by
      // hand; otherwise the control would miss its own WM_NCCREATE.
      return Proc(Window, Msg, WParam, LParam);
    }
  }
  return DefWindowProc(Window, Msg, WParam, LParam);
}

// ---- construction

TWinControl::TWinControl(TComponent* Owner) : TControl(Owner) {}

TWinControl::~TWinControl() {
  // Marking the control as going comes first, because the steps below read that state:
  // RemoveControl then skips realigning and drops the tab list in one go, and the focus handlers
  // raise no events. The children are only detached here, not deleted.
  Destroying();
  DestroyHandle();
  while (!FControls.empty())
    RemoveControl(FControls.back());
  // Out of the parent's lists while still a windowed control: the tab list holds only those.
  if (Parent())
    Parent()->RemoveControl(this);
}

void TWinControl::DeclareProperties(TPropertyDecl<TWinControl>& P) {
  P.Integer("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1).Protected();
  P.Boolean("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop).Default(false).Protected();
  P.Event("OnEnter", &TWinControl::OnEnter).Protected();
  P.Event("OnExit", &TWinControl::OnExit).Protected();
  P.Event("OnKeyDown", &TWinControl::OnKeyDown).Protected();
  P.Event("OnKeyPress", &TWinControl::OnKeyPress).Protected();
  P.Event("OnKeyUp", &TWinControl::OnKeyUp).Protected();
}

// ---- the window

HWND TWinControl::Handle() {
  if (!FHandle) {
    // A child window needs its parent's window to exist first, so asking for one handle creates
    // the missing windows all the way up the chain.
    if (FParent)
      FParent->HandleNeeded();
    CreateWnd();
  }
  return FHandle;
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  // WS_VISIBLE is left out, so the window starts hidden and CMShowingChanged puts it on the
  // screen.
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (!Enabled())
    Params.Style |= WS_DISABLED;
  if (FTabStop)
    Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
  // Reads the parent's field rather than calling Handle, so no window is created as a side effect.
  // A parent without a window gives null, which CreateWnd refuses for a child style.
  Params.WndParent = FParent ? FParent->FHandle : nullptr;
  Params.ClassStyle = CS_HREDRAW | CS_VREDRAW;
  if (ControlStyle().Contains(csDoubleClicks))
    Params.ClassStyle |= CS_DBLCLKS;
  Params.WinClassName = ClassName();
}

void TWinControl::CreateWnd() {
  TCreateParams Params;
  CreateParams(Params);
  if ((Params.Style & WS_CHILD) && !Params.WndParent) {
    throw EComponentError("Control '" + Name() + "' has no parent window");
  }
  WNDCLASS Existing;
  // The window class is registered once per class name, when the first control of that name needs
  // it; later controls reuse it with the style it got then.
  if (!GetClassInfo(Params.WinClassName, &Existing)) {
    WNDCLASS Class;
    Class.style = Params.ClassStyle;
    Class.lpfnWndProc = InitWndProc;
    // Where no control asks for a cursor of its own, the window shows the arrow.
    Class.hCursor = LoadCursor(IDC_ARROW);
    Class.lpszClassName = Params.WinClassName;
    RegisterClass(Class);
  }
  FControlState << csCreating;
  try {
    CreateWindowEx(Params.ExStyle, Params.WinClassName, Params.Caption, Params.Style, Params.X,
                   Params.Y, Params.Width, Params.Height, Params.WndParent, 0,
                   reinterpret_cast<intptr_t>(this));
  } catch (...) {
    FControlState >> csCreating;
    throw;
  }
  FControlState >> csCreating;
  if (!FHandle)
    throw EComponentError("Cannot create a window for '" + Name() + "'");
  // The window manager knows nothing of the order in FControls, so a window made later than its
  // siblings has to be moved to its place. The children are aligned next, and those that should
  // show get their windows last.
  UpdateZOrder();
  Realign();
  for (TControl* C : FControls) {
    if (auto* W = As<TWinControl>(C))
      W->UpdateShowing();
  }
}

void TWinControl::DestroyWnd() {
  if (FHandle)
    DestroyWindow(FHandle);
}

void TWinControl::DestroyHandle() {
  if (!FHandle)
    return;
  // GiveUpFocus reads this flag all along the parent chain and leaves the focus alone while the
  // window is being taken down.
  FControlState << csDestroyingHandle;
  // A parent that is being destroyed takes its whole area off the screen with its own window, so
  // a child that goes first uncovers nothing to repaint: it leaves without invalidating.
  if (FParent && FParent->ComponentState().Contains(csDestroying)) {
    SetWindowPos(
        FHandle, nullptr, 0, 0, 0, 0,
        SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  DestroyWnd();
  FControlState >> csDestroyingHandle;
  FShowing = false;
}

void TWinControl::RecreateWnd() {
  if (!FHandle)
    return;
  // The new window is made by UpdateShowing, and so only if the control should be on the screen
  // now; otherwise it waits until it is shown or its handle is asked for.
  DestroyHandle();
  UpdateShowing();
}

void TWinControl::WMNCDestroy(TMessage& Message) {
  // The default handling runs first because it needs FHandle. Clearing the fields here also covers
  // a window that goes down with its parent's, when DestroyHandle was not called for this control.
  DefaultHandler(Message);
  detail::RemoveWindowControl(FHandle);
  FHandle = nullptr;
  FShowing = false;
}

void TWinControl::WMSysColorChange(TMessage& Message) {
  DefaultHandler(Message);
  Perform(CM_SYSCOLORCHANGE);
  // Counts by index because a handler may add or remove children, which would invalidate an
  // iterator. Windowed children are passed over; only graphic ones are told from here.
  for (size_t I = 0; I < FControls.size(); ++I) {
    if (!Is<TWinControl>(FControls[I]))
      FControls[I]->Perform(CM_SYSCOLORCHANGE);
  }
}

// With no parent and this answer, UpdateShowing finds nothing to show, so a plain control stays
// without a window until it is placed in a parent that shows.
bool TWinControl::IsTopLevel() const {
  return false;
}

// Brings the window in line with what should be seen: the control must be visible (or in design),
// not be reading its state, and have a parent that shows. The change then runs down the tree, as
// CMShowingChanged calls this again for each windowed child. A control that need not show gets no
// window here.
void TWinControl::UpdateShowing() {
  bool Show =
      (Visible() ||
       (ComponentState().Contains(csDesigning) && !ControlStyle().Contains(csNoDesignVisible))) &&
      !FControlState.Contains(csReadingState) && (FParent ? FParent->FShowing : IsTopLevel());
  if (Show && !FHandle)
    CreateWnd();
  if (!FHandle || Show == FShowing)
    return;
  // Set before the notification, since the children read their parent's FShowing to work out their
  // own. When a panel holding a button is hidden, the button already finds the panel not showing,
  // so only the panel goes on to move the focus.
  FShowing = Show;
  Perform(CM_SHOWINGCHANGED);
  // The control where the change began (its parent still shows) finds the focus a new home,
  // once its whole subtree has stopped showing.
  if (!Show && FParent && FParent->FShowing)
    GiveUpFocus();
}

void TWinControl::GiveUpFocus() {
  HWND Focus = GetFocus();
  // Nothing to do unless the focus sits on this window or on one inside it.
  if (!Focus || !FHandle || (Focus != FHandle && !IsChild(FHandle, Focus)))
    return;
  // While a window of the chain goes away, the window manager moves the focus itself.
  TWinControl* Root = this;
  for (TWinControl* C = this; C; C = C->FParent) {
    if (C->ComponentState().Contains(csDestroying) ||
        C->FControlState.Contains(csDestroyingHandle)) {
      return;
    }
    Root = C;
  }
  // Looks through the whole tree under the root for the next tab stop. The controls just hidden
  // are passed over because they no longer show; if no other control qualifies, the root window
  // takes the focus.
  TWinControl* Next = Root->FindNextControl(this, true, true, false);
  if (auto* Form = As<TCustomForm>(Root))
    Form->SetActiveControl(Next);
  host::SetFocus(Next ? Next->Handle() : Root->Handle());
}

void TWinControl::CMShowingChanged(TMessage&) {
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                   (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  // The children follow after this window has changed, and each decides for itself, so a child
  // with Visible false stays hidden when its parent appears.
  for (TControl* C : FControls) {
    if (auto* W = As<TWinControl>(C))
      W->UpdateShowing();
  }
}

bool TWinControl::Showing() const {
  return FShowing;
}

void TWinControl::CMVisibleChanged(TMessage& Message) {
  TControl::CMVisibleChanged(Message);
  UpdateShowing();
}

void TWinControl::CMEnabledChanged(TMessage&) {
  if (FHandle)
    EnableWindow(FHandle, Enabled());
  Invalidate();
}

// ---- messages

void TWinControl::DefaultHandler(TMessage& Message) {
  // With a window, unhandled messages go to the window manager's default procedure, and its answer
  // replaces Message.Result; without one, the plain control's handling applies.
  if (FHandle) {
    Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
  } else {
    TControl::DefaultHandler(Message);
  }
}

void TWinControl::WndProc(TMessage& Message) {
  bool IsMouse = Message.Msg >= detail::MouseFirst && Message.Msg <= detail::MouseLast;
  // Graphic children get no messages of their own, so they are offered mouse input before this
  // control handles it. In design mode the control keeps it.
  if (IsMouse && !ComponentState().Contains(csDesigning) && RouteMouseToChild(Message))
    return;
  if (Message.Msg == WM_MOUSEMOVE && FHandle) {
    TRACKMOUSEEVENT Track{TME_LEAVE, FHandle, 0};
    TrackMouseEvent(Track);
  } else if (Message.Msg == WM_MOUSELEAVE) {
    detail::MouseLeftWindow(this);
  }
  TControl::WndProc(Message);
}

bool TWinControl::RouteMouseToChild(TMessage& Message) {
  TControl* Target = nullptr;
  TControl* Capture = detail::CaptureControl();
  TPoint P = detail::MessagePoint(Message);
  // A graphic child holding the capture gets the mouse even when the point lies outside it, so a
  // drag that leaves its bounds still ends there.
  if (Capture && Capture != this && Capture->Parent() == this && !Is<TWinControl>(Capture)) {
    Target = Capture;
  } else if (!Capture || Capture == this || Capture->Parent() != this) {
    if (Capture && Capture != this)
      return false;
    Target = ControlAtPos(P, false);
  }
  if (!Target || Is<TWinControl>(Target))
    return false;
  TMessage Child = Message;
  // The child expects its own coordinates: for a child at (40, 20), the point (50, 30) becomes
  // (10, 10). The shift goes into a copy, so the caller's message keeps its coordinates and takes
  // back only the result.
  Child.LParam = detail::PointToLParam(
      {ClampToInt32(int64_t{P.X} - Target->Left()), ClampToInt32(int64_t{P.Y} - Target->Top())});
  Target->WindowProc(Child);
  Message.Result = Child.Result;
  return true;
}

// ---- children

TControl* TWinControl::Controls(int Index) const {
  if (Index < 0 || Index >= ControlCount()) {
    throw EListError(Format(SListIndexError, {Index}));
  }
  return FControls[static_cast<size_t>(Index)];
}

// A control counts as containing itself, which InsertControl relies on to refuse placing a control
// inside itself.
bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* C = Control; C; C = C->Parent()) {
    if (C == this)
      return true;
  }
  return false;
}

// Searches outward from the place of the last hit, since calls often concern the same child or a
// neighbour, and tries the last child early. With 5 children and hint 2, the places are tried in
// the order 2, 4, 3, 1, 0. The answer for a control that is not here, null included, is the number
// of children, not -1.
size_t TWinControl::IndexOfControl(const TControl* Control) const {
  const size_t N = FControls.size();
  if (N == 0)
    return 0;
  const size_t Hint = std::min(FControlHint, N - 1);
  for (size_t Step = 0; Step <= N; ++Step) {
    if (Hint + Step < N && FControls[Hint + Step] == Control)
      return FControlHint = Hint + Step;
    if (Step <= Hint && FControls[Hint - Step] == Control)
      return FControlHint = Hint - Step;
    if (Step == 0 && FControls.back() == Control)
      return FControlHint = N - 1;
  }
  return N;
}

// Adds the control on top of its siblings and last in the tab order. The parent link is set before
// the later steps, which read it. The control must already have left any earlier parent, because
// only this parent's lists are touched.
void TWinControl::InsertControl(TControl* Control) {
  if (auto* W = As<TWinControl>(Control); W && W->ContainsControl(this)) {
    throw EComponentError("A control cannot be placed inside its own child");
  }
  FControls.push_back(Control);
  Control->FParent = this;
  if (auto* W = As<TWinControl>(Control)) {
    W->FTabIndex = static_cast<int>(FTabList.size());
    FTabList.push_back(W);
    // While the parent is loading, later siblings may not be here yet, so the wanted tab order is
    // kept for ApplyPendingTabOrders.
    if (W->FTabOrderPending >= 0 && !ComponentState().Contains(csLoading)) {
      W->SetTabOrder(W->FTabOrderPending);
    }
  }
  // The new child takes the values it follows from us.
  Control->FollowParentValues();
  detail::RememberAnchors(Control);
  if (auto* W = As<TWinControl>(Control)) {
    if (FHandle)
      W->UpdateShowing();
  } else {
    Control->Invalidate();
  }
  AlignControl(Control);
}

// Takes the control out of the lists but does not delete it. The window goes first, while FParent
// is still set, because DestroyHandle looks at the parent's state. A control that is not a child
// here is ignored.
void TWinControl::RemoveControl(TControl* Control) {
  const size_t Index = IndexOfControl(Control);
  if (Index == FControls.size())
    return;
  if (auto* W = As<TWinControl>(Control)) {
    W->DestroyHandle();
    if (ComponentState().Contains(csDestroying)) {
      // We are going: the tab list goes at once, not child by child.
      for (TWinControl* Child : FTabList)
        Child->FTabIndex = -1;
      FTabList.clear();
    }
    if (W->FTabIndex >= 0) {
      const auto Tab = static_cast<size_t>(W->FTabIndex);
      FTabList.erase(FTabList.begin() + static_cast<ptrdiff_t>(Tab));
      // Closing the gap moves the later entries down by one: taking index 1 out of 4 turns 2 and 3
      // into 1 and 2, so only those are renumbered.
      NumberTabList(Tab, FTabList.size());
      W->FTabIndex = -1;
    }
  } else if (FHandle && !ComponentState().Contains(csDestroying)) {
    Control->InvalidateControl(Control->Visible(), false);
  }
  // A capture left on a control outside this parent would keep drawing the mouse away from its
  // former siblings.
  if (detail::CaptureControl() == Control)
    detail::SetCaptureControl(nullptr);
  // A handler above may have changed the children: look again where the control was.
  FControlHint = Index;
  const size_t Now = IndexOfControl(Control);
  if (Now == FControls.size())
    return;
  FControls.erase(FControls.begin() + static_cast<ptrdiff_t>(Now));
  Control->FParent = nullptr;
  if (!ComponentState().Contains(csDestroying))
    Realign();
}

void TWinControl::NotifyControls(uint32_t Msg) {
  for (size_t I = 0; I < FControls.size(); ++I)
    FControls[I]->Perform(Msg);
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls) {
  // Goes from the last child to the first because later ones lie on top, so the topmost match
  // wins. P is in this control's client coordinates. A child that is hidden, disabled without
  // AllowDisabled, or that answers zero to CM_HITTEST lets the search go on to those beneath it.
  for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
    TControl* C = *It;
    if (!AllowWinControls && Is<TWinControl>(C))
      continue;
    bool Visible = C->Visible() || (C->ComponentState().Contains(csDesigning) &&
                                    !C->ControlStyle().Contains(csNoDesignVisible));
    if (!Visible || (!C->Enabled() && !AllowDisabled))
      continue;
    if (!PtInRect(C->BoundsRect(), P))
      continue;
    if (C->Perform(CM_HITTEST, 0, detail::PointToLParam({P.X - C->Left(), P.Y - C->Top()}))) {
      return C;
    }
  }
  return nullptr;
}

void TWinControl::MoveControlInZOrder(TControl* Control, bool TopMost) {
  const size_t Index = IndexOfControl(Control);
  if (Index == FControls.size())
    return;
  // The end of the list is the top. The list moves first, then the window follows; a graphic child
  // has no window to move, so its area is repainted instead.
  FControls.erase(FControls.begin() + static_cast<ptrdiff_t>(Index));
  if (TopMost) {
    FControls.push_back(Control);
  } else {
    FControls.insert(FControls.begin(), Control);
  }
  if (auto* W = As<TWinControl>(Control); W && W->FHandle) {
    SetWindowPos(W->FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    Control->InvalidateControl(Control->Visible(), true);
  }
  Realign();
}

void TWinControl::SetZOrder(bool TopMost) {
  if (FParent) {
    FParent->MoveControlInZOrder(this, TopMost);
  } else if (FHandle) {
    SetWindowPos(FHandle, TopMost ? HWND_TOP : HWND_BOTTOM, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TWinControl::UpdateZOrder() {
  // Our window goes just above the window of the nearest windowed control below us, or to the
  // bottom when there is none. A window made in its place already (children made in order, each
  // on top of the last) stays where it is.
  if (!FParent || !FHandle)
    return;
  HWND Below = nullptr;
  const auto& Siblings = FParent->FControls;
  // Steps down from our own place in the parent's list and stops at the first sibling with a
  // window; graphic controls and siblings still without a window have no place in the window
  // order.
  for (size_t I = FParent->IndexOfControl(this); I-- > 0 && !Below;) {
    if (auto* W = As<TWinControl>(Siblings[I]); W && W->FHandle)
      Below = W->FHandle;
  }
  HWND After = HWND_BOTTOM;
  if (Below) {
    // SetWindowPos puts a window beneath the one it is given, so getting just above Below means
    // going under the window now above it. With C over A and this control listed between them,
    // Below is A and Above is C, which gives C, this, A. If nothing lies above Below, the top is
    // the right place.
    HWND Above = GetWindow(Below, GW_HWNDPREV);
    if (Above == FHandle)
      return;
    After = Above ? Above : HWND_TOP;
  }
  SetWindowPos(FHandle, After, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // A control that is itself the root writes the components it was given, such as the image
  // lists its children name; the unnamed parts it made for itself (timers) stay out.
  if (Root == this) {
    for (int I = 0; I < ComponentCount(); ++I) {
      TComponent* C = Components(I);
      if (!C->HasParent() && !C->Name().empty())
        Proc(C);
    }
  }
  GetChildControls(Proc, Root);
}

void TWinControl::GetChildControls(const TGetChildProc& Proc, TComponent* Root) {
  for (TControl* C : FControls) {
    // Only children owned by the root are handed over. Parts that a control made and owns itself
    // are left out, as are children belonging to another owner.
    if (C->Owner() == Root)
      Proc(C);
  }
}

// ---- bounds and alignment

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  if (!FHandle) {
    int OldWidth = Width(), OldHeight = Height();
    TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // Without a window no WM_SIZE comes, so the children are placed here.
    if (Width() != OldWidth || Height() != OldHeight)
      Realign();
    return;
  }
  // A refused resize keeps the old size, yet the move to the new position still goes ahead.
  if (CanResize(AWidth, AHeight)) {
    ApplyConstraints(AWidth, AHeight);
  } else {
    AWidth = Width();
    AHeight = Height();
  }
  if (ALeft == Left() && ATop == Top() && AWidth == Width() && AHeight == Height())
    return;
  // The window manager's WM_WINDOWPOSCHANGED brings the new bounds back to the control.
  SetWindowPos(FHandle, nullptr, ALeft, ATop, AWidth, AHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  RequestAlign();
}

void TWinControl::WMWindowPosChanged(TMessage& Message) {
  TRect R = GetWindowRect(FHandle);
  // GetWindowRect answers in screen coordinates, while a child's Left and Top count from its
  // parent's client area, so the rectangle is mapped before it is stored.
  if (FParent && FParent->FHandle)
    R = MapWindowRect(nullptr, FParent->FHandle, R);
  // The bounds are stored before the default handling, which is what sends WM_SIZE, so the
  // alignment started by WMSize works with the new size.
  UpdateBoundsRect(R);
  DefaultHandler(Message);
}

void TWinControl::WMSize(TMessage& Message) {
  DefaultHandler(Message);
  Realign();
}

TRect TWinControl::GetClientRect() {
  if (FHandle)
    return host::GetClientRect(FHandle);
  return TControl::GetClientRect();
}

TPoint TWinControl::ClientOrigin() {
  if (FHandle)
    return host::ClientToScreen(FHandle, {0, 0});
  return TControl::ClientOrigin();
}

// AlignControls passes the client rectangle through here before it places aligned children; a
// plain control gives them all of it.
void TWinControl::AdjustClientRect(TRect&) {}

// Runs one alignment pass, or only notes that one is needed while aligning is held back, loading
// or destroying is under way. EnableAlign or Loaded catches up later.
void TWinControl::AlignControl(TControl* Control) {
  if (AlignDisabled() || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDestroying)) {
    FControlState << csAlignmentNeeded;
    return;
  }
  // Placing children can ask for alignment again. With aligning disabled, those requests only set
  // csAlignmentNeeded, which is cleared below, so a pass does not start another. The level is put
  // back on failure too, or aligning would stay off for good.
  DisableAlign();
  try {
    TRect R = GetClientRect();
    AlignControls(Control, R);
  } catch (...) {
    FControlState >> csAlignmentNeeded;
    --FAlignLevel;
    throw;
  }
  FControlState >> csAlignmentNeeded;
  --FAlignLevel;
}

void TWinControl::Realign() {
  AlignControl(nullptr);
}

void TWinControl::EnableAlign() {
  // Calls must pair with DisableAlign; of several nested pairs, only the outermost one starts the
  // delayed pass.
  if (--FAlignLevel == 0 && FControlState.Contains(csAlignmentNeeded))
    Realign();
}

namespace {
bool AlignsVisibly(TControl* C) {
  return C->Visible() || (C->ComponentState().Contains(csDesigning) &&
                          !C->ControlStyle().Contains(csNoDesignVisible));
}

// Whether C1 goes before C2 in the stack of one alignment.
bool InsertBefore(TControl* C1, TControl* C2, TAlign Align) {
  switch (Align) {
    case alTop:
      return C1->Top() < C2->Top();
    case alBottom:
      return int64_t{C1->Top()} + C1->Height() >= int64_t{C2->Top()} + C2->Height();
    case alLeft:
      return C1->Left() < C2->Left();
    case alRight:
      return int64_t{C1->Left()} + C1->Width() >= int64_t{C2->Left()} + C2->Width();
    default:
      return false;
  }
}
}  // namespace

void TWinControl::AlignControls(TControl* AControl, TRect& Rect) {
  AdjustClientRect(Rect);
  // Controls that are not aligned follow their right and bottom anchors.
  TRect Client = GetClientRect();
  for (TControl* C : FControls) {
    if (C->Align() == alNone)
      detail::ApplyAnchors(C, Client);
  }
  struct {
    int64_t Left, Top, Right, Bottom;
  } Area{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  // The order decides who gets the corners: top and bottom controls span the full width, and left
  // and right ones fit between them. In a 200 by 100 area, a top control of height 20 leaves 80 in
  // height for a left control 50 wide, and the client control gets 150 by 80 at (50, 20).
  for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> List;
    // The control that caused the pass starts the list of its alignment; the others are sorted in
    // around it by position, and hidden ones take no space.
    if (AControl && AControl->Align() == Align && AlignsVisibly(AControl))
      List.push_back(AControl);
    for (TControl* C : FControls) {
      if (C == AControl || C->Align() != Align || !AlignsVisibly(C))
        continue;
      size_t J = 0;
      while (J < List.size() && !InsertBefore(C, List[J], Align))
        ++J;
      List.insert(List.begin() + static_cast<ptrdiff_t>(J), C);
    }
    for (TControl* C : List) {
      // The edges move in 64 bits; what the control gets is clamped to the 32-bit range.

      const int W = ClampToInt32(Area.Right - Area.Left), H = ClampToInt32(Area.Bottom - Area.Top);
      const int L = ClampToInt32(Area.Left), T = ClampToInt32(Area.Top);
      switch (Align) {
        case alTop:
          C->SetBounds(L, T, W, C->Height());
          // The height is read again after SetBounds, because the control may have settled on
          // another size than the one it was given.
          Area.Top += C->Height();
          break;
        case alBottom:
          C->SetBounds(L, ClampToInt32(Area.Bottom - C->Height()), W, C->Height());
          Area.Bottom -= C->Height();
          break;
        case alLeft:
          C->SetBounds(L, T, C->Width(), H);
          Area.Left += C->Width();
          break;
        case alRight:
          C->SetBounds(ClampToInt32(Area.Right - C->Width()), T, C->Width(), H);
          Area.Right -= C->Width();
          break;
        default:
          // The area is not reduced here, so several alClient controls all get the same rectangle
          // and lie over each other.
          C->SetBounds(L, T, W, H);
          break;
      }
    }
  }
  // The caller gets back what the edge controls left free.
  Rect = {ClampToInt32(Area.Left), ClampToInt32(Area.Top), ClampToInt32(Area.Right),
          ClampToInt32(Area.Bottom)};
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Both steps wait for loading to end: tab places need the full set of siblings, and alignment
  // requests made during loading were only noted.
  ApplyPendingTabOrders();
  Realign();
}

// Tab orders read from the form file take effect now that every sibling is there, lowest first:
// each child takes the place its order names or, when that is taken, the next free one after it
// (the last free one when none is left after it); the children without an order fill the places
// left, in the order they came.
void TWinControl::ApplyPendingTabOrders() {
  std::vector<TWinControl*> Pending, Rest;
  for (TWinControl* W : FTabList)
    (W->FTabOrderPending >= 0 ? Pending : Rest).push_back(W);
  if (Pending.empty())
    return;
  // A stable sort keeps children that name the same order in the sequence they had in the tab
  // list.
  std::stable_sort(Pending.begin(), Pending.end(), [](TWinControl* A, TWinControl* B) {
    return A->FTabOrderPending < B->FTabOrderPending;
  });
  const size_t N = FTabList.size();
  std::vector<TWinControl*> Places(N, nullptr);
  // NextFree[I] leads to the first free place at or after I (N: none), shortened as it is used.
  std::vector<size_t> NextFree(N + 1);
  for (size_t I = 0; I <= N; ++I)
    NextFree[I] = I;
  auto FindFree = [&NextFree](size_t I) {
    // Follows the links to a free place and shortens the path on the way, so long runs of taken
    // places stay cheap. Entry N leads to itself, so the walk always ends.
    while (NextFree[I] != I)
      I = NextFree[I] = NextFree[NextFree[I]];
    return I;
  };
  size_t LastFree = N;  // no place at or after it is free
  // With orders A 2, B 2, D 0 and C none, D takes 0, A takes 2, B finds 2 taken and gets 3, and C
  // is left with 1. Orders past the end are first cut to the last place.
  for (TWinControl* W : Pending) {
    size_t Place = FindFree(std::min(static_cast<size_t>(W->FTabOrderPending), N - 1));
    if (Place == N) {
      // Three children that all ask for 5 get the places 2, 1 and 0: nothing is free after the
      // last place, so the search turns back. LastFree only moves down, since a taken place is not
      // given up, and one is free as long as a child is waiting.
      while (Places[LastFree - 1])
        --LastFree;
      Place = LastFree - 1;
    }
    Places[Place] = W;
    NextFree[Place] = Place + 1;
    W->FTabOrderPending = -1;
  }
  auto Next = Rest.begin();
  for (TWinControl*& Place : Places) {
    // The free places and the children in Rest are equal in number, so Next does not run past the
    // end.
    if (!Place)
      Place = *Next++;
  }
  FTabList = std::move(Places);
  NumberTabList(0, N);
}

void TWinControl::NumberTabList(size_t From, size_t To) {
  for (size_t I = From; I < To; ++I)
    FTabList[I]->FTabIndex = static_cast<int>(I);
}

// ---- focus and keys

bool TWinControl::CanFocus() {
  // A hidden or disabled parent rules out the focus just as the control's own state does, so the
  // whole chain is checked.
  for (TControl* C = this; C; C = C->Parent()) {
    if (!C->Visible() || !C->Enabled())
      return false;
  }
  return true;
}

bool TWinControl::Focused() {
  return FHandle && GetFocus() == FHandle;
}

void TWinControl::SetFocus() {
  if (!CanFocus())
    throw EComponentError("Cannot focus a disabled or invisible window");
  // Handle creates the window if there is none yet, so the focus can be set before the control was
  // first shown.
  host::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
  // Without a parent there is no tab list to have a place in, so the order asked for is returned
  // until InsertControl applies it.
  return FParent ? FTabIndex : FTabOrderPending;
}

void TWinControl::SetTabOrder(int Value) {
  if (!FParent || FParent->ComponentState().Contains(csLoading)) {
    FTabOrderPending = Value;
    return;
  }
  FTabOrderPending = -1;
  MoveInTabList(Value);
}

// Depth first: a container comes right before its own descendants, so tabbing goes through all of
// them before its next sibling.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& List) {
  for (TWinControl* W : FTabList) {
    List.push_back(W);
    W->GetTabOrderList(List);
  }
}

TWinControl* TWinControl::FindNextControl(TWinControl* Current, bool GoForward, bool CheckTabStop,
                                          bool CheckParent) {
  std::vector<TWinControl*> List;
  GetTabOrderList(List);
  const size_t N = List.size();
  auto It = std::find(List.begin(), List.end(), Current);
  // Without Current in the list, the search starts just before the first (or after the last).
  const size_t Start =
      It != List.end() ? static_cast<size_t>(It - List.begin()) : (GoForward ? N - 1 : 0);
  for (size_t Step = 1; Step <= N; ++Step) {
    // The search wraps around and makes at most N steps. Adding N before subtracting keeps the
    // unsigned value from going below zero.
    TWinControl* W = List[GoForward ? (Start + Step) % N : (Start + N - Step) % N];
    if (W != Current && W->Showing() && W->CanFocus() && (!CheckTabStop || W->TabStop()) &&
        (!CheckParent || W->FParent == this)) {
      return W;
    }
  }
  return nullptr;
}

void TWinControl::MoveInTabList(int Value) {
  auto& List = FParent->FTabList;
  // A control without a place in the list, or a negative order, changes nothing.
  if (FTabIndex < 0 || Value < 0)
    return;
  // The children between the old place and the new one shift by one.
  const auto From = static_cast<size_t>(FTabIndex);
  const size_t To = std::min(static_cast<size_t>(Value), List.size() - 1);
  const auto Begin = List.begin();
  // Moving A from 0 to 2 in A B C D gives B C A D; moving D from 3 to 1 gives A D B C. Only the
  // places between the two ends need new numbers.
  if (From < To) {
    std::rotate(Begin + static_cast<ptrdiff_t>(From), Begin + static_cast<ptrdiff_t>(From) + 1,
                Begin + static_cast<ptrdiff_t>(To) + 1);
  } else {
    std::rotate(Begin + static_cast<ptrdiff_t>(To), Begin + static_cast<ptrdiff_t>(From),
                Begin + static_cast<ptrdiff_t>(From) + 1);
  }
  FParent->NumberTabList(std::min(From, To), std::max(From, To) + 1);
}

void TWinControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown)
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char& Key) {
  if (OnKeyPress)
    OnKeyPress(this, Key);
}

void TWinControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp)
    OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyMessage(TWMKey& Message, void (TWinControl::*Hook)(uint16_t&, TShiftState)) {
  // The hook may change the key or clear it, which swallows the message.
  uint16_t Key = Message.CharCode;
  if (!ControlStyle().Contains(csNoStdEvents))
    (this->*Hook)(Key, detail::KeyboardShiftState());
  // A zero key ends the message here: the default handling does not see it and the result is 1.
  // Any other value, changed or not, is passed on in place of the original key.
  if (Key == 0) {
    Message.Result = 1;
    return;
  }
  Message.CharCode = Key;
  DefaultHandler(detail::MessageOf(Message));
}

void TWinControl::WMKeyDown(TWMKey& Message) {
  KeyMessage(Message, &TWinControl::KeyDown);
}

void TWinControl::WMSysKeyDown(TWMKey& Message) {
  KeyMessage(Message, &TWinControl::KeyDown);
}

void TWinControl::WMKeyUp(TWMKey& Message) {
  KeyMessage(Message, &TWinControl::KeyUp);
}

void TWinControl::WMChar(TWMChar& Message) {
  char Key = static_cast<char>(Message.CharCode);
  if (!ControlStyle().Contains(csNoStdEvents))
    KeyPress(Key);
  if (Key == 0) {
    Message.Result = 1;
    return;
  }
  // Going through unsigned char keeps characters above 127 positive where char is signed: 233
  // would otherwise arrive as -23.
  Message.CharCode = static_cast<unsigned char>(Key);
  DefaultHandler(detail::MessageOf(Message));
}

void TWinControl::WMSetFocus(TMessage& Message) {
  DefaultHandler(Message);
  // The event follows the default handling, and none is raised for a control that is being
  // destroyed.
  if (!ComponentState().Contains(csDestroying))
    Perform(CM_ENTER);
}

void TWinControl::WMKillFocus(TMessage& Message) {
  DefaultHandler(Message);
  // A control that loses the focus because it (or its form) is going away raises no event:
  // the handlers may belong to a form that is already half destroyed.
  if (!ComponentState().Contains(csDestroying))
    Perform(CM_EXIT);
}

void TWinControl::CMEnter(TMessage&) {
  if (OnEnter)
    OnEnter(this);
}

void TWinControl::CMExit(TMessage&) {
  if (OnExit)
    OnExit(this);
}

void TWinControl::WMSetCursor(TWMSetCursor& Message) {
  if (Message.CursorWnd == FHandle && Message.HitTest == HTCLIENT) {
    // A cursor set on the screen wins over all others, then comes that of the child under the
    // mouse, then the control's own. If all are crDefault, the default handling chooses, and the
    // class cursor applies.
    TCursor Cursor = Screen().Cursor();
    if (Cursor == crDefault) {
      TPoint P = ScreenToClient(GetCursorPos());
      TControl* Child = ControlAtPos(P, false);
      Cursor = Child && Child->Cursor() != crDefault ? Child->Cursor() : this->Cursor();
    }
    if (Cursor != crDefault) {
      host::SetCursor(Screen().Cursors(Cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(detail::MessageOf(Message));
}

// ---- appearance notifications reach the children

void TWinControl::CMFontChanged(TMessage& Message) {
  TControl::CMFontChanged(Message);
  NotifyControls(CM_PARENTFONTCHANGED);
}

void TWinControl::CMColorChanged(TMessage& Message) {
  TControl::CMColorChanged(Message);
  NotifyControls(CM_PARENTCOLORCHANGED);
}

void TWinControl::CMCtl3DChanged(TMessage&) {
  // A window that exists is built anew, so CreateParams runs again with the changed setting,
  // before the children are told.
  RecreateWnd();
  NotifyControls(CM_PARENTCTL3DCHANGED);
}

void TWinControl::CMShowHintChanged(TMessage&) {
  NotifyControls(CM_PARENTSHOWHINTCHANGED);
}

void TWinControl::CMBiDiModeChanged(TMessage&) {
  Invalidate();
  NotifyControls(CM_PARENTBIDIMODECHANGED);
}

// ---- text

std::string TWinControl::GetTextBuf() {
  return FText;
}

void TWinControl::SetTextBuf(const std::string& Value) {
  // The text is kept here even while a window shows it, so it survives the loss of the window and
  // becomes the caption of the next one.
  FText = Value;
  if (FHandle)
    SetWindowText(FHandle, Value);
}

// ---- painting

void TWinControl::Invalidate() {
  if (FHandle)
    InvalidateRect(FHandle, nullptr, !ControlStyle().Contains(csOpaque));
}

void TWinControl::InvalidateChildArea(const TRect& R, bool Erase) {
  // Only the client area can show a child; a child reaching far beyond it invalidates no more.
  const TRect Area = IntersectRect(R, GetClientRect());
  if (FHandle && !IsRectEmpty(Area))
    InvalidateRect(FHandle, &Area, Erase);
}

void TWinControl::Update() {
  if (FHandle)
    UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  if (HDC DC = Message.DC)
    DC->FillRect(GetClientRect(), Color());
  // The answer 1 says the background is done, so the default handling does not fill it a second
  // time.
  Message.Result = 1;
}

void TWinControl::WMPaint(TWMPaint& Message) {
  PaintHandler(Message);
}

void TWinControl::PaintHandler(TWMPaint& Message) {
  HDC Given = Message.DC;
  PAINTSTRUCT Paint;
  // A DC that comes with the message, as from PaintTo, belongs to the sender and gets no
  // BeginPaint or EndPaint. One opened here must be closed on both ways out, including when
  // painting throws.
  HDC DC = Given ? Given : BeginPaint(FHandle, Paint);
  try {
    {
      // The guard's block ends before PaintControls runs, so the areas cut out for opaque children
      // are open again when those children paint themselves.
      TDCStateGuard Guard(DC);
      // Opaque graphic children cover their area: the window does not paint under them.
      for (TControl* C : FControls) {
        if (!Is<TWinControl>(C) && C->Visible() && C->ControlStyle().Contains(csOpaque)) {
          DC->ExcludeClipRect(C->BoundsRect());
        }
      }
      PaintWindow(DC);
    }
    PaintControls(DC, nullptr);
  } catch (...) {
    if (!Given)
      EndPaint(FHandle, Paint);
    throw;
  }
  if (!Given)
    EndPaint(FHandle, Paint);
}

void TWinControl::PaintWindow(HDC DC) {
  // Hands the DC to the default procedure as a WM_PAINT parameter; TCustomControl draws through
  // its canvas instead.
  TMessage Message{WM_PAINT, reinterpret_cast<intptr_t>(DC), 0, 0};
  DefaultHandler(Message);
}

namespace {
// The area a control paints in, in its own coordinates, as far as drawing can reach.
TRect PaintArea(const TControl* C) {
  return Rect(0, 0, detail::ClampToFarthest(C->Width()), detail::ClampToFarthest(C->Height()));
}
}  // namespace

void TWinControl::PaintControls(HDC DC, TControl* First) {
  // With First given, only that child and those above it are painted; if it is not a child here,
  // nothing is.
  auto It = FControls.begin() + static_cast<ptrdiff_t>(First ? IndexOfControl(First) : 0);
  TRect Clip = DC->ClipBox();
  for (; It != FControls.end(); ++It) {
    TControl* C = *It;
    if (Is<TWinControl>(C))
      continue;
    bool Visible = C->Visible() || (C->ComponentState().Contains(csDesigning) &&
                                    !C->ControlStyle().Contains(csNoDesignVisible));
    if (!Visible || IsRectEmpty(IntersectRect(Clip, C->BoundsRect())))
      continue;
    TDCStateGuard Guard(DC);
    TPoint Org = DC->ViewportOrg();
    // Moving the origin makes (0, 0) the child's own corner, and it must come before the clipping,
    // as PaintArea is in the child's coordinates. The guard undoes both before the next child.
    DC->SetViewportOrg({detail::ClampToFarthest(int64_t{Org.X} + C->Left()),
                        detail::ClampToFarthest(int64_t{Org.Y} + C->Top())});
    DC->IntersectClipRect(PaintArea(C));
    C->Perform(WM_PAINT, reinterpret_cast<intptr_t>(DC));
  }
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
  TDCStateGuard Guard(DC);
  TPoint Org = DC->ViewportOrg();
  // Offsets add up through the nesting: a control drawn at (100, 50) puts its child at (10, 5) at
  // (110, 55).
  DC->SetViewportOrg(
      {detail::ClampToFarthest(int64_t{Org.X} + X), detail::ClampToFarthest(int64_t{Org.Y} + Y)});
  DC->IntersectClipRect(PaintArea(this));
  Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(DC));
  Perform(WM_PAINT, reinterpret_cast<intptr_t>(DC));
  // Graphic children were already drawn by the WM_PAINT above; windowed ones are drawn here,
  // lowest first, so that higher siblings cover them.
  for (TControl* C : FControls) {
    auto* W = As<TWinControl>(C);
    if (W && W->Visible())
      W->PaintTo(DC, W->Left(), W->Top());
  }
}

namespace {
// Lends DC to Canvas for one Paint, with the control's font; the canvas lets go of it after,
// whatever happens.
template <class F>
void PaintOnCanvas(TCanvas& Canvas, HDC DC, TFont& Font, F&& Paint) {
  struct TRelease {
    TCanvas& C;
    ~TRelease() { C.SetHandle(nullptr); }
  } Release{Canvas};
  Canvas.SetHandle(DC);
  Canvas.Font().Assign(&Font);
  Paint();
}
}  // namespace

// ---- TCustomControl

TCustomControl::TCustomControl(TComponent* Owner) : TWinControl(Owner), FCanvas(new TCanvas) {}

TCustomControl::~TCustomControl() {
  // The window must go while the canvas still exists, since messages sent during its destruction
  // can reach this class. The base destructor then finds no window left.
  DestroyHandle();
  delete FCanvas;
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC) {
  PaintOnCanvas(*FCanvas, DC, *Font(), [this] { Paint(); });
}

// ---- notifications

void TWinControl::WMNotify(TWMNotify& Message) {
  // A notification arrives at the parent of the window that raised it, so it is sent back to that
  // control as CN_NOTIFY, which lets the control handle its own events. Unknown senders and this
  // control itself take the inherited way.
  TWinControl* Sender = Message.NMHdr ? FindControl(Message.NMHdr->hwndFrom) : nullptr;
  if (Sender && Sender != this)
    Message.Result =
        Sender->Perform(CN_NOTIFY, Message.IDCtrl, reinterpret_cast<intptr_t>(Message.NMHdr));
  else
    HOST_INHERITED_MESSAGE(Message);
}

// ---- TGraphicControl

TGraphicControl::TGraphicControl(TComponent* Owner) : TControl(Owner), FCanvas(new TCanvas) {}

TGraphicControl::~TGraphicControl() {
  delete FCanvas;
}

void TGraphicControl::Paint() {}

void TGraphicControl::WMPaint(TWMPaint& Message) {
  HDC DC = Message.DC;
  // There is no window to open a DC on, so the control can paint only with the one its parent
  // passes in from PaintControls.
  if (!DC)
    return;
  PaintOnCanvas(*FCanvas, DC, *Font(), [this] { Paint(); });
}

}  // namespace host
