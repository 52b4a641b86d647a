// The desktop backend vxdemo and vxdesign open when they can; a build without SDL2 has none and
// always runs headless.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "host/windows/backend.h"

namespace demo {

// Opens the desktop backend, or returns null and sets HeadlessReason to the note the headless
// run prints (" (no display)"); a display that fails to open is also reported on Err, after the
// program's name.
std::unique_ptr<host::TBackend> OpenDesktop(const std::string& Program, std::ostream& Err,
                                            std::string& HeadlessReason);

}  // namespace demo
