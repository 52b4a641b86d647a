// Small helpers the benchmarks share.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

#include "host/graphics/imagelist.h"
#include "host/windows/windows.h"

namespace benchutil {

using TClock = std::chrono::steady_clock;

inline double Seconds(TClock::duration D) {
  return std::chrono::duration<double>(D).count();
}

// Runs Body once per iteration of State and returns the seconds of one run.
template <class F>
double SecondsPerIteration(benchmark::State& State, F&& Body) {
  const auto Start = TClock::now();
  for (auto _ : State)
    Body();
  return Seconds(TClock::now() - Start) / static_cast<double>(State.iterations());
}

// Handles every queued message, paints included, as an idle application would.
inline void Drain() {
  host::MSG Msg;
  while (host::PeekMessage(Msg, nullptr, 0, 0, host::PM_REMOVE)) {
    host::TranslateMessage(Msg);
    host::DispatchMessage(Msg);
  }
}

// A 32 x 32 image list owned by Owner, holding one plain picture: the icons of the item lists.
inline host::TImageList* NewIconList(host::TComponent* Owner) {
  auto* Images = new host::TImageList(Owner);
  Images->SetSize(32, 32);
  host::TBitmap Picture;
  Picture.SetSize(32, 32);
  Picture.Canvas().Brush().SetColor(host::clTeal);
  Picture.Canvas().FillRect({0, 0, 32, 32});
  Images->Add(&Picture, nullptr);
  return Images;
}

}  // namespace benchutil
