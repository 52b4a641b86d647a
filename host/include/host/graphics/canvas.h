// TCanvas: drawing with a font, a pen and a brush on a device context. The canvas puts its tools
// into the context when they changed and when its handle is read, so direct calls on the handle
// (DrawText, DrawEdge, SetBkColor ...) see the canvas's current tools.
#pragma once

#include <span>
#include <string_view>

#include "host/core/events.h"
#include "host/core/persistent.h"
#include "host/graphics/blit.h"
#include "host/graphics/dc.h"
#include "host/graphics/graphicsobjects.h"

namespace host {

class TGraphic;

class TCanvas : public TPersistent {
  HOST_CLASS(TCanvas, TPersistent)
 public:
  TCanvas();
  ~TCanvas() override;

  // The device context, with the canvas's tools selected; a canvas without one asks
  // CreateHandle and fails with host::Exception if there is still none.
  HDC Handle();
  // Draws on another context from now on (nullptr: none); the tools are selected into it anew.
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TFont& Font() { return FFont; }
  TPen& Pen() { return FPen; }
  TBrush& Brush() { return FBrush; }
  void SetFont(TFont* Value) { FFont.Assign(Value); }
  void SetPen(TPen* Value) { FPen.Assign(Value); }
  void SetBrush(TBrush* Value) { FBrush.Assign(Value); }
  // The raster operation of CopyRect and of drawing opaque graphics.
  uint32_t CopyMode() const { return FCopyMode; }
  void SetCopyMode(uint32_t Value) { FCopyMode = Value; }
  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }

  // ---- Drawing; each raises OnChanging before and OnChange after ----
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void MoveTo(int32_t X, int32_t Y);
  void LineTo(int32_t X, int32_t Y);
  void Polyline(std::span<const TPoint> Points);
  void Polygon(std::span<const TPoint> Points);
  // Draws a graphic at its own size with its top-left corner at (X, Y).
  void Draw(int32_t X, int32_t Y, TGraphic* Graphic);
  // Draws a graphic scaled to R.
  void StretchDraw(const TRect& R, TGraphic* Graphic);
  // Copies Source of another canvas to Dest, scaled, with CopyMode.
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
  void TextOut(int32_t X, int32_t Y, std::string_view Text);
  // TextOut clipped to R (with R filled first unless the brush is clear).
  void TextRect(const TRect& R, int32_t X, int32_t Y, std::string_view Text);
  TSize TextExtent(std::string_view Text);
  int32_t TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
  int32_t TextHeight(std::string_view Text) { return TextExtent(Text).cy; }
  TColor Pixel(int32_t X, int32_t Y);
  void SetPixel(int32_t X, int32_t Y, TColor Color);

  // The drawable area in logical coordinates.
  TRect ClipRect();

  // Guards the canvas for a paint pass; counted, so nested locks are fine.
  void Lock() { ++FLockCount; }
  void Unlock();
  int LockCount() const { return FLockCount; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

 protected:
  // Gives a canvas without a handle the chance to make one (a control's canvas asks its
  // window); the base class has none to make.
  virtual void CreateHandle() {}
  void Changing();
  void Changed();

 private:
  void SelectTools();

  HDC FHandle = nullptr;
  TFont FFont;
  TPen FPen;
  TBrush FBrush;
  uint32_t FCopyMode = SRCCOPY;
  int FLockCount = 0;
  bool FFontValid = false;
  bool FPenValid = false;
  bool FBrushValid = false;
};

// A context of its own over a surface, with a canvas on it: the drawing surface of bitmaps and
// of paint buffers.
class TSurfaceCanvas : public TCanvas {
  HOST_CLASS(TSurfaceCanvas, TCanvas)
 public:
  explicit TSurfaceCanvas(TSurface* Surface = nullptr);
  void SelectSurface(TSurface* Surface);
  TDeviceContext& Context() { return FContext; }

 private:
  TDeviceContext FContext;
};

}  // namespace host
