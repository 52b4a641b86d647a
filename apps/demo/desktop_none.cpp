/*
 * Defines the same OpenDesktop as desktop_sdl.cpp, so a program links one of the two.
 */
#include "desktop.h"

namespace demo {

std::unique_ptr<host::TBackend> OpenDesktop(const std::string&, std::ostream&,
                                            std::string& HeadlessReason) {
  HeadlessReason = " (built without SDL2)";
  return nullptr;
}

}  // namespace demo
