// Laying out very long captions. Shortening a caption to an ellipsis must cost about one
// measuring of it (counter "ratio": DrawText with DT_END_ELLIPSIS against GetTextExtentPoint32
// of the same text, measured back to back in the same loop).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "benchutil.h"
#include "host/graphics/text.h"

namespace {

using namespace host;
using benchutil::Seconds;
using benchutil::TClock;

void EllipsisVsMeasuring(benchmark::State& State) {
  const std::string Caption(static_cast<size_t>(State.range(0)), 'x');
  TSurface Frame(240, 40);
  TDeviceContext DC(&Frame);
  double Base = 0, Ours = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    benchmark::DoNotOptimize(GetTextExtentPoint32(&DC, Caption));
    auto T1 = TClock::now();
    TRect R{0, 0, 200, 20};
    benchmark::DoNotOptimize(DrawText(&DC, Caption, R, DT_SINGLELINE | DT_END_ELLIPSIS));
    benchmark::ClobberMemory();
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
  }
  State.counters["ratio"] = Ours / Base;
  State.SetItemsProcessed(int64_t(State.iterations()) * State.range(0));
}
BENCHMARK(EllipsisVsMeasuring)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
