// The header button: a control painted on its parent that shows, from left to right, an optional
// image, a one-line caption and, as a caption button (ButtonInCaption), a small drop-down arrow.
// The caption button is one part or, with SeparateArrow, a main part and an arrow part; it can
// pop a menu up under the button, and while it is down with TrackMouse set it comes up again when
// the user presses a mouse button elsewhere or the application loses activation.
// TVXCustomHeaderButton holds the behaviour; TVXHeaderButton only publishes it.
#pragma once

#include <memory>

#include "host/controls/menus.h"
#include "host/controls/wincontrol.h"
#include "host/graphics/graphic.h"
#include "host/graphics/imagelist.h"
#include "vxout/mousemanager.h"

namespace vx {

// Where the arrow glyph sits in its part: centred, or on its bottom.
HOST_ENUM(TArrowAlignment, aaCenter, aaBottom)
// At which end of the button the image stands.
HOST_ENUM(TImageAlignment, iaLeft, iaRight)
// Asked before a press elsewhere releases a held-down button; IsClose False keeps it down.
using TTrackMouseEvent = host::TEvent<void(host::TObject* Sender, bool& IsClose)>;

class TVXCustomOutHeader;
class TVXCustomHeaderPanel;

class TVXCustomHeaderButton : public host::TGraphicControl {
  HOST_CLASS(TVXCustomHeaderButton, host::TGraphicControl)
 public:
  explicit TVXCustomHeaderButton(host::TComponent* Owner);
  // Leaves the mouse manager (making it if there is none yet).
  ~TVXCustomHeaderButton() override;

  // ---- published by TVXHeaderButton
  TArrowAlignment ArrowAlignment() const { return FArrowAlignment; }
  void SetArrowAlignment(TArrowAlignment Value);
  // The arrow part is down. Setting it on a caption button moves the whole button with it,
  // registers with the mouse manager (TrackMouse), and clicks the button.
  bool ArrowButtonDown() const { return FArrowButtonDown; }
  void SetArrowButtonDown(bool Value);
  // The point size of the arrow glyph; its cell keeps the width measured at the first paint.
  // A size no font can take (beyond 3072 points either way) raises EPropertyError.
  int ArrowFontSize() const { return FArrowFontSize; }
  void SetArrowFontSize(int Value);
  // The image when no image list is set; assigning copies the picture.
  host::TBitmap* Bitmap() const { return FBitmap.get(); }
  void SetBitmap(host::TBitmap* Value);
  // The caption button is down. On a caption button a change clicks it (popping the drop-down
  // menu up when it goes down) and, with TrackMouse, registers it with the mouse manager while
  // it is down.
  bool ButtonDown() const { return FButtonDown; }
  void SetButtonDown(bool Value);
  // Caption and arrow act as a button; a change puts the arrow part up.
  bool ButtonInCaption() const { return FButtonInCaption; }
  void SetButtonInCaption(bool Value);
  TImageAlignment ImageAlignment() const { return FImageAlignment; }
  void SetImageAlignment(TImageAlignment Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  // The image list the image comes from (only referenced); its removal clears it.
  host::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(host::TCustomImageList* Value);
  bool SeparateArrow() const { return FSeparateArrow; }
  void SetSeparateArrow(bool Value);
  // Register with the mouse manager while down, so that a press elsewhere or the loss of
  // activation brings the button up. Clearing it leaves a registration in place.
  bool TrackMouse() const { return FTrackMouse; }
  void SetTrackMouse(bool Value);

  // The menu popped up under the button when the caption button goes down (only referenced; its
  // removal clears it). Public, not published: the header panel publishes it.
  host::TCustomPopupMenu* DropDownMenu() const { return FDropDownMenu; }
  void SetDropDownMenu(host::TCustomPopupMenu* Value);

  // ---- layout
  // The width that shows margins, image, caption and arrow; the arrow counts from the first
  // paint on.
  int GetCalcWidth();
  // The image's size: the image list's, else the bitmap's, else (0, 0).
  host::TSize GetButtonImageSize() const;
  // Whether the client point lies on the separate arrow part.
  bool IsOnArrowButton(int X, int Y) const;
  // The caption button and its arrow part, in client coordinates, as the last paint laid them.
  host::TRect ButtonRect() const { return FButtonRect; }
  host::TRect ArrowRect() const { return FArrowRect; }
  // The image area and the caption button lose a pixel at their top and bottom (the header bar
  // sets this for its buttons).
  bool Inset() const { return FInset; }
  void SetInset(bool Value) {
    FInset = Value;
    Invalidate();
  }
  // The mouse is over the caption button, which shows its hot frame.
  bool Hot() const { return FHot; }
  // The drop-down menu is open.
  bool MenuShowing() const { return FMenuShowing; }
  // Takes the hover look from where the cursor is now (through MouseMove).
  void UpdateButton();
  // The base's placement, then the hover look anew.
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

  static void DeclareProperties(host::TPropertyDecl<TVXCustomHeaderButton>& P);

  // Raised by every click of the caption button, after the drop-down menu closed.
  host::TNotifyEvent OnButtonClick;
  TTrackMouseEvent OnTrackMouse;

 protected:
  // Margins, image, caption and arrow, then the caption button's frame.
  void Paint() override;
  // A button read as down caption button clicks once, so that its menu pops up.
  void Loaded() override;
  void Notification(host::TComponent* Component, host::TOperation Operation) override;
  // Presses on the caption button and its arrow part; OnMouseDown is not raised.
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  void MouseMove(host::TShiftState Shift, int X, int Y) override;
  HOST_MESSAGE(host::CM_MOUSELEAVE, CMMouseLeave)
  HOST_MESSAGE(host::CM_TEXTCHANGED, CMTextChanged)
  HOST_MESSAGE(host::CM_FONTCHANGED, CMFontChanged)
  // The mouse manager's notices while the button is down.
  HOST_MESSAGE(WM_MOUSEDOWN, WMMouseDown)
  HOST_MESSAGE(WM_APPLOSTFOCUS, WMAppLostFocus)

 private:
  friend class TVXCustomOutHeader;
  friend class TVXCustomHeaderPanel;

  // Pops the menu up for a button that went down, then raises OnButtonClick.
  void DoButtonClick();
  // Tells the internal change listener, then repaints.
  void DoChanged();
  void PaintButton();
  void PaintSelection();
  // False on a header bar with a gradient, which shows through the button.
  bool PaintsBackground() const;
  void DrawButtonImage(const host::TRect& R, bool Fill);
  void Register();
  void Unregister();
  // Both parts up, and the form repainted at once.
  void ReleaseDown();
  bool Designing() const;

  TArrowAlignment FArrowAlignment = aaCenter;
  bool FArrowButtonDown = false;
  int FArrowFontSize = 6;
  host::TRect FArrowRect;
  host::TSize FArrowSize;
  std::unique_ptr<host::TBitmap> FBitmap;
  bool FButtonInCaption = false;
  std::unique_ptr<host::TChangeLink> FImageChangeLink;
  host::TCustomPopupMenu* FDropDownMenu = nullptr;
  TImageAlignment FImageAlignment = iaRight;
  host::TCustomImageList* FImageList = nullptr;
  int FImageIndex = 0;
  bool FButtonDown = false;
  bool FMenuShowing = false;
  host::TColor FSelectionColor = host::clBtnShadow;
  bool FHot = false;
  bool FInset = false;
  bool FSeparateArrow = false;
  host::TRect FButtonRect;
  bool FTrackMouse = false;
  // Set by the header bar, which divides itself anew on every change of the button.
  host::TNotifyEvent FOnInternalChange;
  // What a change of the font does; the header panel takes it over for its header height.
  host::TNotifyEvent FOnFontChange;
};

class TVXHeaderButton : public TVXCustomHeaderButton {
  HOST_CLASS(TVXHeaderButton, TVXCustomHeaderButton)
 public:
  using TVXCustomHeaderButton::TVXCustomHeaderButton;
  static void DeclareProperties(host::TPropertyDecl<TVXHeaderButton>& P);
};

}  // namespace vx
