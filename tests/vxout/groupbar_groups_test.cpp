// Groups of the group bar: creation and names, moving, exchanging, removal, lookup, captions,
// bounds that groups ignore, and form-file storage with the stored active index.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/properties.h"
#include "host/graphics/canvas.h"
#include "host/graphics/theme.h"
#include "vxout/groupbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::GroupBarFixture;

// Adds two readings of the bar to the fixture. The tests that call MakeExample count on three
// groups, G0, G1 and G2 in that order, with G1 open; indices and expected names below follow from
// that.
class GroupBarGroupsTest : public GroupBarFixture {
 protected:
  std::vector<std::string> Names() {
    std::vector<std::string> R;
    for (int I = 0; I < Bar->GetGroupCount(); ++I)
      R.push_back(Bar->GetGroup(I)->Name());
    return R;
  }
  // Counts over all groups instead of asking the active one, so a second page left visible fails a
  // test just as a hidden active page does.
  int VisibleCount() {
    int N = 0;
    for (int I = 0; I < Bar->GetGroupCount(); ++I)
      N += Bar->GetGroup(I)->Visible() ? 1 : 0;
    return N;
  }
};

// The caption is the plain text when no group has it, otherwise the text with a number appended,
// starting at 1. Later groups stay hidden because the first one is already open.
TEST_F(GroupBarGroupsTest, NewGroupsTakeFreeCaptionsAndOnlyTheFirstOpens) {
  TVXOutBarGroup* A = Bar->NewGroup();
  TVXOutBarGroup* B = Bar->NewGroup();
  TVXOutBarGroup* C = Bar->NewGroup();
  EXPECT_EQ(A->Caption(), "New Group");
  EXPECT_EQ(B->Caption(), "New Group1");
  EXPECT_EQ(C->Caption(), "New Group2");
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  EXPECT_TRUE(A->Visible());
  EXPECT_FALSE(B->Visible());
  EXPECT_FALSE(C->Visible());
  // Owner and parent differ: the form owns the group, which is why FindComponent on the form finds
  // it, while the bar is its parent and shows it.
  EXPECT_EQ(A->Owner(), Form);
  EXPECT_EQ(A->Parent(), Bar);
  EXPECT_EQ(A->OutBar(), Bar);
  // Renaming A frees the plain caption. The fourth group takes it although "New Group1" and "New
  // Group2" are still in use, so the name comes from a search for a free one and not from a
  // running counter.
  A->SetCaption("Mail");
  EXPECT_EQ(Bar->NewGroup()->Caption(), "New Group");
}

TEST_F(GroupBarGroupsTest, LookupByIndexAndCaption) {
  MakeExample();
  EXPECT_EQ(Bar->GetGroup(2)->Name(), "G2");
  // With three groups the valid indices are 0 to 2, so 3 is the first one past the end. Both sides
  // raise instead of returning null.
  EXPECT_THROW(Bar->GetGroup(3), EListError);
  EXPECT_THROW(Bar->GetGroup(-1), EListError);
  try {
    Bar->GetGroup(7);
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "List index out of bounds (7)");
  }
  // Duplicate captions are allowed. Group 2 gets the caption before group 1 does, so the lookup
  // below shows that the lowest index wins and not the group that was named first.
  Bar->GetGroup(2)->SetCaption("Mail");
  Bar->GetGroup(1)->SetCaption("Mail");
  EXPECT_EQ(Bar->GroupByName("Mail"), Bar->GetGroup(1));
  // The comparison is case-sensitive, and a caption that no group has gives null, unlike an index
  // out of range, which raises.
  EXPECT_EQ(Bar->GroupByName("mail"), nullptr);
  EXPECT_EQ(Bar->GetGroup(0)->GetIndex(), 0);
  EXPECT_EQ(Bar->GetGroup(2)->GetIndex(), 2);
}

// One move: the number of groups and the open one before it, the index moved from and to, then the
// names in their new order and the index at which the open group must end up.
struct TMoveCase {
  int Groups, Active, From, To;
  std::vector<std::string> Order;
  int ActiveAfter;
};

TEST_F(GroupBarGroupsTest, MovingAGroupKeepsTheSameGroupOpen) {
  // The target is the index after the move: in the first case G0 leaves index 0, G1 and G2 slide
  // down, and G0 lands at 2. A target past the end is clamped, so 10 with four groups means 3. In
  // the fourth case G2 is open at 2 and G0 goes from before it to behind it, so the active index
  // drops to 1 with the same group open.
  const TMoveCase Cases[] = {
      {4, 0, 0, 2, {"G1", "G2", "G0", "G3"}, 2}, {4, 0, 0, 10, {"G1", "G2", "G3", "G0"}, 3},
      {4, 1, 3, 0, {"G3", "G0", "G1", "G2"}, 2}, {4, 2, 0, 3, {"G1", "G2", "G3", "G0"}, 1},
      {4, 1, 2, 3, {"G0", "G1", "G3", "G2"}, 1},
  };
  for (const TMoveCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.From) + " to " + std::to_string(C.To));
    // The cases share one bar, so each starts by emptying it. Taking index 0 every time works
    // because the rest of the list closes up after each removal.
    while (Bar->GetGroupCount() > 0)
      Bar->RemoveGroup(Bar->GetGroup(0));
    for (int I = 0; I < C.Groups; ++I)
      Bar->NewGroup()->SetName("G" + std::to_string(I));
    Bar->SetActiveGroupIndex(C.Active);
    // The open group is remembered by name, since its index may change in the move while the group
    // itself must not.
    std::string Open = Active();
    Bar->GetGroup(C.From)->SetIndex(C.To);
    EXPECT_EQ(Names(), C.Order);
    EXPECT_EQ(Bar->ActiveGroupIndex(), C.ActiveAfter);
    EXPECT_EQ(Active(), Open);
    // A move must not open a second page on the way or leave the old one visible beside the active
    // one.
    EXPECT_EQ(VisibleCount(), 1);
    EXPECT_TRUE(Bar->GetActiveGroup()->Visible());
  }
}

TEST_F(GroupBarGroupsTest, MovingToANegativeIndexFailsAndChangesNothing) {
  MakeExample();
  // A negative target is refused, whereas one past the end is clamped. The failure must come
  // before the group is taken out of the list, or the order checked next would already have
  // changed.
  EXPECT_THROW(Bar->GetGroup(2)->SetIndex(-1), EListError);
  EXPECT_EQ(Names(), (std::vector<std::string>{"G0", "G1", "G2"}));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
}

TEST_F(GroupBarGroupsTest, ExchangeSwapsAndFollowsTheOpenGroup) {
  MakeExample();
  // G1 is open at index 1 and goes to index 2, so the active index has to follow it. The second
  // exchange touches indices 0 and 1 alone and leaves the active index at 2.
  Bar->ExchangeGroup(1, 2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"G0", "G2", "G1"}));
  EXPECT_EQ(Active(), "G1");
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  Bar->ExchangeGroup(0, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"G2", "G0", "G1"}));
  EXPECT_EQ(Active(), "G1");
  // Both positions have to be checked before either is written: in each of these calls one index
  // is valid, and the order must still be untouched afterwards.
  EXPECT_THROW(Bar->ExchangeGroup(0, 3), EListError);
  EXPECT_THROW(Bar->ExchangeGroup(-1, 0), EListError);
  EXPECT_EQ(Names(), (std::vector<std::string>{"G2", "G0", "G1"}));
}

// One removal: group count, open group and removed group before it, then the active index and the
// name of the open group after it. OpenAfter is "none" where no group is left, the word Active()
// gives for that state.
struct TRemoveCase {
  int Groups, Active, Removed;
  int ActiveAfter;
  const char* OpenAfter;
};

TEST_F(GroupBarGroupsTest, RemovingRepairsTheActiveIndex) {
  const TRemoveCase Cases[] = {
      {3, 2, 2, 1, "G1"},     // the active group: the one before it opens
      {3, 0, 0, 0, "G1"},     // the first and active: the new first opens
      {1, 0, 0, -1, "none"},  // the only group
      {3, 2, 0, 1, "G2"},     // before the active one: the same group stays open
      {3, 0, 2, 0, "G0"},     // after the active one: the same group stays open
  };
  for (const TRemoveCase& C : Cases) {
    SCOPED_TRACE(std::to_string(C.Removed));
    while (Bar->GetGroupCount() > 0)
      Bar->RemoveGroup(Bar->GetGroup(0));
    for (int I = 0; I < C.Groups; ++I)
      Bar->NewGroup()->SetName("G" + std::to_string(I));
    Bar->SetActiveGroupIndex(C.Active);
    int Changes = 0;
    // Installed after the bar has been filled and its group opened, so that the count covers the
    // removal and nothing from the setup.
    Bar->OnChange = TNotifyEvent([&](TObject*) { ++Changes; });
    Bar->RemoveGroup(Bar->GetGroup(C.Removed));
    // The handler refers to the local Changes, which ends with this pass. It has to be taken off
    // before the next pass removes groups and would call it.
    Bar->OnChange = TNotifyEvent();
    EXPECT_EQ(Bar->ActiveGroupIndex(), C.ActiveAfter);
    EXPECT_EQ(Active(), C.OpenAfter);
    EXPECT_EQ(VisibleCount(), C.ActiveAfter == -1 ? 0 : 1);
    // A removal reports one change even where neither the index nor the open group changes, as in
    // the last case: G0 stays open at index 0 and OnChange still fires once. Removing the only
    // group reports none.
    EXPECT_EQ(Changes, C.Groups > 1 ? 1 : 0);
    EXPECT_EQ(Bar->GetGroupCount(), C.Groups - 1);
  }
}

TEST_F(GroupBarGroupsTest, RemoveGroupIgnoresGroupsOfOtherBarsAndNil) {
  MakeExample();
  TVXGroupBar* Other = NewBar(Form, "Other");
  TVXOutBarGroup* Foreign = Other->NewGroup();
  // Neither call raises: a group that belongs to another bar stays there, and null is accepted and
  // does nothing.
  Bar->RemoveGroup(Foreign);
  Bar->RemoveGroup(nullptr);
  EXPECT_EQ(Other->GetGroupCount(), 1);
  EXPECT_EQ(Bar->GetGroupCount(), 3);
}

TEST_F(GroupBarGroupsTest, DestroyingAGroupOrTheBarLeavesNothingDangling) {
  MakeExample();
  // The group is freed directly, not through RemoveGroup, so its destruction has to take it out of
  // the bar's list.
  Bar->GetGroup(0)->Free();
  EXPECT_EQ(Bar->GetGroupCount(), 2);
  EXPECT_EQ(Form->FindComponent("G0"), nullptr);
  // The groups are owned by the form, yet freeing the bar must destroy them as well; otherwise the
  // form would still find G1 and G2 by name.
  Bar->Free();
  EXPECT_EQ(Form->FindComponent("G1"), nullptr);
  EXPECT_EQ(Form->FindComponent("G2"), nullptr);
  // The fixture's pointer is cleared because the bar it pointed to has been freed.
  Bar = nullptr;
}

TEST_F(GroupBarGroupsTest, SetOutBarMovesAGroupAndDetachingForgetsTheBar) {
  MakeExample();
  TVXGroupBar* Other = NewBar(Form, "Other");
  TVXOutBarGroup* G = Bar->GetGroup(2);
  // One call takes the group off the old bar's list, adds it to the new one and changes its
  // parent. G2 stood behind the open G1, so the active index of the first bar stays 1.
  G->SetOutBar(Other);
  EXPECT_EQ(Bar->GetGroupCount(), 2);
  EXPECT_EQ(Other->GetGroup(0), G);
  EXPECT_EQ(G->Parent(), Other);
  // Detaching does not destroy the group. It lives on with no bar and no parent, and its index
  // reads -1.
  G->SetOutBar(nullptr);
  EXPECT_EQ(Other->GetGroupCount(), 0);
  EXPECT_EQ(G->OutBar(), nullptr);
  EXPECT_EQ(G->Parent(), nullptr);
  EXPECT_EQ(G->GetIndex(), -1);
  G->SetIndex(0);  // without a bar: ignored
  int Changes = 0;
  Bar->OnChange = TNotifyEvent([&](TObject*) { ++Changes; });
  // The group left this bar earlier, so its destruction must not be reported there as a removal. A
  // link kept to the old bar would show up as a change here.
  G->Free();
  EXPECT_EQ(Changes, 0);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
}

TEST_F(GroupBarGroupsTest, CaptionChangesAreAskedForAndReported) {
  MakeExample();
  std::vector<std::string> Events;
  bool Allow = true;
  // The handler gets the new text before it is stored and decides through CanChange. Refusing
  // keeps the old caption and suppresses the event that follows a change.
  Bar->OnGroupCaptionChanging = TGroupCaptionChangingEvent(
      [&](TObject* Sender, TVXOutBarGroup* G, const std::string& Text, bool& CanChange) {
        EXPECT_EQ(Sender, Bar);
        Events.push_back("changing " + G->Name() + " " + Text);
        CanChange = Allow;
      });
  Bar->OnGroupCaptionChanged = TGroupCaptionChangeEvent([&](TObject*, TVXOutBarGroup* G) {
    Events.push_back("changed " + G->Name() + " " + G->Caption());
  });
  TVXOutBarGroup* G = Bar->GetGroup(1);
  G->SetCaption("Mail");
  // Setting the caption it already has raises no event at all. That is why three calls leave three
  // entries: two for the first, none for this one and a lone "changing" for the refused one.
  G->SetCaption("Mail");
  Allow = false;
  G->SetCaption("Post");
  EXPECT_EQ(G->Caption(), "Mail");
  EXPECT_EQ(Events,
            (std::vector<std::string>{"changing G1 Mail", "changed G1 Mail", "changing G1 Post"}));
}

TEST_F(GroupBarGroupsTest, GroupsIgnoreBoundsFromOutside) {
  MakeExample();
  TVXOutBarGroup* G = Bar->GetGroup(1);
  // The bar lays out its groups, so position and size set from outside have no effect. The
  // rectangle stays the one that the bar works out for the open group.
  TRect Before = G->BoundsRect();
  G->SetLeft(40);
  G->SetWidth(20);
  G->SetBounds(0, 0, 5, 5);
  EXPECT_EQ(G->BoundsRect(), Before);
  EXPECT_EQ(Before, Bar->GetActiveGroupRect());
}

TEST_F(GroupBarGroupsTest, PropertyDefaultsAndStoredRules) {
  auto* G = Bar->NewGroup();
  EXPECT_EQ(G->CaptionAlignment(), taCenter);
  EXPECT_TRUE(G->CaptionAutoSize());
  EXPECT_EQ(G->CaptionHeight(), 20);
  EXPECT_EQ(G->Version(), "");
  EXPECT_EQ(Bar->Version(), "");
  EXPECT_EQ(Bar->Width(), 150);
  EXPECT_EQ(Bar->Height(), 200);
  EXPECT_EQ(Bar->BorderStyle(), bsSingle);
  EXPECT_TRUE(Bar->FlatGroups());
  EXPECT_FALSE(Bar->HotTrack());
  EXPECT_EQ(Bar->ButtonSpace(), 1);
  EXPECT_EQ(Bar->ButtonSpaceColor(), clSilver);
  EXPECT_EQ(Bar->HotColor(), clNavy);
  EXPECT_EQ(Bar->Frequency(), 10);
  // The active index, border style and button space colour are written even though the bar still
  // has its initial values for them.
  std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("ActiveGroupIndex = 0"), std::string::npos) << Text;
  EXPECT_NE(Text.find("BorderStyle = bsSingle"), std::string::npos) << Text;
  EXPECT_NE(Text.find("ButtonSpaceColor = clSilver"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Caption = 'New Group'"), std::string::npos) << Text;
  // Values equal to their declared defaults are left out of the text. The space before GroupIndex
  // keeps the search from matching the end of ActiveGroupIndex, which does appear.
  for (const char* Absent : {"Version", " GroupIndex", "FlatGroups", "Frequency", "HotColor",
                             "CaptionHeight", "CaptionAutoSize", "CaptionAlignment"})
    EXPECT_EQ(Text.find(Absent), std::string::npos) << Absent << "\n" << Text;
  // The declared default differs from the constructor's value: a bar set to it must still
  // come back with it.
  Bar->SetButtonSpaceColor(clGray);
  Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("ButtonSpaceColor = clGray"), std::string::npos) << Text;
  // Color on the bar and Visible on the group are not published, so a form file has no such
  // property to set.
  EXPECT_EQ(PropertiesOf(*Bar).Find("Color"), nullptr);
  EXPECT_EQ(PropertiesOf(*G).Find("Visible"), nullptr);
}

TEST_F(GroupBarGroupsTest, CanvasIsPublishedReadOnlyAndNeverStored) {
  MakeExample();
  TVXOutBarGroup* G = Bar->GetGroup(1);
  const TPropInfo* P = PropertiesOf(*G).Find("Canvas");
  ASSERT_NE(P, nullptr);
  EXPECT_TRUE(P->IsReadOnly());
  // ClassType is called in the next check, so the test must stop here if it is null.
  ASSERT_NE(P->Type->ClassType, nullptr);
  EXPECT_EQ(&P->Type->ClassType(), &TCanvas::ClassInfo());
  // std::get throws if the property holds another kind of value, so this also checks that Canvas
  // is delivered as an object.
  EXPECT_EQ(std::get<TObject*>(P->Get(*G)), G->Canvas());
  std::string Text = WriteComponentText(*Form);
  EXPECT_EQ(Text.find("Canvas"), std::string::npos) << Text;
  // A form file cannot give it a value.
  size_t At = Text.find("object G1: TVXOutBarGroup\n");
  ASSERT_NE(At, std::string::npos);
  // The line goes directly behind the header of G1, where the properties of that group are read.
  // The find from At gives the end of the header line, and one more is the start of the next.
  Text.insert(Text.find('\n', At) + 1, "      Canvas = 1\n");
  auto* Target = H.NewForm(Rect(0, 0, 10, 10));
  EXPECT_THROW(ReadComponentText(Text, Target), EReadError);
}

// ---- form files

class GroupBarStorageTest : public GroupBarFixture {
 protected:
  // Reads Text into a fresh form and returns its bar.
  TVXGroupBar* ReadBack(const std::string& Text) {
    // The form is kept in a member because the tests go on to write, size or show it after the bar
    // has been returned.
    Copy = H.NewForm(Rect(0, 0, 10, 10));
    ReadComponentText(Text, Copy);
    return As<TVXGroupBar>(Copy->FindComponent("Bar"));
  }
  // The form of the latest ReadBack, null until the first call; another call replaces it.
  TForm* Copy = nullptr;
};

TEST_F(GroupBarStorageTest, GroupsReturnInOrderAndTheStoredIndexOpensOnce) {
  MakeExample();
  // The apostrophe is also the quote character of the form text, so this caption checks that it is
  // escaped on writing and restored on reading.
  Bar->GetGroup(0)->SetCaption("It's mail");
  Bar->GetGroup(2)->SetCaptionAutoSize(false);
  Bar->GetGroup(2)->SetCaptionHeight(30);
  std::string Text = WriteComponentText(*Form);
  EXPECT_LT(Text.find("object G0"), Text.find("object G1")) << Text;
  EXPECT_LT(Text.find("object G1"), Text.find("object G2")) << Text;
  EXPECT_LT(Text.find("object Bar"), Text.find("object G0")) << Text;

  TVXGroupBar* Read = ReadBack(Text);
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->GetGroupCount(), 3);
  EXPECT_EQ(Read->GetGroup(0)->Caption(), "It's mail");
  EXPECT_EQ(Read->GetGroup(0)->Name(), "G0");
  EXPECT_EQ(Read->GetGroup(2)->CaptionHeight(), 30);
  EXPECT_FALSE(Read->GetGroup(2)->CaptionAutoSize());
  EXPECT_EQ(Read->ActiveGroupIndex(), 1);
  EXPECT_TRUE(Read->GetGroup(1)->Visible());
  EXPECT_FALSE(Read->GetGroup(0)->Visible());
  EXPECT_FALSE(Read->GetGroup(2)->Visible());
  // Writing the copy must give the same text again. The comparison starts at the bar, which leaves
  // out the lines of the two enclosing forms.
  std::string Again = WriteComponentText(*Copy);
  EXPECT_EQ(Again.substr(Again.find("object Bar")), Text.substr(Text.find("object Bar")));
}

TEST_F(GroupBarStorageTest, EveryButtonSpaceColorComesBack) {
  // clGray is the declared default and clSilver the value the constructor sets. If clGray were
  // left out as a default, the bar read back would keep clSilver and fail here. clRed is neither
  // of the two.
  for (TColor Color : {clGray, clSilver, clRed}) {
    SCOPED_TRACE(Color);
    Bar->SetButtonSpaceColor(Color);
    TVXGroupBar* Read = ReadBack(WriteComponentText(*Form));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->ButtonSpaceColor(), Color);
  }
}

// A form whose bar reports its change events to the form's methods.
class TEventForm : public TForm {
  HOST_CLASS(TEventForm, TForm)
 public:
  using TForm::TForm;
  // Both handlers add to one list, so it shows the order of the events as well as their number.
  std::vector<std::string> Events;
  void BarChange(TObject*) { Events.push_back("change"); }
  // Makes the method known by name, so that "OnChange = BarChange" in a form text can be bound to
  // it.
  HOST_METHOD(BarChange)
  void BarChanging(TObject*, TVXOutBarGroup* G, bool&) {
    Events.push_back("changing " + G->Name());
  }
  HOST_METHOD(BarChanging)
};
HOST_IMPLEMENT_CLASS(TEventForm)

TEST_F(GroupBarStorageTest, LoadingFiresOneChangeAndNoChanging) {
  // The active index and both handlers stand before the groups, so index 1 names a group that does
  // not exist yet when it is read. The bar has to keep the value and apply it once its groups are
  // there.
  const std::string Text =
      "object Form1: TEventForm\n"
      "  object Bar: TVXGroupBar\n"
      "    ActiveGroupIndex = 1\n"
      "    BorderStyle = bsSingle\n"
      "    OnChange = BarChange\n"
      "    OnChanging = BarChanging\n"
      "    object G0: TVXOutBarGroup\n"
      "      Caption = 'A'\n"
      "    end\n"
      "    object G1: TVXOutBarGroup\n"
      "      Caption = 'B'\n"
      "    end\n"
      "  end\n"
      "end\n";
  auto* F = H.NewForm<TEventForm>(Rect(0, 0, 10, 10));
  ReadComponentText(Text, F);
  EXPECT_EQ(F->Events, (std::vector<std::string>{"change"}));
  auto* Read = As<TVXGroupBar>(F->FindComponent("Bar"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ActiveGroupIndex(), 1);
}

// One stored index with the mode and group state it meets. Expected needs -2 for a failure because
// -1 is a valid result, a bar with no open group.
struct TStoredIndexCase {
  const char* Name;
  int Stored;
  bool Designing;
  bool DisableGroup;
  int Expected;  // -2: fails
  const char* Message;
};

TEST_F(GroupBarStorageTest, StoredIndexIsCheckedAfterLoading) {
  MakeExample();
  // At run time a stored index that names a disabled group leaves the bar with none open, while
  // the designer opens it all the same. An index with no group fails in both modes, with different
  // messages.
  const TStoredIndexCase Cases[] = {
      {"none", -1, false, false, -1, ""},
      {"run time, out of range", 5, false, false, -2, "List index out of bounds (5)"},
      {"designer, out of range", 5, true, false, -2,
       "Invalid ActiveGroupIndex value. Value must be between 0 and 2"},
      {"run time, disabled", 2, false, true, -1, ""},
      {"designer, disabled", 2, true, true, 2, ""},
  };
  for (const TStoredIndexCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Set in both directions on each pass, because the cases share the bar and a group disabled by
    // one case must be enabled again for the next.
    Bar->GetGroup(2)->SetEnabled(!C.DisableGroup);
    std::string Text = WriteComponentText(*Form);
    size_t P = Text.find("ActiveGroupIndex = 1");
    ASSERT_NE(P, std::string::npos);
    // "ActiveGroupIndex = 1" is 20 characters long. The replacement starts at P, so the text
    // before P, and with it the position worked out below, stays valid.
    Text.replace(P, 20, "ActiveGroupIndex = " + std::to_string(C.Stored));
    auto* Target = H.NewForm(Rect(0, 0, 10, 10));
    if (C.Designing)
      Target->SetDesigning(true);
    if (C.Expected == -2) {
      // Reported at the stored value, not where reading stopped.
      int Line = static_cast<int>(std::count(Text.begin(), Text.begin() + P, '\n')) + 1;
      // P minus the last line break is the column of the name, counted from 1, and 19 is the
      // length of "ActiveGroupIndex = ". A name in column 5 thus puts its value in column 24.
      int Column = static_cast<int>(P - Text.rfind('\n', P)) + 19;
      try {
        ReadComponentText(Text, Target);
        ADD_FAILURE() << "no failure";
      } catch (const EReadError& E) {
        EXPECT_NE(E.Detail().find(C.Message), std::string::npos) << E.what();
        EXPECT_EQ(std::pair(E.Line(), E.Column()), std::pair(Line, Column)) << E.what();
      }
      continue;
    }
    ReadComponentText(Text, Target);
    auto* Read = As<TVXGroupBar>(Target->FindComponent("Bar"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->ActiveGroupIndex(), C.Expected);
  }
}

TEST_F(GroupBarStorageTest, AGroupReadUnderAnotherParentStaysOutsideAnyBar) {
  std::string Text =
      "object Form1: TForm\n"
      "  object G0: TVXOutBarGroup\n"
      "    Caption = 'Loose'\n"
      "  end\n"
      "end\n";
  auto* Target = H.NewForm(Rect(0, 0, 10, 10));
  ReadComponentText(Text, Target);
  auto* G = As<TVXOutBarGroup>(Target->FindComponent("G0"));
  ASSERT_NE(G, nullptr);
  // The parent here is the form and not a group bar, so the group joins no bar. Its own properties
  // are still read.
  EXPECT_EQ(G->OutBar(), nullptr);
  EXPECT_EQ(G->Caption(), "Loose");
}

TEST_F(GroupBarStorageTest, NewGroupOnABarLoadedWithoutAnActiveGroupOpensGroupZero) {
  TVXGroupBar* Read = ReadBack(
      "object Form1: TForm\n"
      "  object Bar: TVXGroupBar\n"
      "    ActiveGroupIndex = -1\n"
      "    Left = 10\n"
      "    Top = 10\n"
      "    Width = 150\n"
      "    Height = 200\n"
      "    Font.Height = -11\n"
      "    object G0: TVXOutBarGroup\n"
      "      Caption = 'A'\n"
      "    end\n"
      "    object G1: TVXOutBarGroup\n"
      "      Caption = 'B'\n"
      "    end\n"
      "  end\n"
      "end\n");
  ASSERT_NE(Read, nullptr);
  // The form was created 10 by 10, too small to show the bar whose pixels and layout are checked
  // below.
  Copy->SetBoundsRect(Rect(100, 100, 500, 400));
  H.ShowForm(Copy);
  ASSERT_EQ(Read->ActiveGroupIndex(), -1);
  int Changes = 0;
  Read->OnChange = TNotifyEvent([&](TObject*) { ++Changes; });
  // With no group open, adding one opens group 0 and not the new group, and reports a single
  // change.
  TVXOutBarGroup* New = Read->NewGroup();
  H.ProcessMessages();
  EXPECT_EQ(Read->ActiveGroupIndex(), 0);
  EXPECT_EQ(Changes, 1);
  TVXOutBarGroup* First = Read->GetGroup(0);
  EXPECT_TRUE(First->Visible());
  EXPECT_FALSE(Read->GetGroup(1)->Visible());
  EXPECT_FALSE(New->Visible());
  EXPECT_EQ(New->Caption(), "New Group");
  EXPECT_EQ(First->BoundsRect(), Read->GetActiveGroupRect());
  EXPECT_EQ(Read->GetActiveGroupRect(), Rect(1, 23, 149, 154));
  // Group 0's page shows under its button, with the two others at the bottom.
  First->SetColor(clYellow);
  H.ProcessMessages();
  // The point (75, 80) lies inside the rectangle checked above, so yellow there means that the
  // page of group 0 is really on show. Y 160 is below its bottom edge at 154 and hits the button
  // of group 1.
  EXPECT_EQ(H.Pixel(hosttest::TFormHarness::At(Read, 75, 80)), ColorToRGB(clYellow));
  EXPECT_EQ(Read->GetNGroupFromXY(75, 160), 1);
}

// Value is put into the text as it stands, so the quotes in the third case make it a string where
// a number is expected.
struct TFailedReadCase {
  const char* Name;
  const char* Value;
  bool Designing;
};

// Reading into a bar that already has its groups fails on the stored active index; the bar
// stays, and the next switch asks OnChanging and reports OnChange as usual.
TEST_F(GroupBarStorageTest, ABarSurvivesAFailedReadOfItsActiveIndex) {
  MakeExample();
  Record();
  const TFailedReadCase Cases[] = {
      {"run time, no such group", "5", false},
      {"designer, no such group", "5", true},
      {"not a number", "'one'", false},
  };
  for (const TFailedReadCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Bar->SetDesigning(C.Designing);
    std::string Text =
        std::string("object Bar: TVXGroupBar\n  ActiveGroupIndex = ") + C.Value + "\nend\n";
    // The text describes the bar itself and is read into the existing one, so the failure must
    // clear the loading state and leave the groups and active index as they were.
    EXPECT_THROW(ReadComponentText(Text, Bar), EReadError);
    EXPECT_FALSE(Bar->ComponentState().Contains(csLoading));
    ASSERT_EQ(Bar->GetGroupCount(), 3);
    EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
    Log.clear();
    Bar->SetFrequency(0);
    // Picks a group that is not open, so that the switch is a real one. With index 1 active it is
    // 2.
    int To = Bar->ActiveGroupIndex() == 2 ? 0 : 2;
    Bar->SetActiveGroupIndex(To);
    EXPECT_EQ(Log, (std::vector<std::string>{"changing G" + std::to_string(To),
                                             "change G" + std::to_string(To)}));
    // A refusal in OnChanging must still count after the failed read. The last switch then goes
    // back to group 1, the state in which the next case expects the bar.
    AllowChange = false;
    Bar->SetActiveGroupIndex(1);
    AllowChange = true;
    EXPECT_EQ(Bar->ActiveGroupIndex(), To);
    Bar->SetActiveGroupIndex(1);
    EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  }
}

// The unit's start-up runs once however often the library is initialised: a second
// initialisation neither registers the classes again nor undoes what the application changed.
TEST_F(GroupBarStorageTest, StartingTheUnitTwiceRunsItsStartUpOnce) {
  vx::InitVxOutBar();
  vx::InitVxOutBar();
  ASSERT_EQ(GetClass("TVXOutBarGroup"), &TVXOutBarGroup::ClassInfo());
  TVXGroupBar* Read = ReadBack(
      "object Form1: TForm\n"
      "  object Bar: TVXGroupBar\n"
      "    ActiveGroupIndex = 0\n"
      "    object G0: TVXOutBarGroup\n"
      "    end\n"
      "  end\n"
      "end\n");
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->GetGroupCount(), 1);

  // Class registration is shared by the whole program, so it is restored in a destructor, which
  // runs however this test ends. It is declared ahead of the unregistering for that reason.
  struct TRegisterAgain {
    ~TRegisterAgain() { RegisterClass(TVXOutBarGroup::ClassInfo()); }
  } Restore;
  // Stands for a change made by the application. The initialisation that follows must not register
  // the class again.
  UnRegisterClass(TVXOutBarGroup::ClassInfo());
  vx::InitVxOutBar();
  EXPECT_EQ(GetClass("TVXOutBarGroup"), nullptr);
}

}  // namespace
