// Random sequences of splits, turns, hides, shows, drags with the mouse and resizes: after each
// operation the panes of every node tile its inset area exactly, bar included, and the minimum
// sizes hold; after each sequence the form reads back from its text as the same tree with the
// same rectangles and writes the same text again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "splitterfixture.h"

namespace {

using namespace host;
using namespace vx;

std::string DescribeTree(TCustomVXSplitterPanel* Panel) {
  const TRect B = Panel->BoundsRect();
  std::string S = Panel->Name() + (Panel->Visible() ? "" : " hidden") + " " +
                  std::to_string(Panel->Align()) + " (" + std::to_string(B.Left) + "," +
                  std::to_string(B.Top) + "," + std::to_string(B.Right) + "," +
                  std::to_string(B.Bottom) + ")";
  for (int I = 0; I < Panel->GetAllPanelCount(); ++I)
    S += " [" + DescribeTree(Panel->GetAllPanel(I)) + "]";
  return S;
}

// The first line in which two texts differ, with its number; empty when they are the same.
std::string FirstDifference(const std::string& A, const std::string& B) {
  size_t Line = 1, Start = 0;
  for (size_t I = 0; I < std::max(A.size(), B.size()); ++I) {
    if (I >= A.size() || I >= B.size() || A[I] != B[I]) {
      auto LineOf = [&](const std::string& S) {
        return S.substr(Start, S.find('\n', Start) - Start);
      };
      return "line " + std::to_string(Line) + ": '" + LineOf(A) + "' / '" + LineOf(B) + "'";
    }
    if (A[I] == '\n') {
      ++Line;
      Start = I + 1;
    }
  }
  return "";
}

class SplitterPropertyTest : public vxtest::SplitterFixture {
 protected:
  void Collect(TCustomVXSplitterPanel* P, std::vector<TCustomVXSplitterPanel*>& All) {
    All.push_back(P);
    for (int I = 0; I < P->GetAllPanelCount(); ++I)
      Collect(P->GetAllPanel(I), All);
  }
  std::vector<TCustomVXSplitterPanel*> Panels() {
    std::vector<TCustomVXSplitterPanel*> All;
    Collect(Root, All);
    return All;
  }
  static int Depth(TControl* C) {
    int D = 0;
    for (; C && Is<TCustomVXSplitterPanel>(C->Parent()); C = C->Parent())
      ++D;
    return D;
  }

  // The tiling and minimum sizes of every showing split node.
  void CheckNodes(const std::string& After) {
    for (TCustomVXSplitterPanel* N : Panels()) {
      if (N->Leaf() || !N->Showing())
        continue;
      SCOPED_TRACE(After + ", node " + N->Name());
      TRect R = N->GetClientRect();
      N->AdjustClientRect(R);
      if (R.Width() <= 0 || R.Height() <= 0)
        continue;
      if (N->GetPanelCount() == 0)
        continue;
      if (N->GetPanelCount() == 1) {
        ASSERT_EQ(N->GetPanel(0)->BoundsRect(), R);
        continue;
      }
      ASSERT_EQ(N->GetPanelCount(), 2);
      ASSERT_TRUE(N->HasSplitter());
      TCustomVXSplitterPanel* First = N->FirstPane();
      TCustomVXSplitterPanel* Second = N->SecondPane();
      const TRect F = First->BoundsRect(), Bar = N->GetSplitterRect(), S = Second->BoundsRect();
      const bool Vertical = N->IsVerticalSplitter();
      const int Whole = Vertical ? R.Width() : R.Height();
      // Smaller nodes have a layout of their own (the bar may be cut off at the far edge).
      if (Whole < 2 * N->MinSize() + N->SplitterSize())
        continue;
      if (Vertical) {
        ASSERT_EQ(F, Rect(R.Left, R.Top, F.Right, R.Bottom));
        ASSERT_EQ(Bar, Rect(F.Right, R.Top, F.Right + N->SplitterSize(), R.Bottom));
        ASSERT_EQ(S, Rect(Bar.Right, R.Top, R.Right, R.Bottom));
      } else {
        ASSERT_EQ(F, Rect(R.Left, R.Top, R.Right, F.Bottom));
        ASSERT_EQ(Bar, Rect(R.Left, F.Bottom, R.Right, F.Bottom + N->SplitterSize()));
        ASSERT_EQ(S, Rect(R.Left, Bar.Bottom, R.Right, R.Bottom));
      }
      // The first pane and what lies beyond it (the bar and the second pane) each take at least
      // MinSize.
      const int E = Vertical ? F.Width() : F.Height();
      ASSERT_GE(E, N->MinSize());
      ASSERT_GE(Whole - E, N->MinSize());
    }
  }

  void Operate(std::mt19937& Rng, int Step) {
    std::vector<TCustomVXSplitterPanel*> All = Panels();
    auto Pick = [&](auto&& Wanted) -> TCustomVXSplitterPanel* {
      std::vector<TCustomVXSplitterPanel*> C;
      for (TCustomVXSplitterPanel* P : All)
        if (Wanted(P))
          C.push_back(P);
      return C.empty() ? nullptr : C[Rng() % C.size()];
    };
    switch (Rng() % 6) {
      case 0:
        if (auto* Leaf = Pick([](auto* P) { return P->Leaf() && P->Showing() && Depth(P) < 4; })) {
          auto* Second = Rng() % 2 ? Leaf->SplitVert() : Leaf->SplitHorz();
          Leaf->GetAllPanel(0)->SetName("P" + std::to_string(Step) + "a");
          Second->SetName("P" + std::to_string(Step) + "b");
        }
        break;
      case 1:
        if (auto* P = Pick([](auto* P) { return P->IsPane() && P->Visible(); })) {
          static_cast<TCustomVXSplitterPanel*>(P->Parent())->SetSmoothVisible(Rng() % 2);
          P->Hide();
        }
        break;
      case 2:
        if (auto* P = Pick([](auto* P) { return !P->Visible(); }))
          P->Show();
        break;
      case 3:
        if (auto* N = Pick([](auto* P) { return P->HasSplitter() && P->Showing(); })) {
          const TRect Bar = N->GetSplitterRect();
          const TPoint From{(Bar.Left + Bar.Right) / 2, (Bar.Top + Bar.Bottom) / 2};
          const TPoint To{static_cast<int>(Rng() % (N->Width() + 40)) - 20,
                          static_cast<int>(Rng() % (N->Height() + 40)) - 20};
          H.Drag(At(N, From.X, From.Y), At(N, To.X, To.Y), 3);
          H.Advance(1000);
        }
        break;
      case 4:
        Root->SetBounds(10, 10, 150 + static_cast<int>(Rng() % 330),
                        120 + static_cast<int>(Rng() % 260));
        break;
      default:
        if (auto* P = Pick(
                [](auto* P) { return P->IsPane() && P->Visible() && P->Align() != alClient; })) {
          P->SetAlign(P->Align() == alLeft ? alTop : alLeft);
        }
        break;
    }
    H.ProcessMessages();
  }
};

TEST_F(SplitterPropertyTest, RandomOperationsKeepEveryNodeTiledAndTheFormRoundTrips) {
  H.ShowForm(Form);
  Root->SetBounds(10, 10, 400, 300);
  for (unsigned Seed = 1; Seed <= 12; ++Seed) {
    SCOPED_TRACE("seed " + std::to_string(Seed));
    std::mt19937 Rng(Seed);
    for (int Step = 0; Step < 40; ++Step) {
      Operate(Rng, int(Seed) * 100 + Step);
      CheckNodes("step " + std::to_string(Step));
      if (HasFatalFailure())
        return;
    }
    const std::string Text = WriteComponentText(*Form);
    std::unique_ptr<TComponent> Copy(ReadComponentText(Text));
    auto* CopyRoot = static_cast<TCustomVXSplitterPanel*>(Copy->FindComponent("Splitter1"));
    ASSERT_NE(CopyRoot, nullptr);
    EXPECT_EQ(DescribeTree(CopyRoot), DescribeTree(Root));
    EXPECT_EQ(FirstDifference(WriteComponentText(*Copy), Text), "");
    // The next seed starts from a leaf again.
    std::vector<TCustomVXSplitterPanel*> All = Panels();
    for (size_t I = All.size(); I-- > 1;)
      All[I]->Free();
    ASSERT_TRUE(Root->Leaf());
  }
}

}  // namespace
