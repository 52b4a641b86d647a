/*
 * Draws a container as nested rings, outer bevel, border, then inner bevel, with the caption
 * centred vertically in what is left. Paint and Inset both work from the same bevel and border
 * fields, so children are laid out inside the rings that get drawn. Setters ignore an unchanged
 * value and otherwise do the least that the field needs: realign and repaint, repaint alone, or
 * recreate the window when CreateParams reads the field.
 */
#include "host/stdctrls/panel.h"

#include "host/core/exceptions.h"
#include "host/graphics/text.h"

namespace host {

HOST_IMPLEMENT_CLASS(TCustomPanel)
HOST_IMPLEMENT_CLASS(TPanel)

void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width) {
  // Each pass draws a ring one pixel wide and shrinks R by one on every side, so the caller gets
  // back the area inside the frame. A width of 0 leaves R as it was, and a rectangle too small for
  // Width rings ends the loop early.
  for (int I = 0; I < Width && R.Width() > 0 && R.Height() > 0; ++I) {
    Canvas->Brush().SetColor(TopColor);
    // These two strips stop a pixel short, while the bottom and right ones run the full length, so
    // the top-right and bottom-left corners take BottomColor.
    Canvas->FillRect(Rect(R.Left, R.Top, R.Right - 1, R.Top + 1));
    Canvas->FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom - 1));
    Canvas->Brush().SetColor(BottomColor);
    Canvas->FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom));
    Canvas->FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
    R = InflateRect(R, -1, -1);
  }
}

namespace {

// The two colours of a bevel: top-left first.
std::pair<TColor, TColor> BevelColors(TBevelCut Cut) {
  if (Cut == bvLowered)
    return {clBtnShadow, clBtnHighlight};
  return {clBtnHighlight, clBtnShadow};
}

}  // namespace

TCustomPanel::TCustomPanel(TComponent* Owner) : TCustomControl(Owner) {
  SetControlStyle(TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                csOpaque, csDoubleClicks});
  SetBounds(0, 0, 185, 41);
  SetParentColor(false);
  SetColor(clBtnFace);
}

void TCustomPanel::DeclareProperties(TPropertyDecl<TCustomPanel>& P) {
  P.Enum("BevelInner", &TCustomPanel::BevelInner, &TCustomPanel::SetBevelInner)
      .Default(bvNone)
      .Protected();
  P.Enum("BevelOuter", &TCustomPanel::BevelOuter, &TCustomPanel::SetBevelOuter)
      .Default(bvRaised)
      .Protected();
  P.Integer("BevelWidth", &TCustomPanel::BevelWidth, &TCustomPanel::SetBevelWidth)
      .Default(1)
      .Protected();
  P.Integer("BorderWidth", &TCustomPanel::BorderWidth, &TCustomPanel::SetBorderWidth)
      .Default(0)
      .Protected();
  P.Enum("BorderStyle", &TCustomPanel::BorderStyle, &TCustomPanel::SetBorderStyle)
      .Default(bsNone)
      .Protected();
  P.Enum("Alignment", &TCustomPanel::Alignment, &TCustomPanel::SetAlignment)
      .Default(taCenter)
      .Protected();
  P.Boolean("FullRepaint", &TCustomPanel::FullRepaint, &TCustomPanel::SetFullRepaint)
      .Default(true)
      .Protected();
}

void TPanel::DeclareProperties(TPropertyDecl<TPanel>& P) {
  for (const char* Name :
       {"Left",        "Top",        "Width",       "Height",      "Align",       "Anchors",
        "Alignment",   "BevelInner", "BevelOuter",  "BevelWidth",  "BorderWidth", "BorderStyle",
        "Caption",     "Color",      "Constraints", "Ctl3D",       "Font",        "FullRepaint",
        "ParentColor", "ParentFont", "Enabled",     "Visible",     "ShowHint",    "Hint",
        "Cursor",      "PopupMenu",  "TabOrder",    "TabStop",     "OnClick",     "OnDblClick",
        "OnResize",    "OnEnter",    "OnExit",      "OnMouseDown", "OnMouseMove", "OnMouseUp"}) {
    P.Publish(Name);
  }
  // These defaults repeat what the constructor sets; change both together.
  P.Publish("Color").Default(clBtnFace);
  P.Publish("ParentColor").Default(false);
}

void TCustomPanel::Changed() {
  // The inset may have changed, so children need new places as well as a repaint.
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner)
    return;
  FBevelInner = Value;
  Changed();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter)
    return;
  FBevelOuter = Value;
  Changed();
}

void TCustomPanel::SetBevelWidth(int Value) {
  // The range is checked before anything is stored, so a rejected value leaves the panel
  // unchanged.
  if (Value < 1)
    throw EComponentError("BevelWidth must be at least 1");
  if (Value == FBevelWidth)
    return;
  FBevelWidth = Value;
  Changed();
}

void TCustomPanel::SetBorderWidth(int Value) {
  if (Value < 0)
    throw EComponentError("BorderWidth cannot be negative");
  if (Value == FBorderWidth)
    return;
  FBorderWidth = Value;
  Changed();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle)
    return;
  FBorderStyle = Value;
  // The border is a window style set in CreateParams, so an existing window has to be made again
  // to get it.
  RecreateWnd();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment)
    return;
  FAlignment = Value;
  // Only the caption moves, so the children need no realigning.
  Invalidate();
}

void TCustomPanel::SetFullRepaint(bool Value) {
  if (Value == FFullRepaint)
    return;
  FFullRepaint = Value;
  RecreateWnd();
}

int TCustomPanel::Inset() const {
  // Each comparison counts as 0 or 1: a border of 2 and a bevel width of 3 with both bevels on
  // give 2 + 3 * 2 = 8. Keep this equal to the rings Paint draws, or children will cover the
  // frame.
  return FBorderWidth + FBevelWidth * ((FBevelOuter != bvNone) + (FBevelInner != bvNone));
}

void TCustomPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  Rect = InflateRect(Rect, -Inset(), -Inset());
}

void TCustomPanel::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  // A container paints around its children: invalidating it leaves their pictures alone.
  Params.Style |= WS_CLIPCHILDREN;
  if (FBorderStyle == bsSingle)
    Params.Style |= WS_BORDER;
  // Without these class bits a resize no longer invalidates the whole window; WMSize tests the
  // same flag for the same reason.
  if (!FFullRepaint)
    Params.ClassStyle &= ~uint32_t{CS_HREDRAW | CS_VREDRAW};
}

void TCustomPanel::CMTextChanged(TMessage&) {
  Invalidate();
}

void TCustomPanel::WMSize(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  if (FFullRepaint)
    Invalidate();
}

void TCustomPanel::Paint() {
  TCanvas& C = *Canvas();
  TRect R = GetClientRect();
  // The order matters: each Frame3D call shrinks R, so the next ring starts where the last one
  // ended.
  if (FBevelOuter != bvNone) {
    auto [Top, Bottom] = BevelColors(FBevelOuter);
    Frame3D(&C, R, Top, Bottom, FBevelWidth);
  }
  Frame3D(&C, R, Color(), Color(), FBorderWidth);
  if (FBevelInner != bvNone) {
    auto [Top, Bottom] = BevelColors(FBevelInner);
    Frame3D(&C, R, Top, Bottom, FBevelWidth);
  }
  C.Brush().SetColor(Color());
  C.FillRect(R);
  const std::string& Text = Caption();
  if (Text.empty())
    return;
  // Indexed by the TAlignment value, so the entries must stay in the order of that enum.
  static constexpr uint32_t kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  C.Brush().SetStyle(bsClear);
  C.Font().SetColor(Enabled() ? Font()->Color() : clGrayText);
  DrawText(C.Handle(), Text, R, DT_SINGLELINE | DT_VCENTER | kAlign[FAlignment]);
}

}  // namespace host
