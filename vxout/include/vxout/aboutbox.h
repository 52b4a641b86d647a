// The about box of the library, which the Version editor opens: a modal dialog of three lines
// (the library and its version, a contact address, the web address) and an OK button.
#pragma once

#include "host/controls/forms.h"
#include "host/stdctrls/panel.h"

namespace vx {

// The dialog's lines are the panels NameLabel, ContactLabel and WebLabel, its button OkButton,
// so that scripts find them. OK, Enter and Escape close it with mrOk.
class TVXAboutBox : public host::TForm {
  HOST_CLASS(TVXAboutBox, host::TForm)
 public:
  explicit TVXAboutBox(host::TComponent* Owner);

 private:
  host::TPanel* NewLine(const char* Name, const std::string& Text, int Top);
  void DialogKey(uint16_t& Key);
};

// The three lines of the box.
std::string AboutName();
inline constexpr const char* AboutContact = "Contact: vxout@example.org";
inline constexpr const char* AboutWeb = "https://vxout.example.org";

// Shows the about box modally and returns when the user has closed it.
void ShowAboutBox();

}  // namespace vx
