// The splitter panel's tree and layout: splitting, the pane queries, the placement of both panes
// and the bar within the minimum sizes, the proportions kept when a pane turns, and the tree's
// storage as form-file text, read back as the same tree with the same rectangles.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/core/exceptions.h"
#include "host/stdctrls/panel.h"
#include "splitterfixture.h"

namespace {

using namespace host;
using namespace vx;

// Counts its layouts outside loading, for the tests of what does and does not realign.
class TCountingSplitterPanel : public TVXSplitterPanel {
  HOST_CLASS(TCountingSplitterPanel, TVXSplitterPanel)
 public:
  using TVXSplitterPanel::TVXSplitterPanel;
  int Layouts = 0;
  void AlignControls(TControl* AControl, TRect& Rect) override {
    Layouts += !ComponentState().Contains(csLoading);
    TVXSplitterPanel::AlignControls(AControl, Rect);
  }
};
HOST_IMPLEMENT_CLASS(TCountingSplitterPanel)

// The tree under Panel: each panel's name, leaf and pane flags and bounds, then its panes.
std::string Describe(TCustomVXSplitterPanel* Panel) {
  const TRect B = Panel->BoundsRect();
  std::string S = Panel->Name() + (Panel->Leaf() ? " leaf" : " node") +
                  (Panel->IsPane() ? " pane " : " ") + std::to_string(Panel->Align()) + " (" +
                  std::to_string(B.Left) + "," + std::to_string(B.Top) + "," +
                  std::to_string(B.Right) + "," + std::to_string(B.Bottom) + ")";
  if (Panel->GetAllPanelCount() == 0)
    return S;
  S += " {";
  for (int I = 0; I < Panel->GetAllPanelCount(); ++I)
    S += " " + Describe(Panel->GetAllPanel(I));
  return S + " }";
}

// Destroys the panes under Panel, the deepest first (panes belong to the form, not to their
// parent).
void FreePanes(TCustomVXSplitterPanel* Panel) {
  while (TCustomVXSplitterPanel* P = Panel->GetAllPanel(0)) {
    FreePanes(P);
    P->Free();
  }
}

using SplitterPanelTest = vxtest::SplitterFixture;

TEST_F(SplitterPanelTest, CreationValuesAndWhatANewPanelStores) {
  EXPECT_TRUE(Root->Leaf());
  EXPECT_FALSE(Root->IsPane());
  EXPECT_EQ(Root->MinSize(), 30);
  EXPECT_EQ(Root->SplitterSize(), 3);
  EXPECT_EQ(Root->AlignmentType(), atHorizontal);
  EXPECT_FALSE(Root->ControlStyle().Contains(csSetCaption));
  EXPECT_NE(PropertiesOf(*Root).Find("Version"), nullptr);
  const std::string Text = WriteComponentText(*Form);
  EXPECT_EQ(StoredData(Text)["Splitter1"], "{0100}") << Text;
  for (const char* Line : {"    AlignmentType = atHorizontal\n", "    MinSize = 30\n",
                           "    SplitterSize = 3\n", "    Align = alNone\n"}) {
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << Text;
  }
  EXPECT_EQ(Text.find("BorderSides"), std::string::npos) << Text;
}

TEST_F(SplitterPanelTest, SplitVertMovesTheControlsIntoAHalfWidthFirstPane) {
  auto* A = new TPanel(Form);
  A->SetParent(Root);
  auto* B = new TPanel(Form);
  B->SetParent(Root);
  TCustomVXSplitterPanel* Second = SplitNamed(Root, true);
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(Root->GetAllPanel(1), Second);
  EXPECT_FALSE(Root->Leaf());
  EXPECT_TRUE(First->Leaf() && First->IsPane() && Second->Leaf() && Second->IsPane());
  EXPECT_EQ(First->Owner(), Form);
  EXPECT_EQ(First->Align(), alLeft);
  EXPECT_EQ(Second->Align(), alClient);
  EXPECT_EQ(First->BoundsRect(), Rect(0, 0, 150, 200));
  EXPECT_EQ(Root->GetSplitterRect(), Rect(150, 0, 153, 200));
  EXPECT_EQ(Second->BoundsRect(), Rect(153, 0, 300, 200));
  EXPECT_TRUE(Root->HasSplitter());
  EXPECT_TRUE(Root->IsVerticalSplitter());
  ASSERT_EQ(First->ControlCount(), 2);
  EXPECT_EQ(First->Controls(0), B);
  EXPECT_EQ(First->Controls(1), A);
  const auto Data = StoredData(WriteComponentText(*Form));
  EXPECT_EQ(Data.at("Splitter1"), "{0000}");
  EXPECT_EQ(Data.at("Splitter1a"), "{0101}");
  EXPECT_EQ(Data.at("Splitter1b"), "{0101}");

  Root->SetWidth(400);
  EXPECT_EQ(First->Width(), 150);
  EXPECT_EQ(Second->BoundsRect(), Rect(153, 0, 400, 200));
}

TEST_F(SplitterPanelTest, PaneQueriesAnswerNoneOutsideTheirLists) {
  TCustomVXSplitterPanel* Second = Root->SplitHorz();
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  for (int Index : {-1, 2, 100}) {
    EXPECT_EQ(Root->GetAllPanel(Index), nullptr) << Index;
    EXPECT_EQ(Root->GetPanel(Index), nullptr) << Index;
  }
  EXPECT_EQ(First->GetAllPanel(0), nullptr);
  Second->SetVisible(false);
  EXPECT_EQ(Root->GetAllPanelCount(), 2);
  EXPECT_EQ(Root->GetPanelCount(), 1);
  EXPECT_EQ(Root->GetPanel(1), nullptr);
  // A control that is not a pane is not counted.
  auto* Other = new TVXSplitterPanel(Form);
  Other->SetParent(Root);
  EXPECT_EQ(Root->GetAllPanelCount(), 2);
  Form->SetDesigning(true);
  EXPECT_EQ(Root->GetPanelCount(), 2);
  EXPECT_EQ(Root->GetPanel(1), Second);
}

TEST_F(SplitterPanelTest, TheOnePaneLeftFillsTheNodeAndTheLastMakesItALeaf) {
  TCustomVXSplitterPanel* Second = Root->SplitVert();
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  Second->Free();
  EXPECT_FALSE(Root->Leaf());
  EXPECT_FALSE(Root->HasSplitter());
  EXPECT_EQ(First->BoundsRect(), Rect(0, 0, 300, 200));
  EXPECT_EQ(Root->FirstPane(), First);
  EXPECT_EQ(Root->SecondPane(), nullptr);
  First->Free();
  EXPECT_TRUE(Root->Leaf());
  EXPECT_EQ(Root->FirstPane(), nullptr);
}

TEST_F(SplitterPanelTest, SplittingTheOnlyPaneSplitsItsParent) {
  Root->SplitVert()->Free();
  TCustomVXSplitterPanel* Only = Root->GetAllPanel(0);
  TCustomVXSplitterPanel* Second = Only->SplitHorz();
  EXPECT_EQ(Second->Parent(), Root);
  EXPECT_EQ(Root->GetAllPanelCount(), 2);
  EXPECT_EQ(Only->Align(), alTop);
  EXPECT_EQ(Only->BoundsRect(), Rect(0, 0, 300, 100));
  EXPECT_TRUE(Only->Leaf());
}

TEST_F(SplitterPanelTest, MinimumSizesHoldInNodesOfTwiceTheMinimum) {
  TCustomVXSplitterPanel* Second = Root->SplitVert();
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  First->SetWidth(10);
  EXPECT_EQ(First->Width(), 30);
  First->SetWidth(290);
  EXPECT_EQ(First->Width(), 270);
  EXPECT_EQ(Second->BoundsRect(), Rect(273, 0, 300, 200));
  Root->SetWidth(50);
  First->SetWidth(10);
  EXPECT_EQ(First->Width(), 10);
  EXPECT_EQ(Second->BoundsRect(), Rect(13, 0, 50, 200));
}

TEST_F(SplitterPanelTest, ANewMinSizeMovesTheBarAtOnce) {
  TCustomVXSplitterPanel* Second = Root->SplitHorz();
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  First->SetHeight(150);
  ASSERT_EQ(Second->Height(), 47);
  Root->SetMinSize(80);
  EXPECT_EQ(First->Height(), 117);
  EXPECT_EQ(Second->Height(), 80);
  Root->SetMinSize(95);
  EXPECT_EQ(First->Height(), 102);
  EXPECT_EQ(Second->Height(), 95);
  // A node lower than twice the minimum is left as it is.
  Root->SetMinSize(110);
  EXPECT_EQ(First->Height(), 102);
}

TEST_F(SplitterPanelTest, SameSplitterSizeDoesNotRealign) {
  auto* Counting = new TCountingSplitterPanel(Form);
  Counting->SetParent(Form);
  Counting->SetBevelInner(bvNone);
  Counting->SetBounds(0, 0, 100, 100);
  Counting->SplitVert();
  const int Layouts = Counting->Layouts;
  Counting->SetSplitterSize(3);
  EXPECT_EQ(Counting->Layouts, Layouts);
  Counting->SetSplitterSize(5);
  EXPECT_GT(Counting->Layouts, Layouts);
  EXPECT_EQ(Counting->GetSplitterRect(), Rect(50, 0, 55, 100));
}

TEST_F(SplitterPanelTest, EveryAlignmentPlacesThePanesAndTheBarAndCutsAtTheEdge) {
  struct TCase {
    TAlign Align;
    int Extent;
    TRect First, Bar, Second;
  };
  const TCase Cases[] = {
      {alTop, 60, Rect(0, 0, 300, 60), Rect(0, 60, 300, 63), Rect(0, 63, 300, 200)},
      {alBottom, 60, Rect(0, 140, 300, 200), Rect(0, 137, 300, 140), Rect(0, 0, 300, 137)},
      {alLeft, 60, Rect(0, 0, 60, 200), Rect(60, 0, 63, 200), Rect(63, 0, 300, 200)},
      {alRight, 60, Rect(240, 0, 300, 200), Rect(237, 0, 240, 200), Rect(0, 0, 237, 200)},
  };
  TCustomVXSplitterPanel* Second = Root->SplitVert();
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  for (const TCase& C : Cases) {
    First->SetAlign(C.Align);
    if (C.Align == alLeft || C.Align == alRight)
      First->SetWidth(C.Extent);
    else
      First->SetHeight(C.Extent);
    EXPECT_EQ(First->BoundsRect(), C.First) << C.Align;
    EXPECT_EQ(Root->GetSplitterRect(), C.Bar) << C.Align;
    EXPECT_EQ(Second->BoundsRect(), C.Second) << C.Align;
  }
  // Without a minimum, a bottom pane taller than the node is cut off at its top edge.
  Root->SetMinSize(0);
  First->SetAlign(alBottom);
  First->SetHeight(500);
  EXPECT_EQ(First->BoundsRect(), Rect(0, 0, 300, 200));
  EXPECT_EQ(Second->BoundsRect(), Rect(0, 0, 300, 0));
}

// The plain layout of two panes without a side: by halves across or down, the first pane's far
// edge at the half's coordinate itself.
TEST_F(SplitterPanelTest, PanesWithoutASideShareTheNodePlainly) {
  Root->SetBevelInner(bvLowered);
  TCustomVXSplitterPanel* Second = Root->SplitVert();
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  First->SetAlign(alClient);
  EXPECT_FALSE(Root->HasSplitter());
  EXPECT_EQ(First->BoundsRect(), Rect(1, 1, 149, 199));
  EXPECT_EQ(Second->BoundsRect(), Rect(149, 1, 299, 199));
  Root->SetAlignmentType(atVertical);
  EXPECT_EQ(First->BoundsRect(), Rect(1, 1, 299, 97));
  EXPECT_EQ(Second->BoundsRect(), Rect(1, 97, 299, 199));
}

// A pane that turns from a vertical to a horizontal side keeps its share of the node, and the
// panes inside the other pane keep theirs.
TEST_F(SplitterPanelTest, TurningAPaneKeepsTheProportionsOfTheSubtree) {
  TCustomVXSplitterPanel* Second = Root->SplitVert();
  TCustomVXSplitterPanel* First = Root->GetAllPanel(0);
  First->SetWidth(100);
  ASSERT_EQ(Second->Width(), 197);
  TCustomVXSplitterPanel* Inner2 = Second->SplitVert();
  TCustomVXSplitterPanel* Inner1 = Second->GetAllPanel(0);
  Inner1->SetWidth(50);
  ASSERT_EQ(Inner2->Width(), 142);  // the pane's lowered bevel takes a pixel on each side
  First->SetAlign(alTop);
  EXPECT_EQ(First->BoundsRect(), Rect(0, 0, 300, 66));  // Trunc(200 x 100 / 300)
  EXPECT_EQ(Second->BoundsRect(), Rect(0, 69, 300, 200));
  // Inner1's share was 50 / (50 + 142 + 3), of the 298 pixels inside Second's bevel.
  EXPECT_EQ(Inner1->Width(), 298 * 50 / 195);
  // Once turned, the panes keep their sizes again.
  Root->SetHeight(300);
  EXPECT_EQ(First->Height(), 66);
  EXPECT_EQ(Inner1->Width(), 298 * 50 / 195);
}

// Trees split in both directions to depth four: the bytes each panel stores, and the same tree
// with the same rectangles read back from the text, which writes back byte for byte.
TEST_F(SplitterPanelTest, DeepTreesRoundTripThroughTheFormFile) {
  for (bool VerticalFirst : {true, false}) {
    SCOPED_TRACE(VerticalFirst ? "vertical first" : "horizontal first");
    TCustomVXSplitterPanel* Node = Root;
    bool Vertical = VerticalFirst;
    for (int Depth = 0; Depth < 4; ++Depth) {
      TCustomVXSplitterPanel* Second = SplitNamed(Node, Vertical);
      // Split the first pane on even levels, the second one on odd levels.
      Node = Depth % 2 == 0 ? Node->GetAllPanel(0) : Second;
      Vertical = !Vertical;
    }
    H.ShowForm(Form);
    const std::string Text = WriteComponentText(*Form);
    const auto Data = StoredData(Text);
    ASSERT_EQ(Data.size(), 9u) << Text;
    for (const auto& [Name, Bytes] : Data) {
      auto* P = static_cast<TCustomVXSplitterPanel*>(Form->FindComponent(Name));
      ASSERT_NE(P, nullptr) << Name;
      const char* Expected = P == Root ? "{0000}" : P->GetAllPanelCount() ? "{0001}" : "{0101}";
      EXPECT_EQ(Bytes, Expected) << Name;
    }
    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    auto* CopyForm = static_cast<TForm*>(Copy.get());
    auto* CopyRoot = static_cast<TCustomVXSplitterPanel*>(CopyForm->FindComponent("Splitter1"));
    ASSERT_NE(CopyRoot, nullptr);
    EXPECT_EQ(Describe(CopyRoot), Describe(Root));
    EXPECT_EQ(WriteComponentText(*CopyForm), Text);
    FreePanes(Root);
    ASSERT_TRUE(Root->Leaf());
  }
}

TEST_F(SplitterPanelTest, AStoredPanelLaysOutOnceAfterLoading) {
  RegisterClasses<TCountingSplitterPanel>();
  const std::string Text =
      "object Box: TCountingSplitterPanel\n"
      "  Width = 300\n  Height = 200\n  BevelInner = bvNone\n"
      "  Data = {0000}\n"
      "  object P1: TCountingSplitterPanel\n"
      "    Width = 120\n    Align = alLeft\n    Data = {0101}\n"
      "  end\n"
      "  object P2: TCountingSplitterPanel\n"
      "    Align = alClient\n    Data = {0101}\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Box(ReadComponentText(Text));
  auto* Panel = static_cast<TCountingSplitterPanel*>(Box.get());
  EXPECT_EQ(Panel->Layouts, 1);
  auto* P1 = static_cast<TCountingSplitterPanel*>(Panel->FindComponent("P1"));
  auto* P2 = static_cast<TCountingSplitterPanel*>(Panel->FindComponent("P2"));
  ASSERT_TRUE(P1 && P2);
  EXPECT_EQ(P1->BoundsRect(), Rect(0, 0, 120, 200));
  EXPECT_EQ(P2->BoundsRect(), Rect(123, 0, 300, 200));
}

TEST_F(SplitterPanelTest, APanelWithoutDataLoadsAsALeafThatIsNoPane) {
  std::unique_ptr<TComponent> Panel(ReadComponentText("object P: TVXSplitterPanel\nend\n"));
  auto* P = static_cast<TCustomVXSplitterPanel*>(Panel.get());
  EXPECT_TRUE(P->Leaf());
  EXPECT_FALSE(P->IsPane());
  std::unique_ptr<TComponent> Any(
      ReadComponentText("object P: TVXSplitterPanel\n  Data = {FF07}\nend\n"));
  P = static_cast<TCustomVXSplitterPanel*>(Any.get());
  EXPECT_TRUE(P->Leaf());
  EXPECT_TRUE(P->IsPane());
}

TEST_F(SplitterPanelTest, BadStoredValuesFailWithTheirPlace) {
  struct TCase {
    const char* Line;
    const char* Message;
  };
  const TCase Cases[] = {{"Data = {01}", "2 bytes"},
                         {"Data = {010000}", "2 bytes"},
                         {"Data = {}", "2 bytes"},
                         {"Data = 'leaf'", "Binary value expected"},
                         {"MinSize = -1", "MinSize"},
                         {"SplitterSize = -3", "SplitterSize"},
                         {"AlignmentType = atDiagonal", "atDiagonal"},
                         {"Align = alMiddle", "alMiddle"}};
  for (const TCase& C : Cases) {
    const std::string Text = std::string("object P: TVXSplitterPanel\n  ") + C.Line + "\nend\n";
    try {
      delete ReadComponentText(Text);
      ADD_FAILURE() << C.Line << " was read";
    } catch (const EReadError& E) {
      EXPECT_NE(std::string(E.what()).find(C.Message), std::string::npos) << E.what();
      EXPECT_NE(std::string(E.what()).find("Line 2"), std::string::npos) << E.what();
    }
  }
}

}  // namespace
