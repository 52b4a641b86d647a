// Many random drags between three item lists with the headless mouse and keyboard (a fixed seed,
// so every run is the same): from a visible item of any list to any point of any list or beside
// them, moved, copied or cancelled in each way a user can. After each drag the lists hold exactly
// the items a model of the drop predicts, every list keeps its layout invariant, and the drag's
// keyboard hook is gone, so the next Esc reaches the focused list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/windows/input.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;
using hosttest::TFormHarness;

using TListCaptions = std::vector<std::vector<std::string>>;

// Under the sanitizers a headless drag costs some thirty times as much (10,000 would take about
// forty seconds), so the same generator runs a shorter sequence there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr int kDrags = 2000;
#else
constexpr int kDrags = 10000;
#endif
// Copies grow the lists; beyond this many items one is deleted before the next drag.
constexpr int kMaxItems = 20;

enum class TEnd { Drop, Escape, RightPress, CancelMode, Deactivation, CaptureLoss };

class VertListDragPropertyTest : public ::testing::Test {
 protected:
  VertListDragPropertyTest() {
    InitVxOutBar();
    for (int L = 0; L < 3; ++L) {
      auto* List = new TVXVertListView(Form);
      List->SetParent(Form);
      List->SetBounds(10 + 140 * L, 10, 104, 404);
      List->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) {
        if (Key == VK_ESCAPE)
          ++Escapes;
      };
      Lists.push_back(List);
      for (int I = 0; I < 4; ++I)
        Lists[L]->Items()->Add()->SetCaption(NewCaption());
    }
    H.ShowForm(Form);
  }

  int Pick(int N) { return static_cast<int>(Rng() % static_cast<uint32_t>(N)); }
  std::string NewCaption() { return "item " + std::to_string(NextCaption++); }

  TListCaptions AllCaptions() const {
    TListCaptions Result;
    for (TVXVertListView* List : Lists) {
      Result.emplace_back();
      for (int I = 0; I < List->Items()->Count(); ++I)
        Result.back().push_back(List->Items()->Item(I)->Caption());
    }
    return Result;
  }
  int Total() const {
    int N = 0;
    for (TVXVertListView* List : Lists)
      N += List->Items()->Count();
    return N;
  }

  static TPoint IconCentre(TListItem* Item) {
    const TRect Icon = Item->DisplayRect(drIcon);
    return {(Icon.Left + Icon.Right) / 2, (Icon.Top + Icon.Bottom) / 2};
  }

  // Items one pitch apart from content y 5, and each visible icon centre hits its own item.
  void CheckLayout(TVXVertListView* List) {
    TListItems* Items = List->Items();
    int Y = 5 - List->Origin().Y;
    for (int I = 0; I < Items->Count(); ++I) {
      const TRect Bounds = Items->Item(I)->DisplayRect(drBounds);
      ASSERT_EQ(Bounds.Top, Y) << "item " << I;
      Y += Bounds.Height() + 2 * List->ItemPadding() + 10;
      const TPoint Centre = IconCentre(Items->Item(I));
      if (PtInRect(List->GetClientRect(), Centre)) {
        ASSERT_EQ(List->GetItemAt(Centre.X, Centre.Y), Items->Item(I)) << "centre of item " << I;
      }
    }
  }

  void Cancel(TEnd End, TVXVertListView* Source) {
    switch (End) {
      case TEnd::Escape:
        H.Key(VK_ESCAPE);
        break;
      case TEnd::RightPress:
        H.Click(GetCursorPos(), TRawButton::Right);
        break;
      case TEnd::CancelMode:
        Source->Perform(WM_CANCELMODE);
        break;
      case TEnd::Deactivation:
        H.SetAppActive(false);
        break;
      case TEnd::CaptureLoss:
        SetCapture(Form->Handle());
        break;
      case TEnd::Drop:
        break;
    }
  }

  // One random drag and the checks after it.
  void Drag() {
    if (Total() >= kMaxItems) {
      TListItems* Items = Lists[Pick(3)]->Items();
      if (Items->Count() > 0)
        Items->Delete(Pick(Items->Count()));
    }
    // A source item whose icon centre shows, so the press lands on it.
    std::vector<std::pair<int, int>> Visible;
    for (int L = 0; L < 3; ++L) {
      for (int I = 0; I < Lists[L]->Items()->Count(); ++I) {
        if (PtInRect(Lists[L]->GetClientRect(), IconCentre(Lists[L]->Items()->Item(I))))
          Visible.emplace_back(L, I);
      }
    }
    const auto [From, Index] = Visible[Pick(static_cast<int>(Visible.size()))];
    TVXVertListView* Source = Lists[From];
    const int To = Pick(4);  // 3: beside the lists
    const TPoint Point =
        To < 3 ? TFormHarness::At(Lists[To], Pick(100), Pick(400))
               : TFormHarness::At(Form, 120 + 140 * Pick(2) + Pick(10), 20 + Pick(300));
    const bool Copy = Pick(2) == 1;
    const int Way = Pick(3);  // 0, 1: dropped; 2: cancelled
    const TEnd End = Way < 2 ? TEnd::Drop : static_cast<TEnd>(1 + Pick(5));
    const std::string What = "list " + std::to_string(From) + " item " + std::to_string(Index) +
                             (Copy ? " copied" : " moved") + " to " +
                             (To < 3 ? "list " + std::to_string(To) : std::string("beside")) +
                             " at " + std::to_string(Point.X) + "," + std::to_string(Point.Y) +
                             " end " + std::to_string(static_cast<int>(End));
    SCOPED_TRACE(What);

    TListCaptions Expected = AllCaptions();
    const TPoint Start = TFormHarness::At(Source, IconCentre(Source->Items()->Item(Index)).X,
                                          IconCentre(Source->Items()->Item(Index)).Y);
    if (Copy)
      H.KeyDown(VK_CONTROL);
    H.Press(Start);
    H.MoveTo({Start.X, Start.Y + 8});
    H.MoveTo({(Start.X + Point.X) / 2, (Start.Y + Point.Y) / 2});
    H.MoveTo(Point);
    const int Place = To < 3 ? Lists[To]->DragPlace() : -1;
    Cancel(End, Source);
    H.Release();
    if (Copy)
      H.KeyUp(VK_CONTROL);
    if (End == TEnd::CaptureLoss)
      ReleaseCapture();
    H.SetAppActive(true);
    H.ProcessMessages();

    if (End == TEnd::Drop && Place >= 0) {
      ++Drops;
      const std::string Dragged = Expected[From][Index];
      int At = Place;
      if (!Copy) {
        Expected[From].erase(Expected[From].begin() + Index);
        if (To == From && Place > Index)
          --At;
      }
      Expected[To].insert(Expected[To].begin() + At, Dragged);
    }
    EXPECT_EQ(AllCaptions(), Expected);

    std::map<std::string, int> Counts;
    for (const auto& Captions : AllCaptions())
      for (const std::string& Caption : Captions)
        ++Counts[Caption];
    int Twice = 0;
    for (const auto& [Caption, Count] : Counts) {
      EXPECT_LE(Count, 2) << Caption;
      Twice += Count == 2;
    }
    EXPECT_EQ(Twice, Copy && End == TEnd::Drop && Place >= 0 ? 1 : 0);
    // The copy takes a caption of its own, so every caption names one item again.
    if (Twice == 1) {
      for (int I = 0; I < Lists[To]->Items()->Count(); ++I) {
        TListItem* Item = Lists[To]->Items()->Item(I);
        if (Counts[Item->Caption()] == 2) {
          Item->SetCaption(NewCaption());
          break;
        }
      }
    }

    for (TVXVertListView* List : Lists) {
      EXPECT_EQ(List->DragPlace(), -1);
      CheckLayout(List);
    }

    TVXVertListView* Focused = Lists[Pick(3)];
    Focused->SetFocus();
    const int Before = Escapes;
    H.Key(VK_ESCAPE);
    EXPECT_EQ(Escapes, Before + 1) << "a hook of the drag swallowed the Esc";
  }

  std::mt19937 Rng{20261222};
  int NextCaption = 0;
  int Escapes = 0;
  int Drops = 0;
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(0, 0, 440, 440));
  std::vector<TVXVertListView*> Lists;
};

TEST_F(VertListDragPropertyTest, RandomDragsKeepEveryItemAndTheLayout) {
  for (int Step = 0; Step < kDrags; ++Step) {
    Drag();
    if (HasFailure())
      FAIL() << "drag " << Step;
  }
  EXPECT_GT(Drops, kDrags / 10) << "too few drags ended in a drop to test them";
}

}  // namespace
