// Geometry of the group bar (slots, faces, the active area, the hit test) on the example bar,
// and its painting pixel by pixel: the frame, every button state and the spacing bands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/graphics/theme.h"
#include "host/windows/input.h"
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
  // The smallest rectangle of R holding every pixel that is not the face colour, that is the
  // text drawn on a face (empty when there is none).
  TRect Ink(const TRect& R) {
    TRect Box;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X) {
        if (BarPixel(X, Y) != Face())
          Box = UnionRect(Box, Rect(X, Y, X + 1, Y + 1));
      }
    }
    return Box;
  }
  bool Inked(int X, int Top, int Bottom) { return !IsRectEmpty(Ink(Rect(X, Top, X + 1, Bottom))); }
  // A pixel relative to a corner of a button face: the left or right column and the top or
  // bottom row of B plus an offset. clNone stands for the face colour.
  struct TPixelRow {
    const char* What;
    bool FromRight, FromBottom;
    int DX, DY;
    TColor Color;
  };
  void ExpectRows(const TRect& B, const std::vector<TPixelRow>& Rows) {
    for (const TPixelRow& R : Rows) {
      int X = (R.FromRight ? B.Right : B.Left) + R.DX;
      int Y = (R.FromBottom ? B.Bottom : B.Top) + R.DY;
      TColor Want = R.Color == clNone ? Face() : ColorToRGB(R.Color);
      EXPECT_EQ(BarPixel(X, Y), Want) << R.What << " at " << X << "," << Y;
    }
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

// The pressed button of the example bar's lower stack (group 2, B = (1, 177, 149, 199)): the
// etched edge shows where the accent lines and the face, a row lower, leave it.
TEST_F(GroupBarPaintTest, PressedButtonLooksSunken) {
  MakeExample();
  H.ProcessMessages();
  TRect B = Bar->GetButtonRect(2);
  // The part of the face that stays face in both looks.
  TRect Caption = Rect(B.Left + 2, B.Top + 2, B.Right - 2, B.Bottom - 2);
  TRect Released = Ink(Caption);
  ASSERT_FALSE(IsRectEmpty(Released));

  H.Press(At(75, 188));
  const std::vector<TPixelRow> Rows = {
      {"black column beside the face, top", false, false, -1, 1, clBlack},
      {"black column beside the face, bottom", false, true, -1, -1, clBlack},
      {"black top row from the frame column", false, false, -1, 0, clBlack},
      {"black top row, last column", true, false, -1, 0, clBlack},
      {"grey left column, top", false, false, 0, 2, clGray},
      {"grey left column, bottom", false, true, 0, -2, clGray},
      {"grey second row, first column", false, false, 0, 1, clGray},
      {"grey second row, middle", false, false, 70, 1, clGray},
      {"grey second row, last column", true, false, -2, 1, clGray},
      {"etched edge, right of the grey row", true, false, -1, 1, clBtnHighlight},
      {"etched edge, right column", true, false, -1, 10, clBtnHighlight},
      {"etched edge, bottom row", false, true, 5, -1, clBtnHighlight},
      {"face from the third row", false, false, 1, 2, clNone},
      {"face to the row above the bottom", false, true, 1, -2, clNone},
      {"face to the column before the right", true, false, -2, 10, clNone},
  };
  ExpectRows(B, Rows);
  // The caption is drawn one pixel further right and lower.
  EXPECT_EQ(Ink(Caption), OffsetRect(Released, 1, 1));

  H.MoveTo(At(75, 10));
  H.Release(At(75, 10));
  EXPECT_EQ(Ink(Caption), Released);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
}

struct TAlignCase {
  TAlignment Alignment;
  const char* Name;
};

TEST_F(GroupBarPaintTest, CaptionAlignmentPlacesTheTextInTheFace) {
  MakeExample();
  TVXOutBarGroup* G = Bar->GetGroup(0);
  G->SetCaption("Mail");
  H.ProcessMessages();
  TRect B = Bar->GetButtonRect(0);
  TRect Caption = Rect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
  const TAlignCase Cases[] = {
      {taLeftJustify, "left"}, {taRightJustify, "right"}, {taCenter, "centre"}};
  for (const TAlignCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    G->SetCaptionAlignment(C.Alignment);
    H.ProcessMessages();
    TRect Text = Ink(Caption);
    ASSERT_FALSE(IsRectEmpty(Text));
    // Vertically centred in every case.
    EXPECT_LE(std::abs((Text.Top - Caption.Top) - (Caption.Bottom - Text.Bottom)), 3);
    if (C.Alignment == taLeftJustify) {
      EXPECT_GE(Text.Left, Caption.Left);
      EXPECT_LE(Text.Left, Caption.Left + 1);
    } else if (C.Alignment == taRightJustify) {
      EXPECT_LE(Text.Right, Caption.Right);
      EXPECT_GE(Text.Right, Caption.Right - 2);
    } else {
      EXPECT_LE(std::abs((Text.Left - Caption.Left) - (Caption.Right - Text.Right)), 2);
    }
  }
}

TEST_F(GroupBarPaintTest, ALongCaptionEndsInAnEllipsisInsideTheFace) {
  MakeExample();
  Bar->GetGroup(0)->SetCaption(std::string(60, 'W'));
  Bar->GetGroup(0)->SetCaptionAlignment(taLeftJustify);
  H.ProcessMessages();
  TRect B = Bar->GetButtonRect(0);
  TRect Caption = Rect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
  TRect Text = Ink(Caption);
  ASSERT_FALSE(IsRectEmpty(Text));
  // From the right: three dots, each at most two columns wide on the bottom rows of the text,
  // then the letters, cut whole: the last one still reaches the top of the text.
  int Dots = 0;
  int X = Text.Right - 1;
  while (Dots < 3 && X >= Text.Left) {
    int Width = 0;
    for (; X >= Text.Left && Inked(X, Text.Top, Text.Bottom); --X) {
      ++Width;
      EXPECT_FALSE(Inked(X, Text.Top, Text.Bottom - 3)) << "not a dot at column " << X;
    }
    EXPECT_LE(Width, 2) << "dot " << Dots;
    ++Dots;
    while (X >= Text.Left && !Inked(X, Text.Top, Text.Bottom))
      --X;
  }
  EXPECT_EQ(Dots, 3);
  EXPECT_FALSE(IsRectEmpty(Ink(Rect(Text.Left, Text.Top, X + 1, Text.Top + 1))));
}

// Without a frame the buttons reach the client edges; there is no frame column to blacken.
TEST_F(GroupBarPaintTest, NoFrameWithBorderStyleNone) {
  MakeExample();
  Bar->SetBorderStyle(bsNone);
  H.ProcessMessages();
  ASSERT_EQ(Bar->GetButtonRect(0), Rect(0, 0, 150, 22));
  ASSERT_EQ(Bar->GetButtonRect(1), Rect(0, 23, 150, 45));
  ASSERT_EQ(Bar->GetButtonRect(2), Rect(0, 178, 150, 200));
  TColor Page = ColorToRGB(Bar->GetGroup(1)->Color());
  Expect(0, 0, clBtnHighlight);
  Expect(0, 10, clBtnHighlight);
  Expect(149, 10, clBtnShadow);
  Expect(10, 21, clBtnShadow);
  Expect(0, 22, clSilver);
  Expect(149, 22, clSilver);
  Expect(0, 44, clBlack);
  Expect(149, 44, clBlack);
  Expect(0, 45, Page);
  Expect(0, 100, Page);
  Expect(0, 177, Page);
  Expect(0, 178, clBtnHighlight);
  Expect(149, 199, clBtnShadow);
  Expect(10, 199, clBtnShadow);

  TVXGroupBar* Empty = NewBar(Form, "Empty");
  Empty->SetBounds(200, 10, 100, 100);
  Empty->SetBorderStyle(bsNone);
  H.ProcessMessages();
  for (TPoint P : {Point(0, 0), Point(99, 0), Point(0, 99), Point(50, 50), Point(99, 99)})
    EXPECT_EQ(H.Pixel(hosttest::TFormHarness::At(Empty, P.X, P.Y)), ColorToRGB(clBtnFace));
}

// ButtonSpace 3 with four groups, group 1 open: every slot is 25 pixels, each band 3 rows.
TEST_F(GroupBarPaintTest, WideSpacingBands) {
  MakeExample(4, 1);
  Bar->SetButtonSpace(3);
  H.ProcessMessages();
  ASSERT_EQ(Bar->GetButtonRect(0), Rect(1, 1, 149, 23));
  ASSERT_EQ(Bar->GetButtonRect(1), Rect(1, 26, 149, 48));
  ASSERT_EQ(Bar->GetButtonRect(2), Rect(1, 152, 149, 174));
  ASSERT_EQ(Bar->GetButtonRect(3), Rect(1, 177, 149, 199));
  ASSERT_EQ(Bar->GetActiveGroupRect(), Rect(1, 48, 149, 152));
  TColor Page = ColorToRGB(Bar->GetGroup(1)->Color());
  struct TBandRow {
    int Y;
    TColor Left, Middle, Right;  // columns 0, 75 and 147
  };
  const TBandRow Rows[] = {
      {22, clBtnShadow, clBtnShadow, clBtnShadow},  // bottom edge of group 0
      {23, clSilver, clSilver, clSilver},           // its band, from the frame column
      {24, clSilver, clSilver, clSilver},
      {25, clSilver, clSilver, clSilver},
      {26, clBtnShadow, clBtnHighlight, clBtnHighlight},  // group 1's face starts
      {47, clBlack, clBlack, clBlack},                    // the open button's dark bottom line
      {48, clBlack, Page, Page},                          // its band belongs to the page
      {50, clBlack, Page, Page},
      {151, clBlack, Page, Page},
      {152, clBtnShadow, clBtnHighlight, clBtnHighlight},  // group 2 after the page
      {173, clBtnShadow, clBtnShadow, clBtnShadow},
      {174, clSilver, clSilver, clSilver},  // its band, above group 3
      {176, clSilver, clSilver, clSilver},
      {177, clBtnShadow, clBtnHighlight, clBtnHighlight},
      {198, clBtnShadow, clBtnShadow, clBtnShadow},  // the last button has no band
  };
  for (const TBandRow& R : Rows) {
    SCOPED_TRACE("row " + std::to_string(R.Y));
    Expect(0, R.Y, R.Left);
    Expect(75, R.Y, R.Middle);
    Expect(147, R.Y, R.Right);
  }
}

}  // namespace
