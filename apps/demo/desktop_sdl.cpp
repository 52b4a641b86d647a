/*
 * Opens an SDL window backend, or gives back null so that the caller can go on headless.
 */
#include <ostream>

#include "desktop.h"
#include "host/backend/sdl.h"
#include "host/core/exceptions.h"

namespace demo {

std::unique_ptr<host::TBackend> OpenDesktop(const std::string& Program, std::ostream& Err,
                                            std::string& HeadlessReason) {
  // Asked before SDL is started, so a machine without a display gets no error line.
  if (!host::TSdlBackend::DisplayNamed()) {
    HeadlessReason = " (no display)";
    return nullptr;
  }
  try {
    return std::make_unique<host::TSdlBackend>();
  } catch (const host::Exception& E) {
    // Failing to open is no reason to stop: the run goes on headless.
    Err << Program << ": " << E.Message() << "; running headless\n";
    HeadlessReason = " (the display did not open)";
    return nullptr;
  }
}

}  // namespace demo
