// Raster and text costs of the graphics module. The raster figures are ratios to the C library
// doing the same bytes in the same loop (counter "ratio"), because these machines are noisy.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>

#include "benchutil.h"
#include "host/graphics/blit.h"
#include "host/graphics/text.h"

namespace {

using namespace host;
using benchutil::Seconds;
using benchutil::TClock;

constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 800;
constexpr size_t kBytes = size_t{kWidth} * kHeight * sizeof(TPixel);

// Each iteration times the baseline and the operation back to back on the same pixels, so both
// see the same memory in the same state: same addresses and alignment, same pages, same caches
// (each finds what the other left).
void FillRectVsMemset(benchmark::State& State) {
  TSurface Frame(kWidth, kHeight);
  TDeviceContext DC(&Frame);
  double Base = 0, Ours = 0;
  int Shade = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    std::memset(Frame.Data(), Shade & 0xFF, kBytes);
    benchmark::ClobberMemory();
    auto T1 = TClock::now();
    DC.FillRect({0, 0, kWidth, kHeight}, RGB(Shade & 0xFF, 64, 128));
    benchmark::ClobberMemory();
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
    ++Shade;
  }
  State.counters["ratio"] = Ours / Base;
  State.SetBytesProcessed(int64_t(State.iterations()) * int64_t(kBytes));
}
BENCHMARK(FillRectVsMemset)->Unit(benchmark::kMicrosecond);

// A rectangle narrower than the frame (a client area inside a back buffer) is filled row by
// row; the baseline sets the same rows with one memset each.
void InsetFillRectVsMemset(benchmark::State& State) {
  constexpr TRect Inset{8, 8, kWidth - 8, kHeight - 8};
  TSurface Frame(kWidth, kHeight);
  TDeviceContext DC(&Frame);
  double Base = 0, Ours = 0;
  int Shade = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    for (int32_t Y = Inset.Top; Y < Inset.Bottom; ++Y)
      std::memset(Frame.Row(Y) + Inset.Left, Shade & 0xFF, Inset.Width() * sizeof(TPixel));
    benchmark::ClobberMemory();
    auto T1 = TClock::now();
    DC.FillRect(Inset, RGB(Shade & 0xFF, 64, 128));
    benchmark::ClobberMemory();
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
    ++Shade;
  }
  State.counters["ratio"] = Ours / Base;
}
BENCHMARK(InsetFillRectVsMemset)->Unit(benchmark::kMicrosecond);

// A full-frame blit with the raster operation Rop against memcpy of the same bytes.
void BlitVsMemcpy(benchmark::State& State, uint32_t Rop) {
  TSurface From(kWidth, kHeight, ColorToPixel(clTeal));
  TSurface To(kWidth, kHeight);
  TDeviceContext Src(&From), Dst(&To);
  double Base = 0, Ours = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    std::memcpy(To.Data(), From.Data(), kBytes);
    benchmark::ClobberMemory();
    auto T1 = TClock::now();
    BitBlt(&Dst, 0, 0, kWidth, kHeight, &Src, 0, 0, Rop);
    benchmark::ClobberMemory();
    auto T2 = TClock::now();
    Base += Seconds(T1 - T0);
    Ours += Seconds(T2 - T1);
  }
  State.counters["ratio"] = Ours / Base;
}
BENCHMARK_CAPTURE(BlitVsMemcpy, BitBlt, SRCCOPY)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BlitVsMemcpy, XorBlit, SRCINVERT)->Unit(benchmark::kMicrosecond);

constexpr const char* kCaption = "Personal Folders (3)";  // 20 characters

void MeasureCaption(benchmark::State& State) {
  TDeviceContext DC;
  TFontFace& Face = DC.FontFace();
  Face.TextWidth(kCaption);  // warm the advance cache
  for (auto _ : State)
    benchmark::DoNotOptimize(Face.TextWidth(kCaption));
}
BENCHMARK(MeasureCaption);

void DrawCaption(benchmark::State& State) {
  TSurface Frame(200, 40, ColorToPixel(clBtnFace));
  TDeviceContext DC(&Frame);
  DC.SetBkMode(TRANSPARENT);
  TextOut(&DC, 4, 4, kCaption);  // warm the glyph cache
  for (auto _ : State) {
    TextOut(&DC, 4, 4, kCaption);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DrawCaption);

void DrawTextCaption(benchmark::State& State) {
  TSurface Frame(200, 40, ColorToPixel(clBtnFace));
  TDeviceContext DC(&Frame);
  DC.SetBkMode(TRANSPARENT);
  for (auto _ : State) {
    TRect R{1, 1, 150, 23};
    DrawText(&DC, kCaption, R, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DrawTextCaption);

}  // namespace
