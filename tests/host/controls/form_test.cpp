// Controls on the headless screen: painting of graphic controls, mouse routing and capture,
// mouse enter and leave, PaintTo, drag and drop, modal forms, hints and timers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/controls/dragdrop.h"
#include "host/controls/formharness.h"
#include "host/controls/timer.h"
#include "host/windows/input.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// Paints a solid colour over its left half (or all of it), and logs what reaches it.
class TSwatch : public TGraphicControl {
  HOST_CLASS(TSwatch, TGraphicControl)
 public:
  using TGraphicControl::TGraphicControl;
  TColor Fill = clLime;
  bool HalfOnly = false;
  std::vector<std::string>* Log = nullptr;

 protected:
  void Paint() override {
    TRect R = GetClientRect();
    if (HalfOnly)
      R.Right = R.Width() / 2;
    Canvas()->Handle()->FillRect(R, Fill);
  }
  void MouseDown(TMouseButton B, TShiftState S, int X, int Y) override {
    Note("down " + std::to_string(X) + "," + std::to_string(Y));
    TGraphicControl::MouseDown(B, S, X, Y);
  }
  void MouseUp(TMouseButton B, TShiftState S, int X, int Y) override {
    Note("up " + std::to_string(X) + "," + std::to_string(Y));
    TGraphicControl::MouseUp(B, S, X, Y);
  }
  void Click() override {
    Note("click");
    TGraphicControl::Click();
  }
  HOST_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
  HOST_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)

 private:
  void Note(const std::string& S) {
    if (Log)
      Log->push_back(Name() + " " + S);
  }
};
HOST_IMPLEMENT_CLASS(TSwatch)
void TSwatch::CMMouseEnter(TMessage&) {
  Note("enter");
}
void TSwatch::CMMouseLeave(TMessage&) {
  Note("leave");
}

class FormTest : public ::testing::Test {
 protected:
  TSwatch* Swatch(const char* Name, TRect Bounds, TColor Fill) {
    auto* S = new TSwatch(Form);
    S->SetName(Name);
    S->SetBoundsRect(Bounds);
    S->Fill = Fill;
    S->Log = &Log;
    S->SetParent(Form);
    return S;
  }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
  std::vector<std::string> Log;
};

TEST_F(FormTest, GraphicControlsPaintOverTheirParentInZOrder) {
  Form->SetColor(clRed);
  auto* Low = Swatch("Low", Rect(10, 10, 60, 60), clLime);
  auto* High = Swatch("High", Rect(40, 40, 90, 90), clBlue);
  High->HalfOnly = true;  // not opaque: the right half shows what lies below
  H.ShowForm(Form);
  EXPECT_EQ(H.Pixel(H.At(Form, 5, 5)), clRed);
  EXPECT_EQ(H.Pixel(H.At(Form, 20, 20)), clLime);
  EXPECT_EQ(H.Pixel(H.At(Form, 50, 50)), clBlue);
  EXPECT_EQ(H.Pixel(H.At(Form, 70, 50)), clRed);  // High's right half: the form
  EXPECT_EQ(H.Pixel(H.At(Form, 55, 45)), clBlue);
  // Hiding repaints what was under it.
  Low->Hide();
  H.ProcessMessages();
  EXPECT_EQ(H.Pixel(H.At(Form, 20, 20)), clRed);
}

TEST_F(FormTest, MouseInputReachesTheGraphicControlUnderIt) {
  auto* A = Swatch("A", Rect(10, 10, 60, 60), clLime);
  H.ShowForm(Form);
  int Clicks = 0;
  A->OnClick = [&](TObject*) { ++Clicks; };
  H.Click(H.At(Form, 15, 25));
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A down 5,15", "A click", "A up 5,15"}));
  EXPECT_EQ(Clicks, 1);
  // Pressed inside and released outside: the control keeps the mouse input and hears that the
  // mouse left it, but there is no click.
  Log.clear();
  H.Press(H.At(Form, 20, 20));
  H.MoveTo(H.At(Form, 150, 150));
  H.Release();
  EXPECT_EQ(Log, (std::vector<std::string>{"A down 10,10", "A leave", "A up 140,140"}));
  EXPECT_EQ(Clicks, 1);
}

// While a control holds the capture, entering and leaving follow the cursor as they do without
// it: a control that is held down learns that the mouse left it and came back.
TEST_F(FormTest, EnterAndLeaveFollowTheCursorWhileAControlHoldsTheCapture) {
  Swatch("A", Rect(10, 10, 60, 60), clLime);
  Swatch("B", Rect(100, 10, 150, 60), clRed);
  H.ShowForm(Form);
  H.MoveTo(H.At(Form, 20, 20));
  Log.clear();
  H.Press();
  H.MoveTo(H.At(Form, 110, 20));  // over B
  H.MoveTo(H.At(Form, 80, 20));   // over the form only
  H.MoveTo(H.At(Form, 30, 20));   // back over A
  H.Release();
  EXPECT_EQ(Log, (std::vector<std::string>{"A down 10,10", "A leave", "B enter", "B leave",
                                           "A enter", "A click", "A up 20,10"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FormTest, AControlReleasesTheCaptureOnMouseUp) {
  auto* A = Swatch("A", Rect(10, 10, 60, 60), clLime);
  auto* Box = new TCustomControl(Form);  // a windowed control holds the capture itself
  Box->SetBounds(100, 10, 50, 50);
  Box->SetParent(Form);
  H.ShowForm(Form);
  struct TCase {
    TControl* Control;
    HWND Capture;  // the window that holds the capture while the button is down
  };
  const TCase Cases[] = {{A, Form->Handle()}, {Box, Box->Handle()}};
  for (const TCase& C : Cases) {
    for (TRawButton Button : {TRawButton::Left, TRawButton::Right, TRawButton::Middle}) {
      SCOPED_TRACE(C.Control->ClassName() + " button " + std::to_string(static_cast<int>(Button)));
      H.Press(TFormHarness::At(C.Control, 5, 5), Button);
      EXPECT_EQ(GetCapture(), C.Capture);
      H.Release(H.At(Form, 200, 150), Button);
      EXPECT_EQ(GetCapture(), nullptr);
      // The next press elsewhere goes where it is, not to the control that had the mouse.
      Log.clear();
      H.Press(H.At(Form, 200, 150), Button);
      EXPECT_EQ(GetCapture(), Form->Handle());
      H.Release(Button);
      for (const std::string& Seen : Log)
        EXPECT_TRUE(Seen.rfind("A down", 0) != 0 && Seen.rfind("A up", 0) != 0) << Seen;
    }
  }
}

TEST_F(FormTest, MouseEnterAndLeaveFollowTheCursor) {
  Swatch("A", Rect(10, 10, 60, 60), clLime);
  Swatch("B", Rect(100, 10, 150, 60), clBlue);
  H.ShowForm(Form);
  H.MoveTo(H.At(Form, 20, 20));
  H.MoveTo(H.At(Form, 30, 30));
  H.MoveTo(H.At(Form, 120, 20));
  H.MoveTo(H.At(Form, 200, 150));
  H.MoveTo({5, 5});  // off the form
  EXPECT_EQ(Log, (std::vector<std::string>{"A enter", "A leave", "B enter", "B leave"}));
}

TEST_F(FormTest, PaintToDrawsTheFormAndItsChildrenAnywhere) {
  Form->SetColor(clYellow);
  Swatch("A", Rect(10, 10, 20, 20), clBlue);
  H.ShowForm(Form);
  TSurface Target(400, 300, ColorToPixel(clBlack));
  TDeviceContext DC(&Target);
  Form->PaintTo(&DC, 50, 60);
  EXPECT_EQ(PixelToColor(Target.Pixel(49, 59)), clBlack);
  EXPECT_EQ(PixelToColor(Target.Pixel(50, 60)), clYellow);
  EXPECT_EQ(PixelToColor(Target.Pixel(65, 75)), clBlue);
}

TEST_F(FormTest, GetFormImageIsTheClientAreaAsTheScreenShowsIt) {
  Form->SetColor(clYellow);
  TSwatch* A = Swatch("A", Rect(0, 0, 10, 10), clBlue);
  H.ShowForm(Form);
  std::unique_ptr<TBitmap> Image = Form->GetFormImage();
  ASSERT_EQ(Image->Width(), Form->ClientWidth());
  ASSERT_EQ(Image->Height(), Form->ClientHeight());
  EXPECT_NE(Form->ClientWidth(), Form->Width());  // the frame is left out
  int Differing = 0;
  for (int Y = 0; Y < Image->Height(); ++Y) {
    for (int X = 0; X < Image->Width(); ++X) {
      Differing += PixelToColor(Image->Surface().Pixel(X, Y)) != H.Pixel(H.At(Form, X, Y));
    }
  }
  EXPECT_EQ(Differing, 0);
  EXPECT_EQ(PixelToColor(Image->Surface().Pixel(0, 0)), clBlue);
  EXPECT_EQ(PixelToColor(Image->Surface().Pixel(10, 10)), clYellow);

  // A change not yet painted is in the picture: it is what the screen shows next.
  A->Fill = clRed;
  A->Invalidate();
  EXPECT_EQ(PixelToColor(Form->GetFormImage()->Surface().Pixel(5, 5)), clRed);
}

// A drop target that records the drag's stages.
TEST_F(FormTest, DragEntersMovesLeavesAndDrops) {
  auto* Source = Swatch("Source", Rect(10, 10, 40, 40), clLime);
  auto* Target = Swatch("Target", Rect(100, 10, 160, 70), clBlue);
  auto* Other = Swatch("Other", Rect(10, 100, 40, 140), clNavy);
  Source->SetDragMode(dmAutomatic);
  std::vector<std::string> Stages;
  Target->OnDragOver = [&](TObject*, TObject* From, int X, int Y, TDragState State, bool& Accept) {
    static const char* Names[] = {"enter", "leave", "move"};
    Stages.push_back(std::string(Names[State]) + " " + std::to_string(X) + "," + std::to_string(Y) +
                     (From == Source ? " from source" : ""));
    Accept = true;
  };
  Target->OnDragDrop = [&](TObject*, TObject* From, int X, int Y) {
    Stages.push_back("drop " + std::to_string(X) + "," + std::to_string(Y) +
                     (From == Source ? " from source" : ""));
  };
  TObject* EndedOn = nullptr;
  int EndCalls = 0;
  Source->OnEndDrag = [&](TObject*, TObject* On, int, int) {
    EndedOn = On;
    ++EndCalls;
  };
  H.ShowForm(Form);
  H.Press(H.At(Form, 20, 20));
  H.MoveTo(H.At(Form, 120, 30));  // past the threshold, over the target
  H.MoveTo(H.At(Form, 20, 120));  // over a control that does not accept
  H.MoveTo(H.At(Form, 130, 40));
  H.Release();
  EXPECT_EQ(Stages, (std::vector<std::string>{"enter 20,20 from source", "move 20,20 from source",
                                              "leave -80,110 from source",
                                              "enter 30,30 from source", "move 30,30 from source",
                                              "move 30,30 from source", "drop 30,30 from source"}));
  EXPECT_EQ(EndedOn, Target);
  EXPECT_EQ(EndCalls, 1);
  EXPECT_FALSE(Source->Dragging());
  (void)Other;
  // A press that does not move far enough is a click, not a drag.
  Stages.clear();
  int Clicks = 0;
  Source->OnClick = [&](TObject*) { ++Clicks; };
  H.Click(H.At(Form, 21, 21));
  EXPECT_TRUE(Stages.empty());
  EXPECT_EQ(Clicks, 1);
}

TEST_F(FormTest, EscapeCancelsADrag) {
  auto* Source = Swatch("Source", Rect(10, 10, 40, 40), clLime);
  auto* Target = Swatch("Target", Rect(100, 10, 160, 70), clBlue);
  bool Dropped = false;
  Target->OnDragOver = [](TObject*, TObject*, int, int, TDragState, bool& Accept) {
    Accept = true;
  };
  Target->OnDragDrop = [&](TObject*, TObject*, int, int) { Dropped = true; };
  TObject* EndedOn = Form;
  Source->OnEndDrag = [&](TObject*, TObject* On, int, int) { EndedOn = On; };
  H.ShowForm(Form);
  Source->BeginDrag(true);
  H.MoveTo(H.At(Form, 120, 30));
  H.KeyDown(VK_ESCAPE);
  EXPECT_FALSE(Source->Dragging());
  H.Release(H.At(Form, 120, 30));
  EXPECT_FALSE(Dropped);
  EXPECT_EQ(EndedOn, nullptr);
}

// Each set-up of the controls starts from nothing: a drag still running when the controls were
// taken down leaves no keyboard hook, capture or form list behind for the next set-up, and the
// controls that outlive the set-up go quietly.
TEST(ControlsSetUpTest, SettingUpAgainStartsClean) {
  hosttest::THeadlessHarness H;  // one screen through both set-ups
  auto NewSwatchForm = [](std::vector<std::string>& Log) {
    auto Form = std::make_unique<TForm>(nullptr);
    Form->SetBoundsRect(Rect(100, 100, 300, 200));
    auto* S = new TSwatch(Form.get());
    S->SetName("S");
    S->SetBoundsRect(Rect(10, 10, 50, 50));
    S->Log = &Log;
    S->SetParent(Form.get());
    Form->Show();
    return Form;
  };
  std::vector<std::string> Log;
  InitControls();
  auto First = NewSwatchForm(Log);
  H.ProcessMessages();
  auto* FirstSource = As<TSwatch>(First->Controls(0));
  FirstSource->BeginDrag(true);
  ASSERT_TRUE(FirstSource->Dragging());
  DoneControls();
  EXPECT_FALSE(HasScreen() || HasApplication());
  EXPECT_THROW(Application(), EComponentError);
  First.reset();

  InitControls();
  EXPECT_EQ(Screen().FormCount(), 0);
  auto Second = NewSwatchForm(Log);
  H.ProcessMessages();
  EXPECT_EQ(Screen().FormCount(), 1);
  auto* Source = As<TSwatch>(Second->Controls(0));
  EXPECT_FALSE(Source->Dragging());
  H.KeyDown(VK_ESCAPE);  // reaches no hook of the first set-up
  H.KeyUp(VK_ESCAPE);
  Log.clear();
  H.MoveTo(Source->ClientToScreen({5, 5}));
  EXPECT_EQ(Log, (std::vector<std::string>{"S enter"}));
  Source->BeginDrag(true);
  EXPECT_TRUE(Source->Dragging());
  H.KeyDown(VK_ESCAPE);
  EXPECT_FALSE(Source->Dragging());
  Second.reset();
  DoneControls();
}

// The procedures stay for every later DoneControls, so this one only records while the test
// runs.
TEST(ControlsSetUpTest, DoneControlsRunsItsProceduresFirstTheNewestFirst) {
  static std::vector<std::string>* Log = nullptr;
  hosttest::THeadlessHarness H;
  std::vector<std::string> Seen;
  AddDoneControlsProc([] {
    if (Log)
      Log->push_back(std::string("first, application ") + (HasApplication() ? "up" : "gone"));
  });
  AddDoneControlsProc([] {
    if (Log)
      Log->push_back(std::string("second, screen ") + (HasScreen() ? "up" : "gone"));
  });
  Log = &Seen;
  InitControls();
  DoneControls();
  InitControls();
  DoneControls();
  DoneControls();  // nothing set up: nothing runs
  Log = nullptr;
  EXPECT_EQ(Seen, (std::vector<std::string>{"second, screen up", "first, application up",
                                            "second, screen up", "first, application up"}));
}

// The screen may go before the controls do (a program that shuts the window manager down
// first): a drag still running then ends quietly when its control is destroyed.
TEST(ControlsSetUpTest, ADragOutlivingTheWindowManagerEndsQuietly) {
  std::unique_ptr<TForm> Form;
  {
    hosttest::THeadlessHarness H;
    InitControls();
    Form = std::make_unique<TForm>(nullptr);
    Form->SetBoundsRect(Rect(100, 100, 300, 200));
    auto* Source = new TSwatch(Form.get());
    Source->SetBoundsRect(Rect(10, 10, 50, 50));
    Source->SetParent(Form.get());
    Form->Show();
    H.ProcessMessages();
    Source->BeginDrag(true);
    ASSERT_TRUE(Source->Dragging());
  }
  EXPECT_NO_THROW(Form.reset());
  DoneControls();
}

TEST_F(FormTest, ShowModalRunsUntilAResultIsSet) {
  H.ShowForm(Form);
  TForm* Dialog = H.NewForm(Rect(200, 200, 300, 280));
  auto* Ok = new TSwatch(Dialog);
  Ok->SetBoundsRect(Rect(0, 0, 50, 50));
  Ok->SetParent(Dialog);
  Ok->OnClick = [&](TObject*) { Dialog->SetModalResult(mrOk); };
  bool MainDisabledMeanwhile = false;
  // The user clicks the dialog's control once the modal loop waits for input.
  H.Backend().SetWaitHandler([&](std::optional<uint64_t>) {
    MainDisabledMeanwhile = !IsWindowEnabled(Form->Handle());
    TPoint P = H.At(Ok, 10, 10);
    InputMouseMove(P);
    InputMouseButton(TRawButton::Left, true, P);
    InputMouseButton(TRawButton::Left, false, P);
  });
  EXPECT_EQ(Dialog->ShowModal(), mrOk);
  EXPECT_TRUE(MainDisabledMeanwhile);
  EXPECT_TRUE(IsWindowEnabled(Form->Handle()));
  EXPECT_FALSE(Dialog->Visible());
}

TEST_F(FormTest, HintsShowAfterThePause) {
  auto* A = Swatch("A", Rect(10, 10, 60, 60), clLime);
  A->SetHint("Inbox");
  A->SetShowHint(true);
  H.ShowForm(Form);
  H.MoveTo(H.At(Form, 20, 20));
  Application().Idle();
  EXPECT_EQ(Application().Hint(), "Inbox");
  EXPECT_TRUE(!Application().HintWindow() || !Application().HintWindow()->Visible());
  H.Advance(Application().HintPause());
  Application().Idle();
  H.ProcessMessages();
  ASSERT_NE(Application().HintWindow(), nullptr);
  EXPECT_TRUE(Application().HintWindow()->Visible());
  EXPECT_EQ(Application().HintWindow()->Caption(), "Inbox");
  Application().CancelHint();
  EXPECT_FALSE(Application().HintWindow()->Visible());
}

TEST_F(FormTest, TimersFireOnTheVirtualClock) {
  TTimer Timer(nullptr);
  int Ticks = 0;
  Timer.SetInterval(100);
  Timer.SetOnTimer([&](TObject* Sender) {
    EXPECT_EQ(Sender, &Timer);
    ++Ticks;
  });
  H.Advance(350);
  EXPECT_EQ(Ticks, 3);
  Timer.SetEnabled(false);
  H.Advance(500);
  EXPECT_EQ(Ticks, 3);
  Timer.SetEnabled(true);
  Timer.SetInterval(50);
  H.Advance(100);
  EXPECT_EQ(Ticks, 5);
}

}  // namespace
