#include "desktop.h"

namespace demo {

std::unique_ptr<host::TBackend> OpenDesktop(std::ostream&, std::string& HeadlessReason) {
  HeadlessReason = " (built without SDL2)";
  return nullptr;
}

}  // namespace demo
