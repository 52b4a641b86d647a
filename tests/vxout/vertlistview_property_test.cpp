// The vertical item list's layout invariant under a long random sequence of edits (a fixed seed,
// so every run is the same): after each step the items stand one pitch apart from content y 5,
// the hit test finds each item at its icon cell's centre, and the hit test and the top item agree
// with a direct scan of all items.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;

// Each round makes one random edit in Step, then CheckInvariant reads every item's rectangles and
// compares the list's answers with them. Edits, captions and probe points all draw from the one
// generator, so adding or removing a single Pick call changes the rest of the run.
class VertListPropertyTest : public ::testing::Test {
 protected:
  VertListPropertyTest() {
    InitVxOutBar();
    List = new TVXVertListView(Form);
    List->SetParent(Form);
    List->SetBounds(10, 10, 104, 204);
    H.ShowForm(Form);
  }

  // Gives 0 to N - 1. N must be positive, since zero would divide by zero.
  int Pick(int N) { return static_cast<int>(Rng() % static_cast<uint32_t>(N)); }

  std::string Caption() {
    static const char* const Words[] = {
        "Inbox",         "Sent",     "a",
        "Deleted items", "&Mail",    "x\ty",
        "two\nlines",    "\x01\x02", "averyveryverylongwordthatcannotbreakanywhereatall",
        "ünïcödé",       "Outbox"};
    std::string S;
    // Zero to five words, so empty captions occur too.
    int Count = Pick(6);
    for (int I = 0; I < Count; ++I)
      S += std::string(I ? " " : "") + Words[Pick(std::size(Words))];
    return S;
  }

  // The item whose hit area holds P, by the rules of the hit test, over all items.
  int ScanHit(TPoint P, const std::vector<TRect>& Icons, const std::vector<TRect>& Labels) {
    bool Expanded = List->SelectionType() == stExpanded;
    // The expanded row test below looks only at Y, so a negative X has to be turned away here.
    if ((Expanded && P.X < 0) || P.X >= List->ClientWidth() || P.Y < 0 ||
        P.Y >= List->ClientHeight())
      return -1;
    for (size_t I = 0; I < Icons.size(); ++I) {
      TRect Icon = Icons[I];
      TRect Label = Labels[I];
      // The two extensions add up to 2 * ItemPadding() + 10, the same gap CheckInvariant expects
      // between neighbours. With dragging enabled the gaps stay outside the hit area.
      if (Expanded && !List->DragEnabled()) {
        Icon.Top -= 5;
        Label.Bottom += 2 * List->ItemPadding() + 5;
      }
      bool Hit = Expanded ? Icon.Top <= P.Y && P.Y < Label.Bottom : PtInRect(Icon, P);
      if (Hit || PtInRect(Label, P))
        return static_cast<int>(I);
    }
    return -1;
  }

  int HitTest(TPoint P) {
    TListItem* Item = List->GetItemAt(P.X, P.Y);
    return Item ? Item->Index() : -1;
  }

  void CheckInvariant() {
    TListItems* Items = List->Items();
    const int N = Items->Count();
    std::vector<TRect> Icons, Labels, Bounds;
    for (int I = 0; I < N; ++I) {
      Icons.push_back(Items->Item(I)->DisplayRect(drIcon));
      Labels.push_back(Items->Item(I)->DisplayRect(drLabel));
      Bounds.push_back(Items->Item(I)->DisplayRect(drBounds));
    }
    // Display rectangles move with the scroll offset: at origin 30 the first top is expected at
    // -25.
    int Y = 5 - List->Origin().Y;
    for (int I = 0; I < N; ++I) {
      ASSERT_EQ(Bounds[I].Top, Y) << "item " << I << " of " << N;
      if (I > 0) {
        ASSERT_GT(Bounds[I].Top, Bounds[I - 1].Top);
      }
      // With height 50 and padding 0 the tops run 5, 65, 125.
      Y += Bounds[I].Height() + 2 * List->ItemPadding() + 10;
    }
    const TRect Client = List->GetClientRect();
    for (int I = 0; I < N; ++I) {
      TPoint Centre{(Icons[I].Left + Icons[I].Right) / 2, (Icons[I].Top + Icons[I].Bottom) / 2};
      // A centre scrolled or sized out of the client area must hit nothing.
      int Expected = PtInRect(Client, Centre) ? I : -1;
      ASSERT_EQ(HitTest(Centre), Expected) << "centre of item " << I;
      ASSERT_EQ(ScanHit(Centre, Icons, Labels), Expected) << "centre of item " << I;
      bool Full = List->IsVisible(Items->Item(I), false);
      // Full visibility must imply partial visibility.
      ASSERT_TRUE(!Full || List->IsVisible(Items->Item(I), true)) << "item " << I;
    }
    for (int K = 0; K < 6; ++K) {
      // For a client width of 100, X runs from -10 to 109, so points just outside each edge are
      // probed too. The added 20 keeps Pick's argument positive at zero height.
      TPoint P{Pick(Client.Right + 20) - 10, Pick(Client.Bottom + 20) - 10};
      ASSERT_EQ(HitTest(P), ScanHit(P, Icons, Labels)) << P.X << "," << P.Y;
    }
    // The top item is the first whose bounds start below client y 0. One cut by the upper edge, or
    // starting exactly on it, is passed over, and null is expected when none qualifies.
    TListItem* Top = nullptr;
    for (int I = 0; I < N && !Top; ++I) {
      if (Bounds[I].Top > 0)
        Top = Items->Item(I);
    }
    ASSERT_EQ(List->GetTopItem(), Top);
  }

  // One random edit; returns what it did, for the failure message.
  std::string Step() {
    TListItems* Items = List->Items();
    const int N = Items->Count();
    int Op = Pick(14);
    // From 40 items on, single insertions become deletions. The batch in case 12 is not held back,
    // so the count can still pass 40.
    if (N >= 40 && Op < 4)
      Op = 4;
    // Deletions and caption changes need an existing item; on an empty list Pick(N) would divide
    // by zero.
    if (N == 0 && Op >= 4 && Op <= 7)
      Op = 0;
    switch (Op) {
      case 0:
      case 1:
      case 2:
      case 3: {
        int At = Pick(N + 1);
        Items->Insert(At)->SetCaption(Caption());
        return "insert at " + std::to_string(At);
      }
      case 4:
      case 5: {
        int At = Pick(N);
        Items->Delete(At);
        return "delete " + std::to_string(At);
      }
      case 6:
      case 7: {
        int At = Pick(N);
        Items->Item(At)->SetCaption(Caption());
        return "caption of " + std::to_string(At);
      }
      case 8:
        List->SetViewStyle(List->ViewStyle() == vsIcon ? vsSmallIcon : vsIcon);
        return "view style";
      case 9: {
        int Lines = 1 + Pick(4);
        List->SetWrapLineCount(Lines);
        return "wrap lines " + std::to_string(Lines);
      }
      case 10: {
        int W = 1 + Pick(300);
        int Ht = Pick(401);
        // The edge takes 2 px on each side, so the client area becomes W x Ht, with a height of 0
        // among the possible sizes.
        List->SetBounds(List->Left(), List->Top(), W + 4, Ht + 4);
        return "resize " + std::to_string(W) + " x " + std::to_string(Ht);
      }
      case 11: {
        if (N == 0)
          return "nothing";
        int At = Pick(N);
        bool Partial = Pick(2) == 1;
        Items->Item(At)->MakeVisible(Partial);
        return "make visible " + std::to_string(At) + (Partial ? " partly" : "");
      }
      case 12: {
        Items->BeginUpdate();
        int Count = 1 + Pick(5);
        // The count is read afresh for each insertion, so later ones can land between or after
        // items of the same batch.
        for (int I = 0; I < Count; ++I)
          Items->Insert(Pick(Items->Count() + 1))->SetCaption(Caption());
        Items->EndUpdate();
        return "batch of " + std::to_string(Count);
      }
      default:
        List->SetSelectionType(Pick(2) ? stExpanded : stStandard);
        List->SetDragEnabled(Pick(2) == 1);
        return "selection type";
    }
  }

  std::mt19937 Rng{20261222};
  // Must stay declared before Form, whose initializer calls it.
  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(0, 0, 500, 500));
  TVXVertListView* List = nullptr;
};

TEST_F(VertListPropertyTest, RandomEditsKeepTheLayoutInvariant) {
  for (int StepIndex = 0; StepIndex < 500; ++StepIndex) {
    std::string What = Step();
    SCOPED_TRACE("step " + std::to_string(StepIndex) + ": " + What);
    CheckInvariant();
    // A failed ASSERT leaves only CheckInvariant, so the loop has to stop itself at the first
    // broken step.
    if (HasFatalFailure())
      return;
  }
}

}  // namespace
