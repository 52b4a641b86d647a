// Scripts of input for vxdemo --events: one command a line, coordinates in the main form's
// client pixels.
//
//   move X Y | down BUTTON | up BUTTON | click BUTTON X Y | dblclick X Y
//   key KEY | keydown KEY | keyup KEY | type TEXT | wait MS
//   shot FILE | frame N FILE | dump | activate | deactivate        (# starts a comment)
//   show NAME | hide NAME | shortcut LIST FILE
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace demo {

enum class TCommandKind {
  Move,
  Down,
  Up,
  Click,
  DblClick,
  Key,
  KeyDown,
  KeyUp,
  Type,
  Wait,
  Shot,
  Frame,
  Dump,
  Activate,
  Deactivate,
  Show,
  Hide,
  Shortcut
};

enum class TButton { Left, Right, Middle };

struct TCommand {
  TCommandKind Kind;
  int Line = 0;
  int X = 0;
  int Y = 0;
  TButton Button = TButton::Left;
  int Key = 0;  // virtual key code
  int Ms = 0;
  int Present = 0;       // Frame: the present to picture, counted from the command on
  std::string Text;      // Type: the text; Shot, Frame, Shortcut: the file
  std::string Name;      // Show, Hide: the control; Shortcut: the item list
  std::u32string Chars;  // Type: the text's code points
};

// A script that cannot be parsed: the message names the line.
class EScriptError : public std::runtime_error {
 public:
  EScriptError(int Line, const std::string& Message) : std::runtime_error(Message), FLine(Line) {}
  int Line() const { return FLine; }

 private:
  int FLine;
};

// Parses a whole script; the first bad line fails with EScriptError.
std::vector<TCommand> ParseScript(std::string_view Text);

// Text with control characters shown as #NN codes, as form files write them, so that a message
// quoting a line never sends raw control characters to the terminal.
std::string Printable(std::string_view Text);

// The virtual key of a key name ("Escape", "Enter", "F2", "A", "Down", "Ctrl" ...); 0 if unknown.
int KeyByName(std::string_view Name);

}  // namespace demo
