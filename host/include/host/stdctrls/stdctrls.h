// The standard controls: edits, panels, popup menus.
#pragma once

#include "host/stdctrls/edit.h"
#include "host/stdctrls/menus.h"
#include "host/stdctrls/panel.h"

namespace host {

// Registers the published standard controls for form files (TEdit, TPanel, TPopupMenu,
// TMenuItem). Registering twice is harmless.
void RegisterStdControls();

}  // namespace host
