// The Outlook bar under the user's hands: the item events of its lists in order across bar and
// list (execution offered to the bar first, the clicks of the list and then of the bar), the
// bar's popup menu answer, the right press that closes the caption editor, the typical event
// from a group button to an opened file, and a drag from one group's list onto another group's
// button and into its list.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/stdctrls/menus.h"
#include "host/windows/input.h"
#include "vxout/outbarfixture.h"
#include "vxout/shellrecorder.h"

namespace {

using namespace host;
using namespace vx;
using hosttest::TFormHarness;
using TLog = std::vector<std::string>;

class OutBarEventsTest : public vxtest::OutBarFixture {
 protected:
  OutBarEventsTest() {
    for (int G = 0; G < 4; ++G) {
      for (int I = 0; I < 3; ++I) {
        Item(G, I)->OnClick() = [this](TObject*) { Log.push_back("item click"); };
      }
      List(G)->OnExecuteItem = [this, G](TObject*, TVXVertListItem* Item, bool& Processed) {
        Log.push_back("list " + std::to_string(G) + " execute " + Item->Caption());
        Processed = ListProcesses;
      };
      List(G)->OnButtonClick = [this, G](TObject*, TListItem* Item) {
        Log.push_back("list " + std::to_string(G) + " button click " + Item->Caption());
      };
    }
    Bar->OnExecuteItem = [this](TObject* Sender, TVXVertListItem* Item, bool& Processed) {
      Log.push_back("bar execute " + Item->Caption() + " from " + As<TComponent>(Sender)->Name());
      Processed = BarProcesses;
    };
    Bar->OnButtonClick = [this](TObject* Sender, TListItem* Item) {
      Log.push_back("bar button click " + Item->Caption() + " from " +
                    As<TComponent>(Sender)->Name());
    };
    H.ShowForm(Form);
  }

  bool BarProcesses = false;
  bool ListProcesses = true;
};

// The bar's OnExecuteItem runs first and may take the item over; then the item's click, the
// list's OnButtonClick and the bar's, each with the list as Sender.
TEST_F(OutBarEventsTest, AClickRunsTheEventsOfListAndBarInOrder) {
  struct TCase {
    bool BarProcesses;
    TLog Expected;
  };
  const TCase Cases[] = {
      {false,
       {"bar execute Sent from L0", "list 0 execute Sent", "item click", "list 0 button click Sent",
        "bar button click Sent from L0"}},
      {true,
       {"bar execute Sent from L0", "item click", "list 0 button click Sent",
        "bar button click Sent from L0"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.BarProcesses ? "the bar processes" : "the bar leaves it");
    BarProcesses = C.BarProcesses;
    Log.clear();
    H.Advance(1000);
    H.Click(On(0, 1));
    EXPECT_EQ(Log, C.Expected);
    EXPECT_EQ(List(0)->GetSelectedItem(), Item(0, 1));
  }
}

// Whatever the bar's handler leaves in PopupMenu is the menu of that click (none for nullptr);
// the list's own handler is not asked while the bar has one.
TEST_F(OutBarEventsTest, TheBarsPopupHandlerAnswersForItsLists) {
  auto* ListMenu = new TPopupMenu(Form);
  auto* BarMenu = new TPopupMenu(Form);
  ListMenu->Items()->Add(new TMenuItem(Form));
  BarMenu->Items()->Add(new TMenuItem(Form));
  List(0)->SetPopupMenu(ListMenu);
  TLog Shown;
  ListMenu->OnPopup = [&](TObject*) { Shown.push_back("list menu"); };
  BarMenu->OnPopup = [&](TObject*) { Shown.push_back("bar menu"); };
  List(0)->OnPopupMenu = [&](TObject*, TListItem*, TPopupMenu*&) { Shown.push_back("list asked"); };
  H.Backend().SetWaitHandler([](std::optional<uint64_t>) {
    InputKey(VK_ESCAPE, true);
    InputKey(VK_ESCAPE, false);
  });
  struct TCase {
    const char* What;
    int Answer;  // -1: no bar handler; 0 keeps the menu; 1 the bar's; 2 none
    TLog Shown;
  };
  const TCase Cases[] = {
      {"no bar handler", -1, {"list asked", "list menu"}},
      {"kept", 0, {"list menu"}},
      {"replaced", 1, {"bar menu"}},
      {"suppressed", 2, {}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    if (C.Answer < 0) {
      Bar->OnPopupMenu = nullptr;
    } else {
      Bar->OnPopupMenu = [&](TObject* Sender, TListItem* Item, TPopupMenu*& Menu) {
        EXPECT_EQ(Sender, List(0));
        EXPECT_EQ(Item, this->Item(0, 2));
        EXPECT_EQ(Menu, ListMenu);
        if (C.Answer == 1)
          Menu = BarMenu;
        else if (C.Answer == 2)
          Menu = nullptr;
      };
    }
    Shown.clear();
    H.Advance(1000);
    H.Click(On(0, 2), TRawButton::Right);
    EXPECT_EQ(Shown, C.Shown);
  }
  H.Backend().SetWaitHandler(nullptr);
}

// A right press on a list ends the caption edit of the bar, keeping the typed caption.
TEST_F(OutBarEventsTest, ARightPressOnAListClosesTheCaptionEditor) {
  Bar->EditGroupCaption(1);
  H.ProcessMessages();
  ASSERT_TRUE(Bar->GroupEdit()->Visible());
  H.Type("Mail");
  H.Click(On(0, 0), TRawButton::Right);
  EXPECT_FALSE(Bar->GroupEdit()->Visible());
  EXPECT_EQ(Bar->GetGroup(1)->Caption(), "Mail");
}

// The whole path: a click on group 2's button slides it open (frames presented), its list
// paints its items at their layout positions with the down arrow for items out of view, the
// item under the cursor turns hot, and a click executes it (the bar's handler first, then the
// list's, then the shell opens its file) and fires the item's and both OnButtonClick events.
TEST_F(OutBarEventsTest, TheTypicalEventFromAGroupButtonToAnOpenedFile) {
  vxtest::TShellRecorder Shell;
  const std::string Document = (Shell.Dir / "notes.txt").string();
  std::ofstream(Document) << "text";
  for (int I = 0; I < 12; ++I) {
    auto* Extra = static_cast<TVXVertListItem*>(List(2)->Items()->Add());
    Extra->SetCaption("More" + std::to_string(I));
    Extra->SetImageIndex(0);
  }
  Item(2, 1)->SetFileName(Document);
  ListProcesses = false;
  Bar->SetFrequency(10);

  int Presents = 0;
  H.Backend().SetPresentHandler([&](HWND, const TRegion&) { ++Presents; });
  H.Click(OnButton(2));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  EXPECT_GT(Presents, 5) << "the slide's frames reach the screen";
  H.Backend().SetPresentHandler(nullptr);

  EXPECT_EQ(H.Pixel(On(2, 1)), clLime);
  std::vector<TVXScrollButtonStyle> Arrows;
  for (int I = 0; I < List(2)->ControlCount(); ++I) {
    if (auto* Arrow = As<TVXScrollButton>(List(2)->Controls(I)); Arrow && Arrow->Visible())
      Arrows.push_back(Arrow->ButtonStyle());
  }
  EXPECT_EQ(Arrows, std::vector<TVXScrollButtonStyle>{vxsbs_ScrollDown});

  H.Advance(1000);
  H.MoveTo(On(2, 1));
  const TRect Frame = List(2)->GrowItemRect(Item(2, 1));
  EXPECT_EQ(H.Pixel(TFormHarness::At(List(2), Frame.Left, Frame.Top + 1)), clSilver);
  EXPECT_EQ(H.Pixel(TFormHarness::At(List(2), Frame.Right, Frame.Bottom)), clBlack);

  Log.clear();
  H.Click(On(2, 1));
  EXPECT_EQ(Log, (TLog{"bar execute Sent from L2", "list 2 execute Sent", "item click",
                       "list 2 button click Sent", "bar button click Sent from L2"}));
  EXPECT_EQ(Shell.WaitForCalls(1), (std::vector<std::vector<std::string>>{{"opener", Document}}));
}

// An item dragged from group 0's list onto group 2's button opens that group after 500 ms and
// drops into its list at the gap under the cursor.
TEST_F(OutBarEventsTest, ADragOntoAGroupButtonOpensTheGroupAndDropsThere) {
  H.Press(On(0, 0));
  H.MoveTo({On(0, 0).X, On(0, 0).Y + 8});
  H.MoveTo(OnButton(2));
  H.Advance(499);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  H.Advance(1);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  H.ProcessMessages();

  // Into the gap between the first and the second item of group 2's list.
  const TRect First = Item(2, 0)->DisplayRect(drBounds);
  const TRect Second = Item(2, 1)->DisplayRect(drBounds);
  const TPoint Gap = TFormHarness::At(List(2), 50, (First.Bottom + Second.Top) / 2);
  H.MoveTo(Gap);
  EXPECT_EQ(List(2)->DragPlace(), 1);
  H.Release(Gap);
  std::vector<std::string> Captions;
  for (int I = 0; I < List(2)->Items()->Count(); ++I)
    Captions.push_back(List(2)->Items()->Item(I)->Caption());
  EXPECT_EQ(Captions, (std::vector<std::string>{"Inbox", "Inbox", "Sent", "Drafts"}));
  EXPECT_EQ(List(0)->Items()->Count(), 2) << "moved, not copied";
}

}  // namespace
