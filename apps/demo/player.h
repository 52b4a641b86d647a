// Plays a parsed script (script.h) as input to a program's main form, on the virtual screen and
// clock or in a desktop window; shared by vxdemo and vxdesign.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/backend/headless.h"
#include "host/controls/forms.h"
#include "host/graphics/surface.h"
#include "script.h"

namespace demo {

// A command that failed; the message names the script and its line ("SCRIPT:LINE: ...").
class EPlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TScriptPlayer {
 public:
  // Headless is the backend itself when the run is on the virtual screen, nullptr in a window.
  TScriptPlayer(host::TBackend& Backend, host::THeadlessBackend* Headless);
  ~TScriptPlayer();
  TScriptPlayer(const TScriptPlayer&) = delete;
  TScriptPlayer& operator=(const TScriptPlayer&) = delete;

  // The commands that are the program's own (dump, show, hide, shortcut); a failure is a
  // host::Exception, reported with the command's line. Without a handler they are refused.
  std::function<void(const TCommand& Command)> OnCommand;
  // Writes the picture of shot FILE (the default: a PNG of the form's client area); a failure
  // is a host::Exception.
  std::function<void(const std::string& FileName)> OnShot;

  // Plays Script (read from ScriptName) against Form, whose client pixels its coordinates are,
  // handling the messages each command causes. A modal loop (a popup menu, a modal form) that
  // waits inside a command plays the next commands from there. Fails with EPlayError.
  void Play(const std::vector<TCommand>& Script, const std::string& ScriptName,
            host::TCustomForm& Form);

  // Moves the clock on by Ms (in a window, lets the time pass while handling what comes),
  // stopping at each due timer, so that timers fire on time and in order.
  void Wait(uint64_t Ms);
  // A PNG of Form's client area; a failure names the file.
  static void ShotOfForm(host::TCustomForm& Form, const std::string& FileName);

 private:
  void PlayNext();
  void PlayCommand(const TCommand& C);
  host::TPoint ScreenPoint(int X, int Y) const { return FForm->ClientToScreen({X, Y}); }
  // Copies the form's client area from the screen for each frame due at this present; the files
  // are written between commands, where a failure can name its line.
  void TakeFrames();
  void WriteFrames();
  [[noreturn]] void Fail(int Line, const std::string& Message) const;

  host::TBackend& FBackend;
  host::THeadlessBackend* FHeadless;
  host::TCustomForm* FForm = nullptr;
  const std::vector<TCommand>* FScript = nullptr;
  std::string FScriptName;
  size_t FNext = 0;  // the next command of the script to play
  host::TPoint FCursor;
  // Frames asked for and not yet written, in the order the script asked for them.
  struct TFrame {
    uint64_t AtPresent;
    std::string FileName;
    int Line;
    int Present;
    host::TSurface Picture;
  };
  std::vector<TFrame> FFrames;
};

}  // namespace demo
