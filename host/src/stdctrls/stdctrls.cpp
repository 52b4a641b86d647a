/*
 * Registers the edit, panel, popup menu and menu item classes.
 */
#include "host/stdctrls/stdctrls.h"

#include "host/core/component.h"

namespace host {

void RegisterStdControls() {
  RegisterClasses<TEdit, TPanel, TPopupMenu, TMenuItem>();
}

}  // namespace host
