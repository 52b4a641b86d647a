// Showing and hiding a pane: the other pane takes over or gives back its area, step by step when
// the node asks for it, and the sizes from before a hide come back on show.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "host/windows/windows.h"
#include "vxout/splitterpanel.h"

namespace vx {

using namespace host;

void TCustomVXSplitterPanel::DoSmoothVisible(bool Value) {
  if (OnSmoothVisible)
    OnSmoothVisible(this, Value);
}

void TCustomVXSplitterPanel::VisibleChanging() {
  TVXCustomBorderedPanel::VisibleChanging();
  if (!Visible())
    return;
  if (!Loading() && !Designing())
    DoSmoothVisible(false);
  VisibleChanged(false);
}

void TCustomVXSplitterPanel::CMVisibleChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (Visible()) {
    VisibleChanged(true);
    if (!Loading() && !Designing())
      DoSmoothVisible(true);
  } else {
    RestoreHiddenSize();
  }
}

void TCustomVXSplitterPanel::RestoreHiddenSize() {
  TCustomVXSplitterPanel* P = std::exchange(FRestorePane, nullptr);
  if (!P)
    return;
  if (FRestoreWidth)
    P->SetWidth(FRestoreSize);
  else
    P->SetHeight(FRestoreSize);
}

bool TCustomVXSplitterPanel::PaneInSmooth() const {
  return (FFirstPane && FFirstPane->FInSmooth) || (FSecondPane && FSecondPane->FInSmooth);
}

void TCustomVXSplitterPanel::VisibleChanged(bool Value) {
  if (Loading()) {
    FPendingVisible = Value;
    FVisiblePending = true;
    return;
  }
  FRestorePane = nullptr;
  TCustomVXSplitterPanel* Up = ParentSplitter();
  if (!Up)
    return;
  // Nothing moves while the other pane is hidden. (On show this pane is visible already, on hide
  // still, so that fewer than two visible panes say so; a hide deferred from loading comes when
  // this pane is hidden already, and then the others alone say so.)
  const bool Counted = Visible() || Designing();
  if (Up->GetPanelCount() - Counted < 1)
    return;
  if (Up->GetAllPanelCount() < 2)
    return;
  TCustomVXSplitterPanel *First, *Second;
  GetControls(Up, First, Second);
  const bool Vertical = First->Align() == alLeft || First->Align() == alRight;
  auto Extent = [Vertical](const TControl* C) { return Vertical ? C->Width() : C->Height(); };
  auto SetExtent = [Vertical, First](int64_t E) {
    const int V = static_cast<int>(std::clamp<int64_t>(E, INT_MIN, INT_MAX));
    if (Vertical)
      First->SetWidth(V);
    else
      First->SetHeight(V);
  };
  const int64_t Base = !First->Visible() || (Value && First == this) ? 0 : Extent(First);
  int64_t Delta;
  if (Value) {
    Delta = FSavedSize;
  } else {
    First->FSavedSize = Extent(First);
    Second->FSavedSize = Extent(Second);
    Delta = Extent(this);
  }
  // Hiding the first pane shrinks it to nothing, hiding the second grows the first over it;
  // showing reverses either.
  if (Value != (First == this))
    Delta = -Delta;
  FInSmooth = true;
  struct TSmoothEnd {
    bool& InSmooth;
    ~TSmoothEnd() { InSmooth = false; }
  } SmoothEnd{FInSmooth};
  if (!Up->FSmoothVisible) {
    SetExtent(First->FSavedSize);
    return;
  }
  if (!Designing()) {
    const int64_t Steps = std::min(Up->FSmoothStepCount, MaxSmoothSteps);
    const auto Pause =
        static_cast<uint32_t>(std::min<int64_t>(Up->FSmoothStepDelay, MaxSmoothPause / Steps));
    for (int64_t I = 1; I <= Steps; ++I) {
      int64_t E = I * Delta / Steps + Base;
      if (First != this)
        E -= FSplitterSize;
      SetExtent(E);
      // Both panes and what they hold are painted before the pause shows them.
      for (TWinControl* Pane :
           {static_cast<TWinControl*>(First), static_cast<TWinControl*>(Second)}) {
        if (Pane->HandleAllocated())
          RedrawWindow(Pane->Handle(), nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      }
      Sleep(Pause);
    }
  }
  if (Value) {
    SetExtent(First->FSavedSize);
  } else {
    FRestorePane = this;
    FRestoreWidth = Vertical;
    FRestoreSize = FSavedSize;
  }
  FInSmooth = false;
  if (First->Parent())
    First->Parent()->Invalidate();
}

}  // namespace vx
