// In-place caption editing: where the editor opens, Enter, Escape, focus loss, refusal, a second
// request, switching while editing, the right button, new and destroyed groups.
#include <gtest/gtest.h>

#include "host/stdctrls/edit.h"
#include "host/windows/input.h"
#include "vxout/groupbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::GroupBarFixture;

// Drives the bar's caption editor through simulated typing and clicks and checks what each way of
// ending an edit does. The fixture builds the example bar, keeps the bar's editor and writes both
// caption events to the log, the changing query with the typed text and the changed notice with
// the caption then in force. Tests open the editor on a group, type, end the edit, then compare
// visibility, caption and log.
class GroupBarEditTest : public GroupBarFixture {
 protected:
  GroupBarEditTest() {
    MakeExample();
    Bar->SetFrequency(0);
    Edit = Bar->GroupEdit();
    // The answer goes back through the CanChange reference. The query is logged before it is
    // answered, so a refused caption leaves a "changing" entry too.
    Bar->OnGroupCaptionChanging = TGroupCaptionChangingEvent(
        [this](TObject*, TVXOutBarGroup* G, const std::string& Text, bool& CanChange) {
          Log.push_back("changing " + G->Name() + " " + Text);
          CanChange = AllowCaption;
        });
    Bar->OnGroupCaptionChanged = TGroupCaptionChangeEvent([this](TObject*, TVXOutBarGroup* G) {
      Log.push_back("changed " + G->Name() + " " + G->Caption());
    });
  }
  // Opens the editor on group Index and replaces its text by typing.
  void EditAndType(int Index, const std::string& Text) {
    // Selecting everything first makes the typed text replace the old caption. A text ending in \r
    // or \x1b also ends the edit within this call; otherwise the editor stays open for the test to
    // end.
    Bar->EditGroupCaption(Index);
    Edit->SelectAll();
    H.Type(Text);
  }
  TVXOutBarGroupEdit* Edit;
  bool AllowCaption = true;
};

TEST_F(GroupBarEditTest, TheEditorCoversTheButtonAndHasTheFocus) {
  Bar->EditGroupCaption(2);
  H.ProcessMessages();
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->BoundsRect(), Bar->GetButtonRect(2));
  EXPECT_EQ(Edit->GetText(), "New Group2");
  EXPECT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->EditIndex(), 2);
  EXPECT_TRUE(GetWindowLongPtr(Edit->Handle(), GWL_STYLE) & WS_BORDER);
  Bar->EditGroupCaption(7);  // outside the groups: nothing
  EXPECT_EQ(Edit->EditIndex(), 2);
}

TEST_F(GroupBarEditTest, EnterCommitsOnce) {
  // Losing the focus commits too, so the exact log shows that Enter and the closing editor
  // together raise just one pair of events.
  EditAndType(1, "Mail\r");
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroup(1)->Caption(), "Mail");
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G1 Mail", "changed G1 Mail"}));
}

TEST_F(GroupBarEditTest, EscapeDiscards) {
  EditAndType(1, "Mail\x1b");
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroup(1)->Caption(), "New Group1");
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarEditTest, LosingTheFocusCommits) {
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(250, 10, 60, 20);
  H.ProcessMessages();
  EditAndType(0, "Post");
  H.Click(H.At(Other, 5, 5));
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroup(0)->Caption(), "Post");
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G0 Post", "changed G0 Post"}));
}

TEST_F(GroupBarEditTest, AnUnchangedCaptionFiresNothing) {
  // Enter arrives with the text still "New Group", so not even the changing query is raised.
  Bar->EditGroupCaption(0);
  H.Type("\r");
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarEditTest, ARefusedCaptionIsLost) {
  AllowCaption = false;
  EditAndType(0, "Post\r");
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroup(0)->Caption(), "New Group");
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G0 Post"}));
}

TEST_F(GroupBarEditTest, ASecondRequestClosesTheEditorAndCommits) {
  EditAndType(0, "Post");
  // The call is used up by closing the open edit: group 0 takes "Post", but the editor does not
  // open on group 2.
  Bar->EditGroupCaption(2);
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroup(0)->Caption(), "Post");
  EXPECT_EQ(Bar->GetGroup(2)->Caption(), "New Group2");
}

TEST_F(GroupBarEditTest, SwitchingWhileEditingOnlyClosesTheEditor) {
  Record();
  EditAndType(1, "Mail");
  // The switch is likewise used up: "Mail" is committed and group 1 stays the open one.
  Bar->SetActiveGroupIndex(2);
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G1 Mail", "changed G1 Mail"}));
  // A click on another button does the same.
  Bar->EditGroupCaption(1);
  H.Click(H.At(Bar, 75, 188));
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
}

TEST_F(GroupBarEditTest, TheRightButtonEndsTheEdit) {
  EditAndType(1, "Mail");
  H.Click(H.At(Bar, 75, 10), TRawButton::Right);
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroup(1)->Caption(), "Mail");
  EditAndType(0, "Post");
  // The first click hit the bar itself, this one hits the open group's own window; both commit.
  H.Click(H.At(Bar->GetActiveGroup(), 20, 20), TRawButton::Right);
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroup(0)->Caption(), "Post");
}

TEST_F(GroupBarEditTest, AddNewGroupOpensTheEditorOnIt) {
  EditAndType(0, "Post");
  // Unlike a second EditGroupCaption, this commits the pending edit and then opens the editor
  // again, on index 3, behind the three existing groups.
  TVXOutBarGroup* G = Bar->AddNewGroup();
  EXPECT_EQ(Bar->GetGroup(0)->Caption(), "Post");
  EXPECT_TRUE(Edit->Visible());
  EXPECT_EQ(Edit->EditIndex(), 3);
  EXPECT_EQ(Edit->GetText(), G->Caption());
  EXPECT_EQ(Edit->BoundsRect(), Bar->GetButtonRect(3));
}

TEST_F(GroupBarEditTest, DestroyingGroupsWhileEditingIsSafe) {
  EditAndType(0, "Post");
  // The group being edited goes first, leaving two, so index 1 below is the former third group.
  Bar->GetGroup(0)->Free();
  EXPECT_FALSE(Edit->Visible());
  EXPECT_EQ(Bar->GetGroupCount(), 2);
  EditAndType(1, "Last");
  Bar->Free();
  Bar = nullptr;
}

}  // namespace
