// The state the controls module keeps between calls, in one place: InitControls makes it and
// DoneControls destroys it, so that controls set up again start clean.
#pragma once

#include <memory>
#include <unordered_map>

#include "dragmanager.h"
#include "host/controls/forms.h"

namespace host::detail {

struct TControlsContext {
  // The control of every window the controls made, for messages that name only the window.
  std::unordered_map<HWND, TWinControl*> WindowControls;
  // The entry of WindowControls found last (a notification names the same window many times in
  // a row); adding or removing an entry forgets it.
  HWND RecentWindow = nullptr;
  TWinControl* RecentControl = nullptr;
  // The control that receives mouse input while a button is held.
  TControl* CaptureControl = nullptr;
  // The control under the mouse, told of CM_MOUSEENTER and CM_MOUSELEAVE.
  TControl* MouseControl = nullptr;
  TDragManager Drag;
  // The screen and the application (which keeps the hint state).
  std::unique_ptr<TScreen> Screen;
  std::unique_ptr<TApplication> Application;
};

// The context from InitControls to DoneControls, else nullptr: controls that never get a window
// (alignment, form files) work without one.
TControlsContext* Context();
// The context, or an EComponentError that asks for InitControls.
TControlsContext& RequireContext();

}  // namespace host::detail
