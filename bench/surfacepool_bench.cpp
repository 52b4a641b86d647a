// Double-buffered painting with a pooled off-screen surface: one paint pass of an empty 200 x
// 800 control that draws off screen and copies the result in one block copy, reported as a
// ratio to that one block copy of the same area measured in the same loop ("ratio"), with the
// surfaces the pool allocated per pass ("allocations", none once the size has been seen).
#include <benchmark/benchmark.h>

#include <chrono>

#include "benchutil.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/graphics/blit.h"
#include "host/graphics/offscreen.h"
#include "host/windows/windows.h"

namespace {

using namespace host;
using benchutil::Seconds;
using benchutil::TClock;

// A control with nothing on it but its colour, painted double-buffered.
class TBufferedControl : public TCustomControl {
 public:
  explicit TBufferedControl(TComponent* Owner) : TCustomControl(Owner) {
    // It covers all of itself, so nothing erases it first.
    SetControlStyle(ControlStyle() << csOpaque);
  }

 protected:
  void Paint() override {
    TRect Client = GetClientRect();
    TOffscreenPaint Buffer(Canvas()->Handle(), Client);
    Buffer.DC()->FillRect(Client, Color());
    Buffer.Present();
  }
};

void DoubleBufferedPaintOf200x800VsOneBlit(benchmark::State& State) {
  constexpr int W = 200, H = 800;
  THeadlessBackend Backend({W + 100, H + 100});
  InstallBackend(&Backend);
  InitControls();
  {
    auto* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, W + 40, H + 60);
    auto* Control = new TBufferedControl(Form);
    Control->SetParent(Form);
    Control->SetBounds(0, 0, W, H);
    Form->Show();
    UpdateWindow(Form->Handle());

    HDC DC = GetDC(Control->Handle());
    TSurface Picture(W, H);
    TDeviceContext Source(&Picture);
    const TSurfacePool::TStats& Pool = SurfacePool().Stats();
    size_t Allocations = Pool.Allocations;
    double Base = 0, Ours = 0;
    for (auto _ : State) {
      auto T0 = TClock::now();
      BitBlt(DC, 0, 0, W, H, &Source, 0, 0, SRCCOPY);
      auto T1 = TClock::now();
      Control->Invalidate();
      UpdateWindow(Control->Handle());
      auto T2 = TClock::now();
      Base += Seconds(T1 - T0);
      Ours += Seconds(T2 - T1);
    }
    ReleaseDC(Control->Handle(), DC);
    State.counters["ratio"] = Ours / Base;
    State.counters["allocations"] = benchmark::Counter(
        static_cast<double>(Pool.Allocations - Allocations), benchmark::Counter::kAvgIterations);
    delete Form;
  }
  DoneControls();
  InstallBackend(nullptr);
}
BENCHMARK(DoubleBufferedPaintOf200x800VsOneBlit)->Unit(benchmark::kMicrosecond);

}  // namespace
