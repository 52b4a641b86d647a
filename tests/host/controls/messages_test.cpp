// Windowed controls receiving messages through views, and notifications a child sends to its
// parent coming back to the child (CN_NOTIFY), on the headless screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formharness.h"
#include "host/controls/wincontrol.h"

namespace {

using namespace host;

constexpr uint32_t kClicked = 7;

// A child that reads its size and mouse moves through views and answers its own notifications.
class TViewControl : public TCustomControl {
  HOST_CLASS(TViewControl, TCustomControl)
 public:
  explicit TViewControl(TComponent* Owner) : TCustomControl(Owner) {
    SetControlStyle(ControlStyle() << csCaptureMouse);
  }
  std::vector<std::string> Log;
  intptr_t Answer = 42;
  using TWinControl::DestroyHandle;

  // Tells the parent that something happened, as a child control does.
  intptr_t NotifyParent(uint32_t Code) {
    NMHDR Header{Handle(), 17, Code};
    return SendMessage(Parent()->Handle(), WM_NOTIFY, 17, reinterpret_cast<intptr_t>(&Header));
  }

 protected:
  HOST_MESSAGE(WM_SIZE, WMSize, TWMSize)
  HOST_MESSAGE(WM_MOUSEMOVE, WMMouseMove, TWMMouse)
  HOST_MESSAGE(CN_NOTIFY, CNNotify, TWMNotify)
};
HOST_IMPLEMENT_CLASS(TViewControl)

void TViewControl::WMSize(TWMSize& Message) {
  Log.push_back("size " + std::to_string(Message.Width) + "x" + std::to_string(Message.Height));
  HOST_INHERITED_MESSAGE(Message);
}

void TViewControl::WMMouseMove(TWMMouse& Message) {
  Log.push_back("move " + std::to_string(Message.XPos) + "," + std::to_string(Message.YPos));
  HOST_INHERITED_MESSAGE(Message);
}

void TViewControl::CNNotify(TWMNotify& Message) {
  Log.push_back("notify " + std::to_string(Message.NMHdr->code) + " from " +
                std::to_string(Message.NMHdr->idFrom) +
                (Message.NMHdr->hwndFrom == Handle() ? " (self)" : " (other)"));
  Message.Result = Answer;
}

// A windowed child without a CN_NOTIFY handler.
class TPlainChild : public TWinControl {
  HOST_CLASS(TPlainChild, TWinControl)
 public:
  using TWinControl::TWinControl;
};
HOST_IMPLEMENT_CLASS(TPlainChild)

class MessagesTest : public ::testing::Test {
 protected:
  MessagesTest() {
    Form = H.NewForm({100, 100, 500, 400});
    Child = new TViewControl(Form);
    Child->SetParent(Form);
    Child->SetBounds(20, 30, 120, 60);
    H.ShowForm(Form);
    Child->Log.clear();
  }
  hosttest::TFormHarness H;
  TForm* Form = nullptr;
  TViewControl* Child = nullptr;
};

TEST_F(MessagesTest, ViewsNameWhatTheWindowManagerPacked) {
  Child->SetBounds(20, 30, 133, 77);
  // Dragged out past the control's left edge, the captured moves have negative coordinates.
  H.Drag(H.At(Child, 10, 10), H.At(Child, -25, 5), 1);
  EXPECT_EQ(Child->Log, (std::vector<std::string>{"size 133x77", "move 10,10", "move -25,5"}));
}

TEST_F(MessagesTest, ParentReflectsANotificationToItsSender) {
  EXPECT_EQ(Child->NotifyParent(kClicked), 42);
  Child->Answer = -5;
  EXPECT_EQ(Child->NotifyParent(kClicked + 1), -5);
  EXPECT_EQ(Child->Log,
            (std::vector<std::string>{"notify 7 from 17 (self)", "notify 8 from 17 (self)"}));
}

// The control of a window is remembered between notifications; once the window is gone, a
// notification naming it reaches no control, and the control's next window is found.
TEST_F(MessagesTest, ANotificationFromAGoneWindowReachesNoControl) {
  EXPECT_EQ(Child->NotifyParent(kClicked), 42);
  HWND Old = Child->Handle();
  Child->DestroyHandle();
  NMHDR FromOld{Old, 17, kClicked + 1};
  EXPECT_EQ(SendMessage(Form->Handle(), WM_NOTIFY, 17, reinterpret_cast<intptr_t>(&FromOld)), 0);
  EXPECT_EQ(Child->NotifyParent(kClicked + 2), 42);
  std::erase_if(Child->Log, [](const std::string& Entry) { return !Entry.starts_with("notify"); });
  EXPECT_EQ(Child->Log,
            (std::vector<std::string>{"notify 7 from 17 (self)", "notify 9 from 17 (self)"}));
}

TEST_F(MessagesTest, NotificationsNoControlAnswersGetTheDefault) {
  auto* Plain = new TPlainChild(Form);
  Plain->SetParent(Form);
  Plain->SetBounds(200, 30, 50, 50);
  NMHDR FromPlain{Plain->Handle(), 3, kClicked};
  // The window of no control, and no header at all.
  if (!GetClassInfo("MessagesTestBare")) {
    WNDCLASS Class;
    Class.lpszClassName = "MessagesTestBare";
    Class.lpfnWndProc = DefWindowProc;
    RegisterClass(Class);
  }
  HWND Bare = CreateWindowEx(0, "MessagesTestBare", "", WS_CHILD, 0, 0, 10, 10, Form->Handle());
  NMHDR FromBare{Bare, 4, kClicked};
  for (NMHDR* Header : {&FromPlain, &FromBare, static_cast<NMHDR*>(nullptr)}) {
    EXPECT_EQ(SendMessage(Form->Handle(), WM_NOTIFY, 3, reinterpret_cast<intptr_t>(Header)), 0);
  }
  // A control's notification to itself is not reflected again.
  NMHDR ToSelf{Child->Handle(), 17, kClicked};
  EXPECT_EQ(SendMessage(Child->Handle(), WM_NOTIFY, 17, reinterpret_cast<intptr_t>(&ToSelf)), 0);
  EXPECT_TRUE(Child->Log.empty());
  DestroyWindow(Bare);
}

}  // namespace
