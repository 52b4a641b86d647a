// Dragging the splitter bar: the exclusive-or line, the interception of the form's messages and
// of the focused control's keys while a drag runs, the bar at rest and the split cursors.
#include <algorithm>

#include "host/controls/forms.h"
#include "host/windows/windows.h"
#include "vxout/splitterpanel.h"

namespace vx {

using namespace host;

// The form's window procedure and the focused control's key handler both capture this panel during
// a drag, so they must be given back before it goes. Nothing is drawn any more.
TCustomVXSplitterPanel::~TCustomVXSplitterPanel() {
  if (!FSizing)
    return;
  FSizing = false;
  UnhookForm();
  RestoreKeyDown();
}

void TCustomVXSplitterPanel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TVXCustomBorderedPanel::MouseDown(Button, Shift, X, Y);
  if (FHasSplitter && Button == mbLeft) {
    // A second left press during a drag is ignored; it would otherwise save the panel's own hook
    // as the form's former procedure.
    if (FSizing || !PtInRect(GetSplitterRect(), {X, Y}))
      return;
    TCustomForm* Form = GetParentForm(this);
    if (Form) {
      FFormHandle = Form->Handle();
      FNewWndProc = [this](HWND, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
        TMessage Message{Msg, WParam, LParam, 0};
        MainWndProc(Message);
        return Message.Result;
      };
      FOldWndProc = SetWindowProc(FFormHandle, FNewWndProc);
    }
    // Has to be set before the first PaintMoveSplitter, which draws nothing outside a drag.
    FSizing = true;
    FSizeX = X;
    FSizeY = Y;
    const TRect Bar = GetSplitterRect();
    // The distance from the mouse to the bar's edge, so that the bar does not jump to the cursor.
    // Pressed at 102 on a bar that starts at 100, it is -2, and a mouse at 150 puts the bar at
    // 148.
    FDownOffset = IsVerticalSplitter() ? Bar.Left - X : Bar.Top - Y;
    PaintMoveSplitter(FSizeX, FSizeY);
    // Cleared first, so that a drag without a focused control in this form has no handler to
    // restore.
    FActiveControl = nullptr;
    TWinControl* Focused = FindControl(GetFocus());
    if (Form && Focused && GetParentForm(Focused) == Form) {
      FActiveControl = Focused;
      FActiveControl->FreeNotification(this);
      FOldKeyDown = FActiveControl->OnKeyDown;
      FActiveControl->OnKeyDown = TKeyEvent(
          [this](TObject* Sender, uint16_t& Key, TShiftState S) { FocusKeyDown(Sender, Key, S); });
    }
  } else if (Button == mbRight && FSizing) {
    StopSizing();
  }
}

void TCustomVXSplitterPanel::MouseMove(TShiftState Shift, int X, int Y) {
  TVXCustomBorderedPanel::MouseMove(Shift, X, Y);
  if (!FSizing || !FFirstPane)
    return;
  // The margin for the bar at either end. With a width of 400, a margin of 32, a bar of 4 and an
  // offset of -2, the mouse is held between 34 and 366, which keeps the bar between 32 and 364.
  const int64_t M = int64_t{FMinSize} + GetBevelWidth() + BorderWidth();
  const bool Vertical = IsVerticalSplitter();
  int64_t V = Vertical ? X : Y;
  const int64_t Extent = Vertical ? Width() : Height();
  // The far limit wins when the two meet.
  V = std::max(V, M - FDownOffset);
  V = std::min(V, Extent - FSplitterSize - M - FDownOffset);
  const int Clamped = static_cast<int>(std::clamp<int64_t>(V, INT32_MIN, INT32_MAX));
  if (Clamped == (Vertical ? FSizeX : FSizeY))
    return;
  // Drawing at the old place a second time erases the line, so this must happen before the
  // position changes.
  PaintMoveSplitter(FSizeX, FSizeY);
  FSizeX = Vertical ? Clamped : X;
  FSizeY = Vertical ? Y : Clamped;
  PaintMoveSplitter(FSizeX, FSizeY);
}

void TCustomVXSplitterPanel::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TVXCustomBorderedPanel::MouseUp(Button, Shift, X, Y);
  if (!FSizing)
    return;
  ReleaseCapture();
  if (Button != mbLeft)
    return;
  // The line is erased while the panes still lie as they did when it was drawn. StopSizing leaves
  // FSizeX and FSizeY alone, so they still give the final place below.
  StopSizing();
  const TRect Whole = Rect(0, 0, Width(), Height());
  InvalidateRect(Handle(), &Whole, false);
  Canvas()->Pen().SetMode(pmCopy);
  if (IsVerticalSplitter())
    SetSplitterRectXY(FSizeX + FDownOffset, FSizeY);
  else
    SetSplitterRectXY(FSizeX, FSizeY + FDownOffset);
}

// Turns the bar's corner into the first pane's extent, measured from the pane's own side and
// without the border. For a right pane in a width of 400, a bar of 4 at 300 and an inset of 2 give
// 400 - 300 - 4 - 2 = 94.
void TCustomVXSplitterPanel::SetSplitterRectXY(int X, int Y) {
  if (!FFirstPane)
    return;
  const int64_t Inset = int64_t{BorderWidth()} + GetBevelWidth();
  const int64_t S = FSplitterSize;
  const TAlign A = FFirstPane->Align();
  int64_t Extent;
  switch (A) {
    case alTop:
      Extent = Y - Inset;
      break;
    case alBottom:
      Extent = Height() - int64_t{Y} - S - Inset;
      break;
    case alLeft:
      Extent = X - Inset;
      break;
    case alRight:
      Extent = Width() - int64_t{X} - S - Inset;
      break;
    default:
      return;
  }
  const int E = static_cast<int>(std::clamp<int64_t>(Extent, INT32_MIN, INT32_MAX));
  const bool Vertical = A == alLeft || A == alRight;
  if (Vertical && FFirstPane->Width() != E)
    FFirstPane->SetWidth(E);
  else if (!Vertical && FFirstPane->Height() != E)
    FFirstPane->SetHeight(E);
  // The designer is told of the change, as the size was altered with the mouse and not through its
  // own tools.
  if (Designing()) {
    TCustomForm* Form = GetParentForm(this);
    if (Form && Form->Designer())
      Form->Designer()->Modified();
  }
}

// Ends a drag without moving the bar; MouseUp applies the new place afterwards. The nested objects
// fix the order even when a step throws: the form is unhooked first, then the release is sent, and
// the key handler is returned last.
void TCustomVXSplitterPanel::StopSizing() {
  if (!FSizing)
    return;
  // The focused control gets its key handler back last, whatever fails before.
  struct TKeyDownBack {
    TCustomVXSplitterPanel& Panel;
    ~TKeyDownBack() { Panel.RestoreKeyDown(); }
  } KeyDownBack{*this};
  {
    struct TDragEnd {
      TCustomVXSplitterPanel& Panel;
      ~TDragEnd() {
        Panel.FSizing = false;
        Panel.UnhookForm();
      }
    } DragEnd{*this};
    // Must run while FSizing is still true: this second exclusive-or drawing takes the line off
    // the screen.
    PaintMoveSplitter(FSizeX, FSizeY);
  }
  const TPoint P = ScreenToClient(GetCursorPos());
  // While this is set, CMDesignHitTest claims mouse messages for the panel, so the release sent
  // below reaches it at design time too.
  FStopping = true;
  struct TStopped {
    bool& Stopping;
    ~TStopped() { Stopping = false; }
  } Stopped{FStopping};
  // The host's own handling of the release ends its capture state; MouseUp finds no drag.
  SendMessage(Handle(), WM_LBUTTONUP, 0, MAKELPARAM(P.X, P.Y));
}

void TCustomVXSplitterPanel::UnhookForm() {
  // The window may already be gone when the drag ends; then there is no procedure to put back and
  // only the saved state is cleared.
  if (FFormHandle && IsWindow(FFormHandle))
    SetWindowProc(FFormHandle, std::move(FOldWndProc));
  FOldWndProc = {};
  FNewWndProc = {};
  FFormHandle = nullptr;
}

void TCustomVXSplitterPanel::RestoreKeyDown() {
  if (!FActiveControl)
    return;
  FActiveControl->OnKeyDown = std::move(FOldKeyDown);
  FOldKeyDown = {};
  FActiveControl->RemoveFreeNotification(this);
  FActiveControl = nullptr;
}

void TCustomVXSplitterPanel::FocusKeyDown(TObject* Sender, uint16_t& Key, TShiftState Shift) {
  // Escape and Alt+Tab cancel the drag and are not handed to the control's own handler. StopSizing
  // has emptied FOldKeyDown by the time it returns.
  if (Key == VK_ESCAPE || (Key == VK_TAB && Shift.Contains(ssAlt))) {
    StopSizing();
    return;
  }
  if (FOldKeyDown)
    FOldKeyDown(Sender, Key, Shift);
}

void TCustomVXSplitterPanel::MainWndProc(TMessage& Message) {
  // StopSizing gives the form its procedure back, so the message goes on through a copy.
  const TWndProc Old = FOldWndProc;
  const HWND Form = FFormHandle;
  // The drag has to end while the form's window still exists; the message then continues to the
  // form's former procedure like the others.
  if (Message.Msg == WM_CANCELMODE || Message.Msg == WM_DESTROY)
    StopSizing();
  Message.Result = CallWindowProc(Old, Form, Message.Msg, Message.WParam, Message.LParam);
}

void TCustomVXSplitterPanel::WMCancelMode(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  StopSizing();
}

// ---- drawing

void TCustomVXSplitterPanel::AllocateLineDC(const TRect& Line) {
  // Children are not clipped: the line runs across the panes. The context reaches no further
  // than the line, so that presenting it shows only the line's pixels again.
  const TRegion Clip(Line);
  // DCX_LOCKWINDOWUPDATE allows drawing even while updates of the window are locked, and
  // DCX_INTERSECTRGN applies the clip region above.
  FLineDC = GetDCEx(Handle(), &Clip,
                    DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE | DCX_INTERSECTRGN);
}

void TCustomVXSplitterPanel::ReleaseLineDC() {
  if (!FLineDC)
    return;
  ReleaseDC(Handle(), FLineDC);
  FLineDC = nullptr;
}

// Draws the bar for both the moving line and the bar at rest. The caller chooses the pen mode
// beforehand: exclusive-or for the line, copy for the bar.
void TCustomVXSplitterPanel::InternalPaintSplitter(int X, int Y, bool Moving) {
  const TRect R = GetSplitterRectByXY(X, Y);
  TCanvas& C = *Canvas();
  C.Pen().SetColor(clBtnFace);
  C.Pen().SetStyle(psSolid);
  C.Pen().SetWidth(FSplitterSize);
  // The wide pen along the bar's middle covers the bar's rectangle.
  if (IsVerticalSplitter()) {
    const int Middle = static_cast<int>((int64_t{R.Left} + R.Right) / 2);
    C.MoveTo(Middle, R.Top);
    C.LineTo(Middle, R.Bottom);
  } else {
    const int Middle = static_cast<int>((int64_t{R.Top} + R.Bottom) / 2);
    C.MoveTo(R.Left, Middle);
    C.LineTo(R.Right, Middle);
  }
  if (Moving || !Designing())
    return;
  // The outline shows the bar on the design surface.
  C.Pen().SetStyle(psDot);
  C.Pen().SetWidth(1);
  C.Pen().SetColor(clBtnShadow);
  C.Pen().SetMode(pmCopy);
  C.Brush().SetStyle(bsClear);
  C.Rectangle(R);
}

// X and Y are the mouse position; the offset turns them into the bar's edge. In exclusive-or mode
// the same call draws the line and, repeated with the same values, removes it, so calls have to
// come in pairs.
void TCustomVXSplitterPanel::PaintMoveSplitter(int X, int Y) {
  if (!FSizing)
    return;
  if (IsVerticalSplitter())
    X += FDownOffset;
  else
    Y += FDownOffset;
  AllocateLineDC(GetSplitterRectByXY(X, Y));
  TCanvas& C = *Canvas();
  const HDC Former = C.HandleAllocated() ? C.Handle() : nullptr;
  struct TGiveBack {
    TCustomVXSplitterPanel& Panel;
    HDC Former;
    ~TGiveBack() {
      // The canvas leaves the line's context before that is released, otherwise it would keep a
      // handle that is no longer valid.
      Panel.Canvas()->SetHandle(Former);
      Panel.ReleaseLineDC();
    }
  } GiveBack{*this, Former};
  C.SetHandle(FLineDC);
  C.Pen().SetMode(pmXor);
  InternalPaintSplitter(X, Y, true);
}

void TCustomVXSplitterPanel::PaintSplitter(int X, int Y) {
  Canvas()->Pen().SetMode(pmCopy);
  InternalPaintSplitter(X, Y, false);
}

void TCustomVXSplitterPanel::PaintWindow(HDC DC) {
  TVXCustomBorderedPanel::PaintWindow(DC);
  if (!FHasSplitter)
    return;
  TCanvas& C = *Canvas();
  struct TLend {
    TCanvas& C;
    // The context belongs to the caller and is only lent to the canvas for this painting.
    ~TLend() { C.SetHandle(nullptr); }
  } Lend{C};
  C.SetHandle(DC);
  const TRect Bar = GetSplitterRect();
  PaintSplitter(Bar.Left, Bar.Top);
}

void TCustomVXSplitterPanel::WMPaint(TWMPaint& Message) {
  TCanvas& C = *Canvas();
  C.Lock();
  struct TUnlock {
    TCanvas& C;
    ~TUnlock() { C.Unlock(); }
  } Unlock{C};
  // The line is removed before painting and drawn again after it. If painting covered part of it,
  // the next exclusive-or drawing would leave traces there instead of erasing.
  if (FSizing)
    PaintMoveSplitter(FSizeX, FSizeY);
  HOST_INHERITED_MESSAGE(Message);
  if (FSizing)
    PaintMoveSplitter(FSizeX, FSizeY);
}

void TCustomVXSplitterPanel::WMSetCursor(TMessage& Message) {
  const TPoint P = ScreenToClient(GetCursorPos());
  // At design time the split cursor appears only with Ctrl held, the key with which
  // CMDesignHitTest gives the mouse to the panel. A negative key state means the key is down.
  if (FHasSplitter && PtInRect(GetSplitterRect(), P) &&
      (!Designing() || GetAsyncKeyState(VK_CONTROL) < 0)) {
    host::SetCursor(Screen().Cursors(IsVerticalSplitter() ? crHSplit : crVSplit));
    Message.Result = 1;
    return;
  }
  HOST_INHERITED_MESSAGE(Message);
}

void TCustomVXSplitterPanel::CMDesignHitTest(TWMMouse& Message) {
  if (Message.Keys & MK_CONTROL) {
    Message.Result = 1;
    return;
  }
  // When Ctrl is let go during a drag, the drag finishes as if the button had been released, and
  // the bar stays at its last place.
  if (FSizing) {
    MouseUp(mbLeft, {}, Message.XPos, Message.YPos);
    ReleaseCapture();
  }
  Message.Result = FStopping ? 1 : 0;
}

}  // namespace vx
