// The group bar's mouse: pressing and releasing buttons, hot tracking with a 100 ms poll, the
// cursor, the designer's Ctrl pass-through and opening a group when a drag rests on its button.
#include "host/controls/forms.h"
#include "host/windows/cursors.h"
#include "host/windows/input.h"
#include "host/windows/timers.h"
#include "vxout/groupbar.h"

namespace vx {

using namespace host;

TPoint TCustomVXGroupBar::CursorPos() {
  return ScreenToClient(GetCursorPos());
}

void TCustomVXGroupBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  int I = GetNGroupFromXY(X, Y);
  if (I != -1 && GroupEnabled(I)) {
    FPressedGroupIndex = I;
    // FPressedGroupIndex keeps where the press began, while FPressed tells whether that button is
    // drawn pressed. In the designer the button is not drawn pressed, but the release can still
    // open its group.
    FPressed = !Designing();
    UpdateButton(I);
  } else {
    FPressed = false;
  }
}

void TCustomVXGroupBar::MouseMove(TShiftState Shift, int X, int Y) {
  TCustomControl::MouseMove(Shift, X, Y);
  int I = GetNGroupFromXY(X, Y);
  // GroupEnabled is false for -1, so a pointer off the buttons ends here and the hot button is
  // left for WMTimer to clear.
  if (EditingGroup(I) || !GroupEnabled(I))
    return;
  // Only a left press follows the pressed button; the host captures for the other buttons too.
  if (Shift.Contains(ssLeft) && HandleAllocated() && GetCapture() == Handle()) {
    // Flips the look when the pointer leaves the pressed button for another or comes back: after a
    // press on 1, moving to 2 raises button 1 and returning lowers it.
    if ((FPressed && I != FPressedGroupIndex) ||
        (!FPressed && I == FPressedGroupIndex && !Designing())) {
      FPressed = !FPressed;
      FHotGroupIndex = I;
      UpdateButton(FPressedGroupIndex);
    }
    return;
  }
  if (I == FHotGroupIndex)
    return;
  if (ShowHint())
    Application().CancelHint();
  int OldHot = FHotGroupIndex;
  FHotGroupIndex = I;
  // A pointer that leaves the window sends no more moves here, so a timer watches for it. One
  // timer serves until the pointer is off the buttons.
  if (!FHotTimerRunning) {
    SetTimer(Handle(), HotTimerId(), 100);
    FHotTimerRunning = true;
  }
  if (OldHot != -1 && !EditingGroup(OldHot))
    UpdateButton(OldHot);
  if (!EditingGroup(I))
    UpdateButton(I);
  SetHint(GetGroup(I)->Hint());
}

void TCustomVXGroupBar::WMTimer(TWMTimer& Message) {
  if (Message.TimerID != HotTimerId()) {
    HOST_INHERITED_MESSAGE(Message);
    return;
  }
  TPoint P = CursorPos();
  if (GetNGroupFromXY(P.X, P.Y) != -1)
    return;
  KillTimer(Handle(), Message.TimerID);
  FHotTimerRunning = false;
  int OldHot = FHotGroupIndex;
  // Cleared before the redraw, because DrawButton reads it to decide on the hot look.
  FHotGroupIndex = -1;
  UpdateButton(OldHot);
}

void TCustomVXGroupBar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseUp(Button, Shift, X, Y);
  if (Button != mbLeft)
    return;
  int P = FPressedGroupIndex;
  FPressed = false;
  FPressedGroupIndex = -1;
  // The group opens if the release is on the button where the press began. Elsewhere the button is
  // just redrawn.
  if (P != -1 && P == GetNGroupFromXY(X, Y)) {
    // Opening a group can move the buttons. Forgetting the hot index keeps UpdateHotGroup from
    // stopping at the equality test in MouseMove when the same index is under the pointer again.
    FHotGroupIndex = -1;
    UpdateButton(P);
    SetActiveGroupIndex(P);
    UpdateHotGroup();
  } else {
    UpdateButton(P);
  }
}

void TCustomVXGroupBar::UpdateHotGroup() {
  TPoint P = CursorPos();
  // The empty shift state makes MouseMove treat this as hovering, not as a drag with the button
  // held.
  MouseMove(TShiftState(), P.X, P.Y);
}

void TCustomVXGroupBar::WMCancelMode(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  // Tested after the inherited handling: if that has already led to a release, the index is -1 and
  // the press is not ended twice.
  if (FPressedGroupIndex != -1) {
    TPoint P = CursorPos();
    MouseUp(mbLeft, TShiftState(), P.X, P.Y);
  }
}

void TCustomVXGroupBar::WMCaptureChanged(TMessage& Message) {
  DefaultHandler(Message);
  if (FPressedGroupIndex != -1) {
    TPoint P = CursorPos();
    MouseUp(mbLeft, TShiftState(), P.X, P.Y);
  }
}

void TCustomVXGroupBar::WMSetCursor(TMessage& Message) {
  TPoint P = CursorPos();
  int I = GetNGroupFromXY(P.X, P.Y);
  // In the designer the hand appears while Ctrl is down, matching CMDesignHitTest, which lets just
  // those clicks through to the bar.
  if (Designing() && GetAsyncKeyState(VK_CONTROL) == 0)
    I = -1;
  if (I != -1 && !EditingGroup(I)) {
    host::SetCursor(Screen().Cursors(crHandPoint));
    Message.Result = 1;
    return;
  }
  HOST_INHERITED_MESSAGE(Message);
}

void TCustomVXGroupBar::CMDesignHitTest(TWMMouse& Message) {
  Message.Result =
      (Message.Keys & MK_CONTROL) && GetNGroupFromXY(Message.XPos, Message.YPos) != -1 ? 1 : 0;
}

void TCustomVXGroupBar::WMRButtonDown(TMessage& Message) {
  CancelEdit();
  HOST_INHERITED_MESSAGE(Message);
}

void TCustomVXGroupBar::DragOver(TObject*, int X, int Y, TDragState, bool& Accept) {
  Accept = Y < ClientHeight() - 1 && X < ClientWidth() - 1;
  if (!Accept)
    return;
  int I = GetNGroupFromXY(X, Y);
  if (FDragTimer->Enabled()) {
    if (I == FDragGroupIndex)
      return;
    // Switching the timer off and on restarts the half second for the new button. Off the buttons
    // it stays off.
    FDragTimer->SetEnabled(false);
    FDragGroupIndex = I;
    if (I != -1)
      FDragTimer->SetEnabled(true);
    return;
  }
  if (I == -1)
    return;
  FDragGroupIndex = I;
  FDragTimer->SetEnabled(true);
}

void TCustomVXGroupBar::OnDragTimer(TObject*) {
  FDragTimer->SetEnabled(false);
  TPoint P = CursorPos();
  // The pointer may have moved on since the last DragOver, so its position is checked again before
  // the group opens.
  if (GetNGroupFromXY(P.X, P.Y) == FDragGroupIndex)
    SetActiveGroupIndex(FDragGroupIndex);
  FDragGroupIndex = -1;
}

}  // namespace vx
