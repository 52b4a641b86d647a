// Showing and hiding the panes of a split node, at once and step by step on the virtual clock:
// the extents each presented frame shows, the sizes restored afterwards, OnSmoothVisible and its
// order, design time, loading, and a stored step count too large to run.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/core/exceptions.h"
#include "host/graphics/theme.h"
#include "splitterfixture.h"

namespace {

using namespace host;
using namespace vx;

// The node 300 wide with nothing inset, a bar of 3, A aligned left 100 wide and B 197 wide;
// SmoothVisible with ten steps of 20 ms. Every present and every OnSmoothVisible is logged:
// a present as A's width at that moment.
class SplitterSmoothTest : public vxtest::SplitterFixture {
 protected:
  SplitterSmoothTest() {
    B = Root->SplitVert();
    A = Root->GetAllPanel(0);
    A->SetName("A");
    B->SetName("B");
    A->SetWidth(100);
    Root->SetSmoothVisible(true);
    Root->SetSmoothStepDelay(20);
    for (TCustomVXSplitterPanel* P : {A, B}) {
      P->OnSmoothVisible = TSmoothVisibleEvent([this](TObject* Sender, bool Value) {
        Log.push_back(static_cast<TComponent*>(Sender)->Name() + (Value ? " shown" : " hidden"));
      });
    }
    H.ShowForm(Form);
    H.Backend().SetPresentHandler(
        [this](HWND, const TRegion&) { Log.push_back(std::to_string(A->Width())); });
  }
  ~SplitterSmoothTest() override { H.Backend().SetPresentHandler({}); }

  // The log up to the first present after the animation (messages handled afterwards present
  // again).
  std::vector<std::string> Steps(std::initializer_list<int> Widths) {
    std::vector<std::string> S;
    for (int W : Widths)
      S.push_back(std::to_string(W));
    return S;
  }
  static std::vector<std::string> Join(std::vector<std::string> A,
                                       const std::vector<std::string>& B) {
    A.insert(A.end(), B.begin(), B.end());
    return A;
  }

  TCustomVXSplitterPanel* A = nullptr;
  TCustomVXSplitterPanel* B = nullptr;
  std::vector<std::string> Log;
};

TEST_F(SplitterSmoothTest, HidingAndShowingTheSecondPaneGlidesTheBar) {
  ASSERT_EQ(B->Width(), 197);
  const uint64_t Start = H.Now();
  B->Hide();
  EXPECT_EQ(Log, Join({"B hidden"}, Steps({116, 136, 156, 175, 195, 215, 234, 254, 274, 294})));
  EXPECT_EQ(H.Now() - Start, 200u);
  H.ProcessMessages();
  EXPECT_EQ(A->BoundsRect(), Rect(0, 0, 300, 200));
  EXPECT_FALSE(B->Visible());
  EXPECT_EQ(B->Width(), 197);

  Log.clear();
  B->Show();
  EXPECT_EQ(Join(Steps({278, 258, 238, 219, 199, 179, 160, 140, 120, 100}), {"B shown"}), Log);
  H.ProcessMessages();
  EXPECT_EQ(A->Width(), 100);
  EXPECT_EQ(Root->GetSplitterRect(), Rect(100, 0, 103, 200));
  EXPECT_EQ(B->BoundsRect(), Rect(103, 0, 300, 200));
}

TEST_F(SplitterSmoothTest, HidingAndShowingTheFirstPaneShrinksAndGrowsIt) {
  A->Hide();
  EXPECT_EQ(Log, Join({"A hidden"}, Steps({90, 80, 70, 60, 50, 40, 30, 20, 10, 0})));
  H.ProcessMessages();
  EXPECT_EQ(B->BoundsRect(), Rect(0, 0, 300, 200));
  EXPECT_EQ(A->Width(), 100);
  Log.clear();
  A->Show();
  EXPECT_EQ(Log, Join(Steps({10, 20, 30, 40, 50, 60, 70, 80, 90, 100}), {"A shown"}));
  H.ProcessMessages();
  EXPECT_EQ(A->BoundsRect(), Rect(0, 0, 100, 200));
  EXPECT_EQ(B->BoundsRect(), Rect(103, 0, 300, 200));
}

// Each step is on the screen before its pause: the bar stands where A's width puts it.
TEST_F(SplitterSmoothTest, EveryStepIsPresentedWithTheBarInPlace) {
  const TColor Face = ColorToRGB(clBtnFace);
  std::vector<int> BarsSeen;
  H.Backend().SetPresentHandler([&](HWND, const TRegion&) {
    const int X = A->Width() + 1;  // the bar's middle column
    if (H.Pixel(At(Root, X, 100)) == Face && H.Pixel(At(Root, X - 2, 100)) != Face)
      BarsSeen.push_back(A->Width());
  });
  B->Hide();
  EXPECT_EQ(BarsSeen, (std::vector<int>{116, 136, 156, 175, 195, 215, 234, 254, 274, 294}));
}

// The node shrank while B was hidden: the last step of the show gives A its former width only
// as far as the minimum size of B's side allows.
TEST_F(SplitterSmoothTest, AShowIntoAShrunkNodeHoldsTheMinimumSizes) {
  B->Hide();
  Root->SetWidth(120);
  B->Show();
  H.ProcessMessages();
  EXPECT_EQ(A->Width(), 90);
  EXPECT_EQ(B->BoundsRect(), Rect(93, 0, 120, 200));
}

TEST_F(SplitterSmoothTest, WithoutSmoothVisibleThePanesChangeAtOnce) {
  Root->SetSmoothVisible(false);
  const uint64_t Start = H.Now();
  B->Hide();
  EXPECT_EQ(Log, std::vector<std::string>{"B hidden"});
  EXPECT_EQ(A->Width(), 300);
  EXPECT_EQ(H.Now(), Start);
  B->Show();
  EXPECT_EQ(A->Width(), 100);
  EXPECT_EQ(B->BoundsRect(), Rect(103, 0, 300, 200));
  A->Hide();
  EXPECT_EQ(B->BoundsRect(), Rect(0, 0, 300, 200));
  A->Show();
  EXPECT_EQ(A->Width(), 100);
  EXPECT_EQ(B->BoundsRect(), Rect(103, 0, 300, 200));
}

TEST_F(SplitterSmoothTest, HidingAPaneWhoseSiblingIsHiddenChangesNoSize) {
  A->Hide();
  H.ProcessMessages();
  const TRect BeforeA = A->BoundsRect(), BeforeB = B->BoundsRect();
  Log.clear();
  B->Hide();
  EXPECT_EQ(Log, std::vector<std::string>{"B hidden"});
  EXPECT_EQ(A->BoundsRect(), BeforeA);
  EXPECT_EQ(B->BoundsRect(), BeforeB);
}

TEST_F(SplitterSmoothTest, AtDesignTimeNoStepsRunAndNoEventIsRaised) {
  Form->SetDesigning(true);
  const uint64_t Start = H.Now();
  B->Hide();
  B->Show();
  A->Hide();
  A->Show();
  EXPECT_EQ(Log, std::vector<std::string>{});
  EXPECT_EQ(H.Now(), Start);
  EXPECT_EQ(A->Width(), 100);
  EXPECT_EQ(B->BoundsRect(), Rect(103, 0, 300, 200));
  Form->SetDesigning(false);
}

// A count of 2147483647 steps would take hours; the steps stop at the documented limit and the
// distance is divided among those.
TEST_F(SplitterSmoothTest, AHugeStepCountRunsAtMostTheLimit) {
  Root->SetSmoothStepCount(INT_MAX);
  Root->SetSmoothStepDelay(1);
  const uint64_t Start = H.Now();
  B->Hide();
  EXPECT_EQ(H.Now() - Start, uint64_t{TCustomVXSplitterPanel::MaxSmoothSteps});
  ASSERT_GE(Log.size(), 2u);
  EXPECT_EQ(Log.back(), "294");
  H.ProcessMessages();
  EXPECT_EQ(A->Width(), 300);
  EXPECT_EQ(B->Width(), 197);
}

// Pauses of 49 days each would stall the program: together they last at most the documented
// limit, shared evenly among the steps.
TEST_F(SplitterSmoothTest, HugeDelaysPauseAtMostTheLimit) {
  Root->SetSmoothStepDelay(UINT32_MAX);
  const uint64_t Start = H.Now();
  B->Hide();
  EXPECT_EQ(H.Now() - Start, uint64_t{TCustomVXSplitterPanel::MaxSmoothPause});
  EXPECT_EQ(Log, Join({"B hidden"}, Steps({116, 136, 156, 175, 195, 215, 234, 254, 274, 294})));
}

TEST_F(SplitterSmoothTest, SmoothSettingsAreAlwaysStoredAndChecked) {
  const std::string Text = WriteComponentText(*Form);
  for (const char* Line : {"    SmoothVisible = True\n", "    SmoothStepCount = 10\n",
                           "    SmoothStepDelay = 20\n", "      SmoothStepCount = 10\n",
                           "      SmoothVisible = False\n", "      SmoothStepDelay = 0\n"}) {
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << Text;
  }
  for (const char* Bad : {"SmoothStepCount = 0", "SmoothStepCount = -4", "SmoothStepDelay = -1",
                          "SmoothStepDelay = 4294967296"}) {
    const std::string File = std::string("object P: TVXSplitterPanel\n  ") + Bad + "\nend\n";
    try {
      delete ReadComponentText(File);
      ADD_FAILURE() << Bad << " was read";
    } catch (const EReadError& E) {
      EXPECT_NE(std::string(E.what()).find("Line 2"), std::string::npos) << E.what();
    }
  }
}

// A pane stored hidden is adjusted once, after loading: the other pane fills the node, and the
// hidden pane keeps its own stored size for its next show.
TEST_F(SplitterSmoothTest, APaneStoredHiddenIsAdjustedAfterLoading) {
  for (const char* Hidden : {"P1", "P2"}) {
    SCOPED_TRACE(Hidden);
    const std::string Text = std::string("object Node: TVXSplitterPanel\n") +
                             "  Width = 300\n  Height = 200\n  BevelInner = bvNone\n" +
                             "  SmoothVisible = True\n  SmoothStepDelay = 5\n" +
                             "  Data = {0000}\n" + "  object P1: TVXSplitterPanel\n" +
                             "    Width = 100\n    Align = alLeft\n" +
                             (Hidden == std::string("P1") ? "    Visible = False\n" : "") +
                             "    Data = {0101}\n" + "  end\n" + "  object P2: TVXSplitterPanel\n" +
                             "    Left = 103\n    Width = 197\n    Align = alClient\n" +
                             (Hidden == std::string("P2") ? "    Visible = False\n" : "") +
                             "    Data = {0101}\n" + "  end\n" + "end\n";
    std::unique_ptr<TComponent> Node(ReadComponentText(Text));
    auto* P1 = static_cast<TCustomVXSplitterPanel*>(Node->FindComponent("P1"));
    auto* P2 = static_cast<TCustomVXSplitterPanel*>(Node->FindComponent("P2"));
    ASSERT_TRUE(P1 && P2);
    TCustomVXSplitterPanel* Shown = Hidden == std::string("P1") ? P2 : P1;
    TCustomVXSplitterPanel* Gone = Hidden == std::string("P1") ? P1 : P2;
    EXPECT_FALSE(Gone->Visible());
    EXPECT_EQ(Shown->BoundsRect(), Rect(0, 0, 300, 200));
    EXPECT_EQ(Gone->Width(), Gone == P1 ? 100 : 197);
    const std::string Written = WriteComponentText(*Node);
    std::unique_ptr<TComponent> Again(ReadComponentText(Written));
    EXPECT_EQ(WriteComponentText(*Again), Written);
  }
}

}  // namespace
