// The Outlook bar's settings and its lists: every inherited setting in both directions (bar to
// the lists that inherit it, a list's own value kept, the flag set back), the values a new
// group's list starts with, the flags and values in form files, the background picture, the
// image lists, one selection across groups, and the life of a group with its list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/core/filer.h"
#include "host/core/properties.h"
#include "host/graphics/surface.h"
#include "vxout/outbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::OutBarFixture;

using OutBarTest = OutBarFixture;

int64_t Ordinal(TObject& Object, const std::string& Property) {
  return std::get<int64_t>(GetPropValue(Object, Property));
}

// Each inherited setting, by its property name, with the value both sides start with and
// another one.
struct TSetting {
  const char* Name;
  int64_t Start;
  int64_t Other;
};
const TSetting kSettings[] = {
    {"BackgroundMode", bkmNone, bkmGradientVert},
    {"DragEnabled", 1, 0},
    {"DragPlaceColor", clBlack, clRed},
    {"GradientBeginColor", clBlue, clYellow},
    {"GradientEndColor", clBlack, clGreen},
    {"HighlightColor", clBtnFace, clRed},
    {"HighlightFontColor", clBlack, clNavy},
    {"HighlightSelection", 0, 1},
    {"SelectionType", stStandard, stExpanded},
    {"SunkSelected", 0, 1},
    {"UseDblClick", 0, 1},
    {"WrapLineCount", 1, 3},
};

TEST_F(OutBarTest, ANewListAndItsBarStartInAgreement) {
  EXPECT_EQ(Bar->ButtonSpaceColor(), clGray);
  for (const TSetting& S : kSettings) {
    SCOPED_TRACE(S.Name);
    EXPECT_EQ(Ordinal(*Bar, S.Name), S.Start);
    EXPECT_EQ(Ordinal(*List(1), S.Name), S.Start);
    EXPECT_EQ(Ordinal(*List(1), std::string("Parent") + S.Name), 1);
  }
  EXPECT_TRUE(List(1)->ParentBackground());
  EXPECT_EQ(List(1)->BorderStyle(), bsNone);
  EXPECT_EQ(List(1)->Align(), alClient);
  EXPECT_EQ(List(1)->Color(), clGray);
  EXPECT_EQ(List(1)->Font()->Color(), clWhite);
  EXPECT_EQ(List(1)->Owner(), Form);
  EXPECT_EQ(List(1)->GetOutBar(), Bar);
  EXPECT_EQ(List(1)->LargeImages(), Images);
  EXPECT_EQ(List(1)->LargeImagesList(), nullptr);
  H.ShowForm(Form);
  EXPECT_EQ(Bar->GetActiveListView(), List(0));
}

// The bar's value reaches the lists that inherit it; a list with a value of its own keeps it
// until its flag is set again, which re-reads the bar's value at once. A list given the value it
// already has goes on inheriting.
TEST_F(OutBarTest, EverySettingIsInheritedUntilAListHasItsOwn) {
  for (const TSetting& S : kSettings) {
    SCOPED_TRACE(S.Name);
    const std::string Flag = std::string("Parent") + S.Name;
    SetPropValue(*List(0), S.Name, S.Start);
    EXPECT_EQ(Ordinal(*List(0), Flag), 1) << "an equal value ends no inheritance";
    SetPropValue(*List(1), S.Name, S.Other);
    EXPECT_EQ(Ordinal(*List(1), Flag), 0);

    SetPropValue(*Bar, S.Name, S.Other);
    EXPECT_EQ(Ordinal(*List(0), S.Name), S.Other);
    EXPECT_EQ(Ordinal(*List(2), S.Name), S.Other);
    SetPropValue(*Bar, S.Name, S.Start);
    EXPECT_EQ(Ordinal(*List(0), S.Name), S.Start);
    EXPECT_EQ(Ordinal(*List(1), S.Name), S.Other) << "the own value is kept";
    EXPECT_EQ(Ordinal(*List(0), Flag), 1) << "a push leaves the flag";

    SetPropValue(*List(1), Flag, int64_t{1});
    EXPECT_EQ(Ordinal(*List(1), S.Name), S.Start) << "the flag set again re-reads the bar";
    EXPECT_EQ(Ordinal(*List(1), Flag), 1);
  }
}

// The edge of the rule: a flag set back on a list outside a bar only stores the flag.
TEST_F(OutBarTest, AListWithoutABarStoresItsSettingsAlone) {
  auto* Loose = new TVXOutBarVertListView(Form);
  Loose->SetParent(Form);
  EXPECT_EQ(Loose->GetOutBar(), nullptr);
  Loose->SetHighlightColor(clRed);
  EXPECT_FALSE(Loose->ParentHighlightColor());
  Loose->SetParentHighlightColor(true);
  EXPECT_TRUE(Loose->ParentHighlightColor());
  EXPECT_EQ(Loose->HighlightColor(), clRed);
  Bar->SetHighlightColor(clYellow);
  EXPECT_EQ(Loose->HighlightColor(), clRed);
}

// NewGroup hands only SunkSelected, DragEnabled and SelectionType to the new list, through the
// list's own setters: a changed one starts uninherited; the others keep the list's values.
TEST_F(OutBarTest, ANewGroupsListTakesThreeSettingsOfTheBar) {
  Bar->SetSunkSelected(true);
  Bar->SetDragEnabled(false);
  Bar->SetHighlightColor(clRed);
  TVXOutBarGroup* Group = Bar->NewGroup();
  auto* New = As<TVXOutBarVertListView>(Group->GetListView());
  ASSERT_NE(New, nullptr);
  EXPECT_TRUE(New->SunkSelected());
  EXPECT_FALSE(New->ParentSunkSelected());
  EXPECT_FALSE(New->DragEnabled());
  EXPECT_FALSE(New->ParentDragEnabled());
  EXPECT_EQ(New->SelectionType(), stStandard);
  EXPECT_TRUE(New->ParentSelectionType());
  EXPECT_EQ(New->HighlightColor(), clBtnFace);
  EXPECT_TRUE(New->ParentHighlightColor());
  Bar->SetHighlightColor(clYellow);
  EXPECT_EQ(New->HighlightColor(), clYellow);
}

// A form file holds the flags only when false; the lists read their stored values through
// their own setters, so a stored value that differs from the list's start ends inheritance.
TEST_F(OutBarTest, FormFilesKeepTheFlagsAndTheListsOwnValues) {
  Bar->SetHighlightColor(clRed);
  List(2)->SetWrapLineCount(2);
  const std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("ParentWrapLineCount = False"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("= True\n      ParentHighlightColor"), std::string::npos);
  EXPECT_EQ(Text.find("ParentHighlightColor"), std::string::npos) << "all inherit when written";

  TForm* Read = H.NewForm(Rect(100, 100, 500, 450));
  ReadComponentText(Text, Read);
  auto* ReadBar = static_cast<TVXOutBar*>(Read->FindComponent("Bar"));
  ASSERT_NE(ReadBar, nullptr);
  ASSERT_EQ(ReadBar->GetGroupCount(), 4);
  for (int I = 0; I < 4; ++I) {
    auto* L = As<TVXOutBarVertListView>(ReadBar->GetGroup(I)->GetListView());
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Name(), "L" + std::to_string(I));
    EXPECT_EQ(L->HighlightColor(), clRed);
    EXPECT_FALSE(L->ParentHighlightColor()) << "the stored red differs from the start";
    EXPECT_EQ(L->ParentWrapLineCount(), I != 2);
    EXPECT_EQ(L->Items()->Count(), 3);
    EXPECT_EQ(L->LargeImages(), Read->FindComponent("Images"));
  }
  ReadBar->SetHighlightColor(clYellow);
  EXPECT_EQ(As<TVXOutBarVertListView>(ReadBar->GetGroup(0)->GetListView())->HighlightColor(),
            clRed);
  EXPECT_NE(WriteComponentText(*Read).find("ParentHighlightColor = False"), std::string::npos);
}

// The bar's picture reaches the inheriting lists when it is assigned and when it is drawn on in
// place; a list given its own picture keeps it.
TEST_F(OutBarTest, TheBackgroundPictureIsInherited) {
  TBitmap Own(4, 4);
  Own.Canvas().Brush().SetColor(clBlue);
  Own.Canvas().FillRect(Rect(0, 0, 4, 4));
  List(1)->SetBackground(&Own);
  EXPECT_FALSE(List(1)->ParentBackground());
  List(0)->SetBackground(List(0)->Background());
  EXPECT_TRUE(List(0)->ParentBackground()) << "its own picture object is no new value";

  TBitmap Picture(8, 6);
  Picture.Canvas().Brush().SetColor(clRed);
  Picture.Canvas().FillRect(Rect(0, 0, 8, 6));
  Bar->SetBackground(&Picture);
  EXPECT_EQ(List(0)->Background()->Width(), 8);
  EXPECT_EQ(List(0)->Background()->Canvas().Pixel(3, 3), clRed);
  EXPECT_EQ(List(1)->Background()->Width(), 4);

  Bar->Background()->Canvas().Brush().SetColor(clYellow);
  Bar->Background()->Canvas().FillRect(Rect(0, 0, 8, 6));
  EXPECT_EQ(List(2)->Background()->Canvas().Pixel(3, 3), clYellow);
  EXPECT_EQ(List(1)->Background()->Canvas().Pixel(1, 1), clBlue);

  List(1)->SetParentBackground(true);
  EXPECT_EQ(List(1)->Background()->Canvas().Pixel(3, 3), clYellow);
}

// A list shows its own image lists, else the bar's; removing the bar's image list leaves the
// inheriting lists without one, and a list's own one removed falls back to the bar's.
TEST_F(OutBarTest, ImageListsComeFromTheListElseTheBar) {
  auto* Own = new TImageList(Form);
  auto* Small = new TImageList(Form);
  List(1)->SetLargeImagesList(Own);
  Bar->SetSmallImagesList(Small);
  EXPECT_EQ(List(1)->LargeImages(), Own);
  EXPECT_EQ(List(0)->SmallImages(), Small);
  EXPECT_EQ(List(1)->SmallImages(), Small);

  delete Images;
  EXPECT_EQ(Bar->LargeImages(), nullptr);
  EXPECT_EQ(List(0)->LargeImages(), nullptr);
  EXPECT_EQ(List(1)->LargeImages(), Own);

  auto* Again = new TImageList(Form);
  Bar->SetLargeImagesList(Again);
  delete Own;
  EXPECT_EQ(List(1)->LargeImagesList(), nullptr);
  EXPECT_EQ(List(1)->LargeImages(), Again);
  EXPECT_EQ(List(3)->LargeImages(), Again);
}

// With OneSelected a selection in one group clears the others; switching it on keeps only the
// active group's.
TEST_F(OutBarTest, OneSelectedKeepsOneSelectionAcrossGroups) {
  for (int G = 0; G < 4; ++G)
    List(G)->SetSelectedItem(Item(G, 1));
  for (int G = 0; G < 4; ++G)
    EXPECT_EQ(List(G)->GetSelectedItem(), Item(G, 1)) << "group " << G;

  Bar->SetActiveGroupIndex(1);
  Bar->SetOneSelected(true);
  for (int G = 0; G < 4; ++G)
    EXPECT_EQ(List(G)->GetSelectedItem(), G == 1 ? Item(G, 1) : nullptr) << "group " << G;

  List(2)->SetSelectedItem(Item(2, 0));
  for (int G = 0; G < 4; ++G)
    EXPECT_EQ(List(G)->GetSelectedItem(), G == 2 ? Item(G, 0) : nullptr) << "group " << G;

  Bar->SetOneSelected(false);
  List(3)->SetSelectedItem(Item(3, 2));
  EXPECT_EQ(List(2)->GetSelectedItem(), Item(2, 0));
}

// A removed group takes its list with it; a destroyed list takes its group; the bar goes on
// with the rest.
TEST_F(OutBarTest, AGroupAndItsListGoTogether) {
  H.ShowForm(Form);
  const int Components = Form->ComponentCount();
  Bar->RemoveGroup(Bar->GetGroup(1));
  EXPECT_EQ(Bar->GetGroupCount(), 3);
  EXPECT_EQ(Form->FindComponent("L1"), nullptr);
  EXPECT_EQ(Form->ComponentCount(), Components - 2);

  List(1)->Free();  // L2, now in the second group
  EXPECT_EQ(Bar->GetGroupCount(), 2);
  EXPECT_EQ(Form->FindComponent("G2"), nullptr);
  EXPECT_EQ(Bar->GetGroup(1)->Name(), "G3");

  // A list that is not the group's item list (a second one) leaves the group in place.
  auto* Second = new TVXOutBarVertListView(Form);
  Second->SetParent(Bar->GetGroup(1));
  Second->Free();
  EXPECT_EQ(Bar->GetGroupCount(), 2);
  H.ProcessMessages();
  Bar->SetActiveGroupIndex(1);
  EXPECT_EQ(Bar->GetActiveListView(), List(1));
}

}  // namespace
