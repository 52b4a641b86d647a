// Popup menus: the item tree, & keys, form files, and the modal loop on the headless screen —
// its keys, the mouse, submenus, a press outside, painting and timers while it runs, and the
// right click on a control that has a popup menu.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/controls/timer.h"
#include "host/core/filer.h"
#include "host/core/properties.h"
#include "host/graphics/theme.h"
#include "host/stdctrls/stdctrls.h"
#include "host/windows/backend.h"
#include "host/windows/hooks.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

TEST(MenuHotkey, IsTheCharacterAfterASingleAmpersand) {
  struct Case {
    const char* Caption;
    char Key;
  };
  const Case Cases[] = {{"&Open", 'O'},   {"E&xit", 'X'},   {"Save", 0},   {"A && B", 0},
                        {"A && &B", 'B'}, {"trailing&", 0}, {"&&&z", 'Z'}, {"", 0}};
  for (const Case& C : Cases)
    EXPECT_EQ(GetHotkey(C.Caption), C.Key) << C.Caption;
}

TEST(MenuItems, TreeOwnershipAndErrors) {
  auto* Root = new TMenuItem(nullptr);
  auto* A = new TMenuItem(nullptr);
  auto* B = new TMenuItem(nullptr);
  Root->Add(A);
  Root->Insert(0, B);
  EXPECT_EQ(Root->IndexOf(A), 1);
  EXPECT_EQ(Root->Items(0), B);
  EXPECT_EQ(A->Parent(), Root);
  EXPECT_THROW(Root->Items(2), host::Exception);
  EXPECT_THROW(A->Add(Root), host::Exception);  // an item cannot hold its own parent
  EXPECT_THROW(A->Add(A), host::Exception);
  B->Add(A);  // moves from Root to B
  EXPECT_EQ(Root->Count(), 1);
  EXPECT_EQ(A->Parent(), B);
  delete A;  // leaves its parent's list
  EXPECT_EQ(B->Count(), 0);
  B->Add(new TMenuItem(nullptr));
  delete Root;  // frees B and B's child (the sanitizer checks for leaks)
}

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    Menu = new TPopupMenu(Form);
    Open = Item(Menu->Items(), "&Open");
    Item(Menu->Items(), "-");
    Save = Item(Menu->Items(), "&Save");
    Sub = Item(Menu->Items(), "&More");
    Alpha = Item(Sub, "&Alpha");
    Beta = Item(Sub, "&Beta");
    Disabled = Item(Menu->Items(), "&Disabled");
    Disabled->SetEnabled(false);
    Exit = Item(Menu->Items(), "E&xit");
    H.ShowForm(Form);
    H.Backend().SetWaitHandler([this](std::optional<uint64_t> Deadline) {
      if (Steps.empty())
        throw std::runtime_error("the menu is still open after the last step");
      auto Step = std::move(Steps.front());
      Steps.pop_front();
      LastDeadline = Deadline;
      Step();
    });
  }
  TMenuItem* Item(TMenuItem* Parent, const char* Caption) {
    auto* I = new TMenuItem(Form);
    I->SetCaption(Caption);
    I->OnClick = [this](TObject* Sender) {
      Clicks.push_back(static_cast<TMenuItem*>(Sender)->Caption());
    };
    Parent->Add(I);
    return I;
  }
  // Steps the menu's loop plays, one each time it waits for input.
  void Keys(std::initializer_list<int> List) {
    for (int K : List)
      Steps.push_back([K] {
        InputKey(K, true);
        InputKey(K, false);
      });
  }
  void MouseAt(TPoint P, bool Press, bool Release) {
    Steps.push_back([=] {
      InputMouseMove(P);
      if (Press)
        InputMouseButton(TRawButton::Left, true, P);
      if (Release)
        InputMouseButton(TRawButton::Left, false, P);
    });
  }
  void Popup() { Menu->Popup(MenuOrigin.X, MenuOrigin.Y); }
  // The row of the highlighted item, scanning the menu's left margin column.
  int HighlightedRowAt(int X) {
    for (int Y = MenuOrigin.Y; Y < MenuOrigin.Y + 300; ++Y) {
      if (H.Pixel(X, Y) == ColorToRGB(clHighlight))
        return Y;
    }
    return -1;
  }

  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 500, 400));
  TPopupMenu* Menu;
  TMenuItem *Open, *Save, *Sub, *Alpha, *Beta, *Disabled, *Exit;
  std::deque<std::function<void()>> Steps;
  std::optional<uint64_t> LastDeadline;
  std::vector<std::string> Clicks;
  const TPoint MenuOrigin{200, 150};
};

TEST_F(MenuTest, KeysMoveSkippingSeparatorsAndEnterChooses) {
  Keys({VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_NO_THROW(Popup());
  EXPECT_EQ(Clicks, std::vector<std::string>{"&Save"});
  EXPECT_TRUE(Steps.empty());
  // The menu's window is gone: the form shows at its place again.
  H.ProcessMessages();
  EXPECT_EQ(H.Pixel(MenuOrigin.X + 10, MenuOrigin.Y + 10), ColorToRGB(Form->Color()));
}

TEST_F(MenuTest, UpWrapsAndDisabledItemsCannotBeChosen) {
  // Up from nothing goes to the last item (Exit), Up again to the disabled one: Enter does nothing
  // there, so Escape is needed to close.
  Keys({VK_UP, VK_UP, VK_RETURN, VK_ESCAPE});
  EXPECT_NO_THROW(Popup());
  EXPECT_TRUE(Clicks.empty());
  EXPECT_TRUE(Steps.empty());
}

TEST_F(MenuTest, AmpersandKeysChoose) {
  Keys({'X'});
  EXPECT_NO_THROW(Popup());
  EXPECT_EQ(Clicks, std::vector<std::string>{"E&xit"});
}

TEST_F(MenuTest, SubmenusOpenWithRightAndCloseWithLeftOrEscape) {
  // Into More, Left back out, into it again by its key, Escape closes only the submenu, then
  // More again and Beta by its key.
  Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, 'M', VK_ESCAPE, VK_RIGHT, 'B'});
  EXPECT_NO_THROW(Popup());
  EXPECT_EQ(Clicks, std::vector<std::string>{"&Beta"});
  EXPECT_TRUE(Steps.empty());
}

// A mouse hook of the program sees the presses made while the menu is open, as on a platform
// whose menu loop reads the input itself; the windows under the menu still get none.
TEST_F(MenuTest, EarlierMouseHooksSeeThePressesInTheOpenMenu) {
  std::vector<intptr_t> Seen;
  HHOOK Hook = SetWindowsHookEx(
      WH_MOUSE,
      [&](int, intptr_t WParam, intptr_t) {
        if (WParam == WM_LBUTTONDOWN || WParam == WM_LBUTTONUP)
          Seen.push_back(WParam);
        return intptr_t{0};
      },
      nullptr, GetCurrentThreadId());
  MouseAt({MenuOrigin.X + 20, MenuOrigin.Y + 8}, true, true);
  EXPECT_NO_THROW(Popup());
  UnhookWindowsHookEx(Hook);
  EXPECT_EQ(Clicks, std::vector<std::string>{"&Open"});
  EXPECT_EQ(Seen, (std::vector<intptr_t>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(MenuTest, DeactivatingTheApplicationClosesTheMenu) {
  Keys({VK_DOWN});
  Steps.push_back([] { InputAppActivation(false); });
  EXPECT_NO_THROW(Popup());
  EXPECT_TRUE(Clicks.empty());
  EXPECT_TRUE(Steps.empty());
}

TEST_F(MenuTest, EscapeClosesWithoutChoosing) {
  Keys({VK_DOWN, VK_ESCAPE});
  EXPECT_NO_THROW(Popup());
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(MenuTest, MouseHighlightsAndAReleaseOverAnItemChoosesIt) {
  // Find the rows of the items by moving down the menu and watching the highlight.
  const int X = MenuOrigin.X + 30;
  std::vector<int> Rows;
  for (int Y = MenuOrigin.Y + 4; Y < MenuOrigin.Y + 200; Y += 3) {
    Steps.push_back([X, Y, &Rows] {
      InputMouseMove({X, Y});
      Rows.push_back(-1);
    });
    Steps.push_back([this, &Rows] { Rows.back() = HighlightedRowAt(MenuOrigin.X + 5); });
  }
  Keys({VK_ESCAPE, VK_ESCAPE});
  EXPECT_NO_THROW(Popup());
  // The first row is highlighted when the mouse is over Open; at least four distinct highlighted
  // bands appear (Open, Save, More, Exit; the separator and the disabled item do not count).
  std::vector<int> Bands;
  for (int R : Rows) {
    if (R >= 0 && (Bands.empty() || Bands.back() != R))
      Bands.push_back(R);
  }
  ASSERT_GE(Bands.size(), 4u);
  // Now click on the second band (Save) with a press and release there.
  Clicks.clear();
  Steps.clear();
  MouseAt({X, Bands[1] + 3}, true, true);
  EXPECT_NO_THROW(Popup());
  EXPECT_EQ(Clicks, std::vector<std::string>{"&Save"});
}

TEST_F(MenuTest, APressOutsideClosesTheMenuAndReachesNothingElse) {
  int FormPresses = 0;
  Form->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++FormPresses; };
  MouseAt(Form->ClientToScreen({10, 10}), true, true);
  EXPECT_NO_THROW(Popup());
  EXPECT_TRUE(Clicks.empty());
  EXPECT_EQ(FormPresses, 0);
  EXPECT_TRUE(Steps.empty());
}

TEST_F(MenuTest, PaintingAndTimersGoOnWhileTheMenuIsOpen) {
  auto* Timer = new TTimer(Form);
  Timer->SetInterval(100);
  int Ticks = 0;
  Timer->SetOnTimer([&](TObject*) { ++Ticks; });
  TColor Highlight = clNone;
  Keys({VK_DOWN});
  Steps.push_back([&] {
    Highlight = H.Pixel(MenuOrigin.X + 5, MenuOrigin.Y + 6);
    ASSERT_TRUE(LastDeadline.has_value());  // the timer is due
    H.Backend().SetTime(*LastDeadline);
  });
  Steps.push_back([&] { H.Backend().SetTime(*LastDeadline); });
  Keys({VK_ESCAPE});
  EXPECT_NO_THROW(Popup());
  EXPECT_EQ(Highlight, ColorToRGB(clHighlight));
  EXPECT_EQ(Ticks, 2);
}

TEST_F(MenuTest, OnPopupFiresBeforeTheMenuShows) {
  bool OpenEnabledAtPopup = true;
  Menu->OnPopup = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Menu);
    Open->SetEnabled(false);  // handlers adjust the items here
    OpenEnabledAtPopup = Open->Enabled();
  };
  Keys({'O', VK_ESCAPE});
  EXPECT_NO_THROW(Popup());
  EXPECT_FALSE(OpenEnabledAtPopup);
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(MenuTest, RightClickOnAControlShowsItsPopupMenu) {
  auto* Panel = new TPanel(Form);
  Panel->SetBounds(10, 10, 100, 100);
  Panel->SetParent(Form);
  Panel->SetPopupMenu(Menu);
  H.ProcessMessages();
  int Popups = 0;
  TComponent* Component = nullptr;
  Menu->OnPopup = [&](TObject*) {
    ++Popups;
    Component = Menu->PopupComponent();
  };
  Keys({'S'});
  H.Click(TFormHarness::At(Panel, 20, 20), TRawButton::Right);
  EXPECT_EQ(Popups, 1);
  EXPECT_EQ(Component, Panel);
  EXPECT_EQ(Menu->PopupComponent(), nullptr);
  EXPECT_EQ(Clicks, std::vector<std::string>{"&Save"});
  // OnContextPopup handling the request keeps the menu away; so does AutoPopup off.
  Panel->OnContextPopup = [](TObject*, int, int, bool& Handled) { Handled = true; };
  H.Click(TFormHarness::At(Panel, 20, 20), TRawButton::Right);
  Panel->OnContextPopup = nullptr;
  Menu->SetAutoPopup(false);
  H.Click(TFormHarness::At(Panel, 20, 20), TRawButton::Right);
  EXPECT_EQ(Popups, 1);
  EXPECT_TRUE(Steps.empty());
}

TEST_F(MenuTest, TheMenuClosesWhenTheInputThatClosesItIsHandledWhileTheLoopWaits) {
  // A script player gives each input and handles the messages at once, within the wait: the
  // menu's own wake-up message is taken there, yet the loop must see that the menu closed.
  struct TCase {
    const char* Name;
    std::function<void()> Input;
    std::vector<std::string> Clicks;
  };
  const TCase Cases[] = {
      {"escape", [] { InputKey(VK_ESCAPE, true); }, {}},
      {"hot key", [] { InputKey('S', true); }, {"&Save"}},
      {"press outside",
       [&] {
         InputMouseButton(TRawButton::Left, true, Form->ClientToScreen({5, 5}));
       },
       {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Clicks.clear();
    Steps.push_back([&] {
      C.Input();
      Application().ProcessMessages();
    });
    EXPECT_NO_THROW(Popup());
    EXPECT_EQ(Clicks, C.Clicks);
    EXPECT_TRUE(Steps.empty());
    InputKey(VK_ESCAPE, false);
    InputKey('S', false);
    InputMouseButton(TRawButton::Left, false, Form->ClientToScreen({5, 5}));
    H.ProcessMessages();
  }
}

// A panel that answers the context-menu request itself: no menu, on purpose.
class TNoMenuPanel : public TPanel {
 public:
  using TPanel::TPanel;
  TCustomPopupMenu* GetPopupMenu() override { return nullptr; }
};

TEST_F(MenuTest, TheRequestGoesOnToTheParentWhenTheControlDidNotHandleIt) {
  auto* Outer = new TPanel(Form);
  Outer->SetBounds(10, 10, 200, 200);
  Outer->SetParent(Form);
  Outer->SetPopupMenu(Menu);
  auto* Idle = new TPopupMenu(Form);  // a menu that never pops up
  Idle->SetAutoPopup(false);
  Item(Idle->Items(), "&Idle");
  H.ProcessMessages();
  struct TCase {
    const char* Name;
    std::function<TControl*()> Make;  // the control clicked, inside Outer
    bool Shown;
  };
  auto Inside = [&](TControl* C, TWinControl* Parent) {
    C->SetBounds(20, 20, 60, 60);
    C->SetParent(Parent);
    return C;
  };
  const TCase Cases[] = {
      {"a panel without a menu", [&] { return Inside(new TPanel(Form), Outer); }, true},
      {"a panel inside that one",
       [&] {
         return Inside(new TPanel(Form), static_cast<TPanel*>(Inside(new TPanel(Form), Outer)));
       },
       true},
      {"a graphic control", [&] { return Inside(new TGraphicControl(Form), Outer); }, true},
      {"OnContextPopup handled it",
       [&] {
         auto* P = new TPanel(Form);
         P->OnContextPopup = [](TObject*, int, int, bool& Handled) { Handled = true; };
         return Inside(P, Outer);
       },
       false},
      {"it has a menu of its own",
       [&] {
         auto* P = new TPanel(Form);
         P->SetPopupMenu(Idle);
         return Inside(P, Outer);
       },
       false},
      {"its GetPopupMenu answers none", [&] { return Inside(new TNoMenuPanel(Form), Outer); },
       false},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TControl* Clicked = C.Make();
    H.ProcessMessages();
    int Popups = 0;
    TComponent* Component = nullptr;
    Menu->OnPopup = [&](TObject*) {
      ++Popups;
      Component = Menu->PopupComponent();
    };
    Keys({VK_ESCAPE});
    H.Click(TFormHarness::At(Clicked, 5, 5), TRawButton::Right);
    EXPECT_EQ(Popups, C.Shown ? 1 : 0);
    // The parent handled the request, so the menu pops up for it.
    if (C.Shown) {
      EXPECT_EQ(Component, Outer);
    }
    Steps.clear();
    while (Clicked->Parent() != Outer)
      Clicked = Clicked->Parent();
    Clicked->Free();
  }
  // A handler of the parent that marks the request handled keeps the menu away too.
  Outer->OnContextPopup = [](TObject*, int, int, bool& Handled) { Handled = true; };
  TControl* Child = Inside(new TPanel(Form), Outer);
  H.ProcessMessages();
  int Popups = 0;
  Menu->OnPopup = [&](TObject*) { ++Popups; };
  Keys({VK_ESCAPE});
  H.Click(TFormHarness::At(Child, 5, 5), TRawButton::Right);
  EXPECT_EQ(Popups, 0);
}

TEST_F(MenuTest, EachControlTheRequestPassesSeesTheClickInItsOwnCoordinates) {
  auto* Outer = new TPanel(Form);
  Outer->SetBounds(10, 10, 200, 200);
  Outer->SetParent(Form);
  auto* Inner = new TPanel(Form);
  Inner->SetBounds(20, 30, 120, 120);
  Inner->SetParent(Outer);
  auto* Graphic = new TGraphicControl(Form);
  Graphic->SetBounds(40, 15, 50, 50);
  Graphic->SetParent(Inner);
  H.ProcessMessages();
  std::vector<std::string> Seen;
  auto Record = [&](const char* Name, bool Handles) {
    return [&Seen, Name, Handles](TObject*, int X, int Y, bool& Handled) {
      Seen.push_back(std::string(Name) + " " + std::to_string(X) + "," + std::to_string(Y));
      Handled = Handles;
    };
  };
  Graphic->OnContextPopup = Record("graphic", false);
  Inner->OnContextPopup = Record("inner", false);
  Outer->OnContextPopup = Record("outer", true);
  H.Click(TFormHarness::At(Graphic, 5, 7), TRawButton::Right);
  EXPECT_EQ(Seen, (std::vector<std::string>{"graphic 5,7", "inner 45,22", "outer 65,52"}));
}

TEST_F(MenuTest, AMenuWithNothingVisibleDoesNotOpen) {
  for (int I = 0; I < Menu->Items()->Count(); ++I)
    Menu->Items()->Items(I)->SetVisible(false);
  EXPECT_NO_THROW(Popup());  // no step: waiting would fail the test
}

TEST_F(MenuTest, FormFilesKeepTheItemTree) {
  RegisterStdControls();
  Menu->SetName("PopupMenu1");
  int N = 1;
  for (TMenuItem* I : {Open, Save, Sub, Alpha, Beta, Disabled, Exit})
    I->SetName("Item" + std::to_string(N++));
  for (int I = 0; I < Menu->Items()->Count(); ++I) {
    if (Menu->Items()->Items(I)->Name().empty())
      Menu->Items()->Items(I)->SetName("Line" + std::to_string(I));
  }
  Exit->SetChecked(true);
  for (TMenuItem* I : {Open, Save, Sub, Alpha, Beta, Disabled, Exit})
    I->OnClick = nullptr;  // not methods of the form, so not writable
  const std::string Text = WriteComponentText(*Form);
  auto* Copy = H.NewForm(Rect(0, 0, 10, 10));
  ReadComponentText(Text, Copy);
  auto* Read = dynamic_cast<TPopupMenu*>(Copy->FindComponent("PopupMenu1"));
  ASSERT_NE(Read, nullptr) << Text;
  ASSERT_EQ(Read->Items()->Count(), 6) << Text;
  EXPECT_EQ(Read->Items()->Items(0)->Caption(), "&Open");
  EXPECT_TRUE(Read->Items()->Items(1)->IsLine());
  TMenuItem* ReadSub = Read->Items()->Items(3);
  ASSERT_EQ(ReadSub->Count(), 2);
  EXPECT_EQ(ReadSub->Items(1)->Caption(), "&Beta");
  EXPECT_FALSE(Read->Items()->Items(4)->Enabled());
  EXPECT_TRUE(Read->Items()->Items(5)->Checked());
  // Written once each, nested: the submenu's items are not also top-level entries.
  EXPECT_EQ(Text.find("Item4"), Text.rfind("Item4"));
}

TEST(PopupMenuPropertyTest, OnlyAPopupMenuCanBeAControlsPopupMenu) {
  TFormHarness H;
  RegisterStdControls();
  RegisterClasses<TTimer>();
  auto* Form = H.NewForm(Rect(0, 0, 100, 100));
  const std::string Text =
      "object Form: TForm\n"
      "  object Timer1: TTimer\n"
      "  end\n"
      "  object Panel1: TPanel\n"
      "    PopupMenu = Timer1\n"
      "  end\n"
      "end\n";
  try {
    ReadComponentText(Text, Form);
    FAIL() << "a timer was taken for a popup menu";
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Line(), 5) << E.Message();
    EXPECT_EQ(E.Column(), 17) << E.Message();
    EXPECT_NE(E.Detail().find("Timer1 is a TTimer, not a TCustomPopupMenu"), std::string::npos)
        << E.Message();
  }
  EXPECT_EQ(Form->ComponentCount(), 0);

  // The designer sets properties through the same table, and is refused the same way.
  auto* Panel = new TPanel(Form);
  auto* Timer = new TTimer(Form);
  auto* Menu = new TPopupMenu(Form);
  EXPECT_THROW(SetPropValue(*Panel, "PopupMenu", static_cast<TObject*>(Timer)), EPropertyError);
  EXPECT_EQ(Panel->PopupMenu(), nullptr);
  SetPropValue(*Panel, "PopupMenu", static_cast<TObject*>(Menu));
  EXPECT_EQ(Panel->PopupMenu(), Menu);
  SetPropValue(*Panel, "PopupMenu", static_cast<TObject*>(nullptr));
  EXPECT_EQ(Panel->PopupMenu(), nullptr);
}

}  // namespace
