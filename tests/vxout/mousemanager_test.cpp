// The mouse manager: its notices for presses anywhere in the application and for deactivation,
// the order in which registered objects hear them, registration from inside a handler, and the
// life of its hooks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/windows/hooks.h"
#include "host/windows/input.h"
#include "panelfixture.h"

namespace vxtest {
namespace {

using namespace host;
using namespace vx;

// An object that logs the notices it hears, and may run an action inside its handler.
class TNoticeRecorder : public TObject {
  HOST_CLASS(TNoticeRecorder, TObject)
 public:
  TNoticeRecorder() = default;
  TNoticeRecorder(std::string Name, std::vector<std::string>* Log)
      : FName(std::move(Name)), FLog(Log) {}
  std::function<void()> OnNotice;

 protected:
  HOST_MESSAGE(WM_MOUSEDOWN, WMMouseDown)
  HOST_MESSAGE(WM_APPLOSTFOCUS, WMAppLostFocus)

 private:
  void Heard(const char* What) {
    FLog->push_back(FName + " " + What);
    if (OnNotice)
      OnNotice();
  }
  std::string FName;
  std::vector<std::string>* FLog = nullptr;
};

HOST_IMPLEMENT_CLASS(TNoticeRecorder)

void TNoticeRecorder::WMMouseDown(TMessage&) {
  Heard("down");
}

void TNoticeRecorder::WMAppLostFocus(TMessage&) {
  Heard("lost focus");
}

class MouseManagerTest : public PanelFixture {
 protected:
  MouseManagerTest() {
    Other->SetCaption("Other");
    H.ShowForm(Form);
    H.ShowForm(Other);
  }
  // A client point of the other form, where no registered object lives.
  TPoint Elsewhere() { return At(Other, 40, 30); }
  // A click there, long enough after the last one not to make a double click.
  void ClickElsewhere() {
    H.Advance(GetDoubleClickTime() + 1);
    H.Click(Elsewhere());
  }
  // A point in the other form's title bar.
  TPoint TitleBar() { return {Other->Left() + 60, (Other->Top() + Other->ClientOrigin().Y) / 2}; }

  TForm* Other = H.NewForm(Rect(600, 100, 800, 300));
  TNoticeRecorder A{"A", &Log};
  TNoticeRecorder B{"B", &Log};
  TNoticeRecorder C{"C", &Log};
};

TEST_F(MouseManagerTest, LeftAndRightPressesAnywhereAreReportedAndNothingElse) {
  ASSERT_GT(Other->ClientOrigin().Y - Other->Top(), 10) << "the form needs a title bar";
  GetMouseManager()->AddHandler(&A);
  struct TCase {
    const char* Name;
    std::function<void()> Input;
    int Notices;
  };
  const TCase Cases[] = {
      {"left press", [&] { H.Press(Elsewhere()); }, 1},
      {"left release", [&] { H.Release(); }, 0},
      {"right press", [&] { H.Press(Elsewhere(), TRawButton::Right); }, 1},
      {"right release", [&] { H.Release(TRawButton::Right); }, 0},
      {"middle press and release",
       [&] {
         H.Press(Elsewhere(), TRawButton::Middle);
         H.Release(TRawButton::Middle);
       },
       0},
      {"mouse moves", [&] { H.MoveTo(At(Other, 50, 50)); }, 0},
      {"a left double click: its second press is a double click",
       [&] { H.DoubleClick(At(Form, 30, 30)); }, 1},
      {"left press in a title bar", [&] { H.Press(TitleBar()); }, 1},
      {"left release in a title bar", [&] { H.Release(); }, 0},
      {"right press in a title bar", [&] { H.Press(TitleBar(), TRawButton::Right); }, 1},
      {"right release in a title bar", [&] { H.Release(TRawButton::Right); }, 0},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Log.clear();
    Case.Input();
    EXPECT_EQ(Log, std::vector<std::string>(Case.Notices, "A down"));
  }
}

TEST_F(MouseManagerTest, TheMostRecentlyRegisteredHearsFirstAndOnlyOnce) {
  TMouseManager* M = GetMouseManager();
  M->AddHandler(&A);
  M->AddHandler(&B);
  M->AddHandler(&A);  // already there: stays in its first place
  M->AddHandler(&C);
  M->RemoveHandler(&C);
  M->RemoveHandler(&C);  // not there any more: nothing changes
  M->AddHandler(&C);
  EXPECT_EQ(M->Handlers(), (std::vector<TObject*>{&A, &B, &C}));
  ClickElsewhere();
  EXPECT_EQ(Log, (std::vector<std::string>{"C down", "B down", "A down"}));
}

TEST_F(MouseManagerTest, HandlersMayLeaveTheListWhileANoticeIsDelivered) {
  TMouseManager* M = GetMouseManager();
  for (TNoticeRecorder* R : {&A, &B, &C})
    M->AddHandler(R);
  // C leaves while it is called: the earlier ones still hear the notice.
  C.OnNotice = [&] { M->RemoveHandler(&C); };
  ClickElsewhere();
  EXPECT_EQ(Log, (std::vector<std::string>{"C down", "B down", "A down"}));
  EXPECT_EQ(M->Handlers(), (std::vector<TObject*>{&A, &B}));

  // B takes out and destroys a handler that has not been called yet: it is passed over.
  auto* Doomed = new TNoticeRecorder("D", &Log);
  M->RemoveHandler(&A);
  M->RemoveHandler(&B);
  M->AddHandler(&A);
  M->AddHandler(Doomed);
  M->AddHandler(&B);
  B.OnNotice = [&] {
    M->RemoveHandler(Doomed);
    delete Doomed;
    M->AddHandler(&C);  // joins: hears the next notice, not this one
  };
  Log.clear();
  ClickElsewhere();
  EXPECT_EQ(Log, (std::vector<std::string>{"B down", "A down"}));
  A.OnNotice = nullptr;
  B.OnNotice = nullptr;
  C.OnNotice = nullptr;
  Log.clear();
  ClickElsewhere();
  EXPECT_EQ(Log, (std::vector<std::string>{"C down", "B down", "A down"}));
}

TEST_F(MouseManagerTest, DeactivationIsReportedOnceAndActivationNot) {
  GetMouseManager()->AddHandler(&A);
  GetMouseManager()->AddHandler(&B);
  H.SetAppActive(false);
  EXPECT_EQ(Log, (std::vector<std::string>{"B lost focus", "A lost focus"}));
  Log.clear();
  H.SetAppActive(true);
  EXPECT_EQ(Log, std::vector<std::string>{});
}

TEST_F(MouseManagerTest, ItsHooksPassEveryPressOnAndGoWithIt) {
  std::vector<intptr_t> Seen;
  HHOOK Earlier = SetWindowsHookEx(
      WH_MOUSE,
      [&](int, intptr_t WParam, intptr_t) {
        if (WParam == WM_LBUTTONDOWN)
          Seen.push_back(WParam);
        return intptr_t{0};
      },
      nullptr, GetCurrentThreadId());
  EXPECT_FALSE(MouseManagerExists());
  GetMouseManager()->AddHandler(&A);
  EXPECT_TRUE(MouseManagerExists());
  ClickElsewhere();
  H.SetAppActive(false);
  H.SetAppActive(true);
  EXPECT_EQ(Log, (std::vector<std::string>{"A down", "A lost focus"}));
  EXPECT_EQ(Seen.size(), 1u);

  // Freed with a handler still registered: the handler is left alone, and neither hook reports
  // any more; the earlier hook still sees the presses.
  FreeMouseManager();
  EXPECT_FALSE(MouseManagerExists());
  Log.clear();
  ClickElsewhere();
  H.SetAppActive(false);
  H.SetAppActive(true);
  EXPECT_EQ(Log, std::vector<std::string>{});
  EXPECT_EQ(Seen.size(), 2u);

  // A new manager starts with an empty list.
  EXPECT_TRUE(GetMouseManager()->Handlers().empty());
  UnhookWindowsHookEx(Earlier);
}

TEST(MouseManagerLifeTest, TheControlsTakeTheManagerWithThemWhenTheyGo) {
  hosttest::THeadlessHarness H;
  InitControls();
  GetMouseManager();
  EXPECT_TRUE(MouseManagerExists());
  DoneControls();
  EXPECT_FALSE(MouseManagerExists());
  // Made while no application exists, it hooks only the mouse.
  std::vector<std::string> Log;
  TNoticeRecorder A("A", &Log);
  GetMouseManager()->AddHandler(&A);
  FreeMouseManager();
}

}  // namespace
}  // namespace vxtest
