// What the controls share across the module: the control that holds the mouse capture, the
// control under the mouse, the drag in progress, the window map (all kept in the controls
// context), and helpers for mouse messages.
#pragma once

#include <algorithm>
#include <cstdint>

#include "host/controls/control.h"
#include "host/windows/window.h"

namespace host {
class TWinControl;

// The anchor arithmetic, with access to the control's bounds.
struct TAnchorRules {
  static void Remember(TControl& Control, const TRect& ParentClient);
  static void Apply(TControl& Control, const TRect& ParentClient);
};

namespace detail {

// The farthest a control's client area reaches, and a painting origin lies, in pixels: far
// enough for anything on a screen, near enough that drawing coordinates never overflow.
constexpr int64_t kFarthest = 1 << 28;
inline int32_t ClampToFarthest(int64_t V) {
  return static_cast<int32_t>(std::clamp(V, -kFarthest, kFarthest));
}

constexpr uint32_t MouseFirst = 0x0200;  // WM_MOUSEMOVE
constexpr uint32_t MouseLast = 0x020E;   // WM_MOUSEHWHEEL

// The point of a mouse message, in the receiver's client coordinates (signed 16-bit halves).
TPoint MessagePoint(const TMessage& Message);
intptr_t PointToLParam(TPoint P);
// The shift state of the keyboard right now (for key messages).
TShiftState KeyboardShiftState();

// The control that receives mouse input while a button is held (a graphic control holds the
// capture through its parent's window).
TControl* CaptureControl();
void SetCaptureControl(TControl* Control);
// Tells the control that had the capture or the focus that a new press begins elsewhere.
void SendCancelMode(TControl* Sender);

// Follows the control under the mouse, sending CM_MOUSELEAVE and CM_MOUSEENTER on changes.
void TrackMouseControl(TControl* Control);
// The mouse left Window entirely.
void MouseLeftWindow(TWinControl* Window);

// Keeps the control's distances to its parent's right and bottom edges for its anchors.
void RememberAnchors(TControl* Control);
// Moves or stretches a control that is not aligned to keep those distances in Client.
void ApplyAnchors(TControl* Control, const TRect& Client);
// Drops every reference to a control that is being destroyed.
void ControlDestroyed(TControl* Control);

// The control of each window the controls made (the window map of the controls context).
// Adding needs InitControls; without it there are no windows to find or forget.
void AddWindowControl(HWND Window, TWinControl* Control);
void RemoveWindowControl(HWND Window);
TWinControl* WindowControl(HWND Window);

// Design-time routing of mouse messages: true when the designer took the message.
bool IsDesignMessage(TControl* Control, TMessage& Message);

// The drag manager (dragdrop.cpp).
bool DragActive();
TControl* DragSource();
bool DragMouseMessage(TControl* Receiver, TMessage& Message);
// Needs InitControls.
void BeginDrag(TControl* Control, bool Immediate, int Threshold);
void EndDrag(TControl* Control, bool Drop);
void HandleDragMessage(TControl* Control, TCMDrag& Message);
void ForgetDragControl(TControl* Control);

}  // namespace detail
}  // namespace host
