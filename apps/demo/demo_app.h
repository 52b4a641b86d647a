// The demo program's commands, apart from main() so that tests can run them in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "host/core/object.h"

namespace demo {

// The classes a form file may hold: every published component of the library.
const std::vector<const host::TClassInfo*>& FormClasses();

// Runs vxdemo with its command-line arguments (without the program name) and returns the exit
// status: 0 on success, 1 for a usage error, 2 for a form file that cannot be read or shown, a
// script that cannot be read or played, a picture that cannot be written, or an unknown colour
// scheme (--colors, VXOUT_COLORS). The run shows its form in the scheme chosen (modern by
// default) and gives the caller's scheme back when it ends.
int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

}  // namespace demo
