// Opening documents and starting programs, as the desktop shell does. Nothing here goes through
// a command shell: programs get an argument vector, documents and URLs go to the desktop's opener
// (xdg-open) as one argument. Started processes are detached from the application and reaped, so
// none stays behind as a zombie.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/windows/window.h"

namespace host {

// Results of ShellExecute at or below 32 are failures, with the platform's numbers.
enum TShellExecuteError : intptr_t {
  SE_ERR_FNF = 2,  // the file does not exist
  SE_ERR_PNF = 3,  // the working directory does not exist
  SE_ERR_ACCESSDENIED = 5,
  SE_ERR_OOM = 8,       // the process could not be made
  SE_ERR_NOASSOC = 31,  // no opener for this verb, or xdg-open is not installed
};

// Opens File with Verb ("open", or empty for the default action, which is the same).
// - A program (a file with an executable bit, or a name found on PATH as one) is started with
//   Parameters split into arguments as a command line is split (see SplitCommandLine).
// - A document is handed to xdg-open as its absolute path; an URL ("scheme:...") as it stands.
// Directory, when not empty, is the started process's working directory and the base of a
// relative File. Owner and ShowCmd are accepted for the platform's signature; the desktop places
// the new windows itself. A text with a NUL character names nothing: SE_ERR_FNF (SE_ERR_PNF for
// Directory), nothing started. Returns a value above 32 on success, else a TShellExecuteError; it
// never throws, since callers treat opening as best effort.
intptr_t ShellExecute(HWND Owner, std::string_view Verb, std::string_view File,
                      std::string_view Parameters, std::string_view Directory, int ShowCmd);

// Opens Target with the desktop's opener only, never as a program, even when it names an
// executable file or a program on PATH: an URL is handed to xdg-open as it stands, an existing
// file or directory as its absolute path (relative to the working directory). Anything else, and
// a text with a NUL character, opens nothing: SE_ERR_FNF. Results as ShellExecute; never throws.
intptr_t OpenDocument(std::string_view Target);

// Splits a command line as the platform's programs do: arguments are separated by blanks; double
// quotes group blanks into an argument and are removed; inside quotes "" is one quote; a run of
// 2n backslashes before a quote gives n backslashes and the quote acts, 2n+1 give n and a literal
// quote; other backslashes are literal. Nothing else (;, |, $, backquotes) has a meaning.
std::vector<std::string> SplitCommandLine(std::string_view CommandLine);

}  // namespace host
