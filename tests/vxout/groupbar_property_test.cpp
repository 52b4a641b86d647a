// Random sequences of group operations keep the bar's invariants, and every bar they leave
// survives a form-file round trip unchanged.
#include <gtest/gtest.h>

#include <random>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "vxout/groupbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::GroupBarFixture;

// Drives one bar through seeded random operations and checks it against a small set of rules after
// each step. RunSequence picks and performs an operation, then CheckInvariants compares group
// count, active index, parents, visibility and bounds. Once the steps are done, the form is
// written to text, read into a second form and written again, and BarText cuts both texts down to
// what must match. The bar is shared by all seeds, so it has to be emptied before each sequence.
class GroupBarPropertyTest : public GroupBarFixture {
 protected:
  void CheckInvariants(const std::string& Step) {
    SCOPED_TRACE(Step);
    int N = Bar->GetGroupCount();
    int A = Bar->ActiveGroupIndex();
    if (N == 0)
      EXPECT_EQ(A, -1);
    else
      EXPECT_TRUE(A >= 0 && A < N) << A;
    int Visible = 0;
    for (int I = 0; I < N; ++I) {
      TVXOutBarGroup* G = Bar->GetGroup(I);
      EXPECT_EQ(G->OutBar(), Bar);
      EXPECT_EQ(G->Parent(), Bar);
      EXPECT_EQ(G->GetIndex(), I);
      if (G->Visible()) {
        ++Visible;
        EXPECT_EQ(I, A) << "a hidden group is shown";
      }
    }
    EXPECT_LE(Visible, 1);
    if (A >= 0) {
      EXPECT_EQ(Visible, 1);
      // More buttons than the bar has room for leave the open group an empty window.
      TRect R = Bar->GetActiveGroupRect();
      if (R.Bottom < R.Top)
        R.Bottom = R.Top;
      EXPECT_EQ(Bar->GetActiveGroup()->BoundsRect(), R);
    }
  }

  // The bar's part of the form file, without the groups' bounds: a hidden group keeps whatever
  // place it last had, and stored group bounds have no effect when read.
  static std::string BarText(const std::string& Form) {
    std::string Out;
    size_t From = Form.find("object Bar");
    while (From < Form.size()) {
      size_t End = Form.find('\n', From);
      std::string Line = Form.substr(From, End - From + 1);
      bool GroupBound = false;
      // Six spaces is the indent of a group's own properties. The bar's bounds stand at four
      // spaces, so they stay in the text and are still compared.
      for (const char* Name :
           {"      Left = ", "      Top = ", "      Width = ", "      Height = "})
        GroupBound = GroupBound || Line.rfind(Name, 0) == 0;
      if (!GroupBound)
        Out += Line;
      From = End + 1;
    }
    return Out;
  }

  void RunSequence(unsigned Seed, int Steps) {
    std::mt19937 Random(Seed);
    // The plain remainder of the generator's output makes a seed replay the same picks with any
    // standard library. Below must be above zero, which is why an empty bar is always given
    // operation 0.
    auto Pick = [&](int Below) {
      return static_cast<int>(Random() % static_cast<unsigned>(Below));
    };
    // Counts up even when groups are removed, so no name is used twice within a sequence.
    int Named = 0;
    for (int Step = 0; Step < Steps; ++Step) {
      int N = Bar->GetGroupCount();
      int Op = N == 0 ? 0 : Pick(6);
      std::string What;
      switch (Op) {
        case 0:
          Bar->NewGroup()->SetName("S" + std::to_string(Named++));
          What = "new";
          break;
        case 1: {
          int I = Pick(N);
          Bar->RemoveGroup(Bar->GetGroup(I));
          What = "remove " + std::to_string(I);
          break;
        }
        case 2: {
          // The target may lie past the last index: with N = 3, To runs from 0 to 4, while the
          // valid positions are 0 to 2.
          int I = Pick(N), To = Pick(N + 2);
          Bar->GetGroup(I)->SetIndex(To);
          What = "move " + std::to_string(I) + " to " + std::to_string(To);
          break;
        }
        case 3: {
          int I = Pick(N), J = Pick(N);
          Bar->ExchangeGroup(I, J);
          What = "exchange " + std::to_string(I) + " " + std::to_string(J);
          break;
        }
        case 4: {
          int I = Pick(N);
          Bar->SetActiveGroupIndex(I);
          What = "activate " + std::to_string(I);
          break;
        }
        default: {
          int I = Pick(N);
          Bar->GetGroup(I)->SetVisible(true);
          What = "show " + std::to_string(I);
          break;
        }
      }
      CheckInvariants("seed " + std::to_string(Seed) + " step " + std::to_string(Step) + ": " +
                      What);
      // Stopping at the first broken step keeps later failures from burying the one whose trace
      // names the cause.
      if (HasFailure())
        return;
    }
    std::string Text = WriteComponentText(*Form);
    TForm* Copy = H.NewForm(Rect(0, 0, 10, 10));
    ReadComponentText(Text, Copy);
    auto* Read = As<TVXGroupBar>(Copy->FindComponent("Bar"));
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->ActiveGroupIndex(), Bar->ActiveGroupIndex());
    // Fatal on a mismatch, because the loop below indexes both bars by the same count.
    ASSERT_EQ(Read->GetGroupCount(), Bar->GetGroupCount());
    for (int I = 0; I < Bar->GetGroupCount(); ++I) {
      EXPECT_EQ(Read->GetGroup(I)->Name(), Bar->GetGroup(I)->Name());
      EXPECT_EQ(Read->GetGroup(I)->Visible(), Bar->GetGroup(I)->Visible());
    }
    EXPECT_EQ(BarText(WriteComponentText(*Copy)), BarText(Text));
  }
};

TEST_F(GroupBarPropertyTest, RandomSequencesKeepTheInvariants) {
  H.ShowForm(Form);
  for (unsigned Seed = 1; Seed <= 12 && !HasFailure(); ++Seed) {
    while (Bar->GetGroupCount() > 0)
      Bar->RemoveGroup(Bar->GetGroup(0));
    // Seeds 3, 6, 9 and 12 run with ten slide frames per switch, the others switch without
    // animation.
    Bar->SetFrequency(Seed % 3 == 0 ? 10 : 0);
    RunSequence(Seed, 60);
  }
}

}  // namespace
