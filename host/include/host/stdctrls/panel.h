// Panels: TCustomPanel, a container with bevels, a border and a caption, and the published
// TPanel.
#pragma once

#include "host/controls/wincontrol.h"

namespace host {

HOST_ENUM(TBevelCut, bvNone, bvLowered, bvRaised, bvSpace)

// Draws Width rings just inside R, the top and left sides in TopColor and the bottom and right
// sides in BottomColor (the top-right and bottom-left corner pixels are bottom-right's), and
// shrinks R by Width on each side.
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, int Width);

// A panel paints, from the outside in: the outer bevel, BorderWidth rings in its Color, the inner
// bevel, then fills the rest with Color and draws its caption there, vertically centred and
// aligned by Alignment. Lowered bevels are shadow at the top left and highlight at the bottom
// right; raised and space bevels the reverse. Child controls are aligned inside the bevels and
// border.
class TCustomPanel : public TCustomControl {
  HOST_CLASS(TCustomPanel, TCustomControl)
 public:
  explicit TCustomPanel(TComponent* Owner);

  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  // Pixels of each bevel (at least 1).
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);
  // Pixels of plain border between the bevels (0 or more).
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int Value);
  // bsSingle gives the window WS_BORDER, a one-pixel frame outside the bevels.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Whether a resize repaints the whole panel, bevels at the new edges included. Without it the
  // window class lacks CS_HREDRAW and CS_VREDRAW, and a resize paints only what it uncovers.
  bool FullRepaint() const { return FFullRepaint; }
  void SetFullRepaint(bool Value);

  // The client area less both bevels and the border, on every side.
  void AdjustClientRect(TRect& Rect) override;

  static void DeclareProperties(TPropertyDecl<TCustomPanel>& P);

 protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  HOST_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
  // Repaints the whole panel with FullRepaint, also for a descendant whose window class has no
  // redraw styles.
  HOST_MESSAGE(WM_SIZE, WMSize)

 private:
  // The inset of the bevels and the border on each side.
  int Inset() const;
  void Changed();

  TBevelCut FBevelInner = bvNone;
  TBevelCut FBevelOuter = bvRaised;
  int FBevelWidth = 1;
  int FBorderWidth = 0;
  TBorderStyle FBorderStyle = bsNone;
  TAlignment FAlignment = taCenter;
  bool FFullRepaint = true;
};

// The published panel.
class TPanel : public TCustomPanel {
  HOST_CLASS(TPanel, TCustomPanel)
 public:
  using TCustomPanel::TCustomPanel;
  static void DeclareProperties(TPropertyDecl<TPanel>& P);
};

}  // namespace host
