// The splitter panel on an 800 x 600 form split as a mail client is (a list and a preview beside
// a bar): the release of a drag, which resizes the panes and repaints them, and one mouse move
// during a drag, which erases the old exclusive-or line and draws the new one. Each reports a
// ratio to one copy of an 800 x 600 frame measured in the same run ("ratio"), since these
// machines are noisy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "benchutil.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/windows/windows.h"
#include "vxout/vxOutPanel.h"

namespace {

using namespace host;
using benchutil::Drain;
using benchutil::TClock;

class TBenchSplitter {
 public:
  TBenchSplitter() : FBackend({1024, 768}) {
    InstallBackend(&FBackend);
    InitControls();
    vx::InitVxOutPanel();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 800, 600);
    Root = new vx::TVXSplitterPanel(Form);
    Root->SetParent(Form);
    Root->SetAlign(alClient);
    Root->SplitVert()->SplitHorz();
    Form->Show();
    Drain();
  }
  ~TBenchSplitter() {
    delete Form;
    DoneControls();
    InstallBackend(nullptr);
  }
  // The screen point of the bar's middle row at the bar's left edge plus X.
  TPoint Bar(int X = 1) {
    const TRect R = Root->GetSplitterRect();
    return Root->ClientToScreen({R.Left + X, (R.Top + R.Bottom) / 2});
  }

  THeadlessBackend FBackend;
  TForm* Form = nullptr;
  vx::TVXSplitterPanel* Root = nullptr;
};

// Seconds of one copy of an 800 x 600 frame of 32-bit pixels.
double FrameCopySeconds() {
  std::vector<uint32_t> From(800 * 600, 0x00c0c0c0), To(800 * 600);
  constexpr int Rounds = 200;
  const auto Start = TClock::now();
  for (int I = 0; I < Rounds; ++I) {
    std::memcpy(To.data(), From.data(), From.size() * sizeof(uint32_t));
    benchmark::DoNotOptimize(To.data());
    benchmark::ClobberMemory();
  }
  return benchutil::Seconds(TClock::now() - Start) / Rounds;
}

void BM_SplitterRelease(benchmark::State& State) {
  TBenchSplitter S;
  const double Frame = FrameCopySeconds();
  double Released = 0;
  int Offset = 60;
  for (auto _ : State) {
    InputMouseButton(TRawButton::Left, true, S.Bar());
    Drain();
    InputMouseMove(S.Bar(Offset));
    Drain();
    Offset = -Offset;
    const auto Start = TClock::now();
    InputMouseButton(TRawButton::Left, false, S.Bar(Offset));
    Drain();
    Released += benchutil::Seconds(TClock::now() - Start);
  }
  const double PerRelease = Released / static_cast<double>(State.iterations());
  State.counters["ratio"] = PerRelease / Frame;
  State.counters["ms"] = PerRelease * 1e3;
}
BENCHMARK(BM_SplitterRelease);

void BM_SplitterDragMove(benchmark::State& State) {
  TBenchSplitter S;
  const double Frame = FrameCopySeconds();
  InputMouseButton(TRawButton::Left, true, S.Bar());
  Drain();
  const TPoint Start = S.Bar();
  int Step = 0;
  const double PerMove = benchutil::SecondsPerIteration(State, [&] {
    Step = (Step + 1) % 100;
    InputMouseMove({Start.X - 50 + Step, Start.Y});
    Drain();
  });
  InputMouseButton(TRawButton::Left, false, S.Bar());
  Drain();
  State.counters["ratio"] = PerMove / Frame;
  State.counters["us"] = PerMove * 1e6;
}
BENCHMARK(BM_SplitterDragMove);

}  // namespace
