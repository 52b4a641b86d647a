// Device contexts: a surface plus the state that drawing uses (origin, clip region, pen, brush,
// font, colours, background mode, raster operation), and the primitives under the platform's
// pixel rules. Every coordinate given to a context is logical: the device point is the logical
// point plus the viewport origin plus the device origin the window manager gives it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host/core/colors.h"
#include "host/core/typeinfo.h"
#include "host/graphics/fonts.h"
#include "host/graphics/geometry.h"
#include "host/graphics/region.h"
#include "host/graphics/surface.h"

namespace host {

class TDeviceContext;
using HDC = TDeviceContext*;

// Background modes of text, hatches and styled pens.
enum TBkMode : int { TRANSPARENT = 1, OPAQUE = 2 };

// Raster operations of pens and brushes (the platform's binary raster operation codes).
enum TRop2 : int {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};

// What a clip query found.
enum TRegionKind : int { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3 };

HOST_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)
HOST_ENUM(TBrushStyle, bsSolid, bsClear)

struct TPenInfo {
  TPenStyle Style = TPenStyle::psSolid;
  int32_t Width = 1;
  TColor Color = clBlack;
  friend bool operator==(const TPenInfo&, const TPenInfo&) = default;
};

struct TBrushInfo {
  TBrushStyle Style = TBrushStyle::bsSolid;
  TColor Color = clWhite;
  friend bool operator==(const TBrushInfo&, const TBrushInfo&) = default;
};

class TDeviceContext {
 public:
  // A context drawing into Surface (which it does not own; nullptr for a context without one).
  explicit TDeviceContext(TSurface* Surface = nullptr);
  TDeviceContext(const TDeviceContext&) = delete;
  TDeviceContext& operator=(const TDeviceContext&) = delete;

  // ---- Surface ----
  TSurface* Surface() const { return FSurface; }
  // Draws into another surface from now on and returns the previous one; the clip region is
  // kept (a null surface makes drawing do nothing).
  TSurface* SelectSurface(TSurface* Surface);

  // ---- Coordinates ----
  // Where logical (0, 0) lands before the viewport origin: a window's place in its back buffer.
  TPoint DeviceOrigin() const { return FDeviceOrigin; }
  void SetDeviceOrigin(TPoint Origin);
  TPoint ViewportOrg() const { return FState.ViewportOrg; }
  // Returns the previous viewport origin.
  TPoint SetViewportOrg(TPoint Origin);
  TPoint LogicalToDevice(TPoint P) const { return {P.X + FOffset.X, P.Y + FOffset.Y}; }
  TRect LogicalToDevice(const TRect& R) const { return OffsetRect(R, FOffset.X, FOffset.Y); }
  TRect DeviceToLogical(const TRect& R) const { return OffsetRect(R, -FOffset.X, -FOffset.Y); }

  // ---- Clipping ----
  // The part of the surface the owner of the context may draw on, in device coordinates (the
  // window manager sets it for a window's visible area); none means the whole surface.
  void SetVisibleRegion(std::optional<TRegion> Region);
  // Narrows the clip region to R; returns the kind of the new region.
  int IntersectClipRect(const TRect& R);
  // Removes R from the clip region.
  int ExcludeClipRect(const TRect& R);
  // Replaces the clip region by Region (logical coordinates now); nullptr removes it.
  int SelectClipRgn(const TRegion* Region);
  // The bounding box of the drawable area, logical; its kind as the result.
  int GetClipBox(TRect& Box) const;
  TRect ClipBox() const;
  // Whether the logical point would be drawn.
  bool PtVisible(TPoint P) const;
  // The drawable rectangles in device coordinates: surface, visible region and clip region in
  // one, for the raster loops of every primitive.
  const std::vector<TRect>& DeviceClipRects() const;

  // ---- Drawing state ----
  const TPenInfo& Pen() const { return FState.Pen; }
  void SetPen(const TPenInfo& Pen);
  const TBrushInfo& Brush() const { return FState.Brush; }
  void SetBrush(const TBrushInfo& Brush) { FState.Brush = Brush; }
  const TFontDesc& Font() const { return FState.Font; }
  void SetFont(const TFontDesc& Font);
  // The face of the current font, resolved on first use.
  TFontFace& FontFace() const;
  TColor TextColor() const { return FState.TextColor; }
  TColor SetTextColor(TColor Color);
  TColor BkColor() const { return FState.BkColor; }
  TColor SetBkColor(TColor Color);
  int BkMode() const { return FState.BkMode; }
  // An unknown mode fails; returns the previous mode.
  int SetBkMode(int Mode);
  int ROP2() const { return FState.Rop2; }
  // An unsupported code fails; returns the previous code.
  int SetROP2(int Rop2);
  TPoint CurrentPos() const { return FState.CurrentPos; }

  // Saves the whole drawing state (including the clip region) and returns its level.
  int SaveDC();
  // Restores the state saved at Level (negative: that many levels back); fails on a level that
  // was never saved.
  void RestoreDC(int Level);

  // ---- Primitives ----
  // Fills R with a colour, ignoring pen, brush and raster operation.
  void FillRect(const TRect& R, TColor Color);
  // A one-pixel frame just inside R in Color.
  void FrameRect(const TRect& R, TColor Color);
  // The pen outline of (Left, Top) .. (Right - 1, Bottom - 1) with the brush inside it.
  void Rectangle(const TRect& R);
  // Moves the current position; returns the previous one.
  TPoint MoveTo(TPoint P);
  // A pen line from the current position to P, P itself excluded; P becomes current.
  void LineTo(TPoint P);
  // Lines through the points in order, each without its end point, except the last point.
  void Polyline(std::span<const TPoint> Points);
  // The closed polygon, filled with the brush (alternate rule) and outlined with the pen.
  void Polygon(std::span<const TPoint> Points);
  // The RGB colour at a logical point; clNone outside the drawable area.
  TColor GetPixel(TPoint P) const;
  void SetPixel(TPoint P, TColor Color);

  // ---- Helpers for the other drawing modules ----
  // Applies op-coded colour Pixel to the device rectangle, clipped.
  void FillDevice(const TRect& DeviceRect, TPixel Pixel, int Rop2);
  // The device pixel of a colour (system colours resolved now).
  static TPixel Resolve(TColor Color);

 private:
  struct TState {
    TPoint ViewportOrg;
    std::optional<TRegion> Clip;  // device coordinates
    TPenInfo Pen;
    TBrushInfo Brush;
    TFontDesc Font;
    TColor TextColor = clBlack;
    TColor BkColor = clWhite;
    int BkMode = OPAQUE;
    int Rop2 = R2_COPYPEN;
    TPoint CurrentPos;
  };

  void Changed();
  void PlotDevice(int32_t X, int32_t Y, TPixel Pixel, int Rop2);
  void PenLine(TPoint From, TPoint To);
  TRegion CurrentClip() const;

  TSurface* FSurface = nullptr;
  TPoint FDeviceOrigin;
  TPoint FOffset;
  std::optional<TRegion> FVisible;
  TState FState;
  std::vector<TState> FSaved;
  mutable std::shared_ptr<TFontFace> FFace;
  mutable std::vector<TRect> FClipRects;
  mutable bool FClipValid = false;
};

// Saves the context's state on construction and restores it on destruction, whatever happens
// in between.
class TDCStateGuard {
 public:
  explicit TDCStateGuard(HDC DC);
  ~TDCStateGuard();
  TDCStateGuard(const TDCStateGuard&) = delete;
  TDCStateGuard& operator=(const TDCStateGuard&) = delete;

 private:
  HDC FDC;
  int FLevel;
};

// A memory context with the same settings as DC (which may be null) and no surface yet.
std::unique_ptr<TDeviceContext> CreateCompatibleDC(HDC DC);
// An opaque black surface of the given size for drawing off screen.
std::unique_ptr<TSurface> CreateCompatibleBitmap(HDC DC, int32_t Width, int32_t Height);

// The context argument of the drawing functions, checked: a null context fails.
TDeviceContext& CheckDC(HDC DC);

}  // namespace host
