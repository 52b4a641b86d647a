// The bordered panel: a container whose bevels and border are drawn, and whose client area is
// inset, only on the sides it is asked for. TVXCustomBorderedPanel holds the behaviour;
// TVXBorderedPanel only publishes it.
#pragma once

#include <span>

#include "host/stdctrls/panel.h"
#include "vxout/bordersides.h"

namespace vx {

class TVXCustomBorderedPanel : public host::TCustomPanel {
  HOST_CLASS(TVXCustomBorderedPanel, host::TCustomPanel)
 public:
  // All four sides, a lowered inner bevel and no outer bevel.
  explicit TVXCustomBorderedPanel(host::TComponent* Owner);

  // The sides that carry the bevels and the border; a change realigns and repaints.
  TBorderSides BorderSides() const { return FBorderSides; }
  void SetBorderSides(TBorderSides Value);
  // Pixels of the bevels together: BevelWidth for each of the two bevels that is not bvNone.
  int GetBevelWidth() const;

  // The client area inset by the bevels and the border on the selected sides only.
  void AdjustClientRect(host::TRect& Rect) override;

  // Draws Width rings just inside R on the sides in Sides, shrinking R on those sides. The left
  // and top sides take TopLeft, the right and bottom ones BottomRight; where they meet the later
  // side wins: the bottom-left corner goes to the bottom side, the top-right corner to the right
  // side when it is drawn and to the top side otherwise.
  static void FrameSides(host::TCanvas& Canvas, host::TRect& R, host::TColor TopLeft,
                         host::TColor BottomRight, int Width, TBorderSides Sides);

  static void DeclareProperties(host::TPropertyDecl<TVXCustomBorderedPanel>& P);

 protected:
  // Without CS_HREDRAW and CS_VREDRAW: a resize repaints only what it uncovers.
  void CreateParams(host::TCreateParams& Params) override;
  // The outer bevel, the border and the inner bevel on the selected sides, the fill, and the
  // caption centred vertically by the height of "W" in the panel's font.
  void Paint() override;
  // Paint covers every pixel, so the background is reported erased without drawing.
  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkgnd)

 private:
  TBorderSides FBorderSides = AllBorderSides();
};

// The names a published bordered panel shows, which the published splitter panel shows too.
std::span<const char* const> BorderedPanelPublishedNames();

// Publishes the bordered panel's properties on a published class C, with their defaults.
template <class C>
void PublishBorderedPanelProperties(host::TPropertyDecl<C>& P) {
  for (const char* Name : BorderedPanelPublishedNames())
    P.Publish(Name);
  P.Publish("BevelInner").Default(host::bvLowered);
  P.Publish("BevelOuter").Default(host::bvNone);
  P.Publish("Color").Default(host::clBtnFace);
  P.Publish("ParentColor").Default(false);
}

class TVXBorderedPanel : public TVXCustomBorderedPanel {
  HOST_CLASS(TVXBorderedPanel, TVXCustomBorderedPanel)
 public:
  using TVXCustomBorderedPanel::TVXCustomBorderedPanel;
  static void DeclareProperties(host::TPropertyDecl<TVXBorderedPanel>& P);
};

}  // namespace vx
