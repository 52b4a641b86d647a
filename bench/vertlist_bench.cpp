// The vertical item list at the sizes users give it (a launcher's shortcuts, a mail client's
// folders): a layout pass, the pass of a resize that changes only the height, adding items in one
// update, painting a 200 x 800 page, the hit test, a hover move and a scroll step with their paint
// passes (painting and hovering also with SunkSelected and a selection, whose frame every pass
// draws), and the memory an item takes. Each figure is a ratio ("ratio") to a baseline measured in
// the same run, because these machines are noisy: the copy of one 200 x 800 page of 32-bit pixels
// (memcpy) for the passes, one message sent to the list for the hit test, and the bytes a plain
// vector of the same captions takes for the memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "benchutil.h"
#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/graphics/graphic.h"
#include "host/graphics/imagelist.h"
#include "host/windows/backend.h"
#include "host/windows/windows.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using benchutil::Seconds;
using benchutil::TClock;

constexpr int kPageWidth = 200;
constexpr int kPageHeight = 800;
constexpr size_t kPageBytes = size_t{kPageWidth} * kPageHeight * sizeof(TPixel);

// The heap bytes in use, the large blocks the allocator maps on their own included.
size_t HeapInUse() {
  struct mallinfo2 Info = mallinfo2();
  return Info.uordblks + Info.hblkhd;
}

std::string CaptionOf(int I) {
  return "Item " + std::to_string(I);
}

// Seconds of one memcpy of a 200 x 800 page of 32-bit pixels.
double PageCopySeconds() {
  std::vector<TPixel> From(kPageBytes / sizeof(TPixel), 0x00FF00FF);
  std::vector<TPixel> To(From.size());
  constexpr int Rounds = 200;
  auto Start = TClock::now();
  for (int I = 0; I < Rounds; ++I) {
    From[static_cast<size_t>(I)] = static_cast<TPixel>(I);
    std::memcpy(To.data(), From.data(), kPageBytes);
    benchmark::ClobberMemory();
  }
  return Seconds(TClock::now() - Start) / Rounds;
}

// A shown form on a headless screen with a list whose client area is one 200 x 800 page, large
// icons from a 32 x 32 image list, and Count items with one-line captions, laid out.
class TBenchList {
 public:
  explicit TBenchList(int Count) : FBackend({kPageWidth + 100, kPageHeight + 100}) {
    InstallBackend(&FBackend);
    InitControls();
    vx::InitVxOutBar();
    Form = new TForm(nullptr);
    Form->SetBounds(0, 0, kPageWidth + 40, kPageHeight + 60);
    Images = benchutil::NewIconList(Form);
    List = new vx::TVXVertListView(Form);
    List->SetParent(Form);
    // The sunken client edge takes 2 pixels on each side.
    List->SetBounds(0, 0, kPageWidth + 4, kPageHeight + 4);
    List->SetLargeImages(Images);
    AddItems(Count);
    Form->Show();
    benchutil::Drain();
  }
  ~TBenchList() {
    delete Form;
    DoneControls();
    InstallBackend(nullptr);
  }

  // Adds Count items inside one update, each with a caption and an image.
  void AddInUpdate(int Count) {
    TListItems* Items = List->Items();
    Items->BeginUpdate();
    for (int I = 0; I < Count; ++I) {
      TListItem* Item = Items->Add();
      Item->SetCaption(CaptionOf(I));
      Item->SetImageIndex(0);
    }
    Items->EndUpdate();
  }
  // AddInUpdate and the layout pass that ends the update: where switching redraw on does not
  // lay the items out, the pass it would run is run here.
  void AddItems(int Count) {
    AddInUpdate(Count);
    if (Count > 1 && List->Items()->Item(Count - 1)->Top() == 0)
      List->ReAlignItems();
  }

  // Scrolls the list down by Dy through its scroll request, so that the page shows the items
  // further down.
  void ScrollBy(int Dy) { List->Scroll(0, Dy); }
  // Scrolls the item in the middle of the list to the top of the page.
  void ScrollToMiddle() {
    const int Count = List->Items()->Count();
    ScrollBy(List->Items()->Item(Count / 2)->DisplayRect(drBounds).Top - 5);
  }
  // Switches SunkSelected on and selects the item at the bottom of the page, so that every pass
  // draws its sunken frame (and asks for the selection for every item it draws).
  void SinkSelectionAtPageBottom() {
    List->SetSunkSelected(true);
    List->SetSelectedItem(List->GetItemAt(kPageWidth / 2, kPageHeight - 40));
    benchutil::Drain();
  }

  // A layout pass that has every item to place: one item put off its place first, so that the
  // pass cannot keep the positions of the last one.
  void FullPass() {
    TListItem* First = List->Items()->Item(0);
    First->SetLeft(First->Left() + 1);
    List->ReAlignItems();
  }

  void Paint() {
    List->Invalidate();
    UpdateWindow(List->Handle());
  }

  THeadlessBackend FBackend;
  TForm* Form = nullptr;
  TImageList* Images = nullptr;
  vx::TVXVertListView* List = nullptr;
};

void BM_LayoutPass(benchmark::State& State) {
  TBenchList B(static_cast<int>(State.range(0)));
  double Page = PageCopySeconds();
  double Each = benchutil::SecondsPerIteration(State, [&] { B.FullPass(); });
  State.counters["ratio"] = Each / Page;
  State.SetItemsProcessed(int64_t(State.iterations()) * State.range(0));
}
BENCHMARK(BM_LayoutPass)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A resize that changes only the height, whose pass keeps the positions of the last one and
// only places the arrows: the list is made one pixel taller and shorter in turn.
void BM_LayoutPassAfterHeightResize(benchmark::State& State) {
  TBenchList B(static_cast<int>(State.range(0)));
  double Page = PageCopySeconds();
  int Height = kPageHeight + 4;
  double Each = benchutil::SecondsPerIteration(State, [&] {
    Height = Height == kPageHeight + 4 ? kPageHeight + 3 : kPageHeight + 4;
    B.List->SetHeight(Height);
  });
  State.counters["ratio"] = Each / Page;
}
BENCHMARK(BM_LayoutPassAfterHeightResize)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A pass after a change of width, which measures every caption again and moves every item: the
// list is resized by one pixel back and forth, and each resize lays the items out.
void BM_LayoutPassAfterResize(benchmark::State& State) {
  TBenchList B(static_cast<int>(State.range(0)));
  double Page = PageCopySeconds();
  int Width = kPageWidth + 4;
  double Each = benchutil::SecondsPerIteration(State, [&] {
    Width = Width == kPageWidth + 4 ? kPageWidth + 3 : kPageWidth + 4;
    B.List->SetWidth(Width);
  });
  State.counters["ratio"] = Each / Page;
}
BENCHMARK(BM_LayoutPassAfterResize)->Arg(100000)->Unit(benchmark::kMillisecond);

// The pass over 100,000 items against the pass over 10,000 in the same run: 10 is linear.
void BM_LayoutPassLinearity(benchmark::State& State) {
  TBenchList Small(10000);
  TBenchList Large(100000);
  double SmallSeconds = 0, LargeSeconds = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    Small.FullPass();
    auto T1 = TClock::now();
    Large.FullPass();
    auto T2 = TClock::now();
    SmallSeconds += Seconds(T1 - T0);
    LargeSeconds += Seconds(T2 - T1);
  }
  State.counters["ratio"] = LargeSeconds / SmallSeconds;
}
BENCHMARK(BM_LayoutPassLinearity)->Unit(benchmark::kMillisecond);

// Adding the items inside BeginUpdate and EndUpdate (Arg 1 = 0), and with the layout pass that
// ends the update (Arg 1 = 1).
void BM_AddItemsInUpdate(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  const bool LaidOut = State.range(1) != 0;
  TBenchList B(0);
  double Page = PageCopySeconds();
  double Total = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    if (LaidOut)
      B.AddItems(Count);
    else
      B.AddInUpdate(Count);
    Total += Seconds(TClock::now() - T0);
    State.PauseTiming();
    B.List->Items()->Clear();
    State.ResumeTiming();
  }
  double Each = Total / static_cast<double>(State.iterations());
  State.counters["ratio"] = Each / Page;
}
BENCHMARK(BM_AddItemsInUpdate)->Args({100000, 0})->Args({100000, 1})->Unit(benchmark::kMillisecond);

// A full paint pass of the visible page, at the top of the list (Arg 1 = 0) or scrolled to its
// middle (Arg 1 = 1).
void BM_PaintPage(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  TBenchList B(Count);
  if (State.range(1) != 0)
    B.ScrollToMiddle();
  double Page = PageCopySeconds();
  double Each = benchutil::SecondsPerIteration(State, [&] { B.Paint(); });
  State.counters["ratio"] = Each / Page;
}
BENCHMARK(BM_PaintPage)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// The full paint pass of the page scrolled to the middle of the list, with SunkSelected and an
// item at the bottom of the page selected.
void BM_PaintPageSunkSelected(benchmark::State& State) {
  TBenchList B(static_cast<int>(State.range(0)));
  B.ScrollToMiddle();
  B.SinkSelectionAtPageBottom();
  if (!B.List->GetSelectedItem()) {
    State.SkipWithError("no item at the bottom of the page");
    return;
  }
  double Page = PageCopySeconds();
  double Each = benchutil::SecondsPerIteration(State, [&] { B.Paint(); });
  State.counters["ratio"] = Each / Page;
}
BENCHMARK(BM_PaintPageSunkSelected)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A point on the caption of the item in the middle of the page.
void BM_HitTest(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  TBenchList B(Count);
  TListItem* Target = B.List->GetItemAt(kPageWidth / 2, kPageHeight / 2);
  if (!Target) {
    State.SkipWithError("no item in the middle of the page");
    return;
  }
  TRect Label = Target->DisplayRect(drLabel);
  int X = (Label.Left + Label.Right) / 2;
  int Y = (Label.Top + Label.Bottom) / 2;
  HWND Window = B.List->Handle();
  constexpr int Rounds = 100000;
  auto Start = TClock::now();
  for (int I = 0; I < Rounds; ++I)
    benchmark::DoNotOptimize(SendMessage(Window, LVM_GETITEMCOUNT, 0, 0));
  double Message = Seconds(TClock::now() - Start) / Rounds;
  double Each = benchutil::SecondsPerIteration(
      State, [&] { benchmark::DoNotOptimize(B.List->GetItemAt(X, Y)); });
  State.counters["ratio"] = Each / Message;
}
BENCHMARK(BM_HitTest)->Arg(100)->Arg(100000)->Unit(benchmark::kNanosecond);

// A hover move from one item to the next: the cursor moved through the screen's input onto the
// caption of the next item, and every message it causes handled, so that the hit test, the
// repaint requests of the old and the new hot item and the paint pass that draws the frames are
// counted. The cursor goes back and forth between two neighbouring items in the middle of the
// page. Arg 1 = 1: the page scrolled to the middle of the list, with SunkSelected and an item at
// the bottom of the page selected.
void BM_HoverMove(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  TBenchList B(Count);
  if (State.range(1) != 0) {
    B.ScrollToMiddle();
    B.SinkSelectionAtPageBottom();
  }
  TListItem* First = B.List->GetItemAt(kPageWidth / 2, kPageHeight / 2);
  if (!First || First->Index() + 1 >= Count) {
    State.SkipWithError("no two items in the middle of the page");
    return;
  }
  TPoint Points[2];
  TListItem* Targets[] = {First, B.List->Items()->Item(First->Index() + 1)};
  for (int I = 0; I < 2; ++I) {
    TRect Label = Targets[I]->DisplayRect(drLabel);
    Points[I] =
        B.List->ClientToScreen({(Label.Left + Label.Right) / 2, (Label.Top + Label.Bottom) / 2});
  }
  InputMouseMove(Points[1]);
  benchutil::Drain();
  double Page = PageCopySeconds();
  int Next = 0;
  double Each = benchutil::SecondsPerIteration(State, [&] {
    InputMouseMove(Points[Next]);
    benchutil::Drain();
    Next = 1 - Next;
  });
  State.counters["ratio"] = Each / Page;
}
BENCHMARK(BM_HoverMove)
    ->Args({100, 0})
    ->Args({100000, 0})
    ->Args({100, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);

// One ScrollDown step and the paint pass that shows it, from the top of the list, where the step
// brings the up arrow (Arg 1 = 0), or from its middle, where both arrows stay (Arg 1 = 1). Each
// timed step is undone by an untimed ScrollUp and its paint pass, so that every step starts from
// the same page.
void BM_ScrollDownStep(benchmark::State& State) {
  const int Count = static_cast<int>(State.range(0));
  TBenchList B(Count);
  if (State.range(1) != 0)
    B.ScrollToMiddle();
  HWND Window = B.List->Handle();
  UpdateWindow(Window);
  double Page = PageCopySeconds();
  double Total = 0;
  for (auto _ : State) {
    auto T0 = TClock::now();
    B.List->ScrollDown();
    UpdateWindow(Window);
    const double Step = Seconds(TClock::now() - T0);
    // The step back up restores the page and is not counted: the time shown is the step's.
    State.SetIterationTime(Step);
    Total += Step;
    B.List->ScrollUp();
    UpdateWindow(Window);
  }
  double Each = Total / static_cast<double>(State.iterations());
  State.counters["ratio"] = Each / Page;
}
BENCHMARK(BM_ScrollDownStep)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The heap bytes per item of a laid-out list of 100,000 items whose captions fit the string's
// own buffer (so no caption characters are counted), against those of a vector of the same
// captions.
void BM_MemoryPerItem(benchmark::State& State) {
  constexpr int Count = 100000;
  TBenchList B(0);
  double PerItem = 0, PerCaption = 0;
  for (auto _ : State) {
    size_t Before = HeapInUse();
    B.AddItems(Count);
    size_t After = HeapInUse();
    PerItem = static_cast<double>(After - Before) / Count;
    State.PauseTiming();
    B.List->Items()->Clear();
    State.ResumeTiming();
    Before = HeapInUse();
    {
      std::vector<std::string> Captions;
      for (int I = 0; I < Count; ++I)
        Captions.push_back(CaptionOf(I));
      After = HeapInUse();
      benchmark::DoNotOptimize(Captions.data());
    }
    PerCaption = static_cast<double>(After - Before) / Count;
  }
  State.counters["bytes_per_item"] = PerItem;
  State.counters["ratio"] = PerItem / PerCaption;
}
BENCHMARK(BM_MemoryPerItem)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
