// Common routines of the library exported for applications.
#pragma once

#include <string>

#include "host/graphics/gradient.h"

namespace vx {

// Asks the desktop to open URL with its default action (a web page in the browser, a mail
// address in the mail program), owned by the application's main window. A failure is ignored:
// there is nothing an about box could do about it.
void JumpToURL(const std::string& URL);

// The gradient fill in bands and the horizontal centring of a rectangle, shared by the header
// bar and the item list; they live in the host's graphics module.
using host::FillGradient;
using host::HCenterRect;

}  // namespace vx
