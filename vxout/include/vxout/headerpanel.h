// The header panel: a panel whose top strip is a caption header, a header button showing the
// caption (with an optional image, arrow and drop-down menu) at the left and a hot button (close,
// pin or custom glyph) at the right; child controls are aligned below the header. Most header
// properties are the two inner buttons' own, passed through. A header bar may link itself to the
// panel and take it out of its place into a drop-down (the docking logic is the bar's).
// TVXCustomHeaderPanel holds the behaviour; TVXHeaderPanel only publishes it.
#pragma once

#include <memory>
#include <string>

#include "host/stdctrls/panel.h"
#include "vxout/headerbutton.h"
#include "vxout/hotbutton.h"
#include "vxout/vxoutconst.h"

namespace vx {

class TVXCustomOutHeader;

class TVXCustomHeaderPanel : public host::TCustomPanel {
  HOST_CLASS(TVXCustomHeaderPanel, host::TCustomPanel)
 public:
  explicit TVXCustomHeaderPanel(host::TComponent* Owner);
  ~TVXCustomHeaderPanel() override;

  // ---- the header
  // The caption the header button shows; the panel's own window text stays empty, so the base
  // panel paints no caption. Setting the control's text sets this.
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value);
  // The caption shown while the hot button is a pin; stored without leading and trailing blanks
  // and control characters.
  const std::string& PinCaption() const { return FPinCaption; }
  void SetPinCaption(const std::string& Value);
  // The requested header height; 0 takes it from the header font. The header is never lower than
  // the hot button needs (its height + 5).
  int HeaderHeight() const { return FHeaderHeight; }
  void SetHeaderHeight(int Value);
  // Without the header strip the children take the whole client area and no frame is drawn.
  bool HeaderVisible() const { return FHeaderVisible; }
  void SetHeaderVisible(bool Value);
  // The header height in use.
  int InternalHeaderHeight() const { return FInternalHeaderHeight; }
  // The header strip in client coordinates, corrected for the bevels and border.
  host::TRect GetHeaderRect();

  // ---- passed through to the hot button
  TButtonType ButtonType() const { return FHotButton->ButtonType(); }
  // Also chooses the header's caption: the pin caption for a pin, when there is one.
  void SetButtonType(TButtonType Value);
  host::TBitmap* ButtonDownGlyph() const { return FHotButton->ButtonDownGlyph(); }
  void SetButtonDownGlyph(host::TBitmap* Value) { FHotButton->SetButtonDownGlyph(Value); }
  host::TBitmap* ButtonUpGlyph() const { return FHotButton->ButtonUpGlyph(); }
  void SetButtonUpGlyph(host::TBitmap* Value) { FHotButton->SetButtonUpGlyph(Value); }
  host::TNotifyEvent OnRightButtonClick() const { return FHotButton->OnButtonClick; }
  void SetOnRightButtonClick(host::TNotifyEvent Value) {
    FHotButton->OnButtonClick = std::move(Value);
  }

  // ---- passed through to the header button
  bool ArrowButtonDown() const { return FHeaderButton->ArrowButtonDown(); }
  void SetArrowButtonDown(bool Value) { FHeaderButton->SetArrowButtonDown(Value); }
  host::TBitmap* Bitmap() const { return FHeaderButton->Bitmap(); }
  void SetBitmap(host::TBitmap* Value) { FHeaderButton->SetBitmap(Value); }
  bool ButtonDown() const { return FHeaderButton->ButtonDown(); }
  void SetButtonDown(bool Value) { FHeaderButton->SetButtonDown(Value); }
  bool ButtonInCaption() const { return FHeaderButton->ButtonInCaption(); }
  void SetButtonInCaption(bool Value) { FHeaderButton->SetButtonInCaption(Value); }
  host::TCustomPopupMenu* DropDownMenu() const { return FHeaderButton->DropDownMenu(); }
  void SetDropDownMenu(host::TCustomPopupMenu* Value) { FHeaderButton->SetDropDownMenu(Value); }
  // The header button's font; assigning copies.
  host::TFont* HeaderFont() const { return FHeaderButton->Font(); }
  void SetHeaderFont(host::TFont* Value) { FHeaderButton->SetFont(Value); }
  TImageAlignment ImageAlignment() const { return FHeaderButton->ImageAlignment(); }
  void SetImageAlignment(TImageAlignment Value) { FHeaderButton->SetImageAlignment(Value); }
  int ImageIndex() const { return FHeaderButton->ImageIndex(); }
  void SetImageIndex(int Value) { FHeaderButton->SetImageIndex(Value); }
  host::TCustomImageList* ImageList() const { return FHeaderButton->ImageList(); }
  void SetImageList(host::TCustomImageList* Value) { FHeaderButton->SetImageList(Value); }
  bool SeparateArrow() const { return FHeaderButton->SeparateArrow(); }
  void SetSeparateArrow(bool Value) { FHeaderButton->SetSeparateArrow(Value); }
  bool TrackMouse() const { return FHeaderButton->TrackMouse(); }
  void SetTrackMouse(bool Value) { FHeaderButton->SetTrackMouse(Value); }
  host::TNotifyEvent OnLeftButtonClick() const { return FHeaderButton->OnButtonClick; }
  void SetOnLeftButtonClick(host::TNotifyEvent Value) {
    FHeaderButton->OnButtonClick = std::move(Value);
  }

  // The two inner buttons (the header button at the left, the hot button at the right).
  TVXHeaderButton* HeaderButton() const { return FHeaderButton; }
  TVXHotButton* HotButton() const { return FHotButton; }
  // The header bar linked to the panel, if any.
  TVXCustomOutHeader* OutHeader() const { return FOutHeader; }

  // Children are aligned below the header.
  void AlignControls(host::TControl* AControl, host::TRect& Rect) override;

  static void DeclareProperties(host::TPropertyDecl<TVXCustomHeaderPanel>& P);

 protected:
  // The base's window, then the header height from the header font.
  void CreateWnd() override;
  void SetTextBuf(const std::string& Value) override;
  HOST_MESSAGE(host::CM_COLORCHANGED, CMColorChanged)
  HOST_MESSAGE(host::CM_VISIBLECHANGED, CMVisibleChanged)
  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkgnd, host::TWMEraseBkgnd)
  HOST_MESSAGE(host::WM_PAINT, WMPaint, host::TWMPaint)
  HOST_MESSAGE(host::WM_SETTEXT, WMSetText)
  HOST_MESSAGE(host::WM_SIZE, WMSize)

 private:
  friend class TVXCustomOutHeader;

  void ShrinkRect(host::TRect& R);
  void CalcInternalHeaderHeight();
  void DrawHeader();
  void OnHeaderFontChange();
  // Places the two buttons in the header strip (every paint does).
  void LayOutButtons(const host::TRect& Header);

  std::unique_ptr<host::TCanvas> FMeasureCanvas;
  std::string FCaption;
  int FHeaderHeight = 0;
  bool FHeaderVisible = true;
  int FInternalHeaderHeight = 0;
  TVXHeaderButton* FHeaderButton = nullptr;
  TVXCustomOutHeader* FOutHeader = nullptr;
  bool FLinked = false;
  std::string FPinCaption;
  TVXHotButton* FHotButton = nullptr;
  TVXVersion FVersion;
};

class TVXHeaderPanel : public TVXCustomHeaderPanel {
  HOST_CLASS(TVXHeaderPanel, TVXCustomHeaderPanel)
 public:
  using TVXCustomHeaderPanel::TVXCustomHeaderPanel;
  static void DeclareProperties(host::TPropertyDecl<TVXHeaderPanel>& P);
};

}  // namespace vx
