// The drag manager: one drag at a time, from BeginDrag until the button is released or the drag
// is cancelled. The controls context holds it (controlscontext.h).
#pragma once

#include <memory>

#include "host/controls/dragdrop.h"
#include "host/windows/hooks.h"

namespace host {

struct TDragManager {
  TDragManager() = default;
  ~TDragManager();
  TDragManager(const TDragManager&) = delete;
  TDragManager& operator=(const TDragManager&) = delete;

  TControl* Source = nullptr;
  TDragObject* Object = nullptr;
  std::unique_ptr<TDragObject> OwnedObject;
  bool Waiting = false;  // the mouse has not yet moved past the threshold
  bool Active = false;
  bool Accepted = false;
  TPoint Start;
  int Threshold = 5;
  // Escape cancels the drag wherever the keyboard focus is, so a keyboard hook watches for it
  // while the drag lasts.
  HHOOK KeyHook = nullptr;

  void WatchKeys();
  void StopWatchingKeys();
  // Sends CM_DRAG to Target; the answer says whether it accepts the drag.
  bool Send(TControl* Target, TDragMessage Kind, TPoint P);
  void DragTo(TPoint P);
  void Finish(bool Drop);
  // A control that takes part in the drag is being destroyed.
  void Forget(TControl* Control);
  void Reset();
};

}  // namespace host
