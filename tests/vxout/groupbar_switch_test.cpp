// Opening groups: the checks in their order, OnChanging and OnChange, the slide's frames (seen
// through the block copies onto the bar), the cases without animation, failures inside the slide,
// the designer's modified notice and stepping to the next or previous group.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/windows/paint.h"

#include "host/controls/forms.h"
#include "host/core/exceptions.h"
#include "host/stdctrls/panel.h"
#include "vxout/groupbarfixture.h"

namespace {

using namespace host;
using namespace vx;
using vxtest::GroupBarFixture;

// A bar that records every block copy of a slide frame (and can fail at one).
class TRecordingBar : public TVXGroupBar {
  HOST_CLASS(TRecordingBar, TVXGroupBar)
 public:
  using TVXGroupBar::TVXGroupBar;
  struct TBlock {
    int X, Y, W, H, SrcX, SrcY;
    friend bool operator==(const TBlock&, const TBlock&) = default;
  };
  std::vector<TBlock> Blocks;
  int FailAt = -1;
  std::function<void()> AfterBlock;

 protected:
  void SlideBlock(HDC Bar, int X, int Y, int W, int H, HDC Picture, int SrcX, int SrcY) override {
    if (static_cast<int>(Blocks.size()) == FailAt)
      throw Exception("no memory for the frame");
    Blocks.push_back({X, Y, W, H, SrcX, SrcY});
    TVXGroupBar::SlideBlock(Bar, X, Y, W, H, Picture, SrcX, SrcY);
    if (AfterBlock)
      AfterBlock();
  }
};
HOST_IMPLEMENT_CLASS(TRecordingBar)

std::ostream& operator<<(std::ostream& S, const TRecordingBar::TBlock& B) {
  return S << "{" << B.X << "," << B.Y << " " << B.W << "x" << B.H << " from " << B.SrcX << ","
           << B.SrcY << "}";
}

class GroupBarSwitchTest : public GroupBarFixture {
 protected:
  GroupBarSwitchTest() {
    Bar->Free();
    Recorder = NewBar<TRecordingBar>(Form);
    Bar = Recorder;
  }
  // The colours of one column of the bar on the screen, rows Top .. Bottom - 1, as runs: N for the
  // new group's colour, O for the old group's, B for anything else (buttons), e.g. "N13 B23 O118".
  std::string ColumnRuns(int X, int Top, int Bottom, TColor New, TColor Old) {
    std::string Runs;
    char Last = 0;
    int Length = 0;
    auto Flush = [&] {
      if (Length > 0)
        Runs += (Runs.empty() ? "" : " ") + std::string(1, Last) + std::to_string(Length);
    };
    for (int Y = Top; Y < Bottom; ++Y) {
      TColor C = BarPixel(X, Y);
      char Kind = C == New ? 'N' : C == Old ? 'O' : 'B';
      if (Kind != Last) {
        Flush();
        Last = Kind;
        Length = 0;
      }
      ++Length;
    }
    Flush();
    return Runs;
  }
  TRecordingBar* Recorder;
};

TEST_F(GroupBarSwitchTest, SwitchAsksThenReports) {
  MakeExample(3, 0);
  Record();
  Bar->SetActiveGroupIndex(2);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G2", "change G2"}));
  EXPECT_TRUE(Bar->GetGroup(2)->Visible());
  EXPECT_FALSE(Bar->GetGroup(0)->Visible());
  EXPECT_EQ(Bar->GetGroup(2)->BoundsRect(), Bar->GetActiveGroupRect());
  Log.clear();
  Bar->SetActiveGroupIndex(2);
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarSwitchTest, RefusedSwitchesChangeNothing) {
  MakeExample(3, 0);
  Record();
  AllowChange = false;
  Bar->SetActiveGroupIndex(2);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G2"}));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  EXPECT_TRUE(Bar->GetGroup(0)->Visible());
  EXPECT_FALSE(Bar->GetGroup(2)->Visible());
  AllowChange = true;
  Log.clear();
  Bar->GetGroup(1)->SetEnabled(false);
  Bar->SetActiveGroupIndex(1);
  Bar->SetActiveGroupIndex(-1);
  EXPECT_TRUE(Log.empty());
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  EXPECT_TRUE(Recorder->Blocks.empty());
}

TEST_F(GroupBarSwitchTest, IndexOutsideTheGroupsFailsWithTheListError) {
  MakeExample();
  Record();
  try {
    Bar->SetActiveGroupIndex(5);
    ADD_FAILURE() << "no failure";
  } catch (const EListError& E) {
    EXPECT_STREQ(E.what(), "List index out of bounds (5)");
  }
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  EXPECT_TRUE(Log.empty());
}

TEST_F(GroupBarSwitchTest, SlideUpDrawsFrequencyFramesAtTheExampleOffsets) {
  MakeExample();
  Record();
  // From group 1 to group 0: O = rows 46 .. 176, N = rows 23 .. 153, H = 131, U = rows 23 .. 176.
  Bar->SetActiveGroupIndex(0);
  std::vector<TRecordingBar::TBlock> Expected;
  for (int D : {0, 13, 26, 39, 52, 65, 78, 91, 104, 117}) {
    Expected.push_back({1, 23 + D, 148, 154 - D, 0, 131});
    Expected.push_back({1, 23, 148, D, 0, 0});
  }
  EXPECT_EQ(Recorder->Blocks, Expected);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G0", "change G0"}));
  EXPECT_EQ(Bar->GetGroup(0)->BoundsRect(), Rect(1, 23, 149, 154));
  EXPECT_TRUE(Bar->GetGroup(0)->Visible());
  EXPECT_FALSE(Bar->GetGroup(1)->Visible());
}

TEST_F(GroupBarSwitchTest, SlideDownCopiesOneGrowingBlockPerFrame) {
  MakeExample();
  // From group 1 to group 2: O = rows 46 .. 176, N = rows 69 .. 198, H = 130.
  Bar->SetActiveGroupIndex(2);
  std::vector<TRecordingBar::TBlock> Expected;
  for (int K = 0; K < 10; ++K) {
    int D = K * 13;
    Expected.push_back({1, 177 - D, 148, (199 - 177) + D, 0, 130});
  }
  EXPECT_EQ(Recorder->Blocks, Expected);
}

TEST_F(GroupBarSwitchTest, TheSlideShowsTheNewGroupBeforeItsWindowRepaints) {
  MakeExample();
  Bar->GetGroup(0)->SetColor(clLime);
  Bar->GetGroup(1)->SetColor(clRed);
  H.ProcessMessages();
  // The bar's own pixels right after the last frame, before the final painting.
  TColor NewPart = clNone, OldPart = clNone;
  Recorder->AfterBlock = [&] {
    if (Recorder->Blocks.size() != 20)
      return;
    HDC DC = GetDC(Bar->Handle());
    NewPart = DC->GetPixel({75, 23 + 100});
    OldPart = DC->GetPixel({75, 23 + 117 + 23 + 5});
    ReleaseDC(Bar->Handle(), DC);
  };
  Bar->SetActiveGroupIndex(0);
  // The last frame shows the new group's first 117 rows, then the old picture moved down 117.
  EXPECT_EQ(NewPart, clLime);
  EXPECT_EQ(OldPart, clRed);
}

struct TScreenSlideCase {
  const char* Name;
  int Target;
  int Frequency;
  std::vector<int> Offsets;
  // The strip's rows on the screen at the frame of offset d.
  std::string (*Frame)(int D);
  std::string Final;
  int Top, Bottom;  // the strip U
};

// Up, from group 1 to 0 (U = rows 23 .. 176): the first d rows of the new group appear above
// the button and the old group, which move down by d.
std::string UpFrame(int D) {
  return (D > 0 ? "N" + std::to_string(D) + " " : "") + "B23 O" + std::to_string(131 - D);
}
// Down, from group 1 to 2 (U = rows 46 .. 198; H = 130 while the old group has 131 rows): the
// button moves up over the old group's picture, the new group's first rows appear below it.
std::string DownFrame(int D) {
  if (D == 0)
    return "O132 B21";
  return "O" + std::to_string(132 - D) + " B22" + (D > 1 ? " N" + std::to_string(D - 1) : "");
}

TEST_F(GroupBarSwitchTest, EverySlideFrameReachesTheScreenInOrder) {
  const TScreenSlideCase Cases[] = {
      {"up", 0, 10, {0, 13, 26, 39, 52, 65, 78, 91, 104, 117}, UpFrame, "N131 B23", 23, 177},
      {"down", 2, 10, {0, 13, 26, 39, 52, 65, 78, 91, 104, 117}, DownFrame, "B23 N130", 46, 199},
      // 131 / 3 rows a frame as a real number: 0, 43.67, 87.33 truncated.
      {"fractional step", 0, 3, {0, 43, 87}, UpFrame, "N131 B23", 23, 177},
  };
  MakeExample();
  // Each group's page is one panel of its own colour (a button's face takes its group's colour,
  // the page's controls do not).
  std::map<TVXOutBarGroup*, TPanel*> Pages;
  auto Fill = [&](TVXOutBarGroup* Group, TColor Color) {
    TPanel*& Page = Pages[Group];
    if (!Page) {
      Page = new TPanel(Form);
      Page->SetBevelOuter(bvNone);
      Page->SetAlign(alClient);
      Page->SetParent(Group);
    }
    Page->SetColor(Color);
  };
  for (const TScreenSlideCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Bar->SetFrequency(0);
    Bar->SetActiveGroupIndex(1);
    for (int I : {0, 1, 2})
      Fill(Bar->GetGroup(I), I == C.Target ? clLime : I == 1 ? clRed : clBlue);
    H.ProcessMessages();
    Bar->SetFrequency(C.Frequency);
    std::vector<std::string> Presented;
    H.Backend().SetPresentHandler([&](HWND, const TRegion&) {
      Presented.push_back(ColumnRuns(75, C.Top, C.Bottom, clLime, clRed));
    });
    Bar->SetActiveGroupIndex(C.Target);
    H.Backend().SetPresentHandler(nullptr);
    std::vector<std::string> Expected;
    for (int D : C.Offsets)
      Expected.push_back(C.Frame(D));
    EXPECT_EQ(Presented, Expected);
    H.ProcessMessages();
    EXPECT_EQ(ColumnRuns(75, C.Top, C.Bottom, clLime, clRed), C.Final);
  }
}

struct TPlainCase {
  const char* Name;
  int Frequency;
  bool Hidden;
  bool Designing;
  int Height;
};

TEST_F(GroupBarSwitchTest, PlainSwitchesWithoutSlide) {
  const TPlainCase Cases[] = {
      {"Frequency 0", 0, false, false, 200},
      {"Frequency 1", 1, false, false, 200},
      {"not showing", 10, true, false, 200},
      {"designer", 10, false, true, 200},
      // The buttons take more than the bar's height: the open group has none to slide into.
      {"bar shorter than its buttons", 10, false, false, 50},
      {"bar no taller than its buttons", 10, false, false, 69},
      {"bar without height", 10, false, false, 0},
  };
  MakeExample(3, 0);
  Record();
  for (const TPlainCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Log.clear();
    Recorder->Blocks.clear();
    Bar->SetFrequency(C.Frequency);
    Bar->SetVisible(!C.Hidden);
    Bar->SetDesigning(C.Designing);
    Bar->SetHeight(C.Height);
    int Next = (Bar->ActiveGroupIndex() + 1) % 3;
    std::string Name = "G" + std::to_string(Next);
    Bar->SetActiveGroupIndex(Next);
    EXPECT_TRUE(Recorder->Blocks.empty());
    EXPECT_EQ(Log, (std::vector<std::string>{"changing " + Name, "change " + Name}));
    TRect Open = Bar->GetActiveGroupRect();
    Open.Bottom = std::max(Open.Bottom, Open.Top);  // a window has no negative height
    EXPECT_EQ(Bar->GetGroup(Next)->BoundsRect(), Open);
    EXPECT_TRUE(Bar->GetGroup(Next)->Visible());
  }
}

TEST_F(GroupBarSwitchTest, AFailedSlideStillCompletesTheSwitch) {
  MakeExample();
  Record();
  Recorder->FailAt = 3;
  try {
    Bar->SetActiveGroupIndex(0);
    ADD_FAILURE() << "no failure";
  } catch (const Exception& E) {
    EXPECT_STREQ(E.what(), "no memory for the frame");
  }
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G0", "change G0"}));
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  EXPECT_TRUE(Bar->GetGroup(0)->Visible());
  EXPECT_FALSE(Bar->GetGroup(1)->Visible());
  EXPECT_EQ(Bar->GetGroup(0)->BoundsRect(), Rect(1, 23, 149, 154));
}

TEST_F(GroupBarSwitchTest, NegativeFrequencyIsIgnored) {
  Bar->SetFrequency(3);
  Bar->SetFrequency(-1);
  EXPECT_EQ(Bar->Frequency(), 3);
  Bar->SetFrequency(0);
  EXPECT_EQ(Bar->Frequency(), 0);
}

class TCountingDesigner : public IDesignerHook {
 public:
  bool IsDesignMsg(TControl*, TMessage&) override { return true; }
  void Modified() override { ++Count; }
  int Count = 0;
};

TEST_F(GroupBarSwitchTest, TheDesignerIsToldOfASwitch) {
  MakeExample();
  TCountingDesigner Designer;
  Form->SetDesigner(&Designer);
  Form->SetDesigning(true);
  Bar->SetActiveGroupIndex(2);
  EXPECT_EQ(Designer.Count, 1);
  EXPECT_TRUE(Recorder->Blocks.empty());
  Form->SetDesigner(nullptr);
}

TEST_F(GroupBarSwitchTest, SelectNextGroupWrapsBothWays) {
  MakeExample(3, 2);
  Bar->SetFrequency(0);
  Bar->SelectNextGroup(true);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 0);
  Bar->SelectNextGroup(false);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  Bar->SelectNextGroup(false);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  // A refused target is not skipped.
  Bar->GetGroup(2)->SetEnabled(false);
  Bar->SelectNextGroup(true);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 1);
  TVXGroupBar* Empty = NewBar(Form, "Empty");
  Empty->SelectNextGroup(true);
  EXPECT_EQ(Empty->ActiveGroupIndex(), -1);
}

TEST_F(GroupBarSwitchTest, ShowingAGroupFromCodeOpensIt) {
  MakeExample();
  Bar->SetFrequency(0);
  Record();
  Bar->GetGroup(2)->SetVisible(true);
  EXPECT_EQ(Bar->ActiveGroupIndex(), 2);
  EXPECT_EQ(Log, (std::vector<std::string>{"changing G2", "change G2"}));
  EXPECT_FALSE(Bar->GetGroup(1)->Visible());
}

}  // namespace
