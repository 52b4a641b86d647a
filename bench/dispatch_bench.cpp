// Message dispatch through a control's class chain: Perform on a TCustomControl descendant for a
// handler of its own class, one declared deep in the chain (TControl), and a message no class
// handles, which goes on to the default handling. Each is a ratio (counter "ratio") to a direct
// virtual call doing the same work, measured in the same iteration.
#include <benchmark/benchmark.h>

#include <chrono>

#include "host/controls/wincontrol.h"

namespace {

using namespace host;
using TClock = std::chrono::steady_clock;

constexpr int kCalls = 1000;
constexpr uint32_t kOwnMessage = WM_USER + 1;
constexpr uint32_t kUnhandledMessage = WM_USER + 2;

class TBenchControl : public TCustomControl {
  HOST_CLASS(TBenchControl, TCustomControl)
 public:
  using TCustomControl::TCustomControl;
  HOST_MESSAGE(kOwnMessage, OwnMessage)
};
HOST_IMPLEMENT_CLASS(TBenchControl)

void TBenchControl::OwnMessage(TMessage& Message) {
  Message.Result = 1;
}

// The baseline: a handler called through a virtual function, kept out of line so that the
// compiler cannot fold it into the loop.
struct TDirect {
  virtual ~TDirect() = default;
  [[gnu::noinline]] virtual void Handle(TMessage& Message);
};
void TDirect::Handle(TMessage& Message) {
  Message.Result = 1;
}

double Seconds(TClock::duration D) {
  return std::chrono::duration<double>(D).count();
}

void PerformVsVirtualCall(benchmark::State& State, uint32_t Msg) {
  TBenchControl Control(nullptr);
  TDirect Direct;
  TDirect* DirectRef = &Direct;
  TControl* ControlRef = &Control;
  benchmark::DoNotOptimize(DirectRef);
  benchmark::DoNotOptimize(ControlRef);
  double Base = 0, Ours = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    for (int I = 0; I < kCalls; ++I) {
      TMessage Message{Msg, 0, 0, 0};
      DirectRef->Handle(Message);
      benchmark::DoNotOptimize(Message.Result);
    }
    auto T1 = TClock::now();
    for (int I = 0; I < kCalls; ++I)
      benchmark::DoNotOptimize(ControlRef->Perform(Msg));
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
  }
  double Calls = double(State.iterations()) * kCalls;
  State.counters["ns_per_perform"] = Ours / Calls * 1e9;
  State.counters["ns_per_virtual_call"] = Base / Calls * 1e9;
  State.counters["ratio"] = Ours / Base;
}
BENCHMARK_CAPTURE(PerformVsVirtualCall, OwnClass, kOwnMessage);
BENCHMARK_CAPTURE(PerformVsVirtualCall, DeepInChain, uint32_t{CM_HITTEST});
BENCHMARK_CAPTURE(PerformVsVirtualCall, Unhandled, kUnhandledMessage);

}  // namespace
