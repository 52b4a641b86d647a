// The designer program's command line, apart from main() so that tests can run it in-process.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace designer {

// Runs vxdesign with its arguments (without the program name) and returns the exit status: 0
// on success, 1 for a usage error, 2 for a form file that cannot be read, a script that cannot
// be read or played, or a picture that cannot be written.
int Run(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err);

}  // namespace designer
