// The mouse manager: one object for the whole program that hears every left or right button
// press in any window of the user-interface thread (before the window does) and every
// deactivation of the application, and passes each on as a notice to the objects registered with
// it. Header buttons that are held down register, so that they come up again when the user
// presses elsewhere or switches to another program.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/object.h"
#include "host/windows/messages.h"

namespace vx {

// The notices, dispatched to the registered objects with both parameters 0; a handler may set
// the result, which is ignored.
enum : uint32_t {
  // A left or right press, in the client or non-client area of any window of the thread.
  WM_MOUSEDOWN = host::WM_USER + 1,
  // The application was deactivated.
  WM_APPLOSTFOCUS = host::WM_USER + 2,
};

class TMouseManager : public host::TObject {
  HOST_CLASS(TMouseManager, host::TObject)
 public:
  // Installs the thread's mouse hook and the hook on the application window (when an
  // application exists); a hook that cannot be installed is left out without a word.
  TMouseManager();
  // Removes both hooks; the registered objects are not touched.
  ~TMouseManager() override;

  // Appends Handler unless it is registered already.
  void AddHandler(host::TObject* Handler);
  // Takes Handler out; an object that is not registered is ignored.
  void RemoveHandler(host::TObject* Handler);
  // Dispatches notice Msg to the objects registered when the call began, the most recently
  // registered first. One that leaves the list before its turn (itself or another handler took
  // it out) is passed over; one that joins meanwhile hears the next notice.
  void CallHandlers(uint32_t Msg);
  // The registered objects in registration order.
  const std::vector<host::TObject*>& Handlers() const { return FHandlers; }

 private:
  // Sees every message of the application window first; never handles one.
  bool MainWndProc(host::TMessage& Message);

  std::vector<host::TObject*> FHandlers;
};

// The one manager, made on the first call. It lives until FreeMouseManager: the unit's
// shut-down, or the controls' own (DoneControls), since it hooks their application.
TMouseManager* GetMouseManager();
// Destroys the manager, if there is one; a later GetMouseManager makes a new one.
void FreeMouseManager();
// Whether the manager exists, without making it.
bool MouseManagerExists();

}  // namespace vx
