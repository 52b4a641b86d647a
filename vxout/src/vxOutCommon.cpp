#include "vxout/vxOutCommon.h"

#include "host/controls/forms.h"
#include "host/shell/shellexecute.h"

namespace vx {

void JumpToURL(const std::string& URL) {
  host::HWND Owner = nullptr;
  host::TApplication* App = host::Application();
  if (App && App->MainForm() && App->MainForm()->HandleAllocated())
    Owner = App->MainForm()->Handle();
  host::ShellExecute(Owner, "", URL, "", "", host::SW_SHOW);
}

}  // namespace vx
