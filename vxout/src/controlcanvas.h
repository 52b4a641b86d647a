// Drawing on a control's canvas outside its paint pass: the arrow buttons show their pressed look
// at the moment the mouse changes it, not at the next repaint.
#pragma once

#include "host/controls/wincontrol.h"
#include "host/graphics/canvas.h"
#include "host/windows/paint.h"

namespace vx::detail {

// Runs Draw with Canvas on the control's place on the screen: a context of its own window, or for
// a control without one, of its parent's window moved to the control's origin and clipped to its
// area. Inside a paint pass the canvas already has the paint context; a control that is not
// showing draws nothing.
template <class F>
void DrawOnControlCanvas(host::TControl& Control, host::TCanvas& Canvas, F&& Draw) {
  if (Canvas.HandleAllocated()) {
    Draw();
    return;
  }
  auto* Own = host::As<host::TWinControl>(&Control);
  host::TWinControl* Window = Own ? Own : Control.Parent();
  if (!Control.Showing() || !Window || !Window->HandleAllocated())
    return;
  // A control without a window shows only where it meets its parent's client area, which also
  // keeps its origin within the window's size.
  if (!Own && host::IsRectEmpty(host::IntersectRect(Control.BoundsRect(), Window->GetClientRect())))
    return;
  struct TLease {
    host::HWND Window;
    host::HDC DC;
    host::TCanvas& Canvas;
    ~TLease() {
      Canvas.SetHandle(nullptr);
      host::ReleaseDC(Window, DC);
    }
  } Lease{Window->Handle(), host::GetDC(Window->Handle()), Canvas};
  if (!Own) {
    host::TPoint Org = Lease.DC->ViewportOrg();
    Lease.DC->SetViewportOrg({Org.X + Control.Left(), Org.Y + Control.Top()});
    Lease.DC->IntersectClipRect(Control.GetClientRect());
  }
  Canvas.SetHandle(Lease.DC);
  Draw();
}

}  // namespace vx::detail
