// The window manager: dispatching one million messages, and invalidating and painting 1,000
// windows. Each has a baseline in the same run (calling the procedure directly; filling the same
// rectangles straight into a surface), so that the figures compare as ratios on noisy machines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/backend/headless.h"
#include "host/windows/windows.h"

namespace {

using namespace host;

// Four of the five benchmarks build a TBenchScreen, whose window receives the messages or holds
// the painted cells; the fill baseline needs only a surface. Setup stays outside the timed loops,
// and where it leaves messages queued that would distort the figures, Drain empties the queue
// first. Proc serves parent and cells alike: it counts WM_USER and fills the client area on
// WM_PAINT. Items processed are messages or rectangles, so each pair's rates divide directly.
constexpr int kMessages = 1'000'000;
// 40 columns by 25 rows make the 1,000 cells; at 25 pixels each they cover 1000 x 625, which fits
// the default 1024 x 768 screen.
constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kCell = 25;

// A headless screen with one borderless top-level window whose procedure counts messages.
class TBenchScreen {
 public:
  TBenchScreen() {
    InstallBackend(&FBackend);
    // The class registration can outlive one screen, and the benchmark library may call a function
    // several times, so register only when the name is unknown.
    if (!GetClassInfo("BenchWindow")) {
      WNDCLASS Class;
      Class.lpszClassName = "BenchWindow";
      Class.lpfnWndProc = &Proc;
      RegisterClass(Class);
    }
    Top = CreateWindowEx(0, "BenchWindow", "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                         kColumns * kCell, kRows * kCell, nullptr);
  }
  // Runs before FBackend is destroyed, so the window manager lets go of the backend while it still
  // exists.
  ~TBenchScreen() { InstallBackend(nullptr); }

  static void Drain() {
    MSG Msg;
    // PeekMessage returns false on an empty queue instead of waiting, which ends the loop.
    while (PeekMessage(Msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessage(Msg);
  }
  static intptr_t Proc(HWND W, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
    if (Msg == WM_USER) {
      ++Counted;
      return 0;
    }
    if (Msg == WM_PAINT) {
      PAINTSTRUCT Paint;
      HDC DC = BeginPaint(W, Paint);
      DC->FillRect(GetClientRect(W), static_cast<TColor>(GetWindowLongPtr(W, GWLP_USERDATA)));
      EndPaint(W, Paint);
      return 0;
    }
    return DefWindowProc(W, Msg, WParam, LParam);
  }

  // Shared by all screens and never reset: it gives the calls a visible effect and is no per-run
  // count.
  static inline int64_t Counted = 0;
  THeadlessBackend FBackend;
  HWND Top = nullptr;
};

void BM_SendMessage(benchmark::State& State) {
  TBenchScreen Screen;
  for (auto _ : State) {
    for (int I = 0; I < kMessages; ++I)
      SendMessage(Screen.Top, WM_USER, I, 0);
  }
  benchmark::DoNotOptimize(TBenchScreen::Counted);
  State.SetItemsProcessed(State.iterations() * kMessages);
}
BENCHMARK(BM_SendMessage)->Unit(benchmark::kMillisecond);

void BM_PostAndDispatchMessages(benchmark::State& State) {
  TBenchScreen Screen;
  TBenchScreen::Drain();
  for (auto _ : State) {
    // In batches, as a busy application would have them queued.
    for (int Batch = 0; Batch < kMessages / 1000; ++Batch) {
      for (int I = 0; I < 1000; ++I)
        PostMessage(Screen.Top, WM_USER, I, 0);
      TBenchScreen::Drain();
    }
  }
  State.SetItemsProcessed(State.iterations() * kMessages);
}
BENCHMARK(BM_PostAndDispatchMessages)->Unit(benchmark::kMillisecond);

void BM_DirectProcedureCallBaseline(benchmark::State& State) {
  TBenchScreen Screen;
  // The same Proc, fetched as a pointer, so the loop leaves out only the window manager's share.
  TWndProc Proc = GetWindowProc(Screen.Top);
  for (auto _ : State) {
    for (int I = 0; I < kMessages; ++I)
      Proc(Screen.Top, WM_USER, I, 0);
  }
  benchmark::DoNotOptimize(TBenchScreen::Counted);
  State.SetItemsProcessed(State.iterations() * kMessages);
}
BENCHMARK(BM_DirectProcedureCallBaseline)->Unit(benchmark::kMillisecond);

void BM_InvalidateAndPaint1000Windows(benchmark::State& State) {
  TBenchScreen Screen;
  std::vector<HWND> Cells;
  for (int Y = 0; Y < kRows; ++Y) {
    for (int X = 0; X < kColumns; ++X) {
      HWND W = CreateWindowEx(0, "BenchWindow", "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                              X * kCell, Y * kCell, kCell - 1, kCell - 1, Screen.Top);
      // The colour travels in the window's user data; the largest red is 39 * 6 = 234, which fits
      // a byte.
      SetWindowLongPtr(W, GWLP_USERDATA, RGB(static_cast<uint8_t>(X * 6), 0, 0));
      Cells.push_back(W);
    }
  }
  TBenchScreen::Drain();
  for (auto _ : State) {
    // All cells are invalidated before any is painted, so one Drain handles 1,000 pending paints.
    for (HWND W : Cells)
      InvalidateRect(W, nullptr, false);
    TBenchScreen::Drain();
  }
  State.SetItemsProcessed(State.iterations() * static_cast<int64_t>(Cells.size()));
}
BENCHMARK(BM_InvalidateAndPaint1000Windows)->Unit(benchmark::kMillisecond);

void BM_FillSameRectanglesBaseline(benchmark::State& State) {
  TSurface Surface(kColumns * kCell, kRows * kCell);
  TDeviceContext DC(&Surface);
  for (auto _ : State) {
    for (int Y = 0; Y < kRows; ++Y) {
      for (int X = 0; X < kColumns; ++X)
        DC.FillRect(Bounds(X * kCell, Y * kCell, kCell - 1, kCell - 1),
                    RGB(static_cast<uint8_t>(X * 6), 0, 0));
    }
    benchmark::DoNotOptimize(Surface.Data());
  }
  State.SetItemsProcessed(State.iterations() * kColumns * kRows);
}
BENCHMARK(BM_FillSameRectanglesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
