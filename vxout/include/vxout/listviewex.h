// TCustomVXListViewEx: the list view base of the vertical item list. It owns the background
// picture, its mode and the two gradient colours, and paints the background with them.
#pragma once

#include <memory>

#include "host/graphics/graphic.h"
#include "host/listview/listview.h"
#include "vxout/vxOutCommon.h"

namespace vx {

class TCustomVXListViewEx : public host::TCustomListView {
  HOST_CLASS(TCustomVXListViewEx, host::TCustomListView)
 public:
  explicit TCustomVXListViewEx(host::TComponent* Owner);
  ~TCustomVXListViewEx() override;

  // Paints the background into A (client coordinates) on the control's canvas. The pictures
  // are laid over the whole client area and clipped to A (with its right and bottom edges one
  // pixel wider), so a partial repaint matches a full one; the clip is restored afterwards.
  virtual void DrawBackGround(const host::TRect& A);
  // Called at the end of every paint pass; nothing here, a descendant draws over the finished
  // picture in it.
  virtual void LastPaint();

  // The background picture, owned by the list. Every change of its picture or size repaints the
  // whole list. The setter copies Value's picture (nullptr empties it).
  host::TBitmap* Background() const { return FBackground.get(); }
  virtual void SetBackground(host::TBitmap* Value);
  // A change repaints the whole list.
  TBackgroundModeGlobal BackgroundMode() const { return FBackgroundMode; }
  virtual void SetBackgroundMode(TBackgroundModeGlobal Value);
  // A change repaints the whole list only while a gradient mode shows the colours.
  host::TColor GradientBeginColor() const { return FGradientBeginColor; }
  virtual void SetGradientBeginColor(host::TColor Value);
  host::TColor GradientEndColor() const { return FGradientEndColor; }
  virtual void SetGradientEndColor(host::TColor Value);
  // bsSingle gives the window a sunken client edge (WS_EX_CLIENTEDGE), or a one-pixel frame
  // (WS_BORDER) without Ctl3D; a change recreates the window.
  host::TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(host::TBorderStyle Value);

  static void DeclareProperties(host::TPropertyDecl<TCustomVXListViewEx>& P);

 protected:
  void CreateParams(host::TCreateParams& Params) override;
  // The paint pass: the whole visible client area is composed off screen (background, the
  // list's own Paint, LastPaint) and copied to the window at once, so a request to repaint any
  // part repaints all of it. A message that carries a device context is painted straight into
  // that context, without a buffer.
  HOST_MESSAGE(host::WM_PAINT, WMPaint)
  // The background bitmap's change notice.
  void OnBkChange(host::TObject* Sender);
  // Repaints the whole list.
  void UpdateBackground();

 private:
  bool GradientShown() const {
    return FBackgroundMode == bkmGradientHorz || FBackgroundMode == bkmGradientVert;
  }
  // The bitmap modes' pictures over the client area, under a clip of R.
  void DrawPicture(const host::TRect& R);
  // Background, Paint and LastPaint through the canvas on DC.
  void PaintPass(host::HDC DC);

  std::unique_ptr<host::TBitmap> FBackground;
  TBackgroundModeGlobal FBackgroundMode = bkmNone;
  host::TColor FGradientBeginColor = host::clBlue;
  host::TColor FGradientEndColor = host::clBlack;
  host::TBorderStyle FBorderStyle = host::bsSingle;
};

}  // namespace vx
