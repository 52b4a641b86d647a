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
  for (HWND W = WindowFromPoint(ScreenPoint); W; W = GetParent(W)) {
    if (TWinControl* C = FindControl(W))
      return C;
  }
  return nullptr;
}

// The procedure of every control's window class: it hands the window to its control on
// WM_NCCREATE, when the control replaces it with its own procedure.
intptr_t TWinControl::InitWndProc(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  if (Msg == WM_NCCREATE) {
    auto* Create = reinterpret_cast<CREATESTRUCT*>(LParam);
    if (auto* Control = reinterpret_cast<TWinControl*>(Create->lpCreateParams)) {
      detail::AddWindowControl(Window, Control);
      Control->FHandle = Window;
      TWndProc Proc = [Control](HWND, uint32_t M, intptr_t W, intptr_t L) {
        TMessage Message{M, W, L, 0};
        try {
          Control->WindowProc(Message);
        } catch (...) {
          // A failed handler is the application's to report; whoever sent the message, and the
          // message loop, go on.
          if (!Application())
            throw;
          Application()->HandleException(Control);
        }
        return Message.Result;
      };
      SetWindowProc(Window, Proc);
      return Proc(Window, Msg, WParam, LParam);
    }
  }
  return DefWindowProc(Window, Msg, WParam, LParam);
}

// ---- construction

TWinControl::TWinControl(TComponent* Owner) : TControl(Owner) {}

TWinControl::~TWinControl() {
  Destroying();
  DestroyHandle();
  while (!FControls.empty())
    RemoveControl(FControls.back());
  // The base destructor takes us out of the parent's controls, but no longer as a windowed one.
  if (FParent)
    std::erase(FParent->FTabList, this);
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
    if (FParent)
      FParent->HandleNeeded();
    CreateWnd();
  }
  return FHandle;
}

void TWinControl::CreateParams(TCreateParams& Params) {
  Params.Caption = FText;
  Params.Style = WS_CHILD | WS_CLIPSIBLINGS;
  if (!Enabled())
    Params.Style |= WS_DISABLED;
  if (FTabStop)
    Params.Style |= WS_TABSTOP;
  Params.X = Left();
  Params.Y = Top();
  Params.Width = Width();
  Params.Height = Height();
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
  FControlState << csDestroyingHandle;
  DestroyWnd();
  FControlState >> csDestroyingHandle;
  FShowing = false;
}

void TWinControl::RecreateWnd() {
  if (!FHandle)
    return;
  DestroyHandle();
  UpdateShowing();
}

void TWinControl::WMNCDestroy(TMessage& Message) {
  DefaultHandler(Message);
  detail::RemoveWindowControl(FHandle);
  FHandle = nullptr;
  FShowing = false;
}

bool TWinControl::IsTopLevel() const {
  return false;
}

void TWinControl::UpdateShowing() {
  bool Show =
      (Visible() ||
       (ComponentState().Contains(csDesigning) && !ControlStyle().Contains(csNoDesignVisible))) &&
      !FControlState.Contains(csReadingState) && (FParent ? FParent->FShowing : IsTopLevel());
  if (Show && !FHandle)
    CreateWnd();
  if (!FHandle || Show == FShowing)
    return;
  FShowing = Show;
  Perform(CM_SHOWINGCHANGED);
  // The control where the change began (its parent still shows) finds the focus a new home,
  // once its whole subtree has stopped showing.
  if (!Show && FParent && FParent->FShowing)
    GiveUpFocus();
}

void TWinControl::GiveUpFocus() {
  HWND Focus = GetFocus();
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
  TWinControl* Next = Root->FindNextControl(this, true, true, false);
  if (auto* Form = As<TCustomForm>(Root))
    Form->SetActiveControl(Next);
  host::SetFocus(Next ? Next->Handle() : Root->Handle());
}

void TWinControl::CMShowingChanged(TMessage&) {
  SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE |
                   (FShowing ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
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
  if (FHandle) {
    Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
  } else {
    TControl::DefaultHandler(Message);
  }
}

void TWinControl::WndProc(TMessage& Message) {
  bool IsMouse = Message.Msg >= detail::MouseFirst && Message.Msg <= detail::MouseLast;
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
  Child.LParam = detail::PointToLParam({P.X - Target->Left(), P.Y - Target->Top()});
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

bool TWinControl::ContainsControl(const TControl* Control) const {
  for (const TControl* C = Control; C; C = C->Parent()) {
    if (C == this)
      return true;
  }
  return false;
}

void TWinControl::InsertControl(TControl* Control) {
  if (auto* W = As<TWinControl>(Control); W && W->ContainsControl(this)) {
    throw EComponentError("A control cannot be placed inside its own child");
  }
  FControls.push_back(Control);
  Control->FParent = this;
  if (auto* W = As<TWinControl>(Control)) {
    FTabList.push_back(W);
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

void TWinControl::RemoveControl(TControl* Control) {
  auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end())
    return;
  if (auto* W = As<TWinControl>(Control)) {
    W->DestroyHandle();
    std::erase(FTabList, W);
  } else if (FHandle) {
    Control->InvalidateControl(Control->Visible(), false);
  }
  if (detail::CaptureControl() == Control)
    detail::SetCaptureControl(nullptr);
  FControls.erase(std::find(FControls.begin(), FControls.end(), Control));
  Control->FParent = nullptr;
  if (!ComponentState().Contains(csDestroying))
    Realign();
}

void TWinControl::NotifyControls(uint32_t Msg) {
  for (size_t I = 0; I < FControls.size(); ++I)
    FControls[I]->Perform(Msg);
}

TControl* TWinControl::ControlAtPos(TPoint P, bool AllowDisabled, bool AllowWinControls) {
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
  auto It = std::find(FControls.begin(), FControls.end(), Control);
  if (It == FControls.end())
    return;
  FControls.erase(It);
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
  // Our window goes to its place among the parent's windowed children.
  if (!FParent || !FHandle)
    return;
  HWND After = HWND_BOTTOM;
  for (TControl* C : FParent->FControls) {
    if (C == this)
      break;
    if (auto* W = As<TWinControl>(C); W && W->FHandle)
      After = W->FHandle;
  }
  if (After == HWND_BOTTOM) {
    SetWindowPos(FHandle, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  } else {
    SetWindowPos(FHandle, After, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

void TWinControl::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  for (TControl* C : FControls) {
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
  if (FParent && FParent->FHandle)
    R = MapWindowRect(nullptr, FParent->FHandle, R);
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

void TWinControl::AdjustClientRect(TRect&) {}

void TWinControl::AlignControl(TControl* Control) {
  if (AlignDisabled() || ComponentState().Contains(csLoading) ||
      ComponentState().Contains(csDestroying)) {
    FControlState << csAlignmentNeeded;
    return;
  }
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
      return C1->Top() + C1->Height() >= C2->Top() + C2->Height();
    case alLeft:
      return C1->Left() < C2->Left();
    case alRight:
      return C1->Left() + C1->Width() >= C2->Left() + C2->Width();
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
  for (TAlign Align : {alTop, alBottom, alLeft, alRight, alClient}) {
    std::vector<TControl*> List;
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
      int W = Rect.Width(), H = Rect.Height();
      switch (Align) {
        case alTop:
          C->SetBounds(Rect.Left, Rect.Top, W, C->Height());
          Rect.Top += C->Height();
          break;
        case alBottom:
          C->SetBounds(Rect.Left, Rect.Bottom - C->Height(), W, C->Height());
          Rect.Bottom -= C->Height();
          break;
        case alLeft:
          C->SetBounds(Rect.Left, Rect.Top, C->Width(), H);
          Rect.Left += C->Width();
          break;
        case alRight:
          C->SetBounds(Rect.Right - C->Width(), Rect.Top, C->Width(), H);
          Rect.Right -= C->Width();
          break;
        default:
          C->SetBounds(Rect.Left, Rect.Top, W, H);
          break;
      }
    }
  }
}

void TWinControl::Loaded() {
  TControl::Loaded();
  // Tab orders read from the form file take effect now that every sibling is there, lowest
  // first so that each lands where the file says.
  std::vector<TWinControl*> Pending;
  for (TWinControl* W : FTabList) {
    if (W->FTabOrderPending >= 0)
      Pending.push_back(W);
  }
  std::stable_sort(Pending.begin(), Pending.end(), [](TWinControl* A, TWinControl* B) {
    return A->FTabOrderPending < B->FTabOrderPending;
  });
  for (TWinControl* W : Pending) {
    int Order = W->FTabOrderPending;
    W->FTabOrderPending = -1;
    W->MoveInTabList(Order);
  }
  Realign();
}

// ---- focus and keys

bool TWinControl::CanFocus() {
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
  host::SetFocus(Handle());
}

int TWinControl::TabOrder() const {
  if (!FParent)
    return FTabOrderPending;
  auto& List = FParent->FTabList;
  auto It = std::find(List.begin(), List.end(), this);
  return It == List.end() ? -1 : static_cast<int>(It - List.begin());
}

void TWinControl::SetTabOrder(int Value) {
  if (!FParent || FParent->ComponentState().Contains(csLoading)) {
    FTabOrderPending = Value;
    return;
  }
  FTabOrderPending = -1;
  MoveInTabList(Value);
}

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
  auto It = std::find(List.begin(), List.end(), this);
  if (It == List.end() || Value < 0)
    return;
  List.erase(It);
  Value = std::min<int>(Value, static_cast<int>(List.size()));
  List.insert(List.begin() + Value, this);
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

void TWinControl::KeyMessage(TMessage& Message, void (TWinControl::*Hook)(uint16_t&, TShiftState)) {
  // The hook may change the key or clear it, which swallows the message.
  uint16_t Key = static_cast<uint16_t>(Message.WParam);
  if (!ControlStyle().Contains(csNoStdEvents))
    (this->*Hook)(Key, detail::KeyboardShiftState());
  if (Key == 0) {
    Message.Result = 1;
    return;
  }
  Message.WParam = Key;
  DefaultHandler(Message);
}

void TWinControl::WMKeyDown(TMessage& Message) {
  KeyMessage(Message, &TWinControl::KeyDown);
}

void TWinControl::WMSysKeyDown(TMessage& Message) {
  KeyMessage(Message, &TWinControl::KeyDown);
}

void TWinControl::WMKeyUp(TMessage& Message) {
  KeyMessage(Message, &TWinControl::KeyUp);
}

void TWinControl::WMChar(TMessage& Message) {
  char Key = static_cast<char>(Message.WParam);
  if (!ControlStyle().Contains(csNoStdEvents))
    KeyPress(Key);
  if (Key == 0) {
    Message.Result = 1;
    return;
  }
  Message.WParam = static_cast<unsigned char>(Key);
  DefaultHandler(Message);
}

void TWinControl::WMSetFocus(TMessage& Message) {
  DefaultHandler(Message);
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

void TWinControl::WMSetCursor(TMessage& Message) {
  if (reinterpret_cast<HWND>(Message.WParam) == FHandle && (Message.LParam & 0xFFFF) == HTCLIENT) {
    TCursor Cursor = Screen()->Cursor();
    if (Cursor == crDefault) {
      TPoint P = ScreenToClient(GetCursorPos());
      TControl* Child = ControlAtPos(P, false);
      Cursor = Child && Child->Cursor() != crDefault ? Child->Cursor() : this->Cursor();
    }
    if (Cursor != crDefault) {
      host::SetCursor(Screen()->Cursors(Cursor));
      Message.Result = 1;
      return;
    }
  }
  DefaultHandler(Message);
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
  if (FHandle)
    InvalidateRect(FHandle, &R, Erase);
}

void TWinControl::Update() {
  if (FHandle)
    UpdateWindow(FHandle);
}

void TWinControl::Repaint() {
  Invalidate();
  Update();
}

void TWinControl::WMEraseBkgnd(TMessage& Message) {
  auto* DC = reinterpret_cast<HDC>(Message.WParam);
  if (DC)
    DC->FillRect(GetClientRect(), Color());
  Message.Result = 1;
}

void TWinControl::WMPaint(TMessage& Message) {
  PaintHandler(Message);
}

void TWinControl::PaintHandler(TMessage& Message) {
  auto* Given = reinterpret_cast<HDC>(Message.WParam);
  PAINTSTRUCT Paint;
  HDC DC = Given ? Given : BeginPaint(FHandle, Paint);
  try {
    {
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
  TMessage Message{WM_PAINT, reinterpret_cast<intptr_t>(DC), 0, 0};
  DefaultHandler(Message);
}

void TWinControl::PaintControls(HDC DC, TControl* First) {
  auto It = First ? std::find(FControls.begin(), FControls.end(), First) : FControls.begin();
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
    DC->SetViewportOrg({Org.X + C->Left(), Org.Y + C->Top()});
    DC->IntersectClipRect(Rect(0, 0, C->Width(), C->Height()));
    C->Perform(WM_PAINT, reinterpret_cast<intptr_t>(DC));
  }
}

void TWinControl::PaintTo(HDC DC, int X, int Y) {
  TDCStateGuard Guard(DC);
  TPoint Org = DC->ViewportOrg();
  DC->SetViewportOrg({Org.X + X, Org.Y + Y});
  DC->IntersectClipRect(Rect(0, 0, Width(), Height()));
  Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(DC));
  Perform(WM_PAINT, reinterpret_cast<intptr_t>(DC));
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
  DestroyHandle();
  delete FCanvas;
}

void TCustomControl::Paint() {}

void TCustomControl::PaintWindow(HDC DC) {
  PaintOnCanvas(*FCanvas, DC, *Font(), [this] { Paint(); });
}

// ---- TGraphicControl

TGraphicControl::TGraphicControl(TComponent* Owner) : TControl(Owner), FCanvas(new TCanvas) {}

TGraphicControl::~TGraphicControl() {
  delete FCanvas;
}

void TGraphicControl::Paint() {}

void TGraphicControl::WMPaint(TMessage& Message) {
  auto* DC = reinterpret_cast<HDC>(Message.WParam);
  if (!DC)
    return;
  PaintOnCanvas(*FCanvas, DC, *Font(), [this] { Paint(); });
}

}  // namespace host
