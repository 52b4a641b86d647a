// The bordered panel: the frames it presents for every set of border sides and combinations of
// bevels and border, the client area its children are aligned in, its caption placement, and
// its storage in form files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/controls/formharness.h"
#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/graphics/theme.h"
#include "vxout/vxOutPanel.h"

namespace {

using namespace host;
using namespace vx;

// Counts its layouts and paints, so that a test can see that a setter did neither.
class TCountingBorderedPanel : public TVXBorderedPanel {
  HOST_CLASS(TCountingBorderedPanel, TVXBorderedPanel)
 public:
  using TVXBorderedPanel::TVXBorderedPanel;
  int Aligns = 0;
  int Paints = 0;
  void AlignControls(TControl* AControl, TRect& Rect) override {
    // Counts and then does the inherited work, so the panel under test still lays out and draws as
    // usual.
    ++Aligns;
    TVXBorderedPanel::AlignControls(AControl, Rect);
  }

 protected:
  void Paint() override {
    ++Paints;
    TVXBorderedPanel::Paint();
  }
};
HOST_IMPLEMENT_CLASS(TCountingBorderedPanel)

class BorderedPanelTest : public ::testing::Test {
 protected:
  BorderedPanelTest() {
    InitVxOutPanel();
    Form->SetName("Form1");
    Panel = new TCountingBorderedPanel(Form);
    Panel->SetName("Panel1");
    Panel->SetParent(Form);
    Panel->SetBounds(10, 10, 60, 40);
    // A fill unlike either bevel colour, so a pixel tells whether a bevel was drawn there.
    Panel->SetColor(clYellow);
    Child = new TPanel(Form);
    Child->SetParent(Panel);
    // With alClient the child fills whatever the panel leaves free, so its bounds show the insets
    // directly.
    Child->SetAlign(alClient);
    Child->SetVisible(false);  // shown by the tests that look at its place, not at pixels
    H.ShowForm(Form);
  }

  // Takes panel coordinates and reads the pixel that the form really shows there.
  TColor At(int X, int Y) { return H.Pixel(hosttest::TFormHarness::At(Panel, X, Y)); }

  // Must be declared before Form, whose initializer already uses it; members are initialized in
  // the order of their declaration.
  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 300));
  TCountingBorderedPanel* Panel = nullptr;
  TPanel* Child = nullptr;
  // System colours are resolved to plain RGB values, so that they can be compared with pixels.
  const TColor Shadow = ColorToRGB(clBtnShadow);
  const TColor Light = ColorToRGB(clBtnHighlight);
  const TColor Fill = clYellow;
};

TEST_F(BorderedPanelTest, CreationValues) {
  EXPECT_EQ(Panel->BorderSides(), AllBorderSides());
  EXPECT_EQ(Panel->BevelInner(), bvLowered);
  EXPECT_EQ(Panel->BevelOuter(), bvNone);
  EXPECT_EQ(Panel->BevelWidth(), 1);
  EXPECT_EQ(Panel->BorderWidth(), 0);
  EXPECT_EQ(Panel->Alignment(), taCenter);
  EXPECT_TRUE(Panel->FullRepaint());
  EXPECT_EQ(PropertiesOf(*Panel).Find("Version"), nullptr);
  EXPECT_EQ(GetClassStyle(Panel->Handle()) & (CS_HREDRAW | CS_VREDRAW), 0u);
}

// Outer bevel raised, a plain border of 1 and a lowered inner bevel, for each of the sixteen
// sets: each selected side shows its three rings from the outside in, an unselected side shows
// the fill at its edge, and the corners follow the later side. Children are inset by 3 pixels on
// the selected sides only.
TEST_F(BorderedPanelTest, EverySetOfSidesDrawsAndInsetsOnlyThoseSides) {
  // Each of the three parts is one pixel wide, which gives the three rings and the inset of 3.
  Panel->SetBevelOuter(bvRaised);
  Panel->SetBorderWidth(1);
  // The middle of each side is far from the corners, so a sample there belongs to one side only.
  const int W = Panel->Width(), Ht = Panel->Height(), MidX = W / 2, MidY = Ht / 2;
  for (uint64_t Bits = 0; Bits < 16; ++Bits) {
    const TBorderSides S = TBorderSides::FromBits(Bits);
    Panel->SetBorderSides(S);
    H.ProcessMessages();
    SCOPED_TRACE("sides " + std::to_string(Bits));
    // Membership is asked by name, so the test does not depend on which bit stands for which side.
    const bool L = S.Contains(bdLeft), T = S.Contains(bdTop);
    const bool R = S.Contains(bdRight), B = S.Contains(bdBottom);
    for (int Ring = 0; Ring < 3; ++Ring) {
      // Ring 0 is the raised outer bevel, ring 1 the border, ring 2 the lowered inner bevel.
      const TColor TopLeft = Ring == 0 ? Light : Ring == 1 ? Fill : Shadow;
      const TColor BottomRight = Ring == 0 ? Shadow : Ring == 1 ? Fill : Light;
      EXPECT_EQ(At(Ring, MidY), L ? TopLeft : Fill) << "left ring " << Ring;
      EXPECT_EQ(At(MidX, Ring), T ? TopLeft : Fill) << "top ring " << Ring;
      // Rings count inwards from the edge: with a width of 60 they are the columns 59, 58 and 57.
      EXPECT_EQ(At(W - 1 - Ring, MidY), R ? BottomRight : Fill) << "right ring " << Ring;
      EXPECT_EQ(At(MidX, Ht - 1 - Ring), B ? BottomRight : Fill) << "bottom ring " << Ring;
    }
    EXPECT_EQ(At(3, MidY), Fill);
    // This pixel depends on the top side alone: with only the left side selected it keeps the
    // fill. The bottom-left corner differs, taking the left side's light colour when no bottom
    // side covers it.
    EXPECT_EQ(At(0, 0), T ? Light : Fill) << "top-left corner";
    EXPECT_EQ(At(W - 1, 0), R ? Shadow : T ? Light : Fill) << "top-right corner";
    EXPECT_EQ(At(0, Ht - 1), B ? Shadow : L ? Light : Fill) << "bottom-left corner";
    EXPECT_EQ(At(W - 1, Ht - 1), R || B ? Shadow : Fill) << "bottom-right corner";
    TRect Client = Panel->GetClientRect();
    Panel->AdjustClientRect(Client);
    // Left and bottom alone, for example, leave Rect(3, 0, 60, 37).
    EXPECT_EQ(Client, Rect(L ? 3 : 0, T ? 3 : 0, R ? W - 3 : W, B ? Ht - 3 : Ht));
  }
}

// The inset is BorderWidth plus BevelWidth for each bevel that is drawn.
TEST_F(BorderedPanelTest, InsetsCountTheBorderAndTheDrawnBevels) {
  struct TCase {
    TBevelCut Outer, Inner;
    int BevelWidth, BorderWidth, Inset;
  };
  // Raised and lowered bevels of 1 with a border of 2 give 1 + 1 + 2 = 4. A bvSpace bevel counts
  // although it is neither raised nor lowered, while a BevelWidth of 5 adds nothing when both
  // bevels are bvNone.
  const TCase Cases[] = {
      {bvNone, bvNone, 1, 0, 0},  {bvNone, bvLowered, 1, 0, 1}, {bvRaised, bvLowered, 1, 2, 4},
      {bvSpace, bvNone, 3, 0, 3}, {bvNone, bvNone, 5, 2, 2},    {bvRaised, bvRaised, 2, 1, 5},
  };
  Child->SetVisible(true);
  for (const TCase& C : Cases) {
    Panel->SetBevelOuter(C.Outer);
    Panel->SetBevelInner(C.Inner);
    Panel->SetBevelWidth(C.BevelWidth);
    Panel->SetBorderWidth(C.BorderWidth);
    // Switching between two different sets makes each call a real change, which has to realign the
    // child by itself.
    Panel->SetBorderSides(TBorderSides{bdLeft, bdBottom});
    EXPECT_EQ(Child->BoundsRect(), Rect(C.Inset, 0, 60, 40 - C.Inset)) << "inset " << C.Inset;
    Panel->SetBorderSides(AllBorderSides());
    EXPECT_EQ(Child->BoundsRect(), Rect(C.Inset, C.Inset, 60 - C.Inset, 40 - C.Inset));
  }
}

TEST_F(BorderedPanelTest, OnlyTheTopSideDrawsOneShadowLine) {
  // The creation values have just the lowered inner bevel, one pixel wide, so the top side amounts
  // to a single line in the shadow colour.
  Panel->SetBorderSides(TBorderSides{bdTop});
  H.ProcessMessages();
  for (int X = 0; X < Panel->Width(); ++X) {
    // ASSERT stops at the first wrong pixel instead of reporting one failure for each column.
    ASSERT_EQ(At(X, 0), Shadow) << X;
    ASSERT_EQ(At(X, 1), Fill) << X;
    ASSERT_EQ(At(X, Panel->Height() - 1), Fill) << X;
  }
  Child->SetVisible(true);
  EXPECT_EQ(Child->BoundsRect(), Rect(0, 1, 60, 40));
}

TEST_F(BorderedPanelTest, NoSidesDrawOnlyTheFill) {
  Panel->SetBevelOuter(bvRaised);
  Panel->SetBorderWidth(2);
  // With all sides these settings would inset the child by 1 + 1 + 2 = 4; with none, neither
  // bevels nor border may leave a trace.
  Panel->SetBorderSides({});
  H.ProcessMessages();
  for (int X = 0; X < Panel->Width(); ++X) {
    ASSERT_EQ(At(X, 0), Fill) << X;
    ASSERT_EQ(At(X, Panel->Height() - 1), Fill) << X;
  }
  for (int Y = 0; Y < Panel->Height(); ++Y) {
    ASSERT_EQ(At(0, Y), Fill) << Y;
    ASSERT_EQ(At(Panel->Width() - 1, Y), Fill) << Y;
  }
  Child->SetVisible(true);
  EXPECT_EQ(Child->BoundsRect(), Rect(0, 0, 60, 40));
}

TEST_F(BorderedPanelTest, SettingTheSameSidesNeitherRealignsNorRepaints) {
  // Handles the painting still pending from showing the form, which would otherwise be counted
  // against the setter.
  H.ProcessMessages();
  const int Aligns = Panel->Aligns, Paints = Panel->Paints;
  Panel->SetBorderSides(AllBorderSides());
  H.ProcessMessages();
  EXPECT_EQ(Panel->Aligns, Aligns);
  EXPECT_EQ(Panel->Paints, Paints);
  // A real change must raise both counters, which proves that they work and that the equality
  // above means something.
  Panel->SetBorderSides(TBorderSides{bdLeft});
  H.ProcessMessages();
  EXPECT_GT(Panel->Aligns, Aligns);
  EXPECT_GT(Panel->Paints, Paints);
}

// The caption's ink lies where its alignment puts it, mirrored for a right-to-left panel, and
// is vertically centred on the panel.
TEST_F(BorderedPanelTest, CaptionFollowsAlignmentAndReadingMode) {
  Panel->SetBounds(10, 10, 200, 40);
  Panel->SetCaption("WWW");
  Panel->Font()->SetColor(clBlack);
  struct TCase {
    TAlignment Alignment;
    TBiDiMode Mode;
    const char* Where;
  };
  const TCase Cases[] = {
      {taLeftJustify, bdLeftToRight, "left"},  {taRightJustify, bdLeftToRight, "right"},
      {taCenter, bdLeftToRight, "centre"},     {taLeftJustify, bdRightToLeft, "right"},
      {taRightJustify, bdRightToLeft, "left"}, {taCenter, bdRightToLeft, "centre"}};
  for (const TCase& C : Cases) {
    Panel->SetAlignment(C.Alignment);
    Panel->SetBiDiMode(C.Mode);
    // Asks for a repaint whatever the setters do, so the pixels read belong to this case.
    Panel->Invalidate();
    H.ProcessMessages();
    int First = -1, Last = -1, Top = -1, Bottom = -1;
    // The outermost pixels are left out because the default bevel is drawn there and would pass
    // for ink.
    for (int Y = 1; Y < 39; ++Y) {
      for (int X = 1; X < 199; ++X) {
        if (At(X, Y) == Fill)
          continue;
        First = First < 0 ? X : std::min(First, X);
        Last = std::max(Last, X);
        // Rows are scanned downwards, so the first row with ink is the top and the latest one seen
        // is the bottom.
        Top = Top < 0 ? Y : Top;
        Bottom = Y;
      }
    }
    ASSERT_GE(First, 0) << C.Where;
    // The panel is 200 wide: ink starting in the first 40 columns means left, ink reaching past
    // column 160 means right. The left test goes first, so a caption spanning both would count as
    // left.
    const std::string Where = First < 40 ? "left" : Last > 160 ? "right" : "centre";
    EXPECT_EQ(Where, C.Where) << "alignment " << int(C.Alignment) << ", mode " << int(C.Mode);
    // In rows 0 to 39 centred ink has a first and last row that add up to 39, such as 13 and 26.
    // Comparing the sum avoids halves; a difference of 6 allows the ink to sit three rows off.
    EXPECT_LE(std::abs((Top + Bottom) - 39), 6) << "ink rows " << Top << ".." << Bottom;
  }
}

TEST_F(BorderedPanelTest, FormFileWritesOnlyWhatDiffersFromTheDefaults) {
  RegisterClasses<TForm>();
  // The fixture's panel is a counting subclass with its own colour and would not store as a
  // default panel. It goes first to free the name; Panel is dangling from here on.
  Panel->Free();
  auto* Stored = new TVXBorderedPanel(Form);
  Stored->SetName("Panel1");
  Stored->SetParent(Form);
  std::string Text = WriteComponentText(*Form);
  for (const char* Name : {"BorderSides", "BevelInner", "BevelOuter", "Color", "ParentColor",
                           "BevelWidth", "BorderWidth", "Alignment", "FullRepaint"}) {
    // The four spaces restrict the search to properties of the nested panel, and keep "Color" from
    // matching inside "ParentColor".
    EXPECT_EQ(Text.find("    " + std::string(Name) + " ="), std::string::npos) << Name << "\n"
                                                                               << Text;
  }
  Stored->SetBorderSides(TBorderSides{bdLeft, bdBottom});
  Stored->SetBevelInner(bvRaised);
  Stored->SetColor(clYellow);
  Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("    BorderSides = [bdLeft, bdBottom]\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("    BevelInner = bvRaised\n"), std::string::npos) << Text;

  std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
  auto* Read = static_cast<TVXBorderedPanel*>(Copy->FindComponent("Panel1"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->BorderSides(), (TBorderSides{bdLeft, bdBottom}));
  EXPECT_EQ(Read->BevelInner(), bvRaised);
  // This value was not in the text, so it shows that the default left out in writing is the one a
  // new panel starts with.
  EXPECT_EQ(Read->BevelOuter(), bvNone);
  EXPECT_EQ(Read->Color(), clYellow);
  // Writing the copy must give the same text again, which also covers properties not compared one
  // by one.
  EXPECT_EQ(WriteComponentText(*Copy), Text);
}

TEST_F(BorderedPanelTest, BadStoredValuesFailWithTheirPlace) {
  struct TCase {
    const char* Line;
    const char* Message;
  };
  // An unknown set element, a number where a set belongs, two values below their minimum and an
  // unknown enumeration name. The second column is what the error has to mention: the bad name or
  // the property.
  const TCase Cases[] = {{"BorderSides = [bdLeft, bdMiddle]", "bdMiddle"},
                         {"BorderSides = 3", "BorderSides"},
                         {"BevelWidth = 0", "BevelWidth"},
                         {"BorderWidth = -1", "BorderWidth"},
                         {"BevelInner = bvDeep", "bvDeep"}};
  for (const TCase& C : Cases) {
    const std::string Text =
        std::string("object Panel1: TVXBorderedPanel\n  ") + C.Line + "\nend\n";
    try {
      // Reached only if reading wrongly succeeds; the delete then keeps the failing test from
      // leaking the component.
      delete ReadComponentText(Text);
      ADD_FAILURE() << C.Line << " was read";
    } catch (const EReadError& E) {
      EXPECT_NE(std::string(E.what()).find(C.Message), std::string::npos) << E.what();
      // The property stands on the second line of the text, below the object header, and the
      // message must say so. None of the bad values contains a 2 that could match instead.
      EXPECT_NE(std::string(E.what()).find("2"), std::string::npos) << E.what();
    }
  }
}

}  // namespace
