/*
 * Implements top-level forms, the screen object, the hint window and the application with its
 * message loop. Forms enter themselves in the screen's list, which ShowModal uses to disable the
 * others while it runs a nested loop over the application's HandleMessage. That loop takes a
 * message, updates the hint, dispatches, and hands exceptions that escape to HandleException; with
 * nothing to do it goes idle and waits. Closing the main form ends the application through
 * Terminate.
 */
#include "host/controls/forms.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include "controlglobals.h"
#include "host/controls/dragdrop.h"
#include "host/graphics/text.h"
#include "host/graphics/theme.h"
#include "host/windows/backend.h"
#include "host/windows/input.h"
#include "host/windows/queue.h"
#include "host/windows/timers.h"

namespace host {

HOST_IMPLEMENT_CLASS(TCustomForm)
HOST_IMPLEMENT_CLASS(TForm)
HOST_IMPLEMENT_CLASS(TScreen)
HOST_IMPLEMENT_CLASS(THintWindow)
HOST_IMPLEMENT_CLASS(TApplication)

TCustomForm* GetParentForm(TControl* Control) {
  // Climbs to the outermost parent, so a form placed inside another form yields the outer one. The
  // result is null if the topmost control is not a form.
  while (Control && Control->Parent())
    Control = Control->Parent();
  return As<TCustomForm>(Control);
}

// ---- TCustomForm

TCustomForm::TCustomForm(TComponent* Owner) : TWinControl(Owner) {
  // A form holds controls, takes the mouse while a button is held and raises its own clicks.
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentColor(false);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
  // A form made without a screen works but is missing from the list, so ShowModal will not disable
  // it.
  if (HasScreen())
    Screen().FForms.push_back(this);
}

void TCustomForm::BeforeDestruction() {
  if (OnDestroy)
    OnDestroy(this);
}

TCustomForm::~TCustomForm() {
  if (HasScreen()) {
    std::erase(Screen().FForms, this);
    if (Screen().FActiveForm == this)
      Screen().FActiveForm = nullptr;
  }
  if (HasApplication() && Application().MainForm() == this)
    Application().SetMainForm(nullptr);
  // The owned controls go while the form is still a window they can be removed from.
  Destroying();
  // Done here rather than left to a base destructor, where this class's Notification override
  // would no longer be called and FActiveControl would keep pointing at a destroyed control.
  DestroyComponents();
}

void TCustomForm::DeclareProperties(TPropertyDecl<TCustomForm>& P) {
  P.Component("ActiveControl", &TCustomForm::ActiveControl, &TCustomForm::SetActiveControl)
      .Protected();
  P.Event("OnActivate", &TCustomForm::OnActivate).Protected();
  P.Event("OnDeactivate", &TCustomForm::OnDeactivate).Protected();
  P.Event("OnShow", &TCustomForm::OnShow).Protected();
  P.Event("OnHide", &TCustomForm::OnHide).Protected();
  P.Event("OnCreate", &TCustomForm::OnCreate).Protected();
  P.Event("OnDestroy", &TCustomForm::OnDestroy).Protected();
  P.Event("OnClose", &TCustomForm::OnClose).Protected();
  P.Event("OnCloseQuery", &TCustomForm::OnCloseQuery).Protected();
}

void TForm::DeclareProperties(TPropertyDecl<TForm>& P) {
  for (const char* Name :
       {"Left",         "Top",        "Width",         "Height",      "Caption",     "Color",
        "Font",         "ParentFont", "Enabled",       "Visible",     "ShowHint",    "Hint",
        "Cursor",       "PopupMenu",  "ActiveControl", "Constraints", "HelpContext", "OnActivate",
        "OnDeactivate", "OnShow",     "OnHide",        "OnCreate",    "OnDestroy",   "OnClose",
        "OnCloseQuery", "OnClick",    "OnDblClick",    "OnResize",    "OnMouseDown", "OnMouseMove",
        "OnMouseUp",    "OnKeyDown",  "OnKeyPress",    "OnKeyUp"}) {
    P.Publish(Name);
  }
  // These defaults repeat what the TCustomForm constructor sets, and the two must change together.
  P.Publish("Color").Default(clBtnFace);
  P.Publish("Visible").Default(false);
  P.Publish("ParentFont").Default(false);
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // Assigned rather than added, so the styles chosen by the base class are replaced; with no
  // parent window the form is top-level.
  Params.Style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  Params.WndParent = nullptr;
  Params.ClassStyle |= CS_DBLCLKS;
}

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

std::unique_ptr<TBitmap> TCustomForm::GetFormImage() {
  HWND Window = Handle();
  // Paints still pending would make the next present differ from the picture.
  RedrawWindow(Window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  const TSurface& Buffer = GetBackBuffer(Window);
  const TRect WindowRect = GetWindowRect(Window);
  const TPoint Origin = host::ClientToScreen(Window, {0, 0});
  const TRect Client = host::GetClientRect(Window);
  auto Image = std::make_unique<TBitmap>(Client.Width(), Client.Height());
  TSurface& Picture = Image->Surface();
  // The back buffer covers the whole window with its frame, the picture just the client area. With
  // the window at 100, 100 and the client origin at 104, 123, picture pixel 0, 0 comes from buffer
  // pixel 4, 23.
  const int OffsetX = Origin.X - WindowRect.Left, OffsetY = Origin.Y - WindowRect.Top;
  for (int Y = 0; Y < Picture.Height(); ++Y) {
    for (int X = 0; X < Picture.Width(); ++X)
      Picture.SetPixel(X, Y, Buffer.Pixel(X + OffsetX, Y + OffsetY));
  }
  // The pixels were written straight to the surface, so the bitmap has to be told of the change.
  Image->Modified();
  return Image;
}

int TCustomForm::ShowModal() {
  if (Visible() || FModal)
    throw EComponentError("Cannot make a visible window modal");
  // The other forms take no input while this one is up.
  std::vector<TCustomForm*> Disabled;
  if (HasScreen()) {
    for (TCustomForm* F : Screen().FForms) {
      // Forms that are already disabled are not recorded. With one modal form opened from another,
      // closing the inner one thus leaves the forms disabled by the outer one as they were.
      if (F != this && F->HandleAllocated() && IsWindowEnabled(F->Handle())) {
        EnableWindow(F->Handle(), false);
        Disabled.push_back(F);
      }
    }
  }
  FModal = true;
  // A result left from an earlier run would end the loop before it began.
  FModalResult = mrNone;
  auto Restore = [&] {
    FModal = false;
    // The others are enabled before this form hides, so that there is a window able to take the
    // activation. A form may have lost its window in the meantime, hence the test.
    for (TCustomForm* F : Disabled) {
      if (F->HandleAllocated())
        EnableWindow(F->Handle(), true);
    }
    Hide();
  };
  try {
    Show();
    // Terminating the application also ends the loop, in which case the result is still mrNone.
    while (FModalResult == mrNone && HasApplication() && !Application().Terminated()) {
      Application().HandleMessage();
    }
  } catch (...) {
    // Without this, an exception from the loop would leave the other forms disabled.
    Restore();
    throw;
  }
  Restore();
  return FModalResult;
}

bool TCustomForm::CloseQuery() {
  bool CanClose = true;
  if (OnCloseQuery)
    OnCloseQuery(this, CanClose);
  return CanClose;
}

void TCustomForm::Close() {
  if (!CloseQuery())
    return;
  // The form hides unless OnClose changes the action; caNone keeps it open.
  TCloseAction Action = caHide;
  if (OnClose)
    OnClose(this, Action);
  if (Action == caNone)
    return;
  // Setting the result is enough for a modal form: the loop in ShowModal sees it, and Restore does
  // the hiding.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  Hide();
  if (HasApplication() && Application().MainForm() == this)
    Application().Terminate();
}

void TCustomForm::WMClose(TMessage&) {
  Close();
}

void TCustomForm::WMActivate(TWMActivate& Message) {
  // Default handling may move the focus to the form's window, so it runs before the active control
  // is given the focus.
  DefaultHandler(detail::MessageOf(Message));
  bool Active = Message.Active != WA_INACTIVE;
  // The events are raised on a change, not for a repeated message with the same state.
  if (Active == FActive)
    return;
  FActive = Active;
  if (Active) {
    if (HasScreen())
      Screen().FActiveForm = this;
    if (FActiveControl && FActiveControl->CanFocus())
      host::SetFocus(FActiveControl->Handle());
    if (OnActivate)
      OnActivate(this);
  } else if (OnDeactivate) {
    OnDeactivate(this);
  }
}

void TCustomForm::CMShowingChanged(TMessage& Message) {
  TWinControl::CMShowingChanged(Message);
  if (Showing()) {
    if (OnShow)
      OnShow(this);
    // Activation follows OnShow, so a form that becomes active here raises OnActivate after it.
    SetActiveWindow(Handle());
  } else if (OnHide) {
    OnHide(this);
  }
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control)
    return;
  // While a form is loading, the control may not have its parent yet, so the check is left out.
  if (Control && GetParentForm(Control) != this && !ComponentState().Contains(csLoading)) {
    throw EComponentError("The active control must be a control of the form");
  }
  FActiveControl = Control;
  // On an inactive form the choice is just remembered, and WMActivate sets the focus later.
  if (Control && FActive && Control->CanFocus())
    host::SetFocus(Control->Handle());
}

void TCustomForm::FocusControl(TWinControl* Control) {
  SetActiveControl(Control);
  // SetActiveControl returns early for the current active control and sets no focus on an inactive
  // form, so the focus is set here in both cases.
  if (Control && Control->CanFocus())
    host::SetFocus(Control->Handle());
}

void TCustomForm::Notification(TComponent* Component, TOperation Operation) {
  TWinControl::Notification(Component, Operation);
  if (Operation == opRemove && Component == FActiveControl)
    FActiveControl = nullptr;
}

void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root == this) {
    // Components without a parent, such as non-visual ones, are reported by their owner, and only
    // when the form is the root. Child controls follow through their parent.
    for (int I = 0; I < ComponentCount(); ++I) {
      if (!Components(I)->HasParent())
        Proc(Components(I));
    }
  }
  GetChildControls(Proc, Root);
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  // Raised after loading instead of in the constructor, so a handler assigned by the form file is
  // already in place.
  if (OnCreate)
    OnCreate(this);
}

// ---- TScreen

TScreen::TScreen(TComponent* Owner) : TComponent(Owner) {
  // Several numbers share one system cursor. The entry for crDefault must stay, as Cursors falls
  // back on it.
  const std::pair<TCursor, int> BuiltIn[] = {
      {crDefault, IDC_ARROW},
      {crArrow, IDC_ARROW},
      {crCross, IDC_CROSS},
      {crIBeam, IDC_IBEAM},
      {crSizeNESW, IDC_SIZENESW},
      {crSizeNS, IDC_SIZENS},
      {crSizeNWSE, IDC_SIZENWSE},
      {crSizeWE, IDC_SIZEWE},
      {crUpArrow, IDC_UPARROW},
      {crHourGlass, IDC_WAIT},
      {crDrag, IDC_ARROW},
      {crNoDrop, IDC_NO},
      {crHSplit, IDC_SIZEWE},
      {crVSplit, IDC_SIZENS},
      {crMultiDrag, IDC_ARROW},
      {crSQLWait, IDC_WAIT},
      {crNo, IDC_NO},
      {crAppStart, IDC_APPSTARTING},
      {crHelp, IDC_HELP},
      {crHandPoint, IDC_HAND},
      {crSizeAll, IDC_SIZEALL},
  };
  for (auto [Index, Id] : BuiltIn)
    FCursors[Index] = LoadCursor(Id);
}

TScreen::~TScreen() {
  // Covers the cursors handed to SetCursors; the built-in ones from LoadCursor are not in this
  // list.
  for (HCURSOR C : FOwnedCursors)
    DestroyCursor(C);
}

int TScreen::Width() const {
  return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
  return GetSystemMetrics(SM_CYSCREEN);
}

HCURSOR TScreen::Cursors(TCursor Index) const {
  auto It = FCursors.find(Index);
  // An entry set to null counts as missing, so SetCursors with a null cursor brings back the
  // default for that number.
  if (It != FCursors.end() && It->second)
    return It->second;
  return FCursors.at(crDefault);
}

void TScreen::SetCursors(TCursor Index, HCURSOR Cursor) {
  FCursors[Index] = Cursor;
  // The screen owns the cursor from here on, even after another replaces it. The search keeps a
  // cursor registered under two numbers from being destroyed twice.
  if (Cursor &&
      std::find(FOwnedCursors.begin(), FOwnedCursors.end(), Cursor) == FOwnedCursors.end()) {
    FOwnedCursors.push_back(Cursor);
  }
}

void TScreen::SetCursor(TCursor Value) {
  FCursor = Value;
  host::SetCursor(Cursors(Value));
}

// ---- THintWindow

THintWindow::THintWindow(TComponent* Owner) : TCustomControl(Owner) {
  SetColor(clInfoBk);
  Font()->SetColor(clInfoText);
  SetVisible(false);
}

void THintWindow::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  Params.Style = WS_POPUP | WS_BORDER;
  Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
  Params.WndParent = nullptr;
}

void THintWindow::ActivateHint(TPoint ScreenPoint, const std::string& Hint) {
  SetText(Hint);
  Canvas()->Font().Assign(Font());
  TRect R = Rect(0, 0, 300, 0);
  HDC Measure = GetDC(nullptr);
  Measure->SetFont(Font()->Desc());
  // Measures without drawing: R shrinks or grows to the text, wrapped at 300 pixels. The wrapping
  // flags must match those in Paint, or the lines would break differently from what was measured.
  DrawText(Measure, Hint, R, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  ReleaseDC(nullptr, Measure);
  // The extra 8 and 4 pixels hold the border and the margins Paint leaves: text of 120 by 16 gives
  // a window of 128 by 20.
  SetBounds(ScreenPoint.X, ScreenPoint.Y, R.Width() + 8, R.Height() + 4);
  Show();
  Invalidate();
}

void THintWindow::ReleaseHandle() {
  Hide();
  DestroyHandle();
}

void THintWindow::Paint() {
  TRect R = GetClientRect();
  Canvas()->Brush().SetColor(Color());
  Canvas()->FillRect(R);
  R = InflateRect(R, -2, -1);
  Canvas()->Font().SetColor(clInfoText);
  Canvas()->Handle()->SetBkMode(TRANSPARENT);
  DrawText(Canvas()->Handle(), Caption(), R, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

// ---- TApplication

TApplication::TApplication(TComponent* Owner) : TComponent(Owner) {
  WNDCLASS Class;
  Class.lpszClassName = "TApplication";
  Class.lpfnWndProc = DefWindowProc;
  // The class outlasts an application object, so one made after DoneControls and a new
  // InitControls finds it registered.
  if (!GetClassInfo(Class.lpszClassName))
    RegisterClass(Class);
  FHandle = CreateWindowEx(WS_EX_TOOLWINDOW, "TApplication", "", WS_POPUP, 0, 0, 0, 0, nullptr);
  SetWindowProc(FHandle, [this](HWND W, uint32_t M, intptr_t WP, intptr_t LP) {
    return WndProc(W, M, WP, LP);
  });
}

TApplication::~TApplication() {
  // The forms made by CreateForm go while the application they refer to is whole.
  DestroyComponents();
  // The hint window is created without an owner, so DestroyComponents does not reach it.
  delete FHintWindow;
  // The window procedure refers to this object, so the window must not outlive it.
  if (FHandle && IsWindow(FHandle))
    DestroyWindow(FHandle);
}

intptr_t TApplication::WndProc(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TMessage Message{Msg, WParam, LParam, 0};
  // Hooks may unhook themselves while they run, so each is looked up by its id.
  std::vector<int> Ids;
  for (auto& [Id, Hook] : FHooks)
    Ids.push_back(Id);
  for (int Id : Ids) {
    auto It = std::find_if(FHooks.begin(), FHooks.end(), [&](auto& H) { return H.first == Id; });
    if (It == FHooks.end())
      continue;
    // A copy, because a hook that removes itself would otherwise destroy the function while it is
    // running.
    TWindowHook Hook = It->second;
    // A hook that returns true ends the processing, and the Result it set becomes the answer.
    if (Hook(Message))
      return Message.Result;
  }
  if (Msg == WM_ACTIVATEAPP && !WParam)
    CancelHint();
  return DefWindowProc(Window, Msg, WParam, LParam);
}

int TApplication::HookMainWindow(TWindowHook Hook) {
  // Numbers are not used again after an unhook, so an old id cannot remove a newer hook.
  int Id = FNextHookId++;
  FHooks.emplace_back(Id, std::move(Hook));
  return Id;
}

void TApplication::UnhookMainWindow(int HookId) {
  std::erase_if(FHooks, [HookId](auto& H) { return H.first == HookId; });
}

bool TApplication::ProcessMessage() {
  MSG Msg;
  if (!PeekMessage(Msg, nullptr, 0, 0, PM_REMOVE))
    return false;
  // WM_QUIT counts as a processed message but is not dispatched.
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    return true;
  }
  if (Msg.message == WM_MOUSEMOVE ||
      (Msg.message >= WM_LBUTTONDOWN && Msg.message <= WM_MBUTTONDBLCLK)) {
    UpdateHint();
  }
  try {
    TranslateMessage(Msg);
    DispatchMessage(Msg);
  } catch (...) {
    // What no control's window caught (timer procedures, other windows) is reported here.
    HandleException(this);
  }
  return true;
}

void TApplication::ProcessMessages() {
  while (ProcessMessage()) {
  }
}

void TApplication::HandleMessage() {
  if (!ProcessMessage()) {
    // Idle work may post messages or terminate the application, so the queue is tried once more
    // before the wait, which could otherwise block with nothing left to wake it.
    Idle();
    if (!FTerminated && !ProcessMessage()) {
      try {
        WaitMessage();
      } catch (...) {
        // Remembered so that HandleException can recognize it. In a modal loop this exception
        // passes through the ProcessMessage of the outer loop, and reporting it there would let
        // the loop run on into the same failing wait.
        FInputFailure = std::current_exception();
        throw;
      }
    }
  }
}

void TApplication::HandleException(TObject* Sender) {
  std::exception_ptr Current = std::current_exception();
  // A bare throw with no exception in flight would end the program.
  if (!Current)
    return;
  if (Current == FInputFailure)
    throw;
  try {
    // Thrown again just to sort it by type; whatever does not derive from std::exception is
    // reported with a substitute text.
    throw;
  } catch (const std::exception& E) {
    if (OnException)
      OnException(Sender, E);
    else
      ShowException(E);
  } catch (...) {
    const Exception Unknown("Unknown exception");
    if (OnException)
      OnException(Sender, Unknown);
    else
      ShowException(Unknown);
  }
}

void TApplication::ShowException(const std::exception& E) {
  std::cerr << E.what() << std::endl;
}

void TApplication::Idle() {
  UpdateHint();
  if (OnIdle)
    OnIdle(this);
}

void TApplication::Run() {
  while (!FTerminated)
    HandleMessage();
}

void TApplication::Terminate() {
  if (FTerminated)
    return;
  FTerminated = true;
  // The flag alone would not wake a loop blocked in WaitMessage; the quit message does.
  PostQuitMessage(0);
}

void TApplication::SetHint(const std::string& Value) {
  if (FHint == Value)
    return;
  FHint = Value;
  if (OnHint)
    OnHint(this);
}

void TApplication::CancelHint() {
  // With no control remembered, the next UpdateHint over a control starts the pause afresh.
  FHintControl = nullptr;
  if (FHintWindow)
    FHintWindow->ReleaseHandle();
}

void TApplication::UpdateHint() {
  // The hint of the control under the mouse shows after the pause, below the cursor.
  TPoint P = GetCursorPos();
  // Disabled controls are included, so they can show hints although they cannot be drop targets.
  TControl* Control = FindDragTarget(P, true);
  if (Control != FHintControl) {
    CancelHint();
    FHintControl = Control;
    FHintStart = GetTickCount();
    // The hint text changes at once, so an OnHint handler hears of it without the pause that
    // delays the window.
    SetHint(Control ? Control->Hint() : std::string());
    return;
  }
  if (!Control || !FShowHint || !Control->ShowHint() || Control->Hint().empty())
    return;
  if (FHintWindow && FHintWindow->Visible())
    return;
  // With a pause of 500 and a start at tick 1000, a call at 1400 returns here and one at 1500
  // shows the hint.
  if (GetTickCount() - FHintStart < FHintPause)
    return;
  if (!FHintWindow)
    FHintWindow = new THintWindow(nullptr);
  // The offset keeps the window clear of the mouse position, where the next search could find the
  // hint window in place of the control.
  FHintWindow->ActivateHint({P.X, P.Y + 20}, Control->Hint());
}

void TApplication::ControlDestroyed(TControl* Control) {
  // Forgets the control while the pointer is still good for comparing, and takes down a hint that
  // belongs to it.
  if (Control == FHintControl)
    CancelHint();
}

}  // namespace host
