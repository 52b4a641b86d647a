// Destroying a shown form of 100,000 panels that all lie on top of each other. The baseline is
// making the same form in the same iteration (the panels with alignment held until all are in,
// their windows and showing the form): "ratio" compares taking the form apart with putting it
// together, which are the same amount of work when neither does anything per child that grows with
// the number of siblings.
#include <benchmark/benchmark.h>

#include <chrono>

#include "benchutil.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/stdctrls/panel.h"
#include "host/windows/backend.h"
#include "host/windows/windows.h"

namespace {

using namespace host;
using benchutil::Drain;
using benchutil::Seconds;
using benchutil::TClock;

constexpr int kPanels = 100'000;

void BM_DestroyOverlappingPanels(benchmark::State& State) {
  THeadlessBackend Backend;
  InstallBackend(&Backend);
  InitControls();
  double Base = 0, Ours = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    auto* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, 400, 300);
    Form->DisableAlign();
    for (int I = 0; I < kPanels; ++I) {
      auto* Panel = new TPanel(Form);
      Panel->SetBounds(10 + I % 7, 10 + I % 5, 200, 100);
      Panel->SetParent(Form);
    }
    Form->EnableAlign();
    Form->Show();
    auto T1 = TClock::now();
    delete Form;
    Drain();
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
  }
  State.counters["ratio"] = Ours / Base;
  DoneControls();
  InstallBackend(nullptr);
}
BENCHMARK(BM_DestroyOverlappingPanels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
