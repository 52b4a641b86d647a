// Common routines of the library exported for applications.
#pragma once

#include <string>

namespace vx {

// Asks the desktop to open URL with its default action (a web page in the browser, a mail
// address in the mail program), owned by the application's main window. A failure is ignored:
// there is nothing an about box could do about it.
void JumpToURL(const std::string& URL);

}  // namespace vx
