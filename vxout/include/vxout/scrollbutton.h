// The scroll button: a small windowed control showing one of nine system glyphs (four scroll
// arrows, five caption buttons) that, while the left button is held on it, raises OnSelect at the
// press and then once per Frequency milliseconds as long as the cursor stays over it. The item
// list uses two of them as its scroll arrows. TCustomVXScrollButton holds the behaviour;
// TVXScrollButton only publishes it.
#pragma once

#include "host/controls/timer.h"
#include "host/controls/wincontrol.h"
#include "vxout/vxoutconst.h"

namespace vx {

// The glyph of a scroll button, each drawn as the frame control of the same name.
HOST_ENUM(TVXScrollButtonStyle, vxsbs_ScrollDown, vxsbs_ScrollLeft, vxsbs_ScrollRight,
          vxsbs_ScrollUp, vxsbs_CaptionClose, vxsbs_CaptionHelp, vxsbs_CaptionMAX, vxsbs_CaptionMIN,
          vxsbs_CaptionRestore)

class TCustomVXScrollButton : public host::TCustomControl {
  HOST_CLASS(TCustomVXScrollButton, host::TCustomControl)
 public:
  // A square of the system arrow size showing the down arrow, repeating every 100 ms.
  explicit TCustomVXScrollButton(host::TComponent* Owner);
  ~TCustomVXScrollButton() override;

  // When True the button is a square whose side is the system width of a vertical scroll-bar
  // arrow (SM_CXVSCROLL). Setting it always re-applies the size and repaints, even unchanged;
  // False keeps the current size.
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);
  TVXScrollButtonStyle ButtonStyle() const { return FButtonStyle; }
  void SetButtonStyle(TVXScrollButtonStyle Value);
  // The repeat period in milliseconds; 0 and negative values are ignored. A held button keeps
  // the period it started with until the next press.
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value);
  const TVXVersion& Version() const { return FVersion; }

  static void DeclareProperties(host::TPropertyDecl<TCustomVXScrollButton>& P);

  // Raised at the left press and then at every period while the button is held and the cursor
  // is over it.
  host::TNotifyEvent OnSelect;

 protected:
  // The released look: a repaint never shows the button pressed, the mouse handlers draw that.
  void Paint() override;
  // Raises OnSelect while the button is pressed.
  virtual void DoOnSelect();
  // Sizes the button to the system arrow size when AutoSize is set.
  void InitAutoSize();
  // A read button with AutoSize is the square, whatever size its form file gave before or
  // without the AutoSize line, so that it writes what it shows.
  void Loaded() override;
  // Draws the glyph over the whole client area at once, pressed or released, inactive when the
  // button is disabled.
  void DrawButton(bool Pressed);
  // A left press holds the button: pressed look, capture, timer, and OnSelect at once.
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  // While held, the pressed look follows whether the cursor is over the button.
  void MouseMove(host::TShiftState Shift, int X, int Y) override;
  // The release of any button ends the hold.
  void MouseUp(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;

  // The glyph covers the whole button: nothing to erase, no flicker.
  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkgnd)
  // A hidden button stops repeating and lets the mouse go.
  HOST_MESSAGE(host::CM_VISIBLECHANGED, CMVisibleChanged)
  // Losing the capture (a release, a hide, another window taking it) ends the hold.
  HOST_MESSAGE(host::WM_CAPTURECHANGED, WMCaptureChanged)

 private:
  // A tick of the repeat: OnSelect when the cursor is over the button.
  void OnTimer(host::TObject* Sender);
  // Leaves the held state: timer off, released look.
  void EndHold();
  bool HoldsCapture();

  host::TTimer* FTimer = nullptr;
  bool FAutoSize = true;
  TVXScrollButtonStyle FButtonStyle = vxsbs_ScrollDown;
  bool FPressed = false;
  int FFrequency = 100;
  TVXVersion FVersion;
};

// The published scroll button.
class TVXScrollButton : public TCustomVXScrollButton {
  HOST_CLASS(TVXScrollButton, TCustomVXScrollButton)
 public:
  using TCustomVXScrollButton::TCustomVXScrollButton;
  static void DeclareProperties(host::TPropertyDecl<TVXScrollButton>& P);
};

}  // namespace vx
