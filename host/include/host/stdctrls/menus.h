// Popup menus: TPopupMenu, shown at a screen point by Popup, which returns when the menu has
// closed. The items and the menu's state are the controls' (host/controls/menus.h).
#pragma once

#include <string>

#include "host/controls/menus.h"

namespace host {

// The published popup menu.
class TPopupMenu : public TCustomPopupMenu {
  HOST_CLASS(TPopupMenu, TCustomPopupMenu)
 public:
  using TCustomPopupMenu::TCustomPopupMenu;

  // Fires OnPopup, then shows the menu with its top-left corner at the screen point (moved to
  // stay on the screen) and runs a modal loop on Application().HandleMessage, so painting and
  // timers go on. Down and Up move between items, Right and Left open and close submenus, Enter
  // or a release over an item chooses it, an item's & key chooses it, Esc closes (a submenu
  // first), and a press outside the menu closes it. Returns after the menu has closed and the
  // chosen item's Click has run. Needs the application object (InitControls).
  void Popup(int X, int Y) override;

  static void DeclareProperties(TPropertyDecl<TPopupMenu>& P);
};

// The upper-cased character after the single & of Caption, or 0 when it has none.
char GetHotkey(const std::string& Caption);

}  // namespace host
