// Forms (top-level windows), the screen and the application.
#pragma once

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/controls/wincontrol.h"
#include "host/graphics/graphic.h"
#include "host/windows/cursors.h"

namespace host {

class TCustomForm;

// What a form designer plugs into a form it edits: it sees the form's mouse input first and is
// told when the form changes.
class IDesignerHook {
 public:
  virtual ~IDesignerHook() = default;
  // Whether the designer takes Message meant for Control (design-time mouse handling).
  virtual bool IsDesignMsg(TControl* Control, TMessage& Message) = 0;
  // Something of the form changed, so that the designer can mark it modified.
  virtual void Modified() = 0;
};

HOST_ENUM(TCloseAction, caNone, caHide, caFree, caMinimize)
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

// Results of ShowModal.
enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7
};

// A top-level window holding controls. Its Left and Top are screen coordinates.
class TCustomForm : public TWinControl {
  HOST_CLASS(TCustomForm, TWinControl)
 public:
  explicit TCustomForm(TComponent* Owner);
  ~TCustomForm() override;

  void Show();
  // Shows the form and handles messages until ModalResult is set (by code or Close); the other
  // forms take no input meanwhile. Returns the result.
  int ShowModal();
  // Asks OnCloseQuery and OnClose, then hides (or, for a modal form, ends ShowModal with
  // mrCancel).
  void Close();
  int ModalResult() const { return FModalResult; }
  void SetModalResult(int Value) { FModalResult = Value; }

  // The control that has (or gets, when the form is activated) the keyboard focus.
  TWinControl* ActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Control);
  // Moves the focus to Control (which must be on this form).
  void FocusControl(TWinControl* Control);

  IDesignerHook* Designer() const { return FDesigner; }
  void SetDesigner(IDesignerHook* Value) { FDesigner = Value; }

  bool Active() const { return FActive; }

  // A picture of the client area as the window shows it (paints still pending are done first);
  // the caller owns it.
  std::unique_ptr<TBitmap> GetFormImage();

  static void DeclareProperties(TPropertyDecl<TCustomForm>& P);
  // Raises OnDestroy (Free calls it while the form is whole).
  void BeforeDestruction() override;

  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool IsTopLevel() const override { return true; }
  void Notification(TComponent* Component, TOperation Operation) override;
  void Loaded() override;
  // The components the form owns that are not controls (menus, timers), then its controls.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  virtual bool CloseQuery();

  HOST_MESSAGE(WM_CLOSE, WMClose)
  HOST_MESSAGE(WM_ACTIVATE, WMActivate, TWMActivate)
  HOST_MESSAGE(CM_SHOWINGCHANGED, CMShowingChanged)

 private:
  TWinControl* FActiveControl = nullptr;
  IDesignerHook* FDesigner = nullptr;
  int FModalResult = mrNone;
  bool FModal = false;
  bool FActive = false;
};

// The published form.
class TForm : public TCustomForm {
  HOST_CLASS(TForm, TCustomForm)
 public:
  using TCustomForm::TCustomForm;
  static void DeclareProperties(TPropertyDecl<TForm>& P);
};

// The form that holds Control, or nullptr.
TCustomForm* GetParentForm(TControl* Control);

// The screen: its size, the forms on it and the table of cursors by number.
class TScreen : public TComponent {
  HOST_CLASS(TScreen, TComponent)
 public:
  explicit TScreen(TComponent* Owner);
  ~TScreen() override;

  int Width() const;
  int Height() const;
  // The cursor of a number: the built-in ones, or one installed with SetCursors; the default
  // cursor for an unknown number.
  HCURSOR Cursors(TCursor Index) const;
  // Installs Cursor under Index (replacing a built-in one, such as crNoDrop, is allowed). The
  // screen owns the cursor from now on.
  void SetCursors(TCursor Index, HCURSOR Cursor);
  // A cursor that overrides every control's (crDefault: none).
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  int FormCount() const { return static_cast<int>(FForms.size()); }
  TCustomForm* Forms(int Index) const { return FForms.at(static_cast<size_t>(Index)); }
  TCustomForm* ActiveForm() const { return FActiveForm; }

 private:
  friend class TCustomForm;
  std::map<TCursor, HCURSOR> FCursors;
  std::vector<HCURSOR> FOwnedCursors;
  TCursor FCursor = crDefault;
  std::vector<TCustomForm*> FForms;
  TCustomForm* FActiveForm = nullptr;
};

// A small window that shows a hint text near the cursor.
class THintWindow : public TCustomControl {
  HOST_CLASS(THintWindow, TCustomControl)
 public:
  explicit THintWindow(TComponent* Owner);
  // Shows Hint in a window whose top-left corner is at the screen point.
  void ActivateHint(TPoint ScreenPoint, const std::string& Hint);
  void ReleaseHandle();

 protected:
  void CreateParams(TCreateParams& Params) override;
  bool IsTopLevel() const override { return true; }
  void Paint() override;
};

using TExceptionEvent = TEvent<void(TObject* Sender, const std::exception& E)>;

// The application: the message loop, idle processing, hints, hooks on the application's main
// window, and the report of exceptions that leave message handlers.
class TApplication : public TComponent {
  HOST_CLASS(TApplication, TComponent)
 public:
  explicit TApplication(TComponent* Owner);
  ~TApplication() override;

  // The main form is the first form created with CreateForm (or set here); closing it ends Run.
  TCustomForm* MainForm() const { return FMainForm; }
  void SetMainForm(TCustomForm* Form) { FMainForm = Form; }
  // Creates a form of class F owned by the application and sets Reference to it; the first form
  // created so becomes the main form.
  template <class F>
  void CreateForm(F*& Reference) {
    Reference = new F(this);
    if (!FMainForm)
      FMainForm = Reference;
  }
  // Handles messages until Terminate is called or the main form closes.
  void Run();
  // Handles every message waiting (paints included) and returns.
  void ProcessMessages();
  // Handles one message, or does the idle work and waits for one.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // The application's own hidden window, which receives WM_ACTIVATEAPP.
  HWND Handle() const { return FHandle; }
  // Hooks see every message of the application window first; a hook that returns true has
  // handled it.
  using TWindowHook = std::function<bool(TMessage& Message)>;
  int HookMainWindow(TWindowHook Hook);
  void UnhookMainWindow(int HookId);

  // The hint of the control under the mouse, and the hint window that shows it.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  void CancelHint();
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value) { FShowHint = Value; }
  uint32_t HintPause() const { return FHintPause; }
  void SetHintPause(uint32_t Value) { FHintPause = Value; }
  THintWindow* HintWindow() const { return FHintWindow; }

  // The work done when the queue runs empty: hints, then OnIdle. HandleMessage calls it.
  void Idle();

  // Reports the exception being handled (call it in a catch block): OnException when assigned,
  // else ShowException; an exception that is not a std::exception is reported as an unknown one.
  // Sender is the control (or other object) whose handler failed. Control windows and the message
  // loop call it for every exception that leaves a message handler, and the loop goes on. A failure
  // of the input source itself (the backend's wait) is no handler's: it is thrown on to the caller
  // of the loop.
  void HandleException(TObject* Sender);
  // Writes the exception's message to standard error, one line (the host has no message box).
  void ShowException(const std::exception& E);

  TNotifyEvent OnIdle;
  TNotifyEvent OnHint;
  TExceptionEvent OnException;

  // The controls module tells the application about controls that go away.
  void ControlDestroyed(TControl* Control);

 private:
  bool ProcessMessage();
  void UpdateHint();
  intptr_t WndProc(HWND Window, uint32_t Msg, intptr_t WParam, intptr_t LParam);

  HWND FHandle = nullptr;
  TCustomForm* FMainForm = nullptr;
  std::exception_ptr FInputFailure;  // the last failure of the backend's wait
  bool FTerminated = false;
  std::vector<std::pair<int, TWindowHook>> FHooks;
  int FNextHookId = 1;
  std::string FHint;
  bool FShowHint = true;
  uint32_t FHintPause = 500;
  TControl* FHintControl = nullptr;
  uint32_t FHintStart = 0;
  THintWindow* FHintWindow = nullptr;
};

// The one screen and the one application of the program, made by InitControls; asking for
// them before InitControls or after DoneControls fails with an EComponentError.
TScreen& Screen();
TApplication& Application();
// Whether they exist (between InitControls and DoneControls; the application no longer counts
// while it is being destroyed).
bool HasScreen();
bool HasApplication();
// Creates the screen and the application (once); the backend must be running.
void InitControls();
// Destroys them again (for tests and at exit).
void DoneControls();
// Adds a procedure that every later DoneControls runs first, while the application and the
// screen still exist, the last added first: process-wide objects that hook the application let
// go of it there, before it goes.
void AddDoneControlsProc(std::function<void()> Proc);

}  // namespace host
