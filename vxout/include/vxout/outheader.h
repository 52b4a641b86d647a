// The header bar: a windowed bar, normally aligned at the top of a form or pane, showing a caption
// and a right caption on a plain or gradient background with selectable border sides. It is made
// of two header buttons: the left one shows Caption and can become a drop-down caption button,
// the right one shows RightCaption; the image goes to either. Linked to a header panel, the bar
// takes the panel out of its place when it is hidden, turns its caption into a drop-down button
// that hangs the panel below the bar, and puts the panel back when the panel's pin is clicked.
// TVXCustomOutHeader holds the behaviour; TVXOutHeader only publishes it.
#pragma once

#include <string>

#include "host/controls/wincontrol.h"
#include "host/stdctrls/panel.h"
#include "vxout/bordersides.h"
#include "vxout/headerbutton.h"
#include "vxout/headerpanel.h"
#include "vxout/vxOutCommon.h"
#include "vxout/vxoutconst.h"

namespace vx {

// The part bkmNone to bkmGradientVert of the background modes; its own type information names
// only those three, so a form file cannot give the bar a bitmap mode.
using TBackgroundPanelMode = TBackgroundModeGlobal;
const host::TTypeInfo& BackgroundPanelModeType();

// Chooses where the dropped header panel hangs, in its parent's client coordinates; the handler
// sets both coordinates (it receives the place the bar would choose).
using TDropHeaderPanelEvent =
    host::TEvent<void(host::TObject* Sender, host::TPoint& HeaderPanelPosition)>;

class TVXCustomOutHeader : public host::TCustomControl {
  HOST_CLASS(TVXCustomOutHeader, host::TCustomControl)
 public:
  explicit TVXCustomOutHeader(host::TComponent* Owner);
  ~TVXCustomOutHeader() override;

  // ---- appearance
  // bkmNone fills with Color; the gradient modes show through both buttons. Modes beyond
  // bkmGradientVert (possible only from code) paint no background.
  TBackgroundPanelMode BackgroundMode() const { return FBackgroundMode; }
  void SetBackgroundMode(TBackgroundPanelMode Value);
  host::TColor BorderColor() const { return FBorderColor; }
  void SetBorderColor(host::TColor Value);
  // The sides that carry a border; the buttons lie inside them.
  TBorderSides BorderSides() const { return FBorderSides; }
  void SetBorderSides(TBorderSides Value);
  // The thickness of each border side; the buttons move only at the next resize or realignment.
  int BorderSideSize() const { return FBorderSideSize; }
  void SetBorderSideSize(int Value);
  host::TColor GradientBeginColor() const { return FGradientBeginColor; }
  void SetGradientBeginColor(host::TColor Value);
  host::TColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(host::TColor Value);
  // Which button holds the image: the caption button (iaLeft) or the right one (iaRight). A
  // change moves bitmap, image list and image index over; the other button keeps its index.
  TImageAlignment ImageAlignment() const { return FImageAlignment; }
  void SetImageAlignment(TImageAlignment Value);
  // The right caption takes its parent's font.
  bool ParentRightFont() const { return FParentRightFont; }
  void SetParentRightFont(bool Value);

  // ---- passed through to the buttons
  host::TBitmap* Bitmap() const { return FImageButton->Bitmap(); }
  void SetBitmap(host::TBitmap* Value) { FImageButton->SetBitmap(Value); }
  int ImageIndex() const { return FImageButton->ImageIndex(); }
  void SetImageIndex(int Value) { FImageButton->SetImageIndex(Value); }
  host::TCustomImageList* ImageList() const { return FImageButton->ImageList(); }
  void SetImageList(host::TCustomImageList* Value) { FImageButton->SetImageList(Value); }
  bool ButtonDown() const { return FLeftButton->ButtonDown(); }
  void SetButtonDown(bool Value) { FLeftButton->SetButtonDown(Value); }
  bool ButtonInCaption() const { return FLeftButton->ButtonInCaption(); }
  void SetButtonInCaption(bool Value) { FLeftButton->SetButtonInCaption(Value); }
  bool TrackMouse() const { return FLeftButton->TrackMouse(); }
  void SetTrackMouse(bool Value) { FLeftButton->SetTrackMouse(Value); }
  const std::string& RightCaption() const { return FRightButton->Caption(); }
  void SetRightCaption(const std::string& Value) { FRightButton->SetCaption(Value); }
  host::TFont* RightCaptionFont() const { return FRightButton->Font(); }
  // Copies the font into the right button, which then no longer follows its parent's.
  void SetRightCaptionFont(host::TFont* Value);

  // ---- the linked header panel
  TVXCustomHeaderPanel* HeaderPanel() const { return FHeaderPanel; }
  // Links the panel (only referenced; its removal unlinks it). A hidden panel is taken out of its
  // place at once (not at design time), and the caption becomes a drop-down button.
  void SetHeaderPanel(TVXCustomHeaderPanel* Value);
  // Whether the bar holds the panel out of its place.
  bool HeaderPanelOut() const { return FSavedParent != nullptr; }
  // The panel's report of a visibility change the bar did not make: hidden, it is taken out and
  // the caption becomes a drop-down button; shown, it is put back.
  void UpdateStateHeaderPanel();

  TVXHeaderButton* LeftButton() const { return FLeftButton; }
  TVXHeaderButton* RightButton() const { return FRightButton; }
  // Insets R by BorderSideSize on each side in BorderSides.
  void ShrinkRect(host::TRect& R) const;
  // The buttons and other aligned children lie inside the borders.
  void AlignControls(host::TControl* AControl, host::TRect& Rect) override;

  static void DeclareProperties(host::TPropertyDecl<TVXCustomOutHeader>& P);

  // Raised by DoLeftButtonClick with the caption button as sender.
  host::TNotifyEvent OnButtonClick;
  TDropHeaderPanelEvent OnDropHeaderPanel;
  TTrackMouseEvent OnTrackMouse;

 protected:
  // The caption button's click: drops or hides the panel, then OnButtonClick.
  virtual void DoLeftButtonClick(host::TObject* Sender);
  // Presses inside the linked panel keep the caption button down; then OnTrackMouse.
  virtual void DoTrackMouse(host::TObject* Sender, bool& IsClose);
  // Paints the background mode over the client area.
  virtual void DrawBackground();
  void Loaded() override;
  void Notification(host::TComponent* Component, host::TOperation Operation) override;
  // Escape brings a down caption button up while a panel is linked.
  void KeyDown(uint16_t& Key, host::TShiftState Shift) override;
  void MouseDown(host::TMouseButton Button, host::TShiftState Shift, int X, int Y) override;
  HOST_MESSAGE(host::CM_COLORCHANGED, CMColorChanged)
  HOST_MESSAGE(host::CM_PARENTFONTCHANGED, CMParentFontChanged)
  HOST_MESSAGE(host::CM_TEXTCHANGED, CMTextChanged)
  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkgnd, host::TWMEraseBkgnd)
  HOST_MESSAGE(host::WM_PAINT, WMPaint, host::TWMPaint)
  HOST_MESSAGE(host::WM_SIZE, WMSize)

 private:
  // Divides the bar between the two buttons.
  void RePositionButtons();
  void DrawHeader();
  // Shows the panel below the bar while the caption button is down, hides it when it comes up.
  void UpdateHeaderPanel();
  // Takes the panel out of its place (Out) or puts it back.
  void UpdateStateByHeaderPanel(bool Out);
  // The click of the linked panel's hot button.
  void HeaderPanelButtonClick();
  void Unlink();

  TBackgroundModeGlobal FBackgroundMode = bkmNone;
  host::TColor FBorderColor = host::clBtnFace;
  TBorderSides FBorderSides = AllBorderSides();
  int FBorderSideSize = 0;
  host::TColor FGradientBeginColor = host::clBlue;
  host::TColor FGradientEndColor = host::clBlack;
  TVXCustomHeaderPanel* FHeaderPanel = nullptr;
  host::TAlign FSavedAlign = host::alNone;
  host::TBevelCut FSavedBevelInner = host::bvNone;
  host::TBevelCut FSavedBevelOuter = host::bvNone;
  int FSavedBorderWidth = 0;
  TButtonType FSavedButtonType = btStandard;
  host::TRect FSavedBounds;
  host::TWinControl* FSavedParent = nullptr;
  TImageAlignment FImageAlignment = iaRight;
  TVXHeaderButton* FImageButton = nullptr;
  TVXHeaderButton* FLeftButton = nullptr;
  bool FParentRightFont = false;
  TVXHeaderButton* FRightButton = nullptr;
  TVXCustomHeaderPanel* FLoadingHeaderPanel = nullptr;
  bool FRepositioning = false;
  TVXVersion FVersion;
};

class TVXOutHeader : public TVXCustomOutHeader {
  HOST_CLASS(TVXOutHeader, TVXCustomOutHeader)
 public:
  using TVXCustomOutHeader::TVXCustomOutHeader;
  static void DeclareProperties(host::TPropertyDecl<TVXOutHeader>& P);
};

}  // namespace vx
