// Geometry of the group bar (slots, faces, the active area, the hit test) on the example bar,
// and its painting pixel by pixel: the frame, every button state and the spacing bands.
#include <gtest/gtest.h>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/graphics/theme.h"
#include "vxout/groupbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::GroupBarFixture;

class GroupBarGeometryTest : public GroupBarFixture {};

TEST_F(GroupBarGeometryTest, ExampleBarFacesAndActiveArea) {
  MakeExample();
  for (int I = -1; I < 3; ++I)
    EXPECT_EQ(Bar->GetButtonHeight(I), 23);
  EXPECT_EQ(Bar->GetButtonRect(0), Rect(1, 1, 149, 23));
  EXPECT_EQ(Bar->GetButtonRect(1), Rect(1, 24, 149, 46));
  EXPECT_EQ(Bar->GetButtonRect(2), Rect(1, 177, 149, 199));
  EXPECT_EQ(Bar->GetActiveGroupRect(), Rect(1, 46, 149, 177));
  EXPECT_EQ(Bar->GetActiveGroup()->BoundsRect(), Rect(1, 46, 149, 177));
  EXPECT_THROW(Bar->GetButtonRect(3), EListError);
  EXPECT_THROW(Bar->GetButtonRect(-1), EListError);

  Bar->SetActiveGroupIndex(2);
  EXPECT_EQ(Bar->GetButtonRect(2), Rect(1, 47, 149, 69));
  EXPECT_EQ(Bar->GetActiveGroupRect(), Rect(1, 69, 149, 199));
}

TEST_F(GroupBarGeometryTest, ExampleBarHitTest) {
  MakeExample();
  struct TRow {
    int From, To, Group;
  };
  const TRow Rows[] = {{0, 1, -1},    {2, 24, 0},    {25, 45, 1},
                       {46, 177, -1}, {178, 197, 2}, {198, 199, -1}};
  for (const TRow& R : Rows) {
    for (int Y = R.From; Y <= R.To; ++Y)
      EXPECT_EQ(Bar->GetNGroupFromXY(75, Y), R.Group) << "Y = " << Y;
  }
  EXPECT_EQ(Bar->GetNGroupFromXY(149, 10), 0);
  EXPECT_EQ(Bar->GetNGroupFromXY(1, 10), 0);
  EXPECT_EQ(Bar->GetNGroupFromXY(150, 10), -1);
  EXPECT_EQ(Bar->GetNGroupFromXY(0, 10), -1);
}

TEST_F(GroupBarGeometryTest, NoLiveButtonWithOneGroupOrNoActiveGroup) {
  Bar->NewGroup();
  H.ShowForm(Form);
  for (int Y = 0; Y < 200; ++Y)
    ASSERT_EQ(Bar->GetNGroupFromXY(75, Y), -1) << Y;
  Bar->NewGroup();
  Bar->RemoveGroup(Bar->GetGroup(0));
  Bar->NewGroup();
  ASSERT_EQ(Bar->GetGroupCount(), 2);
  EXPECT_EQ(Bar->GetNGroupFromXY(75, 190), 1);
}

TEST_F(GroupBarGeometryTest, SpacingAndFixedHeights) {
  MakeExample();
  Bar->SetButtonSpace(0);
  EXPECT_EQ(Bar->GetButtonRect(0), Rect(1, 1, 149, 23));
  EXPECT_EQ(Bar->GetButtonRect(1), Rect(1, 23, 149, 45));
  EXPECT_EQ(Bar->GetActiveGroup()->BoundsRect(), Bar->GetActiveGroupRect());
  EXPECT_EQ(Bar->GetActiveGroupRect(), Rect(1, 45, 149, 177));
  EXPECT_THROW(Bar->SetButtonSpace(-1), EPropertyError);
  EXPECT_EQ(Bar->ButtonSpace(), 0);
  try {
    Bar->SetButtonSpace(-1);
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "Invalid property value");
  }
  Bar->SetButtonSpace(1);
  TVXOutBarGroup* G = Bar->GetGroup(0);
  G->SetCaptionAutoSize(false);
  G->SetCaptionHeight(30);
  EXPECT_EQ(Bar->GetButtonHeight(0), 31);
  EXPECT_EQ(Bar->GetButtonRect(1), Rect(1, 32, 149, 54));
  // The open group follows the new geometry at once.
  EXPECT_EQ(Bar->GetActiveGroup()->BoundsRect(), Rect(1, 54, 149, 177));
  Bar->SetBorderStyle(bsNone);
  EXPECT_EQ(Bar->GetButtonRect(0), Rect(0, 0, 150, 30));
  EXPECT_EQ(Bar->GetActiveGroup()->BoundsRect(), Rect(0, 53, 150, 178));
  Bar->Font()->SetHeight(-13);
  EXPECT_EQ(Bar->GetButtonHeight(1), 27);
  EXPECT_EQ(Bar->GetActiveGroup()->BoundsRect(), Bar->GetActiveGroupRect());
}

TEST_F(GroupBarGeometryTest, NoActiveGroupCountsEverySlotWithTheFontRule) {
  TVXGroupBar* Empty = NewBar(Form, "Empty");
  EXPECT_EQ(Empty->GetActiveGroupRect(), Rect(1, 1, 149, 199));
  const char* Text =
      "object Form1: TForm\n"
      "  object Loaded: TVXGroupBar\n"
      "    ActiveGroupIndex = -1\n"
      "    Width = 150\n"
      "    Height = 200\n"
      "    Font.Height = -11\n"
      "    object A: TVXOutBarGroup\n"
      "      CaptionAutoSize = False\n"
      "      CaptionHeight = 40\n"
      "    end\n"
      "    object B: TVXOutBarGroup\n"
      "    end\n"
      "  end\n"
      "end\n";
  auto* Target = H.NewForm(Rect(0, 0, 10, 10));
  ReadComponentText(Text, Target);
  auto* Read = As<TVXGroupBar>(Target->FindComponent("Loaded"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->ActiveGroupIndex(), -1);
  EXPECT_EQ(Read->GetActiveGroupRect(), Rect(1, 47, 149, 199));
  EXPECT_EQ(Read->GetButtonRect(0), Rect(1, 1, 149, 41));
  EXPECT_EQ(Read->GetButtonRect(1), Rect(1, 42, 149, 64));
  for (int Y = 0; Y < 200; ++Y)
    ASSERT_EQ(Read->GetNGroupFromXY(75, Y), -1) << Y;
}

TEST_F(GroupBarGeometryTest, GroupEnabledFollowsTheGroupOnlyAtRunTime) {
  MakeExample();
  Bar->GetGroup(2)->SetEnabled(false);
  EXPECT_FALSE(Bar->GroupEnabled(-1));
  EXPECT_TRUE(Bar->GroupEnabled(0));
  EXPECT_FALSE(Bar->GroupEnabled(2));
  Bar->SetDesigning(true);
  EXPECT_TRUE(Bar->GroupEnabled(2));
  EXPECT_FALSE(Bar->GroupEnabled(-1));
}

// ---- painting

class GroupBarPaintTest : public GroupBarFixture {
 protected:
  void Expect(int X, int Y, TColor Color) {
    EXPECT_EQ(BarPixel(X, Y), ColorToRGB(Color)) << "at " << X << "," << Y;
  }
  TColor Face() { return ColorToRGB(Bar->GetGroup(0)->Color()); }
  // Whether any pixel of the rectangle has the colour.
  bool Holds(const TRect& R, TColor Color) {
    for (int Y = R.Top; Y < R.Bottom; ++Y)
      for (int X = R.Left; X < R.Right; ++X)
        if (BarPixel(X, Y) == ColorToRGB(Color))
          return true;
    return false;
  }
};

TEST_F(GroupBarPaintTest, FrameAndFlatButtonsOfTheExampleBar) {
  MakeExample();
  Bar->GetGroup(2)->SetColor(clYellow);
  Bar->Invalidate();
  H.ProcessMessages();
  // The sunken frame, black beside the open group.
  Expect(0, 10, clBtnShadow);
  Expect(10, 0, clBtnShadow);
  Expect(149, 100, clBtnHighlight);
  Expect(10, 199, clBtnHighlight);
  Expect(0, 46, clBlack);
  Expect(0, 176, clBlack);
  Expect(0, 177, clBtnShadow);
  // Group 0: raised inner edge, face, the spacing band in ButtonSpaceColor.
  Expect(1, 10, clBtnHighlight);
  Expect(10, 1, clBtnHighlight);
  Expect(148, 10, clBtnShadow);
  Expect(10, 22, clBtnShadow);
  Expect(5, 4, Face());
  Expect(0, 23, clSilver);
  Expect(148, 23, clSilver);
  Expect(149, 23, clBtnHighlight);
  // Group 1, the open one: dark bottom line from the frame column on, its band left alone but
  // for the black frame column.
  Expect(74, 44, Face());
  Expect(0, 45, clBlack);
  Expect(74, 45, clBlack);
  Expect(148, 45, clBlack);
  Expect(0, 46, clBlack);
  // Group 2, last and after the open group: its face reaches the frame; no band.
  Expect(10, 177, clBtnHighlight);
  Expect(10, 198, clBtnShadow);
  Expect(5, 180, clYellow);
}

TEST_F(GroupBarPaintTest, RaisedAccentOfNonFlatButtons) {
  MakeExample();
  Bar->SetFlatGroups(false);
  H.ProcessMessages();
  // Group 0, B = (1, 1, 149, 23).
  Expect(0, 2, clGray);
  Expect(0, 22, clGray);
  Expect(1, 22, clBlack);
  Expect(147, 22, clBlack);
  Expect(148, 1, clBlack);
  Expect(148, 22, clBlack);
  Expect(2, 21, clGray);
  Expect(146, 21, clGray);
  Expect(147, 2, clGray);
  Expect(147, 21, clGray);
  Expect(1, 10, clBtnHighlight);
  Expect(146, 20, Face());
}

TEST_F(GroupBarPaintTest, NoGroupPaintsTheInnerAreaInButtonFace) {
  Bar->SetButtonSpaceColor(clRed);
  H.ShowForm(Form);
  Expect(75, 100, clBtnFace);
  Expect(1, 1, clBtnFace);
  Expect(148, 198, clBtnFace);
  Expect(0, 100, clBtnShadow);
}

TEST_F(GroupBarPaintTest, FlatFrameWithoutCtl3D) {
  MakeExample();
  Bar->SetCtl3D(false);
  H.ProcessMessages();
  Expect(0, 10, clBtnShadow);
  Expect(149, 10, clBtnShadow);
  Expect(10, 199, clBtnShadow);
  Expect(0, 100, clBtnShadow);
  Expect(0, 46, clBtnShadow);
}

TEST_F(GroupBarPaintTest, DisabledCaptionsAreGreyAtRunTimeOnly) {
  MakeExample();
  Bar->Font()->SetColor(clRed);
  Bar->GetGroup(0)->SetCaption("WWWWWW");
  Bar->GetGroup(0)->SetEnabled(false);
  H.ProcessMessages();
  // Text edges blend with the face, so only the full colours tell which colour was drawn.
  TRect Caption = Rect(2, 2, 148, 22);
  EXPECT_TRUE(Holds(Caption, clGrayText));
  EXPECT_FALSE(Holds(Caption, clRed));
  Bar->SetDesigning(true);
  Bar->Invalidate();
  H.ProcessMessages();
  EXPECT_TRUE(Holds(Caption, clRed));
  Bar->SetDesigning(false);
  Bar->GetGroup(0)->SetEnabled(true);
  H.ProcessMessages();
  EXPECT_FALSE(Holds(Caption, clGrayText));
  EXPECT_TRUE(Holds(Caption, clRed));
}

}  // namespace
