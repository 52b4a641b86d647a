// Panels on the headless screen: the bevel and border rings, the client area left for aligned
// children, the caption, and form files.
#include <gtest/gtest.h>

#include <string>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "host/graphics/theme.h"
#include "host/stdctrls/stdctrls.h"

namespace {

using namespace host;
using hosttest::TFormHarness;

class PanelTest : public ::testing::Test {
 protected:
  // The panel is 100 by 60, so its right column is x = 99 and its bottom row y = 59. The tests
  // below use these numbers directly.
  PanelTest() {
    Panel = new TPanel(Form);
    Panel->SetBounds(10, 10, 100, 60);
    Panel->SetParent(Form);
    H.ShowForm(Form);
  }
  // Reads the screen as it is now, so a test that changes a property runs ProcessMessages first to
  // let the repaint happen. X and Y count from the client area's corner, which lies inside a frame
  // when the panel has one.
  TColor At(int X, int Y) { return H.Pixel(TFormHarness::At(Panel, X, Y)); }
  TFormHarness H;
  // This initialiser calls H, so H must be declared before Form. Both are ready when the
  // constructor body creates the panel.
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
  TPanel* Panel;
};

TEST_F(PanelTest, RingsFromTheOutsideIn) {
  // Pixels hold plain RGB values, so the system colours are resolved before they are compared.
  const TColor Shadow = ColorToRGB(clBtnShadow);
  const TColor Light = ColorToRGB(clBtnHighlight);
  Panel->SetColor(clYellow);
  struct Case {
    const char* Name;
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth;
    // The colour of the left column at x = 0..5 (half-way down) and of the right column at
    // x = width-1-i.
    TColor Left[6];
    TColor Right[6];
  };
  const TColor Y = ColorToRGB(clYellow);
  // Both arrays run from the edge inwards. With a raised outer bevel, border 2 and a lowered inner
  // bevel, column 0 is the outer bevel, columns 1 and 2 are the border, column 3 is the inner
  // bevel and the rest is interior. The two bevels have their light and shadow sides swapped.
  const Case Cases[] = {
      {"raised outer", bvRaised, bvNone, 1, 0, {Light, Y, Y, Y, Y, Y}, {Shadow, Y, Y, Y, Y, Y}},
      {"lowered outer", bvLowered, bvNone, 1, 0, {Shadow, Y, Y, Y, Y, Y}, {Light, Y, Y, Y, Y, Y}},
      {"space is drawn raised",
       bvSpace,
       bvNone,
       1,
       0,
       {Light, Y, Y, Y, Y, Y},
       {Shadow, Y, Y, Y, Y, Y}},
      {"raised, border 2, lowered",
       bvRaised,
       bvLowered,
       1,
       2,
       {Light, Y, Y, Shadow, Y, Y},
       {Shadow, Y, Y, Light, Y, Y}},
      {"two-pixel bevels",
       bvLowered,
       bvRaised,
       2,
       0,
       {Shadow, Shadow, Light, Light, Y, Y},
       {Light, Light, Shadow, Shadow, Y, Y}},
      {"no bevels", bvNone, bvNone, 1, 0, {Y, Y, Y, Y, Y, Y}, {Y, Y, Y, Y, Y, Y}},
  };
  // One panel goes through the whole table, so each case sets all four properties and nothing
  // carries over from the case before.
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Panel->SetBevelOuter(C.Outer);
    Panel->SetBevelInner(C.Inner);
    Panel->SetBevelWidth(C.BevelWidth);
    Panel->SetBorderWidth(C.BorderWidth);
    H.ProcessMessages();
    // Row 30 is half-way down, clear of the horizontal edges and the corners.
    for (int I = 0; I < 6; ++I) {
      EXPECT_EQ(At(I, 30), C.Left[I]) << "left " << I;
      EXPECT_EQ(At(99 - I, 30), C.Right[I]) << "right " << I;
    }
  }
}

// No property is set here, so this also pins the defaults: a raised outer bevel one pixel wide.
// The neighbours (98, 0) and (0, 58) show that the shadow takes just the corner pixel from the
// light edges.
TEST_F(PanelTest, CornerPixelsBelongToTheBottomRightColour) {
  // Raised: highlight top-left, shadow bottom-right; the top-right and bottom-left corner
  // pixels are the shadow's.
  EXPECT_EQ(At(0, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(98, 0), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(99, 0), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(0, 58), ColorToRGB(clBtnHighlight));
  EXPECT_EQ(At(0, 59), ColorToRGB(clBtnShadow));
  EXPECT_EQ(At(99, 59), ColorToRGB(clBtnShadow));
}

TEST_F(PanelTest, AlignedChildrenStayInsideTheBevelsAndBorder) {
  auto* Child = new TPanel(Form);
  Child->SetParent(Panel);
  Child->SetAlign(alClient);
  struct Case {
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth, Inset;
  };
  // The inset is the border width plus one bevel width for each bevel that is not bvNone, and
  // bvSpace counts as a bevel. The last row gives 3 + 3 + 1 = 7, which leaves the child Rect(7, 7,
  // 93, 53).
  const Case Cases[] = {
      {bvRaised, bvNone, 1, 0, 1},
      {bvRaised, bvLowered, 1, 2, 4},
      {bvNone, bvNone, 1, 3, 3},
      {bvLowered, bvSpace, 3, 1, 7},
  };
  for (const Case& C : Cases) {
    Panel->SetBevelOuter(C.Outer);
    Panel->SetBevelInner(C.Inner);
    Panel->SetBevelWidth(C.BevelWidth);
    Panel->SetBorderWidth(C.BorderWidth);
    // The bounds are read without running the message queue, so the setters themselves have to
    // realign the child.
    EXPECT_EQ(Child->BoundsRect(), Rect(C.Inset, C.Inset, 100 - C.Inset, 60 - C.Inset))
        << "inset " << C.Inset;
  }
}

TEST_F(PanelTest, BorderStyleSingleAddsAFrameOutsideTheBevels) {
  Panel->SetBorderStyle(bsSingle);
  H.ProcessMessages();
  // The frame takes one pixel on each side: 100 - 2 = 98.
  EXPECT_EQ(Panel->ClientWidth(), 98);
  EXPECT_EQ(At(0, 10), ColorToRGB(clBtnHighlight));  // the bevel, inside the frame
  // At starts at the client area and so begins inside the frame. The frame pixel is reached
  // through the form's coordinates instead, and is only required to differ from the highlight and
  // the face colour.
  TPoint Outer = Form->ClientToScreen({Panel->Left(), Panel->Top() + 10});
  EXPECT_NE(H.Pixel(Outer), ColorToRGB(clBtnHighlight));
  EXPECT_NE(H.Pixel(Outer), ColorToRGB(clBtnFace));
}

TEST_F(PanelTest, CaptionIsDrawnWhereAlignmentSays) {
  // Without bevels, a pixel that is not the face colour can only be caption ink.
  Panel->SetBevelOuter(bvNone);
  Panel->SetCaption("WWW");
  // The leftmost and rightmost columns holding caption pixels.
  auto InkSpan = [&] {
    H.ProcessMessages();
    int First = -1, Last = -1;
    for (int X = 0; X < 100; ++X) {
      for (int Y = 0; Y < 60; ++Y) {
        if (At(X, Y) != ColorToRGB(clBtnFace)) {
          // First keeps the first inked column while Last moves on with each later one. One inked
          // pixel settles a column, hence the break. Both stay -1 when nothing is drawn.
          if (First < 0)
            First = X;
          Last = X;
          break;
        }
      }
    }
    return std::pair{First, Last};
  };
  Panel->SetAlignment(taLeftJustify);
  auto [L1, R1] = InkSpan();
  Panel->SetAlignment(taCenter);
  auto [L2, R2] = InkSpan();
  Panel->SetAlignment(taRightJustify);
  auto [L3, R3] = InkSpan();
  // A blank panel would give -1, which would pass the check against 2 below, so ink is required
  // first.
  ASSERT_GE(L1, 0);
  EXPECT_LE(L1, 2);
  EXPECT_GE(R3, 97);
  // Equal margins in 100 columns make the first and last column add up to 99, as 40 and 59 do. The
  // tolerance leaves room for rounding and the space around glyphs.
  EXPECT_NEAR(L2 + R2, 99, 3);  // centred
  // The same text must keep its width when it moves, which would fail if one side were clipped.
  EXPECT_EQ(R1 - L1, R3 - L3);
  Panel->SetCaption("");
  EXPECT_EQ(InkSpan().first, -1);
}

TEST_F(PanelTest, BadWidthsAreRefused) {
  EXPECT_THROW(Panel->SetBevelWidth(0), host::Exception);
  EXPECT_THROW(Panel->SetBorderWidth(-1), host::Exception);
  // The old values must survive, so a setter may not store a width before it refuses it. Zero is
  // refused for the bevel but is a valid border.
  EXPECT_EQ(Panel->BevelWidth(), 1);
  EXPECT_EQ(Panel->BorderWidth(), 0);
}

TEST_F(PanelTest, FormFilesKeepThePanelAndItsChildren) {
  RegisterStdControls();
  Panel->SetName("Panel1");
  Panel->SetBevelInner(bvLowered);
  Panel->SetBorderWidth(2);
  Panel->SetCaption("Panel");
  Panel->SetFullRepaint(false);
  auto* Edit = new TEdit(Form);
  Edit->SetName("Edit1");
  Edit->SetParent(Panel);
  const std::string Text = WriteComponentText(*Form);
  // A default value is left out of the text, yet BevelOuter must still read back as bvRaised
  // below, from the new panel's own default.
  EXPECT_EQ(Text.find("BevelOuter"), std::string::npos) << Text;  // the default
  auto* Copy = H.NewForm(Rect(0, 0, 10, 10));
  ReadComponentText(Text, Copy);
  auto* Read = dynamic_cast<TPanel*>(Copy->FindComponent("Panel1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->BevelInner(), bvLowered);
  EXPECT_EQ(Read->BevelOuter(), bvRaised);
  EXPECT_EQ(Read->BorderWidth(), 2);
  EXPECT_EQ(Read->Caption(), "Panel");
  EXPECT_FALSE(Read->FullRepaint());
  auto* ReadEdit = dynamic_cast<TEdit*>(Copy->FindComponent("Edit1"));
  ASSERT_NE(ReadEdit, nullptr);
  // The edit is owned by the form but sits in the panel. Finding it through the form shows the
  // ownership, and this line shows that the nesting survived too.
  EXPECT_EQ(ReadEdit->Parent(), Read);
}

// A panel whose window class has no redraw styles (as a descendant may make it) still repaints
// its bevels at the new edges when FullRepaint asks for it.
class TNoRedrawPanel : public TPanel {
  HOST_CLASS(TNoRedrawPanel, TPanel)
 public:
  using TPanel::TPanel;

 protected:
  void CreateParams(TCreateParams& Params) override {
    TPanel::CreateParams(Params);
    // With these styles a change of size invalidates the whole client area, which would hide
    // whether FullRepaint does its work. They are cleared after the base call so that bits set
    // there go as well.
    Params.ClassStyle &= ~uint32_t{CS_HREDRAW | CS_VREDRAW};
  }
};
HOST_IMPLEMENT_CLASS(TNoRedrawPanel)

TEST_F(PanelTest, FullRepaintRedrawsTheNewEdgesOfAShrunkPanel) {
  const TColor Shadow = ColorToRGB(clBtnShadow);
  auto* Plain = new TNoRedrawPanel(Form);
  Plain->SetParent(Form);
  Plain->SetBounds(150, 10, 100, 60);
  // The first paint has to happen at width 100. Otherwise the panel would be painted for the first
  // time at 80 and the check would prove nothing.
  H.ProcessMessages();
  Plain->SetWidth(80);
  H.ProcessMessages();
  // Column 79 was interior at the old width, so it shows the shadow only if the panel was
  // repainted after shrinking.
  EXPECT_EQ(H.Pixel(TFormHarness::At(Plain, 79, 30)), Shadow);
}

}  // namespace
