/*
 * Runs a popup menu modally and clicks the item chosen once it has closed, and finds the key named
 * by an & in a caption.
 */
#include "host/stdctrls/menus.h"

#include <cctype>

#include "menuloop.h"

namespace host {

HOST_IMPLEMENT_CLASS(TPopupMenu)

char GetHotkey(const std::string& Caption) {
  // Stops one short of the end, so a trailing & names nothing; "A&&B&c" gives 'C'.
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&')
      continue;
    if (Caption[I + 1] == '&') {
      ++I;  // a literal &
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Caption[I + 1])));
  }
  return 0;
}

void TPopupMenu::DeclareProperties(TPropertyDecl<TPopupMenu>& P) {
  P.Publish("AutoPopup");
  P.Publish("OnPopup");
}

void TPopupMenu::Popup(int X, int Y) {
  DoPopup();
  if (TMenuItem* Chosen = RunMenuLoop(Items(), {X, Y}))
    Chosen->Click();
}

}  // namespace host
