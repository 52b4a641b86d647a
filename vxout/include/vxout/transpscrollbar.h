// The transparent scroll bar: a control without a window that holds a position between Min and
// Max and shows only two arrow buttons, one at each end, each only while the position can still
// move its way. Clicking or holding an arrow moves the position one step at a time. Transparent
// leaves the background unpainted, so the parent's colour, gradient or bitmap shows around the
// arrows. TCustomVXTranspScrollBar holds the behaviour; TVXTranspScrollBar only publishes it.
#pragma once

#include "host/controls/timer.h"
#include "host/controls/wincontrol.h"
#include "vxout/vxoutconst.h"

namespace vx {

class TCustomVXTranspScrollBar : public host::TGraphicControl {
  HOST_CLASS(TCustomVXTranspScrollBar, host::TGraphicControl)
 public:
  // A vertical bar as wide as a system scroll bar and 100 pixels high, range 0 to 100 at 0,
  // silver and opaque, repeating every 100 ms.
  explicit TCustomVXTranspScrollBar(host::TComponent* Owner);
  ~TCustomVXTranspScrollBar() override;

  // Fits the thickness and the arrow length to the system scroll bar; the bar's length is never
  // changed. While loading the value is only stored.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  // The range; Min never passes Max: a Min above Max is cut to Max, a Max below Min takes Min
  // down with it, and the position follows into the range.
  int Min() const { return FMin; }
  void SetMin(int Value);
  int Max() const { return FMax; }
  void SetMax(int Value);
  // A value outside Min .. Max is ignored, not clamped. A change raises OnChange and repaints
  // only when an arrow appears or vanishes (the old or new position at an end).
  int Position() const { return FPosition; }
  void SetPosition(int Value);
  // Changing the orientation swaps width and height, then fits the auto size. While loading the
  // value is only stored.
  host::TScrollBarKind Kind() const { return FKind; }
  void SetKind(host::TScrollBarKind Value);
  // True when the control is not opaque: only the arrows cover what lies beneath.
  bool GetTransparent() const;
  void SetTransparent(bool Value);
  // The repeat period in milliseconds; 0 and negative values are ignored. A held arrow keeps the
  // period it started with until the next press.
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  // Inset of each arrow from its end of the bar, in pixels.
  int Shift() const { return FShift; }
  void SetShift(int Value);
  const TVXVersion& Version() const { return FVersion; }

  // The rectangle of the decreasing (Up, at the left or top) or the increasing arrow: inset
  // Shift from its end and FButtonSize long, or half the remaining length when the bar is too
  // short for two; empty when nothing remains.
  host::TRect GetButtonRect(bool Up);

  // Applies the stored Kind and AutoSize, which leaves the stored size as it is.
  void Loaded() override;
  // The window manager tells only windowed controls of a new size; this one hears WM_SIZE too
  // (outside loading), so that the auto size keeps its thickness.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  static void DeclareProperties(host::TPropertyDecl<TCustomVXTranspScrollBar>& P);

  // Raised when the position changes.
  host::TNotifyEvent OnChange;

 protected:
  // The background (unless transparent) and the arrows the position allows; while the bar holds
  // the capture, the arrow of the last press is drawn pressed. In the designer both arrows show.
  void Paint() override;
  // Draws one arrow at once, pressed or released.
  void DrawButton(bool Up, bool Pressed);
  // One step of the arrow of the last press; false when the position is already at that end.
  bool DoPosition();
  // Sets the thickness and FButtonSize from the system metrics when AutoSize is set.
  void InitAutoSize();
  // A left press on a shown arrow holds it (the position moves only on ticks and the release).
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  // While held, the pressed look follows whether the cursor is over the arrow.
  void MouseMove(host::TShiftState Shift, int X, int Y) override;
  // A left release ends the hold and steps once when it is over the arrow of the last press.
  void MouseUp(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;

  HOST_MESSAGE(host::WM_SIZE, WMSize)

 private:
  // A tick of the repeat: a step while the cursor is over the held arrow.
  void OnTimer(host::TObject* Sender);
  bool HoldsCapture() const;
  bool Loading() const { return ComponentState().Contains(host::csLoading); }
  bool Designing() const { return ComponentState().Contains(host::csDesigning); }
  // Whether the position lies strictly inside the range, where both arrows show.
  bool Inside() const { return FMin < FPosition && FPosition < FMax; }

  host::TTimer* FTimer = nullptr;
  bool FAutoSize = true;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FFrequency = 100;
  host::TScrollBarKind FKind = host::sbVertical;
  int FShift = 0;
  int FButtonSize = 0;
  bool FUpButton = false;
  bool FPressed = false;
  TVXVersion FVersion;
};

// The published transparent scroll bar.
class TVXTranspScrollBar : public TCustomVXTranspScrollBar {
  HOST_CLASS(TVXTranspScrollBar, TCustomVXTranspScrollBar)
 public:
  using TCustomVXTranspScrollBar::TCustomVXTranspScrollBar;
  static void DeclareProperties(host::TPropertyDecl<TVXTranspScrollBar>& P);
};

}  // namespace vx
