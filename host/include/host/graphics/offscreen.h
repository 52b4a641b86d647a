// Double-buffered painting: an area is drawn on a leased off-screen surface and reaches its
// context in one block copy, so that no half-drawn picture is ever shown.
#pragma once

#include "host/graphics/dc.h"
#include "host/graphics/geometry.h"
#include "host/graphics/surfacepool.h"

namespace host {

class TOffscreenPaint {
 public:
  // Leases a surface of Area's size (Area in Target's logical coordinates) with a memory context
  // on it whose logical coordinates are Target's: drawing at a point of Area lands where it
  // would on Target. The context starts in the default state, clipped to Area; the surface holds
  // whatever it held before (TLeaseContents::Any), so the painter draws all of Area.
  TOffscreenPaint(HDC Target, const TRect& Area, TSurfacePool& Pool = SurfacePool());
  TOffscreenPaint(const TOffscreenPaint&) = delete;
  TOffscreenPaint& operator=(const TOffscreenPaint&) = delete;

  HDC DC() { return &FDC; }
  // Copies the area as drawn to Target (SRCCOPY); may be called again after more drawing.
  void Present();

 private:
  HDC FTarget;
  TRect FArea;
  TSurfaceLease FLease;
  TDeviceContext FDC;
};

}  // namespace host
