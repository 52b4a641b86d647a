/*
 * Lets callers paint an area into a surface leased from a pool, then copies it to the target on
 * Present.
 */
#include "host/graphics/offscreen.h"

#include "host/graphics/blit.h"

namespace host {

TOffscreenPaint::TOffscreenPaint(HDC Target, const TRect& Area, TSurfacePool& Pool)
    : FTarget(&CheckDC(Target)),
      FArea(Area),
      FLease(Pool.Lease(Area.Width(), Area.Height(), TLeaseContents::Any)),
      FDC(FLease.Get()) {
  // Callers keep using target coordinates: Area.Left lands in column 0.
  FDC.SetViewportOrg({-Area.Left, -Area.Top});
}

void TOffscreenPaint::Present() {
  BitBlt(FTarget, FArea.Left, FArea.Top, FArea.Width(), FArea.Height(), &FDC, FArea.Left, FArea.Top,
         SRCCOPY);
}

}  // namespace host
