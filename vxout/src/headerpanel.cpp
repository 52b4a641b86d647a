#include "vxout/headerpanel.h"

#include <algorithm>

#include "host/graphics/edges.h"
#include "host/graphics/text.h"
#include "host/windows/paint.h"
#include "vxout/outheader.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXCustomHeaderPanel)
HOST_IMPLEMENT_CLASS(TVXHeaderPanel)

TVXCustomHeaderPanel::TVXCustomHeaderPanel(TComponent* Owner) : TCustomPanel(Owner) {
  FHotButton = new TVXHotButton(this);
  FHotButton->SetParent(this);
  FHotButton->SetColor(Color());
  FHotButton->SetBounds(Width() - 16 - 2, BorderWidth() + 3, 16, 15);
  FHeaderButton = new TVXHeaderButton(this);
  FHeaderButton->SetParent(this);
  FHeaderButton->SetColor(Color());
  FHeaderButton->SetArrowAlignment(aaCenter);
  FHeaderButton->SetArrowFontSize(8);
  FHeaderButton->FSelectionColor = clBtnShadow;
  FHeaderButton->SetBounds(1, BorderWidth() + 1, FHotButton->Left() - 1, Height() - 2);
  FHeaderButton->FOnFontChange = TNotifyEvent([this](TObject*) { OnHeaderFontChange(); });
  SetHeight(100);
  SetHeaderFont(Font());
  FMeasureCanvas = std::make_unique<TCanvas>();
  SetText("");
  SetBevelOuter(bvLowered);
}

TVXCustomHeaderPanel::~TVXCustomHeaderPanel() {
  Destroying();
  delete FHotButton;
  FHotButton = nullptr;
  FMeasureCanvas.reset();
}

void TVXCustomHeaderPanel::DeclareProperties(TPropertyDecl<TVXCustomHeaderPanel>& P) {
  using C = TVXCustomHeaderPanel;
  DeclareVersion(P, &C::FVersion);
  P.Boolean("ArrowButtonDown", &C::ArrowButtonDown, &C::SetArrowButtonDown)
      .Default(false)
      .Protected();
  P.Object("Bitmap", &C::Bitmap, &C::SetBitmap).AlwaysStored().Protected();
  P.Boolean("ButtonDown", &C::ButtonDown, &C::SetButtonDown).Default(false).Protected();
  P.Object("ButtonDownGlyph", &C::ButtonDownGlyph, &C::SetButtonDownGlyph)
      .AlwaysStored()
      .Protected();
  P.Boolean("ButtonInCaption", &C::ButtonInCaption, &C::SetButtonInCaption)
      .Default(false)
      .Protected();
  P.Enum("ButtonType", &C::ButtonType, &C::SetButtonType).Default(btStandard).Protected();
  P.Object("ButtonUpGlyph", &C::ButtonUpGlyph, &C::SetButtonUpGlyph).AlwaysStored().Protected();
  P.String("Caption", &C::Caption, &C::SetCaption).AlwaysStored().Protected();
  P.Component("DropDownMenu", &C::DropDownMenu, &C::SetDropDownMenu).AlwaysStored().Protected();
  P.Object("HeaderFont", &C::HeaderFont, &C::SetHeaderFont).AlwaysStored().Protected();
  P.Integer("HeaderHeight", &C::HeaderHeight, &C::SetHeaderHeight).Default(0).Protected();
  P.Boolean("HeaderVisible", &C::HeaderVisible, &C::SetHeaderVisible).Default(true).Protected();
  P.Enum("ImageAlignment", &C::ImageAlignment, &C::SetImageAlignment).Default(iaRight).Protected();
  P.Integer("ImageIndex", &C::ImageIndex, &C::SetImageIndex).AlwaysStored().Protected();
  P.Component("ImageList", &C::ImageList, &C::SetImageList).AlwaysStored().Protected();
  P.Event<void(TObject*)>("OnLeftButtonClick", &C::OnLeftButtonClick, &C::SetOnLeftButtonClick)
      .Protected();
  P.Event<void(TObject*)>("OnRightButtonClick", &C::OnRightButtonClick, &C::SetOnRightButtonClick)
      .Protected();
  P.String("PinCaption", &C::PinCaption, &C::SetPinCaption).AlwaysStored().Protected();
  P.Boolean("SeparateArrow", &C::SeparateArrow, &C::SetSeparateArrow).Default(false).Protected();
  P.Boolean("TrackMouse", &C::TrackMouse, &C::SetTrackMouse).Default(false).Protected();
}

void TVXHeaderPanel::DeclareProperties(TPropertyDecl<TVXHeaderPanel>& P) {
  for (const char* Name : {"ArrowButtonDown",
                           "Bitmap",
                           "ButtonDown",
                           "ButtonDownGlyph",
                           "ButtonInCaption",
                           "ButtonType",
                           "ButtonUpGlyph",
                           "Caption",
                           "DropDownMenu",
                           "HeaderFont",
                           "HeaderHeight",
                           "HeaderVisible",
                           "ImageAlignment",
                           "ImageIndex",
                           "ImageList",
                           "OnLeftButtonClick",
                           "OnRightButtonClick",
                           "PinCaption",
                           "SeparateArrow",
                           "TrackMouse",
                           "Align",
                           "BevelInner",
                           "BevelOuter",
                           "BorderWidth",
                           "Color",
                           "Ctl3D",
                           "DragCursor",
                           "DragMode",
                           "Enabled",
                           "FullRepaint",
                           "Font",
                           "ParentColor",
                           "ParentCtl3D",
                           "ParentFont",
                           "ParentShowHint",
                           "PopupMenu",
                           "ShowHint",
                           "TabOrder",
                           "TabStop",
                           "Visible",
                           "OnClick",
                           "OnDblClick",
                           "OnDragDrop",
                           "OnDragOver",
                           "OnEndDrag",
                           "OnEnter",
                           "OnExit",
                           "OnMouseDown",
                           "OnMouseMove",
                           "OnMouseUp",
                           "OnResize",
                           "OnStartDrag",
                           "Anchors",
                           "BiDiMode",
                           "Constraints",
                           "DragKind",
                           "OnCanResize",
                           "OnConstrainedResize",
                           "OnDockDrop",
                           "OnDockOver",
                           "OnEndDock",
                           "OnGetSiteInfo",
                           "OnStartDock",
                           "OnUnDock",
                           "ParentBiDiMode",
                           "Version",
                           "Left",
                           "Top",
                           "Width",
                           "Height",
                           "Cursor",
                           "Hint"}) {
    P.Publish(Name);
  }
  P.Publish("Color").Default(clBtnFace);
  P.Publish("ParentColor").Default(false);
}

// ---- the header

void TVXCustomHeaderPanel::SetCaption(const std::string& Value) {
  if (Value == FCaption)
    return;
  FCaption = Value;
  FHeaderButton->SetCaption(Value);
  Invalidate();
}

void TVXCustomHeaderPanel::SetTextBuf(const std::string& Value) {
  SetCaption(Value);
}

void TVXCustomHeaderPanel::WMSetText(TMessage& Message) {
  SetCaption(reinterpret_cast<const char*>(Message.LParam));
}

void TVXCustomHeaderPanel::SetPinCaption(const std::string& Value) {
  if (Value == FPinCaption)
    return;
  // Blanks and control characters are the bytes up to the space.
  auto Kept = [](char Ch) { return static_cast<unsigned char>(Ch) > ' '; };
  const auto First = std::find_if(Value.begin(), Value.end(), Kept);
  const auto Last = std::find_if(Value.rbegin(), Value.rend(), Kept).base();
  FPinCaption = First < Last ? std::string(First, Last) : std::string();
  if (ButtonType() == btPin)
    FHeaderButton->SetCaption(FPinCaption);
}

void TVXCustomHeaderPanel::SetButtonType(TButtonType Value) {
  FHotButton->SetButtonType(Value);
  FHeaderButton->SetCaption(ButtonType() == btPin && !FPinCaption.empty() ? FPinCaption : FCaption);
}

void TVXCustomHeaderPanel::SetHeaderHeight(int Value) {
  if (Value == FHeaderHeight)
    return;
  FHeaderHeight = Value;
  CalcInternalHeaderHeight();
  Invalidate();
  Realign();
}

void TVXCustomHeaderPanel::SetHeaderVisible(bool Value) {
  if (Value == FHeaderVisible)
    return;
  FHeaderVisible = Value;
  Invalidate();
  Realign();
}

void TVXCustomHeaderPanel::OnHeaderFontChange() {
  CalcInternalHeaderHeight();
  Invalidate();
  Realign();
}

void TVXCustomHeaderPanel::CalcInternalHeaderHeight() {
  int Height = FHeaderHeight;
  if (Height == 0) {
    // A font change during construction comes before the canvas; the window's creation
    // measures again.
    if (!FMeasureCanvas)
      return;
    HDC DC = GetDC(nullptr);
    FMeasureCanvas->SetHandle(DC);
    FMeasureCanvas->SetFont(HeaderFont());
    Height = GetTextMetrics(FMeasureCanvas->Handle()).tmHeight + 3;
    FMeasureCanvas->SetHandle(nullptr);
    ReleaseDC(nullptr, DC);
  }
  if (FHotButton->Height() > Height - 5)
    Height = FHotButton->Height() + 5;
  FInternalHeaderHeight = Height;
}

void TVXCustomHeaderPanel::CreateWnd() {
  TCustomPanel::CreateWnd();
  CalcInternalHeaderHeight();
  // The base aligned the children before the header had its height.
  Realign();
}

void TVXCustomHeaderPanel::ShrinkRect(TRect& R) {
  if (BorderWidth() != 0) {
    if (BevelOuter() == bvNone) {
      ++R.Left;
    } else {
      R.Left += 2;
      --R.Right;
    }
    if (BevelOuter() != bvNone && !(BevelInner() == bvLowered && BevelOuter() == bvSpace)) {
      ++R.Top;
      ++R.Bottom;
    }
  }
  R.Bottom = std::min(R.Bottom, ClientHeight());
}

TRect TVXCustomHeaderPanel::GetHeaderRect() {
  TRect R{0, 0, Width(), FInternalHeaderHeight};
  ShrinkRect(R);
  return R;
}

void TVXCustomHeaderPanel::AlignControls(TControl* AControl, TRect& Rect) {
  if (FHeaderVisible) {
    Rect.Top += GetHeaderRect().Height();
    const bool Inner = BevelInner() != bvNone;
    const bool Outer = BevelOuter() != bvNone;
    if (BorderWidth() == 0)
      Rect.Top -= Inner + Outer;
    else if (Inner)
      Rect.Top -= 1;
  }
  TCustomPanel::AlignControls(AControl, Rect);
}

// ---- painting and messages

void TVXCustomHeaderPanel::LayOutButtons(const TRect& H) {
  const int BW = BorderWidth();
  const int HotLeft = H.Right - FHotButton->Width() - 1 - BW;
  const int HotTop = (H.Top + H.Bottom - FHotButton->Height()) / 2 + BW + 1;
  FHotButton->SetBounds(HotLeft, HotTop, FHotButton->Width(), FHotButton->Height());
  FHeaderButton->SetBounds(BW != 0 ? H.Left + BW : H.Left + BW + 1, H.Top + BW + 2,
                           HotLeft - BW - 4, H.Bottom - H.Top - 3);
}

void TVXCustomHeaderPanel::WMPaint(TWMPaint& Message) {
  if (ComponentState().Contains(csDestroying)) {
    ValidateRect(Handle(), nullptr);
    return;
  }
  const TRect H = GetHeaderRect();
  const int BW = BorderWidth();
  LayOutButtons(H);
  PAINTSTRUCT Paint;
  HDC DC = Message.DC ? Message.DC : BeginPaint(Handle(), Paint);
  struct TEnd {
    TVXCustomHeaderPanel* Panel;
    bool Began;
    PAINTSTRUCT& Paint;
    ~TEnd() {
      Panel->FMeasureCanvas->SetHandle(nullptr);
      if (Began)
        EndPaint(Panel->Handle(), Paint);
    }
  } End{this, Message.DC == nullptr, Paint};
  TWMPaint Inner = Message;
  Inner.DC = DC;
  HOST_INHERITED_MESSAGE(Inner);

  TCanvas& C = *FMeasureCanvas;
  C.SetHandle(DC);
  C.Brush().SetColor(Color());
  const TRect Hot = FHotButton->BoundsRect();
  C.FillRect({Hot.Left, BW + 2, H.Right - BW - 1, Hot.Top});
  C.FillRect({Hot.Left, Hot.Bottom, H.Right - BW - 1, H.Bottom + BW - 1});
  // A paint of the header button alone leaves the frame as it is.
  if (FHeaderVisible && C.ClipRect() != FHeaderButton->BoundsRect())
    DrawHeader();
}

void TVXCustomHeaderPanel::DrawHeader() {
  TRect R = GetHeaderRect();
  const int BW = BorderWidth();
  if (BW != 0) {
    R.Left += BW - 1;
    R.Top += BW;
    R.Right -= BW;
    R.Bottom += BW;
  }
  TRect Edge = R;
  DrawEdge(FMeasureCanvas->Handle(), Edge, EDGE_ETCHED, BF_TOPLEFT);
  Edge = R;
  DrawEdge(FMeasureCanvas->Handle(), Edge, BDR_RAISEDINNER, BF_BOTTOMRIGHT);
}

void TVXCustomHeaderPanel::WMEraseBkgnd(TWMEraseBkgnd& Message) {
  Message.Result = 1;
}

void TVXCustomHeaderPanel::WMSize(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  const int HotLeft = Width() - FHotButton->Width() - 2;
  FHotButton->SetLeft(HotLeft);
  FHeaderButton->SetWidth(HotLeft - 1);
}

void TVXCustomHeaderPanel::CMColorChanged(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  FHotButton->SetColor(Color());
  FHeaderButton->SetColor(Color());
}

void TVXCustomHeaderPanel::CMVisibleChanged(TMessage& Message) {
  if (FOutHeader && FLinked && !ComponentState().Contains(csDesigning))
    FOutHeader->UpdateStateHeaderPanel();
  HOST_INHERITED_MESSAGE(Message);
}

}  // namespace vx
