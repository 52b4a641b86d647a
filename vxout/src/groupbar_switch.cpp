// Opening another group: the checks, the change events, the slide and the stored index.
#include <exception>

#include "host/controls/forms.h"
#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/format.h"
#include "host/graphics/blit.h"
#include "host/graphics/surfacepool.h"
#include "host/graphics/theme.h"
#include "host/windows/paint.h"
#include "host/windows/window.h"
#include "vxout/groupbar.h"

namespace vx {

using namespace host;

// Keeps one group of the bar open and carries the change from one to the next. SetActiveGroup,
// SelectNextGroup and Loaded all end in SetActiveGroupIndex, which filters the request, stores the
// index, then shows the new group by Slide or by a plain repaint and hides the old one. While the
// form is loading, the index is only parked in FLoadedActiveGroupIndex, and Loaded applies it
// later. An index of -1 means no open group and gives a null pointer here.
TVXOutBarGroup* TCustomVXGroupBar::GetActiveGroup() const {
  return FActiveGroupIndex == -1 ? nullptr : FGroups[static_cast<size_t>(FActiveGroupIndex)];
}

// A group that is not in FGroups leaves the open one as it is.
void TCustomVXGroupBar::SetActiveGroup(TVXOutBarGroup* Group) {
  for (size_t I = 0; I < FGroups.size(); ++I) {
    if (FGroups[I] == Group) {
      SetActiveGroupIndex(static_cast<int>(I));
      return;
    }
  }
}

bool TCustomVXGroupBar::DoChanging(TVXOutBarGroup* NewGroup) {
  bool AllowChange = true;
  if (OnChanging)
    OnChanging(this, NewGroup, AllowChange);
  return AllowChange;
}

void TCustomVXGroupBar::DoChange() {
  if (OnChange)
    OnChange(this);
}

void TCustomVXGroupBar::SetActiveGroupIndex(int Value) {
  int Count = GetGroupCount();
  if (Value == FActiveGroupIndex || !GroupEnabled(Value))
    return;
  if (Loading()) {
    FLoadedActiveGroupIndex = Value;
    return;
  }
  // A visible FGroupEdit uses up the request: it is hidden and the index stays, so it takes
  // another call to switch.
  if (FGroupEdit->Visible()) {
    FGroupEdit->Hide();
    return;
  }
  // A stored index is applied without asking OnChanging.
  if (!FApplyingLoadedIndex && !DoChanging(GetGroup(Value)))
    return;
  TVXOutBarGroup* OldGroup = GetActiveGroup();
  if (Value < 0 || Value >= Count)
    throw Exception(Format(SErrInvalidActiveGroupIndex, {0, Count - 1}));

  TVXOutBarGroup* NewGroup = FGroups[static_cast<size_t>(Value)];
  // Read before the index changes, and New after it, because Slide needs both the area being left
  // and the one being opened.
  TRect Old = GetActiveGroupRect();
  bool Down = Value > FActiveGroupIndex;
  FActiveGroupIndex = Value;
  if (Designing() && !FApplyingLoadedIndex) {
    if (TCustomForm* Form = GetParentForm(this); Form && Form->Designer())
      Form->Designer()->Modified();
  }
  TRect New = GetActiveGroupRect();

  // A drawing error is held back until the old group is hidden, the new one is in place and
  // OnChange has run, so that windows and index still agree.
  std::exception_ptr Failure;
  try {
    // A bar shorter than its buttons leaves the open group no area to slide into.
    bool Animate = !Designing() && FFrequency >= 2 && OldGroup && Showing() && New.Height() > 0;
    // A single frame would sit at offset 0 and show no movement, hence the minimum of two for
    // FFrequency.
    if (Animate) {
      Slide(NewGroup, Old, New, Down);
    } else {
      if (HandleAllocated())
        SetWindowPos(NewGroup->Handle(), nullptr, New.Left, New.Top, New.Width(), New.Height(),
                     SWP_NOACTIVATE | SWP_NOZORDER);
      NewGroup->SetVisible(true);
      DrawOnCanvas([this] { Paint(); });
    }
  } catch (...) {
    Failure = std::current_exception();
  }

  // The old group goes only now, because the slide copies it from the screen.
  if (OldGroup && OldGroup != NewGroup) {
    if (OldGroup->HandleAllocated())
      SetWindowPos(OldGroup->Handle(), nullptr, New.Left, New.Top, New.Width(), 0,
                   SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOZORDER);
    OldGroup->SetVisible(false);
    if (OldGroup->HandleAllocated())
      OldGroup->Perform(CM_SHOWINGCHANGED);
  }
  // Repeated because a failed slide may have left the new group hidden or beyond the screen edge.
  NewGroup->SetVisible(true);
  if (HandleAllocated()) {
    SetWindowPos(NewGroup->Handle(), nullptr, New.Left, New.Top, New.Width(), New.Height(),
                 SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOZORDER);
    Update();
  }
  PaintBorder(New);
  DoChange();
  if (Failure)
    std::rethrow_exception(Failure);
}

void TCustomVXGroupBar::SlideBlock(HDC Bar, int X, int Y, int W, int H, HDC Picture, int SrcX,
                                   int SrcY) {
  BitBlt(Bar, X, Y, W, H, Picture, SrcX, SrcY, SRCCOPY);
}

void TCustomVXGroupBar::Slide(TVXOutBarGroup* NewGroup, const TRect& O, const TRect& N, bool Down) {
  // U spans both areas. With 20-pixel buttons, going from the first of three groups (O from 20 to
  // 160) to the last (N from 60 to 200) gives U from 20 to 200.
  TRect U = N.Top > O.Top ? Rect(O.Left, O.Top, O.Right, N.Bottom)
                          : Rect(N.Left, N.Top, N.Right, O.Bottom);
  int UW = U.Width();
  int UH = U.Height();
  int W = N.Width();
  int H = N.Height();
  // Kept as a fraction so that rounding does not add up: 100 pixels in 8 frames end at offset 87,
  // not 84.
  double Step = static_cast<double>(H) / FFrequency;

  HDC BarDC = GetDC(Handle());
  struct TRelease {
    HWND Window;
    HDC DC;
    ~TRelease() { ReleaseDC(Window, DC); }
  } ReleaseBar{Handle(), BarDC};

  try {
    // A slide of the same size as the last one reuses its picture.
    TSurfaceLease Surface = SurfacePool().Lease(UW, UH + H);
    // Declared after the lease, so it is destroyed first and lets go of the surface before the
    // lease ends.
    auto Picture = CreateCompatibleDC(BarDC);
    Picture->SelectSurface(Surface.Get());

    // The new group paints itself off screen, beyond the right edge, before the frames start.
    SetWindowPos(NewGroup->Handle(), nullptr, GetSystemMetrics(SM_CXSCREEN) + N.Left, N.Top, W, H,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOZORDER);
    NewGroup->SetVisible(true);
    if (Down) {
      BitBlt(Picture.get(), 0, 0, UW, UH, BarDC, U.Left, U.Top, SRCCOPY);
      NewGroup->PaintTo(Picture.get(), 0, UH);
    } else {
      NewGroup->PaintTo(Picture.get(), 0, 0);
      BitBlt(Picture.get(), 0, H, UW, UH, BarDC, U.Left, U.Top, SRCCOPY);
    }
    SetWindowPos(NewGroup->Handle(), nullptr, N.Left, N.Top, W, H,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOZORDER);
    PaintBorder(U);

    for (int K = 0; K < FFrequency; ++K) {
      int D = static_cast<int>(K * Step);
      if (Down) {
        // In the example above, row H = 140 of the picture is the old group's lower edge. At D =
        // 28 the strip starts at 132 and is 68 high: 40 rows of buttons, then the first 28 of the
        // new group.
        SlideBlock(BarDC, U.Left, O.Bottom - D, UW, (N.Bottom - O.Bottom) + D, Picture.get(), 0, H);
      } else {
        // Going up, the old screen sinks by D and the new group's top D rows fill the gap.
        SlideBlock(BarDC, U.Left, U.Top + D, UW, UH - D, Picture.get(), 0, H);
        SlideBlock(BarDC, U.Left, U.Top, UW, D, Picture.get(), 0, 0);
      }
      // Each frame reaches the screen, one per display refresh; frames closer together would
      // never be seen.
      GdiFlush();
    }
  } catch (...) {
    DrawOnCanvas([this] { Paint(); });
    throw;
  }
  // The last frame stops one step short, so the bar is painted once more in its final state.
  DrawOnCanvas([this] { Paint(); });
}

// Wraps at both ends: with three groups, 2 goes forward to 0 and 0 goes back to 2. A disabled
// neighbour is not skipped; the open group then stays.
void TCustomVXGroupBar::SelectNextGroup(bool Forward) {
  int Count = GetGroupCount();
  if (Count == 0)
    return;
  int I = Forward ? FActiveGroupIndex + 1 : FActiveGroupIndex - 1;
  if (I < 0)
    I = Count - 1;
  if (I == Count)
    I = 0;
  SetActiveGroupIndex(I);
}

void TCustomVXGroupBar::Loaded() {
  TCustomControl::Loaded();
  if (FLoadedActiveGroupIndex == FActiveGroupIndex)
    return;
  const bool OutsideGroups =
      FLoadedActiveGroupIndex < 0 || FLoadedActiveGroupIndex >= GetGroupCount();
  // Silences OnChanging and the designer's modified mark for this one call; each way out clears
  // it.
  FApplyingLoadedIndex = true;
  try {
    SetActiveGroupIndex(FLoadedActiveGroupIndex);
  } catch (const Exception& E) {
    FApplyingLoadedIndex = false;
    // The stored index is at fault, not the end of the form: the reader points at the value.
    if (OutsideGroups)
      throw EStoredPropertyError("ActiveGroupIndex", E.Message());
    throw;
  } catch (...) {
    FApplyingLoadedIndex = false;
    throw;
  }
  FApplyingLoadedIndex = false;
}

}  // namespace vx
