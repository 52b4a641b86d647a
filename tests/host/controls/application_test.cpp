// Forms, focus and keys, cursors, the application window's hooks and the message loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "host/graphics/theme.h"
#include "host/windows/input.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

// A focusable windowed control that publishes its key and focus events.
class TKeyBox : public TCustomControl {
  HOST_CLASS(TKeyBox, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  static void DeclareProperties(TPropertyDecl<TKeyBox>& P) {
    // Each property and event that MailForm stores for its boxes is in this list. A name used in
    // the form text but not published here has no declared property of this class behind it, so
    // extend the list together with the text.
    for (const char* Name : {"Left", "Top", "Width", "Height", "Cursor", "TabOrder", "TabStop",
                             "OnKeyDown", "OnKeyPress", "OnEnter", "OnExit", "OnClick"}) {
      P.Publish(Name);
    }
  }
};
HOST_IMPLEMENT_CLASS(TKeyBox)

// A form class whose methods a form file binds to events.
class TMailForm : public TForm {
  HOST_CLASS(TMailForm, TForm)
 public:
  using TForm::TForm;
  std::vector<std::string> Seen;
  // The key comes by reference, so the handler can change what the control goes on to process. It
  // is logged before it is cleared, which is why a swallowed 'x' still shows up in Seen as "press
  // x".
  void BoxKeyPress(TObject*, char& Key) {
    Seen.push_back(std::string("press ") + Key);
    if (Key == 'x')
      Key = 0;  // swallowed
  }
  // The form text binds events by method name, as in "OnKeyPress = BoxKeyPress". The names given
  // to HOST_METHOD and those in MailForm must stay the same.
  HOST_METHOD(BoxKeyPress)
  void BoxEnter(TObject* Sender) {
    // The cast is unchecked. It holds because the form text binds this handler to TKeyBox
    // controls, which are components with a name.
    Seen.push_back("enter " + static_cast<TComponent*>(Sender)->Name());
  }
  HOST_METHOD(BoxEnter)
  void BoxExit(TObject* Sender) {
    Seen.push_back("exit " + static_cast<TComponent*>(Sender)->Name());
  }
  HOST_METHOD(BoxExit)
};
HOST_IMPLEMENT_CLASS(TMailForm)

const char* const MailForm =
    "object MailForm: TMailForm\n"
    "  Left = 50\n"
    "  Top = 60\n"
    "  Width = 300\n"
    "  Height = 200\n"
    "  Caption = 'Mail'\n"
    "  object Box1: TKeyBox\n"
    "    Left = 10\n"
    "    Top = 10\n"
    "    Width = 100\n"
    "    Height = 50\n"
    "    Cursor = crHandPoint\n"
    "    TabOrder = 1\n"
    "    OnKeyPress = BoxKeyPress\n"
    "    OnEnter = BoxEnter\n"
    "    OnExit = BoxExit\n"
    "  end\n"
    "  object Box2: TKeyBox\n"
    "    Left = 120\n"
    "    Top = 10\n"
    "    Width = 100\n"
    "    Height = 50\n"
    "    TabOrder = 0\n"
    "    OnEnter = BoxEnter\n"
    "    OnExit = BoxExit\n"
    "  end\n"
    "end\n";

class ApplicationTest : public ::testing::Test {
 protected:
  // The order matters: the classes are registered before the text that names them is read, and the
  // boxes are looked up before the form is shown. Box1 and Box2 are borrowed pointers into the
  // form and must not be deleted or used after TearDown.
  void SetUp() override {
    RegisterClasses<TKeyBox, TMailForm>();
    // Form takes ownership of the tree that was read. The cast relies on the root object in
    // MailForm being declared as TMailForm.
    Form.reset(static_cast<TMailForm*>(ReadComponentText(MailForm)));
    Box1 = static_cast<TKeyBox*>(Form->FindComponent("Box1"));
    Box2 = static_cast<TKeyBox*>(Form->FindComponent("Box2"));
    H.ShowForm(Form.get());
  }
  // The form is destroyed here while the harness still exists. H is also declared before Form, so
  // the members would go in the same order.
  void TearDown() override { Form.reset(); }
  TFormHarness H;
  std::unique_ptr<TMailForm> Form;
  TKeyBox* Box1 = nullptr;
  TKeyBox* Box2 = nullptr;
};

TEST_F(ApplicationTest, FormFilesBindEventsAndRoundTrip) {
  EXPECT_EQ(Box1->Parent(), Form.get());
  EXPECT_EQ(Box1->TabOrder(), 1);
  EXPECT_EQ(Box2->TabOrder(), 0);
  // Events have to be written back as method names, because an address would mean nothing to a
  // later read. Two fragments are checked here rather than the whole text.
  std::string Written = WriteComponentText(*Form);
  EXPECT_NE(Written.find("OnKeyPress = BoxKeyPress"), std::string::npos) << Written;
  EXPECT_NE(Written.find("object Box2: TKeyBox"), std::string::npos);
}

TEST_F(ApplicationTest, FreeRaisesOnDestroyWhileTheFormIsWhole) {
  std::vector<std::string> Seen;
  auto* Dialog = new TMailForm(nullptr);
  // If the event came from a base class destructor, the TMailForm part would be gone by then, the
  // cast would give null and the log would say "other".
  Dialog->OnDestroy = [&](TObject* Sender) {
    // The most derived class is still there for the handler.
    Seen.push_back(As<TMailForm>(Sender) ? "mail form" : "other");
  };
  // Free destroys the dialog, which has no owner, so Dialog must not be touched after this line.
  Dialog->Free();
  EXPECT_EQ(Seen, (std::vector<std::string>{"mail form"}));
}

TEST_F(ApplicationTest, FormsRaiseClicksAndKeepTheMouseWhileAButtonIsHeld) {
  int Clicks = 0, DoubleClicks = 0;
  std::vector<TPoint> Ups;
  Form->OnClick = [&](TObject*) { ++Clicks; };
  Form->OnDblClick = [&](TObject*) { ++DoubleClicks; };
  Form->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int X, int Y) {
    Ups.push_back({X, Y});
  };
  // The boxes end at y = 60 in the form, so (150, 150) is bare form surface and the click goes to
  // the form instead of a child.
  TPoint Free = H.At(Form.get(), 150, 150);
  H.Click(Free);
  EXPECT_EQ(Clicks, 1);
  H.DoubleClick(Free);
  EXPECT_EQ(DoubleClicks, 1);
  // Pressed on the form and released outside it: the release still comes to the form.
  Ups.clear();
  H.Press(Free);
  // The form starts at (50, 60) on the screen, so (5, 5) lies outside it. The expected client
  // position is therefore negative in both directions, not clipped to the form.
  H.Release({5, 5});
  ASSERT_EQ(Ups.size(), 1u);
  EXPECT_EQ(Ups[0], Form->ScreenToClient({5, 5}));
}

TEST_F(ApplicationTest, AMinimisedFormLeavesTheScreenUntilRestored) {
  std::vector<intptr_t> Sizes;
  TWndProc Old = GetWindowProc(Form->Handle());
  // The wrapper notes the kind of each WM_SIZE and forwards every message to the old procedure, so
  // the form keeps working as usual. It is installed after the form was shown, so sizes from that
  // time are not in the list.
  SetWindowProc(Form->Handle(), [&](HWND W, uint32_t M, intptr_t WP, intptr_t LP) {
    if (M == WM_SIZE)
      Sizes.push_back(WP);
    return CallWindowProc(Old, W, M, WP, LP);
  });
  TPoint Inside = H.At(Form.get(), 150, 150);
  // The colour is taken while the form is on the screen, to compare with the same point after the
  // restore.
  TColor Before = H.Pixel(Inside);
  int Clicks = 0;
  Form->OnClick = [&](TObject*) { ++Clicks; };
  ShowWindow(Form->Handle(), SW_MINIMIZE);
  H.ProcessMessages();
  EXPECT_TRUE(IsIconic(Form->Handle()));
  // Minimised and hidden are separate states: the window still counts as visible although nothing
  // of it is drawn, as the background colour at the same point shows.
  EXPECT_TRUE(IsWindowVisible(Form->Handle()));
  EXPECT_EQ(H.Pixel(Inside), ColorToRGB(clBackground));
  H.Click(Inside);
  EXPECT_EQ(Clicks, 0);  // input goes past a minimised window
  ShowWindow(Form->Handle(), SW_RESTORE);
  H.ProcessMessages();
  EXPECT_FALSE(IsIconic(Form->Handle()));
  EXPECT_EQ(H.Pixel(Inside), Before);
  EXPECT_EQ(Form->Width(), 300);  // the form kept its size
  H.Click(Inside);
  EXPECT_EQ(Clicks, 1);
  EXPECT_EQ(Sizes, (std::vector<intptr_t>{SIZE_MINIMIZED, SIZE_RESTORED}));
  // The wrapper refers to Sizes and Old, which are locals of this test, while the form lives on
  // until TearDown. The old procedure must be back before they go out of scope.
  SetWindowProc(Form->Handle(), Old);
}

TEST_F(ApplicationTest, FocusAndKeysReachTheFocusedControl) {
  Box1->SetFocus();
  H.ProcessMessages();
  EXPECT_TRUE(Box1->Focused());
  Box2->SetFocus();
  H.ProcessMessages();
  H.Type("ax");
  // The typed "ax" leaves no trace because Box2 has the focus and the form text gives it no
  // OnKeyPress. The exit of Box1 comes before the enter of Box2.
  EXPECT_EQ(Form->Seen, (std::vector<std::string>{"enter Box1", "exit Box1", "enter Box2"}));
  Box1->SetFocus();
  H.ProcessMessages();
  // This drops the entries made by moving the focus back to Box1, so that the next check sees key
  // presses alone.
  Form->Seen.clear();
  H.Type("ax");
  EXPECT_EQ(Form->Seen, (std::vector<std::string>{"press a", "press x"}));
  Box1->Hide();
  EXPECT_FALSE(Box1->CanFocus());
  // Asking for the focus on a control that cannot take it is an error, not a silent no-op, so
  // callers test CanFocus first.
  EXPECT_THROW(Box1->SetFocus(), EComponentError);
}

TEST(FocusTest, AControlThatStopsShowingGivesUpTheFocus) {
  // Two pages, each with a tab stop, then one more tab stop on the form; the keys that arrive
  // after a hide are logged with who got them.
  TFormHarness H;
  // Each case hides AlsoHidden first, then focuses Focused, then hides Hidden, and finally expects
  // one typed key to arrive at GetsKeys.
  struct TCase {
    const char* Name;
    const char* Focused;
    const char* Hidden;
    std::vector<const char*> AlsoHidden;
    const char* GetsKeys;
  };
  const TCase Cases[] = {
      {"the next page's control", "EditA", "PageA", {}, "EditB"},
      {"a control of the page itself", "EditA", "EditA", {}, "EditB"},
      {"the next on the form", "EditB", "PageB", {}, "Last"},
      {"wrapping to the first", "Last", "Last", {}, "EditA"},
      {"the form when nothing else shows", "EditA", "PageA", {"PageB", "Last"}, "Form"},
      {"the focus stays where it is", "EditB", "PageA", {}, "EditB"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
    Form->SetName("Form");
    std::vector<std::string> Keys;
    // The form and all the boxes share this handler, so the sender's name tells who received the
    // key, as in "EditB k".
    auto Log = [&Keys](TObject* Sender, char& Key) {
      Keys.push_back(static_cast<TComponent*>(Sender)->Name() + " " + Key);
    };
    Form->OnKeyPress = Log;
    // Form owns every box whatever its parent is, so Form->FindComponent also finds the ones
    // inside a page. The pages are added without a tab stop, so the focus should pass over them to
    // the edits.
    auto Add = [&](const char* Name, TWinControl* Parent, TRect Bounds, bool TabStop) {
      auto* B = new TKeyBox(Form);
      B->SetName(Name);
      B->SetBoundsRect(Bounds);
      B->SetTabStop(TabStop);
      B->OnKeyPress = Log;
      B->SetParent(Parent);
      return B;
    };
    TKeyBox* PageA = Add("PageA", Form, Rect(0, 0, 100, 100), false);
    Add("EditA", PageA, Rect(5, 5, 50, 20), true);
    TKeyBox* PageB = Add("PageB", Form, Rect(100, 0, 200, 100), false);
    Add("EditB", PageB, Rect(5, 5, 50, 20), true);
    Add("Last", Form, Rect(0, 150, 50, 170), true);
    H.ShowForm(Form);
    // These are hidden before the focus is set, so that hiding C.Hidden below is the step that
    // moves it.
    for (const char* Name : C.AlsoHidden)
      static_cast<TControl*>(Form->FindComponent(Name))->Hide();
    static_cast<TWinControl*>(Form->FindComponent(C.Focused))->SetFocus();
    H.ProcessMessages();
    static_cast<TControl*>(Form->FindComponent(C.Hidden))->Hide();
    H.ProcessMessages();
    H.Type("k");
    // The comparison is with a list of exactly one entry, so a key delivered both to a control and
    // to the form would fail too.
    EXPECT_EQ(Keys, std::vector<std::string>{std::string(C.GetsKeys) + " k"});
    // The control that took the focus over is the form's active control.
    if (std::string(C.GetsKeys) != "Form" && std::string(C.GetsKeys) != C.Focused) {
      EXPECT_EQ(Form->ActiveControl(), Form->FindComponent(C.GetsKeys));
    }
    Form->Hide();
  }
}

TEST_F(ApplicationTest, TheCursorComesFromTheScreensTable) {
  // Box1 has crHandPoint from the form text and Box2 stores no cursor, so the two moves cover a
  // set cursor and the default one.
  H.MoveTo(H.At(Box1, 5, 5));
  EXPECT_EQ(H.Backend().Cursor(), Screen().Cursors(crHandPoint));
  H.MoveTo(H.At(Box2, 5, 5));
  EXPECT_EQ(H.Backend().Cursor(), Screen().Cursors(crDefault));
  // A library installs its own numbers and replaces the no-drop cursor.
  TSurface Image(16, 16, ColorToPixel(clBlack));
  HCURSOR Mine = CreateCursor(Image, {3, 4}, "mine");
  Screen().SetCursors(100, Mine);
  Screen().SetCursors(crNoDrop, Mine);
  EXPECT_EQ(Screen().Cursors(100), Mine);
  EXPECT_EQ(Screen().Cursors(crNoDrop), Mine);
  // Nothing was installed under 555, and an unknown number falls back to the default cursor.
  EXPECT_EQ(Screen().Cursors(555), Screen().Cursors(crDefault));
  Box2->SetCursor(100);
  H.MoveTo(H.At(Box2, 6, 6));
  EXPECT_EQ(H.Backend().Cursor(), Mine);
  // The screen's own cursor overrides every control's.
  Screen().SetCursor(crHourGlass);
  H.MoveTo(H.At(Box1, 6, 6));
  EXPECT_EQ(H.Backend().Cursor(), Screen().Cursors(crHourGlass));
  Screen().SetCursor(crDefault);
  EXPECT_EQ(Screen().Width(), 1024);
  EXPECT_EQ(Screen().Height(), 768);
  EXPECT_EQ(Screen().ActiveForm(), Form.get());
}

TEST_F(ApplicationTest, HooksOnTheApplicationWindowSeeItsMessagesFirst) {
  std::vector<std::string> Seen;
  // Hooks run in the order they were added. Returning false passes the message on, so the second
  // hook sees it as well. Both lambdas refer to Seen, so they must be unhooked before the test
  // returns.
  int First = Application().HookMainWindow([&](TMessage& M) {
    if (M.Msg == WM_ACTIVATEAPP)
      Seen.push_back(M.WParam ? "first on" : "first off");
    return false;
  });
  int Second = Application().HookMainWindow([&](TMessage& M) {
    if (M.Msg == WM_ACTIVATEAPP)
      Seen.push_back(M.WParam ? "second on" : "second off");
    return M.Msg == WM_ACTIVATEAPP;  // handled: the default handling is skipped
  });
  H.SetAppActive(false);
  Application().UnhookMainWindow(Second);
  H.SetAppActive(true);
  Application().UnhookMainWindow(First);
  H.SetAppActive(false);
  // The first change reaches both hooks, the second only the first hook, and the last one none,
  // which leaves three entries.
  EXPECT_EQ(Seen, (std::vector<std::string>{"first off", "second off", "first on"}));
}

TEST_F(ApplicationTest, RunEndsWhenTheMainFormCloses) {
  Application().SetMainForm(Form.get());
  int Idles = 0;
  // Closing on the second idle rather than the first shows that the loop goes idle again after new
  // input has been handled.
  Application().OnIdle = [&](TObject*) {
    if (++Idles == 2)
      Form->Close();
  };
  // Whenever the loop waits, the user moves the mouse a little.
  int X = 0;
  // The x position runs through 11 to 29 and then 10, so two moves in a row never name the same
  // point. Without this input a waiting loop would have nothing to wake it for the second idle.
  H.Backend().SetWaitHandler(
      [&](std::optional<uint64_t>) { InputMouseMove(H.At(Form.get(), 10 + ++X % 20, 10)); });
  // Run returns only when the application terminates, so if closing the main form did not end the
  // loop, the test would hang here instead of failing.
  Application().Run();
  EXPECT_TRUE(Application().Terminated());
  EXPECT_FALSE(Form->Visible());
  EXPECT_GE(Idles, 2);
}

TEST_F(ApplicationTest, CreateFormMakesTheFirstFormTheMainForm) {
  TMailForm* First = nullptr;
  TForm* Second = nullptr;
  // CreateForm fills in the pointer it is given and takes the class from its type. The form shown
  // by the fixture was not made this way and does not become the main form.
  Application().CreateForm(First);
  Application().CreateForm(Second);
  ASSERT_NE(First, nullptr);
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(First->ClassName(), "TMailForm");
  EXPECT_EQ(First->Owner(), &Application());
  EXPECT_EQ(Second->Owner(), &Application());
  EXPECT_EQ(Application().MainForm(), First);
  // Closing the main form ends the program; closing another one does not.
  Second->Show();
  Second->Close();
  EXPECT_FALSE(Application().Terminated());
  First->Show();
  First->Close();
  EXPECT_TRUE(Application().Terminated());
  // The application destroys the forms it owns (the harness frees it at the end).
}

}  // namespace
