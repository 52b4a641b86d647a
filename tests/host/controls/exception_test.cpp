// Exceptions that leave message handlers: the application reports them and its loop goes on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/controls/timer.h"
#include "host/windows/input.h"
#include "host/windows/timers.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// A control whose press or paint fails on demand; it counts the presses that reach it.
class TFailingBox : public TCustomControl {
  // The class macro pairs with HOST_IMPLEMENT_CLASS after the class body; both name the same
  // class.
  HOST_CLASS(TFailingBox, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  bool FailPress = false;
  bool FailPaint = false;
  int Presses = 0;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    // Counted before the throw, so a failing press still shows up in Presses.
    ++Presses;
    if (FailPress)
      throw EComponentError("the press failed");
    // The inherited call is what runs OnMouseDown, so a press that fails never gets as far as a
    // handler set on the box.
    TCustomControl::MouseDown(Button, Shift, X, Y);
  }
  void Paint() override {
    if (FailPaint)
      throw EComponentError("the paint failed");
    Canvas()->Handle()->FillRect(GetClientRect(), clLime);
  }
};
HOST_IMPLEMENT_CLASS(TFailingBox)

class ExceptionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Box = NewBox(Form, Rect(10, 10, 60, 60));
    Other = NewBox(Form, Rect(100, 10, 150, 60));
    H.ShowForm(Form);
    // The message is copied into a string because the exception is gone once its handling ends,
    // while the tests compare Reports later.
    Application().OnException = [this](TObject* Sender, const std::exception& E) {
      Reports.push_back({Sender, E.what()});
    };
  }
  static TFailingBox* NewBox(TForm* Parent, TRect Bounds) {
    auto* B = new TFailingBox(Parent);
    B->SetBoundsRect(Bounds);
    B->SetParent(Parent);
    return B;
  }
  // A click through the application's loop, as a running program gets it.
  void Click(TControl* Control) {
    // The click is given in the box's own coordinates, and ProcessMessages delivers it, so
    // whatever a handler throws has to pass through the application's loop first.
    TPoint P = TFormHarness::At(Control, 5, 5);
    InputMouseMove(P);
    InputMouseButton(TRawButton::Left, true, P);
    InputMouseButton(TRawButton::Left, false, P);
    Application().ProcessMessages();
  }
  struct TReport {
    TObject* Sender;
    std::string Message;
    // Senders compare by address and messages by text. Comparing whole vectors also makes a second
    // report of the same failure a mismatch.
    bool operator==(const TReport&) const = default;
  };
  // Must stay ahead of Form, whose initialiser calls H.NewForm: members are initialised in the
  // order they are declared.
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
  TFailingBox* Box = nullptr;
  TFailingBox* Other = nullptr;
  std::vector<TReport> Reports;
};

TEST_F(ExceptionTest, HandlersThatFailReachOnExceptionAndTheLoopGoesOn) {
  // Declared before the table, which holds the timer's address and captures it by reference.
  TTimer Timer(nullptr);
  struct TCase {
    const char* Name;
    std::function<void()> Cause;
    TObject* Sender;
    const char* Message;
  };
  const TCase Cases[] = {
      {"press", [&] { Box->FailPress = true, Click(Box); }, Box, "the press failed"},
      {"paint",
       [&] {
         Box->FailPaint = true;
         Box->Invalidate();
         Application().ProcessMessages();
       },
       Box, "the paint failed"},
      {"paint asked for at once",
       [&] {
         // No ProcessMessages follows here: Repaint paints within the call, so the report must
         // come without the loop's help.
         Box->FailPaint = true;
         Box->Repaint();
       },
       Box, "the paint failed"},
      {"timer",
       [&] {
         Timer.SetInterval(100);
         Timer.SetOnTimer([](TObject*) { throw std::runtime_error("the timer failed"); });
         // Moves the clock by exactly one interval, so the timer is due once.
         H.Backend().SetTime(H.Now() + 100);
         Application().ProcessMessages();
         Timer.SetEnabled(false);
       },
       &Timer, "the timer failed"},
      {"a window that is no control's",
       [&] {
         // With no window the system picks the timer's id, so the procedure learns it from its
         // argument. It kills the timer before throwing; otherwise the timer would come due again
         // every 10 ms and add reports.
         SetTimer(nullptr, 0, 10, [](HWND, uint32_t, uintptr_t Id, uint32_t) {
           KillTimer(nullptr, Id);
           throw std::runtime_error("the procedure failed");
         });
         H.Backend().SetTime(H.Now() + 10);
         Application().ProcessMessages();
       },
       &Application(), "the procedure failed"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Reports.clear();
    Box->FailPress = Box->FailPaint = false;
    // Runs with both failures switched off, so painting left over from before is finished and
    // can't be mistaken for this case's report.
    Application().ProcessMessages();
    EXPECT_NO_THROW(C.Cause());
    EXPECT_EQ(Reports, (std::vector<TReport>{{C.Sender, C.Message}}));
    // The loop goes on: the next click reaches its control.
    Box->FailPress = Box->FailPaint = false;
    // Presses is never reset between cases, so the check is relative: 0 to 1 in the first case, 4
    // to 5 in the fifth.
    int Before = Other->Presses;
    Click(Other);
    EXPECT_EQ(Other->Presses, Before + 1);
  }
}

TEST_F(ExceptionTest, AModalLoopGoesOnAfterAFailedHandler) {
  TForm* Dialog = H.NewForm(Rect(200, 200, 300, 280));
  TFailingBox* Failing = NewBox(Dialog, Rect(0, 0, 40, 40));
  Failing->FailPress = true;
  TFailingBox* Ok = NewBox(Dialog, Rect(50, 0, 90, 40));
  Ok->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
    Dialog->SetModalResult(mrOk);
  };
  // The user presses the failing control first, then the one that ends the dialog.
  std::vector<TControl*> Presses{Failing, Ok};
  // Each wait of the modal loop supplies one press: the first fails, the second sets mrOk. A third
  // wait means the dialog did not close, and the throw ends the test instead of letting it hang.
  H.Backend().SetWaitHandler([&](std::optional<uint64_t>) {
    if (Presses.empty())
      throw std::runtime_error("the dialog is still open after the last press");
    TPoint P = TFormHarness::At(Presses.front(), 5, 5);
    Presses.erase(Presses.begin());
    InputMouseMove(P);
    InputMouseButton(TRawButton::Left, true, P);
    InputMouseButton(TRawButton::Left, false, P);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_EQ(Reports, (std::vector<TReport>{{Failing, "the press failed"}}));
}

TEST_F(ExceptionTest, WithoutOnExceptionTheMessageGoesToStandardError) {
  Application().OnException = nullptr;
  Box->FailPress = true;
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(Click(Box));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "the press failed\n");
}

TEST_F(ExceptionTest, AFailureOfTheInputSourceIsNoHandlersAndEndsTheLoop) {
  // A modal loop entered from a handler waits; the backend's wait fails. No control could go on
  // without input, so the failure reaches the caller of the outer loop, not OnException.
  TForm* Dialog = H.NewForm(Rect(200, 200, 300, 280));
  // The timer case throws the same exception type and is reported, so what counts here is where
  // the failure arises, not its type.
  Box->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { Dialog->ShowModal(); };
  int Waits = 0;
  H.Backend().SetWaitHandler([&](std::optional<uint64_t>) {
    if (++Waits > 1)
      Dialog->SetModalResult(mrCancel);  // the failure was swallowed: end the dialog, not hang
    else
      throw std::runtime_error("no more input");
  });
  EXPECT_THROW(Click(Box), std::runtime_error);
  EXPECT_TRUE(Reports.empty());
  // The dialog must be hidden even though ShowModal is left by an exception rather than by a
  // result.
  EXPECT_FALSE(Dialog->Visible());
}

}  // namespace
