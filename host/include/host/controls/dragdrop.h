// The drag manager for drags that controls start with BeginDrag: it follows the mouse, asks the
// control under it whether it accepts the drag (DragOver with dsDragEnter, dsDragMove and
// dsDragLeave), drops on release and ends with DoEndDrag on the source.
#pragma once

#include "host/controls/control.h"

namespace host {

// What the CM_DRAG message's WParam says.
HOST_ENUM(TDragMessage, dmDragEnter, dmDragLeave, dmDragMove, dmDragDrop, dmDragCancel,
          dmFindTarget)

// The record behind CM_DRAG's LParam.
struct TDragRec {
  TPoint Pos;  // screen point
  class TDragObject* Source = nullptr;
  TControl* Target = nullptr;
  bool Docking = false;
};

// What is being dragged. The default object names a control (TDragControlObject).
class TDragObject : public TObject {
  HOST_CLASS(TDragObject, TObject)
 public:
  // The cursor shown over a target that does (or does not) accept the drag.
  virtual TCursor GetDragCursor(bool Accepted, int X, int Y);
  // Hides and shows the drag image while targets repaint.
  virtual void HideDragImage() {}
  virtual void ShowDragImage() {}
  TControl* DragTarget() const { return FDragTarget; }
  TPoint DragPos() const { return FDragPos; }
  bool Dropped() const { return FDropped; }

 private:
  friend struct TDragManager;
  TControl* FDragTarget = nullptr;
  TPoint FDragPos;
  bool FDropped = false;
};

class TDragControlObject : public TDragObject {
  HOST_CLASS(TDragControlObject, TDragObject)
 public:
  explicit TDragControlObject(TControl* Control) : FControl(Control) {}
  TControl* Control() const { return FControl; }
  TCursor GetDragCursor(bool Accepted, int X, int Y) override;

 private:
  TControl* FControl;
};

// The control under a screen point that a drag would go to (windowed or graphic), or nullptr.
TControl* FindDragTarget(TPoint ScreenPoint, bool AllowDisabled);

}  // namespace host
