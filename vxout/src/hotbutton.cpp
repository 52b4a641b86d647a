#include "vxout/hotbutton.h"

#include "host/windows/input.h"
#include "paneldraw.h"
#include "panelglyphs.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXCustomHotButton)
HOST_IMPLEMENT_CLASS(TVXHotButton)

TVXCustomHotButton::TVXCustomHotButton(TComponent* Owner)
    : TGraphicControl(Owner),
      FButtonDownGlyph(std::make_unique<TBitmap>()),
      FButtonUpGlyph(std::make_unique<TBitmap>()),
      FCloseGlyph(std::make_unique<TBitmap>()),
      FPinDownGlyph(std::make_unique<TBitmap>()),
      FPinUpGlyph(std::make_unique<TBitmap>()) {
  TControlStyle Style = ControlStyle();
  Style << csOpaque;
  SetControlStyle(Style);
  SetBounds(Left(), Top(), 17, 17);
  SetColor(clBtnFace);
  FButtonDownGlyph->OnChange = TNotifyEvent([this](TObject*) { Invalidate(); });
  FButtonUpGlyph->OnChange = TNotifyEvent([this](TObject*) { Invalidate(); });
  LoadPanelGlyph(*FCloseGlyph, "CLOSEBUTTON");
  LoadPanelGlyph(*FPinDownGlyph, "HOTBUTTONPINDOWN");
  LoadPanelGlyph(*FPinUpGlyph, "HOTBUTTONPINUP");
}

TVXCustomHotButton::~TVXCustomHotButton() = default;

void TVXCustomHotButton::DeclareProperties(TPropertyDecl<TVXCustomHotButton>& P) {
  P.Object("ButtonDownGlyph", &TVXCustomHotButton::ButtonDownGlyph,
           &TVXCustomHotButton::SetButtonDownGlyph)
      .AlwaysStored()
      .Protected();
  P.Enum("ButtonType", &TVXCustomHotButton::ButtonType, &TVXCustomHotButton::SetButtonType)
      .AlwaysStored()
      .Protected();
  P.Object("ButtonUpGlyph", &TVXCustomHotButton::ButtonUpGlyph,
           &TVXCustomHotButton::SetButtonUpGlyph)
      .AlwaysStored()
      .Protected();
  P.Event("OnButtonClick", &TVXCustomHotButton::OnButtonClick).Protected();
}

void TVXHotButton::DeclareProperties(TPropertyDecl<TVXHotButton>& P) {
  for (const char* Name : {"ButtonDownGlyph", "ButtonType", "ButtonUpGlyph", "OnButtonClick",
                           "Color", "Left", "Top", "Width", "Height", "Cursor", "Hint"}) {
    P.Publish(Name);
  }
  // The constructor's clBtnFace differs from the declared default clWindow, so the colour is
  // written whatever it is: a button set to clWindow would otherwise come back clBtnFace.
  P.Publish("Color").AlwaysStored();
}

// ---- properties

void TVXCustomHotButton::SetButtonDownGlyph(TBitmap* Value) {
  FButtonDownGlyph->Assign(Value);
}

void TVXCustomHotButton::SetButtonType(TButtonType Value) {
  if (Value == FButtonType)
    return;
  FButtonType = Value;
  Invalidate();
}

void TVXCustomHotButton::SetButtonUpGlyph(TBitmap* Value) {
  FButtonUpGlyph->Assign(Value);
}

void TVXCustomHotButton::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TGraphicControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// ---- painting

TBitmap* TVXCustomHotButton::ChosenGlyph() const {
  const bool Down = FPressed && FHot;
  switch (FButtonType) {
    case btStandard:
      return FCloseGlyph.get();
    case btPin:
      return Down ? FPinDownGlyph.get() : FPinUpGlyph.get();
    case btCustom:
      if (Down && !FButtonDownGlyph->Empty())
        return FButtonDownGlyph.get();
      return FButtonUpGlyph.get();
  }
  return nullptr;
}

void TVXCustomHotButton::Paint() {
  TCanvas& C = *Canvas();
  C.Brush().SetColor(Color());
  const TRect Client = GetClientRect();
  TRect Glyph = PlaceRect(GlyphCell, Client, TPlace::Centre, TPlace::Centre, 0, 0);
  Glyph = InflateRect(Glyph, -1, -1);
  DrawGlyph(C, ChosenGlyph(), Color(), true, Glyph);
  FillAround(C, Client, Glyph);
  if (FHot)
    DrawButtonFrame(C, Client, clBtnShadow, FPressed);
}

// ---- clicks and mouse

void TVXCustomHotButton::DoButtonClick() {
  if (OnButtonClick)
    OnButtonClick(this);
  if (FOnInternalClick)
    FOnInternalClick(this);
}

bool TVXCustomHotButton::Designing() const {
  return ComponentState().Contains(csDesigning);
}

void TVXCustomHotButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  if (Designing() || Button != mbLeft)
    return;
  if (FHot) {
    FPressed = true;
    Invalidate();
  }
  FHeld = true;
}

void TVXCustomHotButton::MouseMove(TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseMove(Shift, X, Y);
  if (!Designing())
    UpdateButton();
}

void TVXCustomHotButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  if (Designing() || Button != mbLeft)
    return;
  FHeld = false;
  UpdateButton();
  if (FHot)
    DoButtonClick();
  FPressed = false;
  Invalidate();
}

void TVXCustomHotButton::CMMouseLeave(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (Designing() || !FHot)
    return;
  if (FHeld)
    FPressed = false;
  else
    FHot = false;
  Invalidate();
}

void TVXCustomHotButton::UpdateButton() {
  if (!Parent() || Designing())
    return;
  const TPoint P = ScreenToClient(GetCursorPos());
  if (PtInRect(GetClientRect(), P)) {
    if (FHeld && !FPressed) {
      FPressed = true;
      Invalidate();
    }
    if (!FHot) {
      FHot = true;
      Invalidate();
    }
  } else if (FHot && !FHeld) {
    FHot = false;
    Invalidate();
  }
}

}  // namespace vx
