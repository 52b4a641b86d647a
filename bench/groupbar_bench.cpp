// The group bar: painting a bar of 100 groups, and one slide of a 300 x 800 bar with Frequency
// 10, each as a ratio to one block copy of the whole bar measured in the same run ("ratio"),
// since these machines are noisy; and painting and hit-testing bars of 100,000 and 1,000,000
// groups, each as a ratio to one pass over the groups reading their caption heights, so that a
// ratio that stays the same from the smaller bar to the larger shows a cost linear in the number
// of groups.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "benchutil.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/graphics/blit.h"
#include "host/windows/windows.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using Clock = std::chrono::steady_clock;

// A shown form on a headless screen with one group bar of Groups groups.
class TBenchBar {
 public:
  TBenchBar(int Width, int Height, int Groups) : FBackend({Width + 100, Height + 100}) {
    InstallBackend(&FBackend);
    InitControls();
    vx::InitVxOutBar();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, Width + 40, Height + 60);
    Bar = new vx::TVXGroupBar(Form);
    Bar->SetParent(Form);
    Bar->SetBounds(0, 0, Width, Height);
    // Made directly rather than by NewGroup, whose search for a free caption would dominate
    // bars of many groups, and aligned once, as a form reader does.
    Bar->DisableAlign();
    for (int I = 0; I < Groups; ++I)
      (new vx::TVXOutBarGroup(Form))->SetOutBar(Bar);
    Bar->EnableAlign();
    if (Groups > 0)
      Bar->SetActiveGroupIndex(0);
    Form->Show();
    Drain();
  }
  ~TBenchBar() {
    delete Form;
    DoneControls();
    InstallBackend(nullptr);
  }
  static void Drain() {
    MSG Msg;
    while (PeekMessage(Msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(Msg);
  }
  // Seconds of one copy of the whole bar from an off-screen picture onto the bar.
  double BlitSeconds() {
    HDC DC = GetDC(Bar->Handle());
    auto Picture = CreateCompatibleDC(DC);
    auto Surface = CreateCompatibleBitmap(DC, Bar->Width(), Bar->Height());
    Picture->SelectSurface(Surface.get());
    constexpr int Rounds = 200;
    auto Start = Clock::now();
    for (int I = 0; I < Rounds; ++I)
      BitBlt(DC, 0, 0, Bar->Width(), Bar->Height(), Picture.get(), 0, 0, SRCCOPY);
    double Seconds = std::chrono::duration<double>(Clock::now() - Start).count() / Rounds;
    ReleaseDC(Bar->Handle(), DC);
    return Seconds;
  }
  // Seconds of one pass over the groups that reads each one's caption height.
  double PassSeconds() {
    constexpr int Rounds = 20;
    int64_t Sum = 0;
    auto Start = Clock::now();
    for (int R = 0; R < Rounds; ++R) {
      for (int I = 0; I < Bar->GetGroupCount(); ++I)
        Sum += Bar->GetGroup(I)->CaptionHeight();
      benchmark::DoNotOptimize(Sum);
    }
    return std::chrono::duration<double>(Clock::now() - Start).count() / Rounds;
  }

  THeadlessBackend FBackend;
  TForm* Form = nullptr;
  vx::TVXGroupBar* Bar = nullptr;
};

void BM_PaintBarOf100Groups(benchmark::State& State) {
  TBenchBar B(150, 700, 100);
  double Blit = B.BlitSeconds();
  double Each = benchutil::SecondsPerIteration(State, [&] {
    B.Bar->Invalidate();
    UpdateWindow(B.Bar->Handle());
  });
  State.counters["ratio"] = Each / Blit;
}
BENCHMARK(BM_PaintBarOf100Groups)->Unit(benchmark::kMicrosecond);

void BM_SlideOf300x800Bar(benchmark::State& State) {
  TBenchBar B(300, 800, 3);
  B.Bar->SetFrequency(10);
  double Blit = B.BlitSeconds();
  int Target = 2;
  double Each = benchutil::SecondsPerIteration(State, [&] {
    B.Bar->SetActiveGroupIndex(Target);
    Target = 2 - Target;
  });
  State.counters["ratio"] = Each / Blit;
}
BENCHMARK(BM_SlideOf300x800Bar)->Unit(benchmark::kMicrosecond);

// Group 0 open, so that every other button lies in the lower stack, at the bottom of the bar or
// below it.
void BM_PaintBarOfManyGroups(benchmark::State& State) {
  TBenchBar B(150, 700, static_cast<int>(State.range(0)));
  double Pass = B.PassSeconds();
  double Each = benchutil::SecondsPerIteration(State, [&] {
    B.Bar->Invalidate();
    UpdateWindow(B.Bar->Handle());
  });
  State.counters["ratio"] = Each / Pass;
}
BENCHMARK(BM_PaintBarOfManyGroups)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// A point on the last button, whose search passes every group.
void BM_HitTestOfManyGroups(benchmark::State& State) {
  TBenchBar B(150, 700, static_cast<int>(State.range(0)));
  double Pass = B.PassSeconds();
  int Y = B.Bar->GetButtonRect(B.Bar->GetGroupCount() - 1).Top + 5;
  double Each = benchutil::SecondsPerIteration(
      State, [&] { benchmark::DoNotOptimize(B.Bar->GetNGroupFromXY(75, Y)); });
  State.counters["ratio"] = Each / Pass;
}
BENCHMARK(BM_HitTestOfManyGroups)
    ->Arg(100000)
    ->Arg(1000000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
