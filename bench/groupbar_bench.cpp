// The group bar: painting a bar of 100 groups, and one slide of a 300 x 800 bar with Frequency
// 10. Each reports its time as a ratio to one block copy of the whole bar measured in the same
// run ("ratio"), since these machines are noisy.
#include <benchmark/benchmark.h>

#include <chrono>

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
    for (int I = 0; I < Groups; ++I)
      Bar->NewGroup();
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

  THeadlessBackend FBackend;
  TForm* Form = nullptr;
  vx::TVXGroupBar* Bar = nullptr;
};

void BM_PaintBarOf100Groups(benchmark::State& State) {
  TBenchBar B(150, 700, 100);
  double Blit = B.BlitSeconds();
  auto Start = Clock::now();
  for (auto _ : State) {
    B.Bar->Invalidate();
    UpdateWindow(B.Bar->Handle());
  }
  double Each = std::chrono::duration<double>(Clock::now() - Start).count() /
                static_cast<double>(State.iterations());
  State.counters["ratio"] = Each / Blit;
}
BENCHMARK(BM_PaintBarOf100Groups)->Unit(benchmark::kMicrosecond);

void BM_SlideOf300x800Bar(benchmark::State& State) {
  TBenchBar B(300, 800, 3);
  B.Bar->SetFrequency(10);
  double Blit = B.BlitSeconds();
  int Target = 2;
  auto Start = Clock::now();
  for (auto _ : State) {
    B.Bar->SetActiveGroupIndex(Target);
    Target = 2 - Target;
  }
  double Each = std::chrono::duration<double>(Clock::now() - Start).count() /
                static_cast<double>(State.iterations());
  State.counters["ratio"] = Each / Blit;
}
BENCHMARK(BM_SlideOf300x800Bar)->Unit(benchmark::kMicrosecond);

}  // namespace
