// Writing and reading a form of 10,000 components, in components per second. The baseline copies
// the same text, so the figures can be compared across noisy machines as ratios.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>

#include "host/core/filer.h"
#include "host/core/test_components.h"

namespace {

constexpr int ComponentCount = 10000;

// Builds a two-level form: with ComponentCount 10000, 1000 widgets stand without a parent box and
// each holds nine others.
std::unique_ptr<coretest::TTestForm> MakeForm() {
  coretest::RegisterTestClasses();
  auto Form = std::make_unique<coretest::TTestForm>(nullptr);
  Form->SetName("Form1");
  coretest::TWidget* Parent = nullptr;
  for (int I = 0; I < ComponentCount; ++I) {
    auto* W = new coretest::TWidget(Form.get());
    W->SetName("Widget" + std::to_string(I));
    W->SetCount(I);
    W->FCaption = "Item number " + std::to_string(I);
    W->FSides = coretest::TSides{coretest::sdLeft, coretest::sdBottom};
    W->FColor = host::clNavy;
    // Widget0 takes this branch first, so Parent is set before the other branch uses it; Widget20,
    // for example, holds Widget21 to Widget29.
    if (I % 10 == 0) {
      Parent = W;  // every tenth widget holds the next nine
    } else {
      W->SetParentBox(Parent);
      W->SetBuddy(Parent);
    }
  }
  return Form;
}

void BM_WriteForm(benchmark::State& State) {
  auto Form = MakeForm();
  for (auto _ : State) {
    std::string Text = host::WriteComponentText(*Form);
    benchmark::DoNotOptimize(Text.data());
  }
  // Counts widgets, not forms: 50 iterations report 500,000 items. The form itself is left out.
  State.SetItemsProcessed(State.iterations() * ComponentCount);
}
BENCHMARK(BM_WriteForm)->Unit(benchmark::kMillisecond);

void BM_ReadForm(benchmark::State& State) {
  // The form that supplies the text is a temporary, destroyed before the timed loop starts.
  std::string Text = host::WriteComponentText(*MakeForm());
  for (auto _ : State) {
    host::TComponent* Root = host::ReadComponentText(Text);
    benchmark::DoNotOptimize(Root);
    // Freed inside the loop, so the time per iteration covers taking the form apart as well as
    // reading it.
    Root->Free();
  }
  State.SetItemsProcessed(State.iterations() * ComponentCount);
  State.counters["bytes"] = static_cast<double>(Text.size());
}
BENCHMARK(BM_ReadForm)->Unit(benchmark::kMillisecond);

void BM_CopyFormTextBaseline(benchmark::State& State) {
  std::string Text = host::WriteComponentText(*MakeForm());
  // Allocated once up front, so the loop times the copy alone; reporting the same item count makes
  // its rate comparable with the other two.
  std::string Copy(Text.size(), '\0');
  for (auto _ : State) {
    std::memcpy(Copy.data(), Text.data(), Text.size());
    benchmark::DoNotOptimize(Copy.data());
  }
  State.SetItemsProcessed(State.iterations() * ComponentCount);
}
BENCHMARK(BM_CopyFormTextBaseline);

}  // namespace
