// Reading, writing and destroying a form whose panels are all siblings, their tab orders the
// reverse of their order in the file (as vxdemo --check does with a form file). The baseline
// in the same iteration creates and destroys the same number of panels without a parent:
// "ratio" stays the same whatever the count when no step searches the siblings per panel.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "benchutil.h"
#include "host/controls/forms.h"
#include "host/core/filer.h"
#include "host/stdctrls/panel.h"
#include "host/stdctrls/stdctrls.h"

namespace {

using namespace host;
using benchutil::Seconds;
using benchutil::TClock;

std::string FormText(int Panels) {
  std::string Text = "object Form1: TForm\n  Left = 0\n  Top = 0\n  Width = 400\n  Height = 300\n";
  for (int I = 0; I < Panels; ++I) {
    Text +=
        "  object P" + std::to_string(I) +
        ": TPanel\n    Left = 8\n    Top = 8\n    Width = 100\n    Height = 40\n    TabOrder = " +
        std::to_string(Panels - 1 - I) + "\n  end\n";
  }
  return Text + "end\n";
}

void BM_ReadWriteDestroySiblings(benchmark::State& State) {
  const int Panels = static_cast<int>(State.range(0));
  RegisterClasses<TForm>();
  RegisterStdControls();
  const std::string Text = FormText(Panels);
  double Base = 0, Ours = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    {
      TComponent Root(nullptr);
      for (int I = 0; I < Panels; ++I)
        new TPanel(&Root);
    }
    auto T1 = TClock::now();
    TComponent* Form = ReadComponentText(Text);
    std::string Written = WriteComponentText(*Form);
    benchmark::DoNotOptimize(Written.data());
    delete Form;
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
  }
  State.counters["ratio"] = Ours / Base;
}
BENCHMARK(BM_ReadWriteDestroySiblings)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
