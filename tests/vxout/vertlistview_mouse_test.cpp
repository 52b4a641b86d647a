// The vertical item list under the mouse and the keyboard, driven through the headless screen
// in the order a user causes it: the hot frame and its 10 ms check, press and release that
// select and click an item, the events in order for single and double clicks in both
// UseDblClick modes, the drag threshold, cancels, the refused keys and the navigation that
// SunkSelected allows, selections by code, and the per-item context menu. Executed files go to a
// recording opener and a recording program first on PATH.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/imagelist.h"
#include "host/windows/backend.h"
#include "host/windows/input.h"
#include "vxout/shellrecorder.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

using namespace host;

// The list with its hot-item requests open to the tests; it can lose its leave notifications,
// as a list does when a window appears under the cursor, and counts SelectedItemChanged.
class TMouseList : public vx::TVXVertListView {
  HOST_CLASS(TMouseList, vx::TVXVertListView)
 public:
  using vx::TVXVertListView::TVXVertListView;
  static void DeclareProperties(TPropertyDecl<TMouseList>&) {}
  using vx::TVXVertListView::HotItem;
  using vx::TVXVertListView::ItemDragging;
  using vx::TVXVertListView::MouseIsDown;
  using vx::TVXVertListView::UpdateHotItem;
  void SelectedItemChanged() override { ++SelectedChanges; }
  HOST_MESSAGE(CM_MOUSELEAVE, CMMouseLeaveMaybeLost)

  bool LoseLeaves = false;
  int SelectedChanges = 0;
};

HOST_IMPLEMENT_CLASS(TMouseList)

void TMouseList::CMMouseLeaveMaybeLost(TMessage& Message) {
  if (!LoseLeaves)
    HOST_INHERITED_MESSAGE(Message);
}

}  // namespace vxtest

namespace {

using namespace host;
using namespace vx;
using hosttest::TFormHarness;
using vxtest::TMouseList;
namespace fs = std::filesystem;

const TColor kListBack = RGB(40, 90, 160);

using TLog = std::vector<std::string>;

TPoint Moved(TPoint P, TPoint By) {
  return {P.X + By.X, P.Y + By.Y};
}

class VertListMouseTest : public ::testing::Test {
 protected:
  VertListMouseTest() {
    InitVxOutBar();
    Large->SetSize(32, 32);
    TBitmap Image(32, 32);
    Image.Canvas().Brush().SetColor(clLime);
    Image.Canvas().FillRect(Rect(0, 0, 32, 32));
    Large->Add(&Image, nullptr);
    List = new TMouseList(Form);
    List->SetParent(Form);
    // A sunken client edge of 2 pixels leaves a client area of 100 x 200.
    List->SetBounds(10, 10, 104, 204);
    List->SetColor(kListBack);
    List->SetLargeImages(Large);
    for (const char* Caption : {"Inbox", "Sent", "Drafts", "Outbox"}) {
      auto* Item = static_cast<TVXVertListItem*>(List->Items()->Add());
      Item->SetCaption(Caption);
      Item->SetImageIndex(0);
      Item->OnClick() = [this](TObject* Sender) {
        Log.push_back(std::string("item click") + (Sender == List ? "" : " from elsewhere"));
      };
    }
    List->OnExecuteItem = [this](TObject*, TVXVertListItem* Item, bool& Processed) {
      Log.push_back("execute " + Item->Caption());
      Processed = ProcessAll;
    };
    List->OnButtonClick = [this](TObject*, TListItem* Item) {
      Log.push_back("button click " + Item->Caption());
    };
    List->OnMouseDown = [this](TObject*, TMouseButton Button, TShiftState Shift, int, int) {
      Log.push_back(std::string("down ") + (Button == mbLeft ? "left" : "right") +
                    (Shift.Contains(ssDouble) ? " double" : ""));
    };
    List->OnMouseUp = [this](TObject*, TMouseButton Button, TShiftState, int, int) {
      Log.push_back(std::string("up ") + (Button == mbLeft ? "left" : "right"));
    };
    List->OnClick = [this](TObject*) { Log.push_back("click"); };
    List->OnDblClick = [this](TObject*) { Log.push_back("dblclick"); };
    H.ShowForm(Form);
  }

  TVXVertListItem* Item(int Index) {
    return static_cast<TVXVertListItem*>(List->Items()->Item(Index));
  }
  // The screen point at the middle of an item's image.
  TPoint On(int Index) {
    const TRect Icon = Item(Index)->DisplayRect(drIcon);
    return TFormHarness::At(List, (Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2);
  }
  // A point of the list beside every item.
  TPoint Beside() { return TFormHarness::At(List, 3, 3); }
  TColor Screen(int X, int Y) { return H.Pixel(TFormHarness::At(List, X, Y)); }

  enum TFrame { None, Raised, Sunken };
  // The frame the screen shows around Index: its top-left and bottom-right corners.
  TFrame FrameOf(int Index) {
    const TRect R = List->GrowItemRect(Item(Index));
    TColor TopLeft = Screen(R.Left, R.Top + 1);
    TColor BottomRight = Screen(R.Right, R.Bottom);
    if (TopLeft == clSilver && BottomRight == clBlack)
      return Raised;
    if (TopLeft == clBlack && BottomRight == clSilver)
      return Sunken;
    EXPECT_EQ(TopLeft, kListBack) << "item " << Index;
    EXPECT_EQ(BottomRight, kListBack) << "item " << Index;
    return None;
  }

  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TImageList* Large = new TImageList(Form);
  TMouseList* List = nullptr;
  TLog Log;
  bool ProcessAll = false;
};

// ---- the hot item

TEST_F(VertListMouseTest, TheHotFrameFollowsTheCursorAndIsSunkenWhilePressed) {
  H.MoveTo(On(1));
  EXPECT_EQ(List->HotItem(), Item(1));
  EXPECT_EQ(FrameOf(1), Raised);
  EXPECT_EQ(FrameOf(0), None);
  H.MoveTo(On(0));
  EXPECT_EQ(FrameOf(0), Raised);
  EXPECT_EQ(FrameOf(1), None);
  H.Press();
  EXPECT_EQ(FrameOf(0), Sunken);
  // Moving on the pressed item within the threshold keeps it pressed.
  H.MoveTo(Moved(On(0), {5, 5}));
  EXPECT_EQ(FrameOf(0), Sunken);
  H.Release();
  EXPECT_EQ(FrameOf(0), Raised);
  H.MoveTo(Beside());
  EXPECT_EQ(List->HotItem(), nullptr);
  EXPECT_EQ(FrameOf(0), None);
  // Leaving the list clears the hot item at once.
  H.MoveTo(On(2));
  EXPECT_EQ(FrameOf(2), Raised);
  H.MoveTo(TFormHarness::At(Form, 250, 250));
  EXPECT_EQ(List->HotItem(), nullptr);
  EXPECT_EQ(FrameOf(2), None);
}

// The check timer runs exactly while there is a hot item. When the leave notification is lost,
// its next tick clears the hot item; while another window holds the capture it does not.
TEST_F(VertListMouseTest, TheCheckTimerClearsAHotItemLeftWithoutNotice) {
  EXPECT_FALSE(NextTimerDue().has_value());
  List->LoseLeaves = true;
  H.MoveTo(On(1));
  const uint64_t Hovered = H.Now();
  EXPECT_EQ(NextTimerDue(), Hovered + 10);
  H.Advance(25);
  EXPECT_EQ(List->HotItem(), Item(1)) << "the cursor is still on it";
  H.MoveTo(TFormHarness::At(Form, 250, 250));
  EXPECT_EQ(List->HotItem(), Item(1));
  EXPECT_EQ(FrameOf(1), Raised);
  H.Advance(Hovered + 30 - H.Now() - 1);
  EXPECT_EQ(List->HotItem(), Item(1)) << "before the next tick";
  H.Advance(1);
  EXPECT_EQ(List->HotItem(), nullptr);
  EXPECT_EQ(FrameOf(1), None);
  EXPECT_FALSE(NextTimerDue().has_value());

  // Another window holding the capture keeps the hot item until it lets go.
  H.MoveTo(On(2));
  SetCapture(Form->Handle());
  H.MoveTo(TFormHarness::At(Form, 250, 250));
  H.Advance(50);
  EXPECT_EQ(List->HotItem(), Item(2));
  ReleaseCapture();
  H.Advance(10);
  EXPECT_EQ(List->HotItem(), nullptr);
  EXPECT_FALSE(NextTimerDue().has_value());
}

// Over a visible scroll button there is no hot item; a hidden one leaves the item under it.
TEST_F(VertListMouseTest, AVisibleScrollButtonHasNoHotItemUnderIt) {
  auto* Button = new TVXScrollButton(Form);
  Button->SetParent(List);
  const TRect Icon = Item(0)->DisplayRect(drIcon);
  Button->SetBounds(Icon.Left, Icon.Top, 17, 17);
  H.ProcessMessages();
  List->UpdateHotItem(Icon.Left + 2, Icon.Top + 2);
  EXPECT_EQ(List->HotItem(), nullptr);
  Button->Hide();
  List->UpdateHotItem(Icon.Left + 2, Icon.Top + 2);
  EXPECT_EQ(List->HotItem(), Item(0));
  Button->Show();
  List->UpdateHotItem(Icon.Left + 2, Icon.Top + 2);
  EXPECT_EQ(List->HotItem(), nullptr);
}

// ---- clicks

// A click selects and focuses the item, fires OnExecuteItem, the item's OnClick and
// OnButtonClick in this order before the platform's OnClick and OnMouseUp, and scrolls the item
// fully into view; clicking the selected item again fires the same events again.
TEST_F(VertListMouseTest, AClickExecutesSelectsAndScrollsTheItemIntoView) {
  ASSERT_FALSE(List->IsVisible(Item(3), false));
  const TRect Icon = Item(3)->DisplayRect(drIcon);
  ASSERT_LT(Icon.Top + 2, 200) << "the last item shows in part";
  H.Click(TFormHarness::At(List, (Icon.Left + Icon.Right) / 2, Icon.Top + 2));
  const TLog Expected = {"down left",           "execute Outbox", "item click",
                         "button click Outbox", "click",          "up left"};
  EXPECT_EQ(Log, Expected);
  EXPECT_EQ(List->GetSelectedItem(), Item(3));
  EXPECT_EQ(List->ItemFocused(), Item(3));
  EXPECT_TRUE(List->IsVisible(Item(3), false));
  EXPECT_GT(List->Origin().Y, 0);
  EXPECT_TRUE(List->Focused());
  EXPECT_EQ(List->SelectedChanges, 1);
  Log.clear();
  H.Click(On(3));
  EXPECT_EQ(Log, Expected);
  EXPECT_EQ(List->GetSelectedItem(), Item(3));
}

TEST_F(VertListMouseTest, DoubleClicksInBothModes) {
  struct TCase {
    const char* What;
    bool UseDblClick;
    TRawButton Button;
    bool OnItem;
    TLog Expected;
  };
  const TCase Cases[] = {
      {"single clicks execute: two clicks",
       false,
       TRawButton::Left,
       true,
       {"down left", "execute Sent", "item click", "button click Sent", "click", "up left",
        "down left", "dblclick", "down left double", "execute Sent", "item click",
        "button click Sent", "click", "up left"}},
      {"double clicks execute: the second press executes and nothing more",
       true,
       TRawButton::Left,
       true,
       {"down left", "item click", "button click Sent", "click", "up left", "execute Sent",
        "dblclick", "up left"}},
      {"double clicks execute, but beside the items there is no hot item",
       true,
       TRawButton::Left,
       false,
       {"down left", "click", "up left", "down left", "dblclick", "down left double", "click",
        "up left"}},
      {"right double click",
       false,
       TRawButton::Right,
       true,
       {"down right", "up right", "down right", "dblclick", "down right double", "up right"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    List->SetUseDblClick(C.UseDblClick);
    H.Advance(1000);  // no double click with the case before
    Log.clear();
    H.DoubleClick(C.OnItem ? On(1) : Beside(), C.Button);
    EXPECT_EQ(Log, C.Expected);
  }
}

// Moving more than 5 px from the press in x or in y starts a drag: the release clicks nothing
// and selects nothing, also with dragging off.
TEST_F(VertListMouseTest, AMoveBeyondFivePixelsClicksNothing) {
  struct TCase {
    TPoint Move;
    bool DragEnabled;
    bool Clicks;
  };
  const TCase Cases[] = {
      {{5, 5}, true, true},   {{-5, -5}, true, true}, {{6, 0}, true, false},
      {{0, 6}, true, false},  {{-6, 0}, true, false}, {{0, -6}, true, false},
      {{6, 0}, false, false}, {{0, 6}, false, false}, {{5, 0}, false, true},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(::testing::Message()
                 << C.Move.X << ", " << C.Move.Y << (C.DragEnabled ? "" : ", dragging off"));
    List->SetDragEnabled(C.DragEnabled);
    List->SetSelectedItem(nullptr);
    H.Advance(1000);
    Log.clear();
    H.Press(On(1));
    H.MoveTo(Moved(On(1), C.Move));
    H.Release();
    const TLog Clicked = {"down left",         "execute Sent", "item click",
                          "button click Sent", "click",        "up left"};
    EXPECT_EQ(Log, C.Clicks ? Clicked : TLog({"down left", "up left"}));
    EXPECT_EQ(List->GetSelectedItem(), C.Clicks ? Item(1) : nullptr);
    EXPECT_FALSE(List->MouseIsDown());
    EXPECT_NE(GetCapture(), List->Handle());
  }
}

// A press beside the items selects and clicks nothing, and leaves the selection as it was.
TEST_F(VertListMouseTest, APressBesideTheItemsClicksNothing) {
  List->SetSelectedItem(Item(2));
  Log.clear();
  H.Click(Beside());
  EXPECT_EQ(Log, (TLog{"down left", "click", "up left"}));
  EXPECT_EQ(List->GetSelectedItem(), Item(2));
  EXPECT_EQ(GetCapture(), nullptr);
}

// A right press, cancel mode and another window taking the capture end the press: its release
// clicks nothing. After a cancelled drag the release does nothing at all, and the next press
// works again.
TEST_F(VertListMouseTest, CancelsEndThePress) {
  struct TCase {
    const char* What;
    bool Drag;
    std::function<void()> Cancel;
    TLog Expected;
  };
  const TCase Cases[] = {
      // The right press registers a click of its own, which the left release fires.
      {"right press",
       false,
       [this] { H.Click(GetCursorPos(), TRawButton::Right); },
       {"down left", "down right", "up right", "click", "up left"}},
      // The right press's move makes the list the drag's target, which the cancel marks as
      // cancelled too: the release it sends fires no mouse-up.
      {"right press during a drag",
       true,
       [this] { H.Click(GetCursorPos(), TRawButton::Right); },
       {"down left", "down right", "up right"}},
      {"cancel mode", false, [this] { List->Perform(WM_CANCELMODE); }, {"down left", "up left"}},
      {"cancel mode during a drag",
       true,
       [this] { List->Perform(WM_CANCELMODE); },
       {"down left", "up left"}},
      // The release goes to the window that took the capture.
      {"capture taken by another window",
       false,
       [this] { SetCapture(Form->Handle()); },
       {"down left"}},
      {"deactivation during a drag",
       true,
       [this] { List->Perform(WM_ACTIVATEAPP, 0, 0); },
       {"down left", "up left"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    List->SetSelectedItem(nullptr);
    H.Advance(1000);
    Log.clear();
    H.Press(On(1));
    if (C.Drag)
      H.MoveTo(Moved(On(1), {0, 8}));
    C.Cancel();
    H.Release();
    EXPECT_EQ(Log, C.Expected);
    EXPECT_EQ(List->GetSelectedItem(), nullptr);
    EXPECT_FALSE(List->MouseIsDown());
    EXPECT_FALSE(List->ItemDragging());
    ReleaseCapture();
    H.Advance(1000);
    Log.clear();
    H.Click(On(2));
    EXPECT_EQ(List->GetSelectedItem(), Item(2)) << "the next click";
  }
}

TEST_F(VertListMouseTest, CancelModeAndALostCaptureClearTheHotItem) {
  H.MoveTo(On(1));
  List->Perform(WM_CANCELMODE);
  EXPECT_EQ(List->HotItem(), nullptr);
  H.ProcessMessages();
  EXPECT_EQ(FrameOf(1), None);
  H.MoveTo(On(2));
  H.Press();
  SetCapture(Form->Handle());
  H.ProcessMessages();
  EXPECT_EQ(List->HotItem(), nullptr);
  EXPECT_EQ(FrameOf(2), None);
  ReleaseCapture();
  H.Release();
  // A plain release of the capture keeps the hot item.
  H.MoveTo(On(0));
  SetCapture(List->Handle());
  ReleaseCapture();
  EXPECT_EQ(List->HotItem(), Item(0));
}

// Handlers of a click may delete the clicked item, also one selected by the keyboard; nothing
// refers to it afterwards.
TEST_F(VertListMouseTest, AClickHandlerMayDeleteTheItem) {
  List->SetSunkSelected(true);
  H.Click(On(0));
  List->OnButtonClick = [](TObject*, TListItem* Item) { Item->Delete(); };
  H.Key(VK_DOWN);
  EXPECT_EQ(List->Items()->Count(), 3);
  EXPECT_EQ(Item(1)->Caption(), "Drafts");
  EXPECT_EQ(List->GetSelectedItem(), nullptr);
  H.MoveTo(Beside());
  H.Click(On(1));
  EXPECT_EQ(List->Items()->Count(), 2);
  EXPECT_EQ(Item(1)->Caption(), "Outbox");
  EXPECT_EQ(List->HotItem(), nullptr);
  EXPECT_EQ(List->GetSelectedItem(), nullptr);
  H.MoveTo(Beside());
  H.MoveTo(On(1));
  EXPECT_EQ(List->HotItem(), Item(1));
  H.ProcessMessages();
  EXPECT_EQ(FrameOf(1), Raised);
}

// ---- keys and selections not made by a click

TEST_F(VertListMouseTest, NavigationKeysAreRefusedUnlessSunkSelected) {
  std::vector<uint16_t> Seen;
  List->OnKeyDown = [&](TObject*, uint16_t& Key, TShiftState) { Seen.push_back(Key); };
  H.Click(On(0));
  Log.clear();
  const int Keys[] = {VK_DOWN, VK_NEXT, VK_END, VK_RIGHT, VK_UP, VK_PRIOR, VK_HOME, VK_LEFT};
  for (int Key : Keys)
    H.Key(Key);
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(List->GetSelectedItem(), Item(0));
  EXPECT_TRUE(Log.empty());
  // Other keys go on to OnKeyDown.
  H.Key('A');
  EXPECT_EQ(Seen, std::vector<uint16_t>{'A'});
}

// With SunkSelected the keys move the selection, each newly selected item is clicked once and
// shows the sunken frame.
TEST_F(VertListMouseTest, SunkSelectedLetsTheKeysMoveTheSelection) {
  List->SetSunkSelected(true);
  int KeysSeen = 0;
  List->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++KeysSeen; };
  H.Click(On(0));
  H.MoveTo(Beside());
  Log.clear();
  struct TStep {
    int Key;
    int Selected;
  };
  const TStep Steps[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_UP, 1}, {VK_END, 3}, {VK_HOME, 0}};
  for (const TStep& S : Steps) {
    H.Key(S.Key);
    const std::string Caption = Item(S.Selected)->Caption();
    EXPECT_EQ(Log, (TLog{"execute " + Caption, "item click", "button click " + Caption}));
    EXPECT_EQ(List->GetSelectedItem(), Item(S.Selected));
    EXPECT_TRUE(List->IsVisible(Item(S.Selected), false));
    EXPECT_EQ(FrameOf(S.Selected), Sunken);
    Log.clear();
  }
  EXPECT_EQ(KeysSeen, 5);
}

// A selection by code is clicked once; setting the selected item again does nothing; a click's
// own selection fires no second click.
TEST_F(VertListMouseTest, SelectionsByCodeAreClickedOnce) {
  List->SetSelectedItem(Item(2));
  EXPECT_EQ(Log, (TLog{"execute Drafts", "item click", "button click Drafts"}));
  EXPECT_EQ(List->ItemFocused(), Item(2));
  EXPECT_EQ(List->SelectedChanges, 1);
  Log.clear();
  List->SetSelectedItem(Item(2));
  EXPECT_TRUE(Log.empty());
  Item(1)->SetSelected(true);
  EXPECT_EQ(Log, (TLog{"execute Sent", "item click", "button click Sent"}));
  EXPECT_EQ(List->GetSelectedItem(), Item(1));
  Log.clear();
  List->SetSelectedItem(nullptr);
  EXPECT_EQ(List->GetSelectedItem(), nullptr);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(List->SelectedChanges, 2);
}

// ---- the context menu

TEST_F(VertListMouseTest, ARightClickAsksForTheHotItemsMenu) {
  auto* ListMenu = new TPopupMenu(Form);
  auto* ItemMenu = new TPopupMenu(Form);
  ListMenu->Items()->Add(new TMenuItem(Form));
  ItemMenu->Items()->Add(new TMenuItem(Form));
  List->SetPopupMenu(ListMenu);
  std::vector<std::string> Shown;
  ListMenu->OnPopup = [&](TObject*) { Shown.push_back("list menu"); };
  ItemMenu->OnPopup = [&](TObject*) { Shown.push_back("item menu"); };
  // A shown menu waits for input: Escape closes it.
  H.Backend().SetWaitHandler([](std::optional<uint64_t>) {
    InputKey(VK_ESCAPE, true);
    InputKey(VK_ESCAPE, false);
  });
  struct TCase {
    const char* What;
    bool OnItem;
    int Replace;  // 0 keeps the menu, 1 gives the item menu, 2 no menu
    std::vector<std::string> Shown;
  };
  const TCase Cases[] = {
      {"on an item, replaced", true, 1, {"item menu"}},
      {"on an item, kept", true, 0, {"list menu"}},
      {"beside the items", false, 0, {"list menu"}},
      {"replaced by none", true, 2, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    std::vector<TListItem*> Asked;
    List->OnPopupMenu = [&](TObject* Sender, TListItem* Item, TPopupMenu*& Menu) {
      EXPECT_EQ(Sender, List);
      EXPECT_EQ(Menu, ListMenu);
      Asked.push_back(Item);
      if (C.Replace == 1)
        Menu = ItemMenu;
      else if (C.Replace == 2)
        Menu = nullptr;
    };
    Shown.clear();
    Log.clear();
    H.Advance(1000);
    H.Click(C.OnItem ? On(1) : Beside(), TRawButton::Right);
    EXPECT_EQ(Asked, std::vector<TListItem*>{C.OnItem ? Item(1) : nullptr});
    EXPECT_EQ(Shown, C.Shown);
    EXPECT_EQ(Log, (TLog{"down right", "up right"}));
    EXPECT_EQ(List->GetSelectedItem(), nullptr);
  }
  H.Backend().SetWaitHandler(nullptr);
}

// ---- execution through the desktop shell

// Executed files go to the shell recorder.
class VertListExecuteTest : public VertListMouseTest {
 protected:
  vxtest::TShellRecorder Shell;
  const fs::path& Dir = Shell.Dir;
};

// The item's file opens with the shell unless OnExecuteItem processed it: a document goes to
// the opener as one argument (its absolute path, whatever its name holds), a program gets its
// Parameters split as a command line is; an item without a file opens nothing.
TEST_F(VertListExecuteTest, ClickedItemsOpenTheirFilesThroughTheShell) {
  const fs::path Document = Dir / "-v my \"quoted\" 'file'; $(id).txt";
  const fs::path Kept = Dir / "kept.txt";
  std::ofstream(Document) << "text";
  std::ofstream(Kept) << "text";
  Item(0)->SetFileName(Kept.string());
  Item(1)->SetFileName((Dir / "record args").string());
  Item(1)->SetParameters(R"(-n "two words" say""hi | ;)");
  Item(2)->SetFileName(Document.string());
  List->OnExecuteItem = [this](TObject*, TVXVertListItem* Item, bool& Processed) {
    Log.push_back("execute " + Item->Caption());
    Processed = Item == this->Item(0);
  };
  for (int I : {0, 3, 1, 2}) {
    H.Advance(1000);
    Item(I)->MakeVisible(false);
    H.Click(On(I));
  }
  const std::vector<std::vector<std::string>> Expected = {
      {"opener", Document.string()},
      {"program", "-n", "two words", "sayhi", "|", ";"},
  };
  EXPECT_EQ(Shell.WaitForCalls(2), Expected);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "execute Inbox"), 1);
  EXPECT_EQ(std::count(Log.begin(), Log.end(), "execute Outbox"), 1);
}

// With UseDblClick the single click opens nothing; the double click opens the file once.
TEST_F(VertListExecuteTest, WithUseDblClickOnlyTheDoubleClickOpens) {
  const fs::path Document = Dir / "report.txt";
  std::ofstream(Document) << "text";
  Item(1)->SetFileName(Document.string());
  List->SetUseDblClick(true);
  H.Click(On(1));
  H.Advance(1000);
  H.DoubleClick(On(1));
  const std::vector<std::vector<std::string>> Expected = {{"opener", Document.string()}};
  EXPECT_EQ(Shell.WaitForCalls(1), Expected);
}

}  // namespace
