// Painting: update regions, WM_PAINT, device contexts onto the top-level back buffer.
//
// A window's update region is in its client coordinates. WM_PAINT is made when the queue holds
// nothing else, parents before children and lower siblings before upper ones, so that a picture
// built over children comes out in z-order. Contexts draw into the top-level window's back
// buffer through the window's visible region: its client area clipped by every ancestor's client
// area, minus the siblings above it when it (or a context flag) clips siblings, minus its own
// children only when it (or a context flag) clips children.
#pragma once

#include <cstdint>

#include "host/graphics/dc.h"
#include "host/graphics/region.h"
#include "host/windows/window.h"

namespace host {

struct PAINTSTRUCT {
  HDC hdc = nullptr;
  bool fErase = false;  // the background still needs erasing (WM_ERASEBKGND answered 0)
  TRect rcPaint;        // bounds of the area to paint, client coordinates
};

// Flags of RedrawWindow.
enum : uint32_t {
  RDW_INVALIDATE = 0x0001,
  RDW_INTERNALPAINT = 0x0002,
  RDW_ERASE = 0x0004,
  RDW_VALIDATE = 0x0008,
  RDW_NOINTERNALPAINT = 0x0010,
  RDW_NOERASE = 0x0020,
  RDW_NOCHILDREN = 0x0040,
  RDW_ALLCHILDREN = 0x0080,
  RDW_UPDATENOW = 0x0100,
  RDW_ERASENOW = 0x0200,
  RDW_FRAME = 0x0400,
  RDW_NOFRAME = 0x0800,
};

// Flags of GetDCEx.
enum : uint32_t {
  DCX_WINDOW = 0x00000001,
  DCX_CACHE = 0x00000002,
  DCX_NORESETATTRS = 0x00000004,
  DCX_CLIPCHILDREN = 0x00000008,
  DCX_CLIPSIBLINGS = 0x00000010,
  DCX_PARENTCLIP = 0x00000020,
  DCX_EXCLUDERGN = 0x00000040,
  DCX_INTERSECTRGN = 0x00000080,
  DCX_LOCKWINDOWUPDATE = 0x00000400,
  DCX_USESTYLE = 0x00010000,
};

// Adds R (client coordinates; nullptr: the whole client area) to the update region. Children are
// invalidated with it unless the window clips its children (WS_CLIPCHILDREN).
void InvalidateRect(HWND Window, const TRect* R, bool Erase);
void InvalidateRgn(HWND Window, const TRegion* Region, bool Erase);
// Removes R (nullptr: everything) from the update region.
void ValidateRect(HWND Window, const TRect* R);
// The bounds of the update region; false when it is empty.
bool GetUpdateRect(HWND Window, TRect* R, bool Erase);
TRegion GetUpdateRgn(HWND Window);
// Sends WM_PAINT at once when the update region is not empty.
void UpdateWindow(HWND Window);
// Invalidates or validates (RDW_) R or Region (both null: the whole client area) and paints at
// once with RDW_UPDATENOW.
void RedrawWindow(HWND Window, const TRect* R, const TRegion* Region, uint32_t Flags);

// Starts painting: sends WM_NCPAINT when the frame needs it and WM_ERASEBKGND when the
// background does, validates the update region and returns a context clipped to it.
HDC BeginPaint(HWND Window, PAINTSTRUCT& Paint);
void EndPaint(HWND Window, const PAINTSTRUCT& Paint);

// A context on the client area, clipped as the window's styles say. GetDC(nullptr) gives a
// context without a surface, for measuring.
HDC GetDC(HWND Window);
// A context on the whole window, frame included.
HDC GetWindowDC(HWND Window);
// A context clipped as Flags say (DCX_): children and siblings are excluded only with
// DCX_CLIPCHILDREN and DCX_CLIPSIBLINGS (or the window's styles with DCX_USESTYLE); Clip narrows
// it with DCX_INTERSECTRGN or DCX_EXCLUDERGN (client coordinates). DCX_LOCKWINDOWUPDATE draws
// even while LockWindowUpdate holds the window.
HDC GetDCEx(HWND Window, const TRegion* Clip, uint32_t Flags);
// Gives a context back; its drawing reaches the screen when the queue next runs empty.
int ReleaseDC(HWND Window, HDC DC);
// Presents at once what has been drawn on windows and not yet presented, contexts still out
// included. When there is something to present it first waits until one display refresh has
// passed since the previous flush (the backend's WaitForRefresh), so that a blocking animation
// that flushes after each frame shows every frame; the first present after a flush waits the
// same way, so that the last frame is seen too. Drawing is otherwise presented only when the
// queue runs empty, without waiting.
void GdiFlush();
// Suppresses drawing in Window and its children (nullptr: lifts it); the locked area is
// invalidated when the lock is lifted. Only one window can be locked; false if another is.
bool LockWindowUpdate(HWND Window);

}  // namespace host
