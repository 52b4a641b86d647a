// The hot button: a small flat glyph button painted on its parent (a close cross, a pin, or two
// glyphs of the user's choice). It shows a raised frame while the mouse is over it, a sunken one
// while it is pressed there, and clicks when the left button is released over it.
// TVXCustomHotButton holds the behaviour; TVXHotButton only publishes it.
#pragma once

#include <memory>

#include "host/controls/wincontrol.h"
#include "host/graphics/graphic.h"

namespace vx {

// The glyph set: btStandard the close cross; btPin the pin lying down, pushed in while pressed;
// btCustom ButtonUpGlyph, and ButtonDownGlyph while pressed.
HOST_ENUM(TButtonType, btStandard, btPin, btCustom)

class TVXCustomHotButton : public host::TGraphicControl {
  HOST_CLASS(TVXCustomHotButton, host::TGraphicControl)
 public:
  explicit TVXCustomHotButton(host::TComponent* Owner);
  ~TVXCustomHotButton() override;

  // ---- published by TVXHotButton
  // The glyph shown while pressed under btCustom; assigning copies the picture (empty: the up
  // glyph is shown pressed too).
  host::TBitmap* ButtonDownGlyph() const { return FButtonDownGlyph.get(); }
  void SetButtonDownGlyph(host::TBitmap* Value);
  TButtonType ButtonType() const { return FButtonType; }
  // A different value repaints.
  void SetButtonType(TButtonType Value);
  // The glyph shown otherwise under btCustom; assigning copies the picture.
  host::TBitmap* ButtonUpGlyph() const { return FButtonUpGlyph.get(); }
  void SetButtonUpGlyph(host::TBitmap* Value);

  // The look follows the mouse: hot while it is over the button, pressed while the left button
  // that went down here is held over it.
  bool Hot() const { return FHot; }
  bool Pressed() const { return FPressed; }
  // Takes hover and press from where the cursor is now.
  void UpdateButton();
  // The base's placement; the button has no fixed size.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  static void DeclareProperties(host::TPropertyDecl<TVXCustomHotButton>& P);

  // Raised by DoButtonClick.
  host::TNotifyEvent OnButtonClick;
  // A second click listener for the header bar, which listens to the pin of its header panel;
  // it hears each click after OnButtonClick.
  host::TNotifyEvent FOnInternalClick;

 protected:
  // The frame (when hot) around the chosen glyph, centred in its 14 x 13 area, on Color.
  void Paint() override;
  // Raises OnButtonClick, then the internal click listener.
  virtual void DoButtonClick();
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  void MouseMove(host::TShiftState Shift, int X, int Y) override;
  void MouseUp(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  HOST_MESSAGE(host::CM_MOUSELEAVE, CMMouseLeave)

 private:
  host::TBitmap* ChosenGlyph() const;
  bool Designing() const;

  std::unique_ptr<host::TBitmap> FButtonDownGlyph;
  TButtonType FButtonType = btStandard;
  std::unique_ptr<host::TBitmap> FButtonUpGlyph;
  std::unique_ptr<host::TBitmap> FCloseGlyph;
  bool FPressed = false;
  bool FHeld = false;
  std::unique_ptr<host::TBitmap> FPinDownGlyph;
  std::unique_ptr<host::TBitmap> FPinUpGlyph;
  bool FHot = false;
};

class TVXHotButton : public TVXCustomHotButton {
  HOST_CLASS(TVXHotButton, TVXCustomHotButton)
 public:
  using TVXCustomHotButton::TVXCustomHotButton;
  static void DeclareProperties(host::TPropertyDecl<TVXHotButton>& P);
};

}  // namespace vx
