/*
 * Draws a panel whose bevels and border can be left off side by side. Paint works inwards on one
 * rectangle: outer bevel, border, inner bevel, then the fill and the caption, with FrameSides
 * drawing each frame and shrinking the rectangle by its width. AdjustClientRect takes the same
 * widths off the area for child controls, so a change to the frame's geometry in one must be
 * repeated in the other. Both read the set of sides, so SetBorderSides realigns the children and
 * repaints.
 */
#include "vxout/borderedpanel.h"

#include <utility>

#include "host/graphics/text.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXCustomBorderedPanel)
HOST_IMPLEMENT_CLASS(TVXBorderedPanel)

namespace {

// Top-left and bottom-right colours of each bevel cut (bvNone is never drawn).
constexpr std::pair<TColor, TColor> kBevelColors[] = {
    {clBtnFace, clBtnFace},
    {clBtnShadow, clBtnHighlight},
    {clBtnHighlight, clBtnShadow},
    {clBtnHighlight, clBtnShadow},
};

// Indexed by the value of Alignment(), so the entries keep that enumeration's order: left, right,
// centre.
constexpr uint32_t kCaptionAlignment[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

constexpr const char* kBorderedPanelPublished[] = {"Left",
                                                   "Top",
                                                   "Width",
                                                   "Height",
                                                   "BorderSides",
                                                   "Alignment",
                                                   "BevelInner",
                                                   "BevelOuter",
                                                   "BevelWidth",
                                                   "BorderWidth",
                                                   "Color",
                                                   "FullRepaint",
                                                   "Align",
                                                   "Caption",
                                                   "Ctl3D",
                                                   "DragCursor",
                                                   "DragMode",
                                                   "Enabled",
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
                                                   "Anchors",
                                                   "BiDiMode",
                                                   "Constraints",
                                                   "DragKind",
                                                   "ParentBiDiMode",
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
                                                   "OnCanResize",
                                                   "OnConstrainedResize",
                                                   "OnDockDrop",
                                                   "OnDockOver",
                                                   "OnEndDock",
                                                   "OnGetSiteInfo",
                                                   "OnStartDock",
                                                   "OnUnDock"};

}  // namespace

// The span points at a static array, so a caller may keep it without copying the names.
std::span<const char* const> BorderedPanelPublishedNames() {
  return kBorderedPanelPublished;
}

TVXCustomBorderedPanel::TVXCustomBorderedPanel(TComponent* Owner) : TCustomPanel(Owner) {
  // With one bevel on and the other off, the default frame is BorderWidth plus a single
  // BevelWidth.
  SetBevelInner(bvLowered);
  SetBevelOuter(bvNone);
}

void TVXCustomBorderedPanel::DeclareProperties(TPropertyDecl<TVXCustomBorderedPanel>& P) {
  // Protected at this level; the descendant's own declaration publishes it.
  P.Set("BorderSides", &TVXCustomBorderedPanel::BorderSides,
        &TVXCustomBorderedPanel::SetBorderSides)
      .Default(AllBorderSides())
      .Protected();
}

void TVXBorderedPanel::DeclareProperties(TPropertyDecl<TVXBorderedPanel>& P) {
  PublishBorderedPanelProperties(P);
}

void TVXCustomBorderedPanel::SetBorderSides(TBorderSides Value) {
  if (Value == FBorderSides)
    return;
  // Stored before Realign, because the new layout asks AdjustClientRect, which reads this field.
  FBorderSides = Value;
  Realign();
  Invalidate();
}

// Counts the bevels that are on, 0 to 2, and multiplies by the width they share. It ignores
// BorderSides; the caller applies the result side by side.
int TVXCustomBorderedPanel::GetBevelWidth() const {
  return BevelWidth() * ((BevelInner() != bvNone) + (BevelOuter() != bvNone));
}

void TVXCustomBorderedPanel::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // Must equal the total inset of the three frames in Paint. With both bevels on, BevelWidth 2 and
  // BorderWidth 3 it is 3 + 2 * 2 = 7, which Paint reaches as 2 + 3 + 2.
  const int W = BorderWidth() + GetBevelWidth();
  if (FBorderSides.Contains(bdLeft))
    Rect.Left += W;
  if (FBorderSides.Contains(bdTop))
    Rect.Top += W;
  if (FBorderSides.Contains(bdRight))
    Rect.Right -= W;
  if (FBorderSides.Contains(bdBottom))
    Rect.Bottom -= W;
}

void TVXCustomBorderedPanel::CreateParams(TCreateParams& Params) {
  TCustomPanel::CreateParams(Params);
  // Without these two class styles a change of size does not by itself invalidate the whole
  // window.
  Params.ClassStyle &= ~uint32_t{CS_HREDRAW | CS_VREDRAW};
}

void TVXCustomBorderedPanel::WMEraseBkgnd(TMessage& Message) {
  // A nonzero result tells the system that the background is dealt with. Paint fills the interior
  // itself, so erasing first would only add flicker.
  Message.Result = 1;
}

// Draws Width rings, one pixel thick each, from the outside inwards, and leaves in R the area
// inside them. A side missing from Sides is not drawn and its edge of R stays put. With Width 0
// nothing is drawn and R comes back unchanged.
void TVXCustomBorderedPanel::FrameSides(TCanvas& Canvas, TRect& R, TColor TopLeft,
                                        TColor BottomRight, int Width, TBorderSides Sides) {
  // 1 for a side that is drawn, 0 for one that is not: the steps by which R's edges move.
  const int Left = Sides.Contains(bdLeft), Top = Sides.Contains(bdTop);
  const int Right = Sides.Contains(bdRight), Bottom = Sides.Contains(bdBottom);
  // Right and Bottom name the last pixel while the rings are drawn.
  R.Bottom -= Bottom;
  R.Right -= Right;
  // For example, R = (0, 0, 100, 50) with all sides and Width 2 starts as (0, 0, 99, 49), is (2,
  // 2, 97, 47) after two rings and returns as (2, 2, 98, 48).
  for (int I = 0; I < Width; ++I) {
    Canvas.Brush().SetColor(TopLeft);
    if (Left)
      Canvas.FillRect(Rect(R.Left, R.Top + 1, R.Left + 1, R.Bottom + 1));
    if (Top)
      Canvas.FillRect(Rect(R.Left, R.Top, R.Right, R.Top + 1));
    // The order settles the corners when all sides are drawn: the top strip stops short of the
    // top-right pixel, which goes to the right strip, and the bottom strip paints over the left
    // strip's last pixel. Both corners thus show BottomRight.
    Canvas.Brush().SetColor(BottomRight);
    if (Right)
      Canvas.FillRect(Rect(R.Right, R.Top, R.Right + 1, R.Bottom));
    if (Bottom)
      Canvas.FillRect(Rect(R.Left, R.Bottom, R.Right + 1, R.Bottom + 1));
    R.Left += Left;
    R.Top += Top;
    R.Right -= Right;
    R.Bottom -= Bottom;
  }
  // Turns the last-pixel edges back into exclusive ones, as the next frame and FillRect expect.
  R.Bottom += Bottom;
  R.Right += Right;
}

void TVXCustomBorderedPanel::Paint() {
  TCanvas& C = *Canvas();
  TRect R = GetClientRect();
  if (BevelOuter() != bvNone) {
    // The bevel's enumeration value picks the row, so the table must keep that order.
    auto [TopLeft, BottomRight] = kBevelColors[BevelOuter()];
    FrameSides(C, R, TopLeft, BottomRight, BevelWidth(), FBorderSides);
  }
  // The border is a frame in the panel's own colour; the call also moves R inwards so that the
  // inner bevel lands inside it.
  FrameSides(C, R, Color(), Color(), BorderWidth(), FBorderSides);
  if (BevelInner() != bvNone) {
    auto [TopLeft, BottomRight] = kBevelColors[BevelInner()];
    FrameSides(C, R, TopLeft, BottomRight, BevelWidth(), FBorderSides);
  }
  C.Brush().SetColor(Color());
  C.FillRect(R);
  // A clear brush keeps the text from painting a background behind its letters. It must follow the
  // fill, which needs the solid brush.
  C.Brush().SetStyle(bsClear);
  // Set before measuring, since TextHeight uses the canvas font.
  C.Font().Assign(Font());
  const int H = C.TextHeight("W");
  // Centres a strip one text line high: with R from 1 to 49 and H 13, Top is (1 + 49 - 13) / 2 =
  // 18 and Bottom 31.
  R.Top = (R.Top + R.Bottom - H) / 2;
  R.Bottom = R.Top + H;
  DrawText(C.Handle(), Caption(), R,
           DrawTextBiDiModeFlags(DT_EXPANDTABS | DT_VCENTER | kCaptionAlignment[Alignment()]));
}

}  // namespace vx
