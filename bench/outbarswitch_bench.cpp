// Opening a group of an Outlook bar whose item list holds 100,000 items: the first switch to it,
// which lays the list out at its width, with the paint and present that show it; a steady switch
// back and forth with Frequency 0, with its paint and present; and a slide with Frequency 10,
// timed per frame from the first block copy to the present of the last frame, with the most
// block copies any frame made ("blits_per_frame"), the frame's time also given ("frame_us"). Each
// time is a ratio ("ratio") to one block copy of the whole bar measured in the same run, since
// these machines are noisy.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "benchutil.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/graphics/blit.h"
#include "host/graphics/graphic.h"
#include "host/graphics/imagelist.h"
#include "host/windows/paint.h"
#include "host/windows/windows.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using benchutil::Seconds;
using benchutil::TClock;

constexpr int kBarWidth = 200;
constexpr int kBarHeight = 800;
constexpr int kItems = 100000;

// An Outlook bar that counts the block copies of its slide frames and notes when the first one
// starts.
class TCountingBar : public vx::TVXOutBar {
  HOST_CLASS(TCountingBar, vx::TVXOutBar)
 public:
  using vx::TVXOutBar::TVXOutBar;
  int Blocks = 0;
  TClock::time_point FirstBlock;

 protected:
  void SlideBlock(HDC Bar, int X, int Y, int W, int H, HDC Picture, int SrcX, int SrcY) override {
    if (Blocks++ == 0)
      FirstBlock = TClock::now();
    vx::TVXOutBar::SlideBlock(Bar, X, Y, W, H, Picture, SrcX, SrcY);
  }
};
HOST_IMPLEMENT_CLASS(TCountingBar)

// A shown form on a headless screen with an Outlook bar of three groups, each holding its item
// list of large icons with Items one-line captions; group 0 is open and the others have never
// been.
class TBenchSwitch {
 public:
  explicit TBenchSwitch(int Items) : FBackend({kBarWidth + 100, kBarHeight + 100}) {
    InstallBackend(&FBackend);
    InitControls();
    vx::InitVxOutBar();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, kBarWidth + 40, kBarHeight + 60);
    Images = benchutil::NewIconList(Form);
    Bar = new TCountingBar(Form);
    Bar->SetParent(Form);
    Bar->SetBounds(0, 0, kBarWidth, kBarHeight);
    Bar->SetLargeImagesList(Images);
    for (int G = 0; G < 3; ++G) {
      vx::TVXVertListView* List = Bar->NewGroup()->GetListView();
      TListItems* Store = List->Items();
      Store->BeginUpdate();
      for (int I = 0; I < Items; ++I) {
        TListItem* Item = Store->Add();
        Item->SetCaption("Item " + std::to_string(I));
        Item->SetImageIndex(0);
      }
      Store->EndUpdate();
      Lists.push_back(List);
    }
    Bar->SetActiveGroupIndex(0);
    Form->Show();
    Drain();
  }
  ~TBenchSwitch() {
    FBackend.SetPresentHandler({});
    delete Form;
    DoneControls();
    InstallBackend(nullptr);
  }
  // Handles every queued message, so that what the switch asked to be painted is painted and
  // presented.
  static void Drain() {
    benchutil::Drain();
    GdiFlush();
  }
  // Opens group Index and shows the result on the screen.
  void Switch(int Index) {
    Bar->SetActiveGroupIndex(Index);
    Drain();
  }
  // Seconds of one copy of the whole bar from an off-screen picture onto the bar.
  double BlitSeconds() {
    HDC DC = GetDC(Bar->Handle());
    auto Picture = CreateCompatibleDC(DC);
    auto Surface = CreateCompatibleBitmap(DC, Bar->Width(), Bar->Height());
    Picture->SelectSurface(Surface.get());
    constexpr int Rounds = 200;
    auto Start = TClock::now();
    for (int I = 0; I < Rounds; ++I)
      BitBlt(DC, 0, 0, Bar->Width(), Bar->Height(), Picture.get(), 0, 0, SRCCOPY);
    double Each = Seconds(TClock::now() - Start) / Rounds;
    ReleaseDC(Bar->Handle(), DC);
    return Each;
  }

  THeadlessBackend FBackend;
  TForm* Form = nullptr;
  TImageList* Images = nullptr;
  TCountingBar* Bar = nullptr;
  std::vector<vx::TVXVertListView*> Lists;
};

// Each iteration builds a new bar (not timed) and times the first opening of group 1, without
// the slide (Frequency 0) and with it (10).
void BM_FirstSwitch(benchmark::State& State) {
  double Blit = 0;
  double Total = 0;
  for (auto _ : State) {
    State.PauseTiming();
    auto B = std::make_unique<TBenchSwitch>(kItems);
    B->Bar->SetFrequency(static_cast<int>(State.range(0)));
    Blit = B->BlitSeconds();
    State.ResumeTiming();
    auto T0 = TClock::now();
    B->Switch(1);
    Total += Seconds(TClock::now() - T0);
    State.PauseTiming();
    B.reset();
    State.ResumeTiming();
  }
  State.counters["ratio"] = Total / static_cast<double>(State.iterations()) / Blit;
}
BENCHMARK(BM_FirstSwitch)->Arg(0)->Arg(10)->Iterations(10)->Unit(benchmark::kMillisecond);

// Groups 1 and 0 in turn, each opened once before the timing starts.
void BM_SteadySwitch(benchmark::State& State) {
  TBenchSwitch B(kItems);
  B.Bar->SetFrequency(0);
  B.Switch(1);
  B.Switch(0);
  double Blit = B.BlitSeconds();
  int Target = 1;
  double Each = benchutil::SecondsPerIteration(State, [&] {
    B.Switch(Target);
    Target = 1 - Target;
  });
  State.counters["ratio"] = Each / Blit;
}
BENCHMARK(BM_SteadySwitch)->Unit(benchmark::kMicrosecond);

// One frame of a slide between groups 0 and 2 (both ways in turn): the time from the first block
// copy of the slide to the present of its last frame, over the number of frames; and the most
// block copies any frame made ("blits_per_frame"), counted between the presents of the frames.
void BM_SlideFrame(benchmark::State& State) {
  constexpr int Frames = 10;
  TBenchSwitch B(kItems);
  B.Bar->SetFrequency(0);
  B.Switch(2);
  B.Switch(0);
  B.Bar->SetFrequency(Frames);
  // Each present from the slide's first block copy on, with the copies made until then.
  struct TPresent {
    TClock::time_point At;
    int Blocks;
  };
  std::vector<TPresent> Presents;
  B.FBackend.SetPresentHandler([&](HWND, const TRegion&) {
    if (B.Bar->Blocks > 0)
      Presents.push_back({TClock::now(), B.Bar->Blocks});
  });
  double Blit = B.BlitSeconds();
  int Target = 2;
  double FrameTotal = 0;
  int MostBlocks = 0;
  for (auto _ : State) {
    B.Bar->Blocks = 0;
    Presents.clear();
    B.Switch(Target);
    Target = 2 - Target;
    // Every frame flushes once, so the first presents are the frames'.
    if (Presents.size() < Frames) {
      State.SkipWithError("the slide presented fewer frames than its Frequency");
      return;
    }
    FrameTotal += Seconds(Presents[Frames - 1].At - B.Bar->FirstBlock);
    for (size_t K = 0; K < Frames; ++K)
      MostBlocks = std::max(MostBlocks, Presents[K].Blocks - (K ? Presents[K - 1].Blocks : 0));
  }
  const double Frame = FrameTotal / static_cast<double>(State.iterations()) / Frames;
  State.counters["frame_us"] = Frame * 1e6;
  State.counters["ratio"] = Frame / Blit;
  State.counters["blits_per_frame"] = MostBlocks;
}
BENCHMARK(BM_SlideFrame)->Unit(benchmark::kMillisecond);

}  // namespace
