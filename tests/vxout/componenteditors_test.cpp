// The verbs of the library's component editors as the designer's context menu offers them, and
// what each does to a group bar, an item list and split and unsplit splitter panels: names from
// the designer, the groups opened, the modified notices, the items editor opened on the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/core/catalogue.h"
#include "host/design/listitemseditor.h"
#include "host/windows/messages.h"
#include "regfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::RegFixture;
using TTexts = std::vector<std::string>;

class BarVerbsTest : public RegFixture {
 protected:
  BarVerbsTest() { Bar = New<TVXGroupBar>("Bar1"); }

  // Groups G0 .. G<n-1>, group Active open.
  void MakeGroups(int Count, int Active) {
    for (int I = 0; I < Count; ++I)
      Bar->NewGroup()->SetName("G" + std::to_string(I));
    Bar->SetFrequency(0);
    Bar->SetActiveGroupIndex(Active);
    H.ShowForm(Form);
    Designer.Log.clear();
  }
  // The modified notices since the groups were made.
  int Notices() const {
    return static_cast<int>(std::ranges::count(Designer.Log, std::string("modified")));
  }
  std::string ActiveName() const {
    TVXOutBarGroup* G = Bar->GetActiveGroup();
    return G ? G->Name() : "none";
  }
  TTexts GroupNames() const {
    TTexts Names;
    for (int I = 0; I < Bar->GetGroupCount(); ++I)
      Names.push_back(Bar->GetGroup(I)->Name());
    return Names;
  }

  TVXGroupBar* Bar;
};

TEST_F(BarVerbsTest, FourVerbsWithTheMessageTextsAndNoneOutside) {
  EXPECT_EQ(Verbs(Bar), (TTexts{"New Group", "Delete Group", "Next Group", "Previous Group"}));
  auto Editor = EditorOf(Bar);
  EXPECT_EQ(Editor->GetVerb(-1), "");
  EXPECT_EQ(Editor->GetVerb(4), "");
  // The texts are looked up at each call.
  LoadCatalogue(VXOUT_TEST_DATA_DIR "/vxout-de.mo");
  EXPECT_EQ(Verbs(Bar),
            (TTexts{"Neue Gruppe", "Gruppe löschen", "Nächste Gruppe", "Vorige Gruppe"}));
  UnloadCatalogue();
  EXPECT_EQ(Editor->GetVerb(0), "New Group");
}

TEST_F(BarVerbsTest, NewGroupIsNamedUniquelyAfterItsClassAndMarksTheFormModified) {
  // A component of the form already has the first name.
  New<TVXBorderedPanel>("VXOutBarGroup1");
  Verb(Bar, 0);
  Verb(Bar, 0);
  EXPECT_EQ(GroupNames(), (TTexts{"VXOutBarGroup2", "VXOutBarGroup3"}));
  EXPECT_EQ(Bar->GetGroup(0)->Owner(), Form);
  EXPECT_EQ(ActiveName(), "VXOutBarGroup2");
  // The first group opens as it is made, which the bar reports itself; then the verb's notice.
  EXPECT_EQ(Designer.Log, (TTexts{"modified", "name VXOutBarGroup2", "modified",
                                  "name VXOutBarGroup3", "modified"}));
}

TEST_F(BarVerbsTest, DeleteGroupRemovesTheOpenGroup) {
  MakeGroups(3, 1);
  Verb(Bar, 1);
  EXPECT_EQ(GroupNames(), (TTexts{"G0", "G2"}));
  EXPECT_EQ(Form->FindComponent("G1"), nullptr);
  EXPECT_EQ(Designer.Log, TTexts{"modified"});
  // The last group goes too; then the verb has nothing to remove but still tells the designer.
  Verb(Bar, 1);
  Verb(Bar, 1);
  EXPECT_EQ(Bar->GetGroupCount(), 0);
  Designer.Log.clear();
  Verb(Bar, 1);
  EXPECT_EQ(Designer.Log, TTexts{"modified"});
}

TEST_F(BarVerbsTest, NextAndPreviousWrapAroundAtTheEnds) {
  struct Case {
    int Active, Verb;
    const char* Opened;
  };
  const Case Cases[] = {
      {0, 2, "G1"},
      {2, 2, "G0"},  // Next Group, the last wraps to the first
      {1, 3, "G0"},
      {0, 3, "G2"},  // Previous Group, the first wraps to the last
  };
  MakeGroups(3, 0);
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Active) + " verb " + std::to_string(C.Verb));
    Bar->SetActiveGroupIndex(C.Active);
    Designer.Log.clear();
    Verb(Bar, C.Verb);
    EXPECT_EQ(ActiveName(), C.Opened);
    // The bar reports the switch, then the verb its own notice.
    EXPECT_EQ(Notices(), 2);
  }
}

TEST_F(BarVerbsTest, OtherIndexesAndTheDoubleClickDoNothing) {
  MakeGroups(2, 0);
  Verb(Bar, 4);
  Verb(Bar, -1);
  EditorOf(Bar)->Edit();
  EXPECT_EQ(GroupNames(), (TTexts{"G0", "G1"}));
  EXPECT_EQ(ActiveName(), "G0");
  EXPECT_TRUE(Designer.Log.empty());
}

// ---- Outlook bar

class OutBarVerbsTest : public RegFixture {
 protected:
  OutBarVerbsTest() { Bar = New<TVXOutBar>("OutBar1"); }

  TVXOutBar* Bar;
};

TEST_F(OutBarVerbsTest, TheBarsVerbs) {
  EXPECT_EQ(Verbs(Bar), (TTexts{"New Group", "Delete Group", "Next Group", "Previous Group"}));
  EXPECT_EQ(EditorOf(Bar)->GetVerb(4), "");
}

TEST_F(OutBarVerbsTest, NewGroupNamesTheGroupAndItsItemList) {
  New<TVXVertListView>("VXOutBarVertListView1");
  Verb(Bar, 0);
  Verb(Bar, 0);
  ASSERT_EQ(Bar->GetGroupCount(), 2);
  const char* const Expected[][2] = {{"VXOutBarGroup1", "VXOutBarVertListView2"},
                                     {"VXOutBarGroup2", "VXOutBarVertListView3"}};
  for (int I = 0; I < 2; ++I) {
    TVXOutBarGroup* Group = Bar->GetGroup(I);
    TVXVertListView* List = Group->GetListView();
    ASSERT_NE(List, nullptr);
    EXPECT_EQ(List->ClassName(), "TVXOutBarVertListView");
    EXPECT_EQ(Group->Name(), Expected[I][0]);
    EXPECT_EQ(List->Name(), Expected[I][1]);
    EXPECT_EQ(List->Owner(), Form);
  }
  EXPECT_EQ(Designer.Log,
            (TTexts{"modified", "name VXOutBarGroup1", "name VXOutBarVertListView2", "modified",
                    "name VXOutBarGroup2", "name VXOutBarVertListView3", "modified"}));
}

TEST_F(OutBarVerbsTest, DeleteNextAndPrevious) {
  for (int I = 0; I < 3; ++I)
    Verb(Bar, 0);
  H.ShowForm(Form);
  Verb(Bar, 3);  // from the first to the last
  EXPECT_EQ(Bar->GetActiveGroup()->Name(), "VXOutBarGroup3");
  Verb(Bar, 2);  // and on to the first again
  EXPECT_EQ(Bar->GetActiveGroup()->Name(), "VXOutBarGroup1");
  Designer.Log.clear();
  Verb(Bar, 1);
  ASSERT_EQ(Bar->GetGroupCount(), 2);
  EXPECT_EQ(Bar->GetGroup(0)->Name(), "VXOutBarGroup2");
  // The group's item list goes with it.
  EXPECT_EQ(Form->FindComponent("VXOutBarGroup1"), nullptr);
  EXPECT_EQ(Form->FindComponent("VXOutBarVertListView1"), nullptr);
  EXPECT_EQ(Designer.Log.back(), "modified");
}

// The double-click on the Outlook bar, whose editor is the group bar's, adds nothing.
TEST_F(OutBarVerbsTest, TheDoubleClickDoesNothing) {
  EditorOf(Bar)->Edit();
  EXPECT_EQ(Bar->GetGroupCount(), 0);
  EXPECT_TRUE(Designer.Log.empty());
}

// ---- item list

class ListVerbTest : public RegFixture {
 protected:
  ListVerbTest() {
    List = New<TVXVertListView>("VertList1");
    List->Items()->Add()->SetCaption("Inbox");
    H.ShowForm(Form);
  }
  TTexts Captions() const {
    TTexts Result;
    for (const auto& Item : *List->Items())
      Result.push_back(Item->Caption());
    return Result;
  }

  TVXVertListView* List;
};

TEST_F(ListVerbTest, OneVerbWhateverTheIndex) {
  EXPECT_EQ(Verbs(List), (TTexts{"&Items Editor..."}));
  auto Editor = EditorOf(List);
  EXPECT_EQ(Editor->GetVerb(3), "&Items Editor...");
  EXPECT_EQ(Editor->GetVerb(-1), "&Items Editor...");
  LoadCatalogue(VXOUT_TEST_DATA_DIR "/vxout-de.mo");
  EXPECT_EQ(Editor->GetVerb(0), "&Elemente bearbeiten...");
  UnloadCatalogue();
}

TEST_F(ListVerbTest, TheVerbOpensTheItemsEditorOnTheList) {
  using D = TListItemsEditor;
  Check([] { EXPECT_EQ(OpenDialog<D>()->Items()->Count(), 1); });
  Click<D>("NewButton");
  Type("Sent");
  Click<D>("OkButton");
  Verb(List, 0);
  EXPECT_TRUE(Steps.empty()) << "the editor closed before the last step";
  EXPECT_EQ(Captions(), (TTexts{"Inbox", "Sent"}));
  // The editor's own notices: the new item and each letter typed.
  EXPECT_EQ(Designer.ModifiedCount(), 5);

  Click<D>("DeleteButton");
  Key(VK_ESCAPE);
  Verb(List, 7);
  EXPECT_TRUE(Steps.empty());
  EXPECT_EQ(Captions(), (TTexts{"Sent"}));
}

// The item list of an Outlook bar's group has the same verb.
TEST_F(ListVerbTest, AnOutlookBarsListOpensItsItems) {
  auto* Bar = New<TVXOutBar>("OutBar1", Rect(200, 10, 350, 210));
  TVXVertListView* BarList = Bar->NewGroup()->GetListView();
  H.ShowForm(Form);
  EXPECT_EQ(Verbs(BarList), (TTexts{"&Items Editor..."}));
  Check([&] { EXPECT_EQ(OpenDialog<TListItemsEditor>()->Items(), BarList->Items()); });
  Click<TListItemsEditor>("NewButton");
  Key(VK_RETURN);
  Verb(BarList, 0);
  EXPECT_TRUE(Steps.empty());
  EXPECT_EQ(BarList->Items()->Count(), 1);
  EXPECT_EQ(List->Items()->Count(), 1);
}

TEST_F(ListVerbTest, TheDoubleClickGoesToTheDefaultEvent) {
  EditorOf(List)->Edit();
  EXPECT_EQ(Designer.ShownMethods(), (TTexts{"VertList1Change"}));
}

// ---- splitter panel

class PanelVerbsTest : public RegFixture {
 protected:
  PanelVerbsTest() { Root = New<TVXSplitterPanel>("Splitter1", Rect(10, 10, 310, 210)); }

  TVXSplitterPanel* Root;
};

TEST_F(PanelVerbsTest, OnlyLeavesOfferTheFixedSplitVerbs) {
  const TTexts Split{"Split horizontally", "Split vertically"};
  EXPECT_EQ(Verbs(Root), Split);
  EXPECT_EQ(EditorOf(Root)->GetVerb(2), "");
  EXPECT_EQ(EditorOf(Root)->GetVerb(-1), "");
  Verb(Root, 0);
  EXPECT_EQ(Verbs(Root), TTexts{});
  EXPECT_EQ(EditorOf(Root)->GetVerb(0), "");
  for (int I = 0; I < 2; ++I)
    EXPECT_EQ(Verbs(Root->GetAllPanel(I)), Split);
  // Fixed texts: a catalogue does not change them.
  LoadCatalogue(VXOUT_TEST_DATA_DIR "/vxout-de.mo");
  EXPECT_EQ(Verbs(Root->GetAllPanel(0)), Split);
  UnloadCatalogue();
}

TEST_F(PanelVerbsTest, SplittingNamesBothNewPanesAndLeavesTheNoticeToTheDesigner) {
  struct Case {
    int Verb;
    TAlign FirstAlign;
  };
  for (const Case& C : {Case{0, alTop}, Case{1, alLeft}}) {
    SCOPED_TRACE(C.Verb);
    auto* Panel = New<TVXSplitterPanel>("Panel" + std::to_string(C.Verb));
    Designer.Log.clear();
    Verb(Panel, C.Verb);
    ASSERT_EQ(Panel->GetAllPanelCount(), 2);
    TCustomVXSplitterPanel* First = Panel->GetAllPanel(0);
    TCustomVXSplitterPanel* Second = Panel->GetAllPanel(1);
    EXPECT_EQ(First->Align(), C.FirstAlign);
    EXPECT_EQ(Second->Align(), alClient);
    EXPECT_EQ(First->Name(), "VXSplitterPanel" + std::to_string(2 * C.Verb + 1));
    EXPECT_EQ(Second->Name(), "VXSplitterPanel" + std::to_string(2 * C.Verb + 2));
    EXPECT_EQ(Designer.Log, (TTexts{"name " + First->Name(), "name " + Second->Name()}));
  }
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

TEST_F(PanelVerbsTest, ASplitPanelAndOtherIndexesDoNothing) {
  Verb(Root, 5);
  Verb(Root, -1);
  EXPECT_TRUE(Root->Leaf());
  Verb(Root, 1);
  const int Controls = Root->ControlCount();
  Designer.Log.clear();
  Verb(Root, 0);
  Verb(Root, 1);
  EXPECT_EQ(Root->ControlCount(), Controls);
  EXPECT_TRUE(Designer.Log.empty());
}

TEST_F(PanelVerbsTest, PanesWithNamesKeepThem) {
  Verb(Root, 0);
  TCustomVXSplitterPanel* Top = Root->GetAllPanel(0);
  Top->SetName("Top");
  Verb(Top, 1);
  // The first name is free again.
  EXPECT_EQ(Top->GetAllPanel(0)->Name(), "VXSplitterPanel1");
  EXPECT_EQ(Top->GetAllPanel(1)->Name(), "VXSplitterPanel3");
  EXPECT_EQ(Top->Name(), "Top");
}

// The only pane of a splitter (its sibling deleted in the designer) splits its parent: the
// parent's first pane, here the pane itself, gets a name when it has none, and so does the new
// one.
TEST_F(PanelVerbsTest, TheOnlyPaneSplitsItsParent) {
  TCustomVXSplitterPanel* Second = Root->SplitHorz();
  TCustomVXSplitterPanel* Only = Root->GetAllPanel(0);
  delete Second;
  ASSERT_EQ(Root->GetAllPanelCount(), 1);
  ASSERT_TRUE(Only->Name().empty());
  Verb(Only, 1);
  ASSERT_EQ(Root->GetAllPanelCount(), 2);
  EXPECT_EQ(Root->GetAllPanel(0), Only);
  EXPECT_EQ(Only->Align(), alLeft);
  EXPECT_TRUE(Only->Leaf());
  EXPECT_EQ(Only->Name(), "VXSplitterPanel1");
  EXPECT_EQ(Root->GetAllPanel(1)->Name(), "VXSplitterPanel2");
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

TEST_F(PanelVerbsTest, TheDoubleClickGoesToTheDefaultEvent) {
  EditorOf(Root)->Edit();
  ASSERT_EQ(Designer.ShownMethods().size(), 1u);
  EXPECT_EQ(Designer.ShownMethods()[0].rfind("Splitter1", 0), 0u);
}

}  // namespace
