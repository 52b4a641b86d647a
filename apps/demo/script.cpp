/*
 * Turns a script's text into a list of commands in line order, with names resolved and numbers
 * checked, so the player need not validate them again. ParseScript cuts the text into lines, finds
 * the first word in a table that gives the kind and the argument count, and passes the arguments
 * to small converters. These throw EScriptError with the line number, and the commands gathered so
 * far are then dropped. The words are views into the script's text, and what a command keeps is
 * copied out of them.
 */
#include "script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "host/core/sysutils.h"

namespace demo {

namespace {

// Runs of white space count as one separator and no empty word is returned; a blank line gives an
// empty list. The results point into Line and are valid only as long as its text.
std::vector<std::string_view> Words(std::string_view Line) {
  std::vector<std::string_view> Result;
  size_t I = 0;
  while (I < Line.size()) {
    // The cast matters: isspace is undefined for a negative char, which bytes of UTF-8 text can
    // be.
    while (I < Line.size() && std::isspace(static_cast<unsigned char>(Line[I])))
      ++I;
    size_t Start = I;
    while (I < Line.size() && !std::isspace(static_cast<unsigned char>(Line[I])))
      ++I;
    if (I > Start)
      Result.push_back(Line.substr(Start, I - Start));
  }
  return Result;
}

// The code points of UTF-8 text; text that is not UTF-8 fails.
std::u32string CodePoints(std::string_view Text, int Line) {
  if (!host::IsValidUtf8(Text))
    throw EScriptError(Line, "the text to type is not UTF-8");
  return host::DecodeUtf8(Text);
}

// The whole word must be a decimal number from Min to Max. "12x" fails because End stops short of
// the word's end, "99999999999" because it overflows int, and "+5" because from_chars accepts no
// plus sign.
int Number(std::string_view Word, int Line, const char* What, int Min, int Max) {
  int Value = 0;
  auto [End, Ec] = std::from_chars(Word.data(), Word.data() + Word.size(), Value);
  if (Ec != std::errc() || End != Word.data() + Word.size() || Value < Min || Value > Max) {
    throw EScriptError(Line, std::string(What) + " expected, not '" + std::string(Word) + "'");
  }
  return Value;
}

// The range is that of a signed 16-bit number; negative values reach points left of or above the
// client area.
int Coordinate(std::string_view Word, int Line) {
  return Number(Word, Line, "coordinate", -32768, 32767);
}

// Names are compared exactly, so "Left" is refused.
TButton ButtonOf(std::string_view Word, int Line) {
  if (Word == "left")
    return TButton::Left;
  if (Word == "right")
    return TButton::Right;
  if (Word == "middle")
    return TButton::Middle;
  throw EScriptError(Line,
                     "button left, right or middle expected, not '" + std::string(Word) + "'");
}

int KeyOf(std::string_view Word, int Line) {
  int Key = KeyByName(Word);
  if (!Key)
    throw EScriptError(Line, "unknown key '" + std::string(Word) + "'");
  return Key;
}

}  // namespace

std::string Printable(std::string_view Text) {
  std::string Result;
  for (char Ch : Text) {
    // Without the unsigned type, bytes from 0x80 up could be negative and pass for control
    // characters. As it is they are copied unchanged, which keeps UTF-8 text whole, while a tab
    // becomes #9.
    const auto C = static_cast<unsigned char>(Ch);
    if (C < 0x20 || C == 0x7F)
      Result += '#' + std::to_string(C);
    else
      Result += Ch;
  }
  return Result;
}

int KeyByName(std::string_view Name) {
  static const std::pair<std::string_view, int> Named[] = {
      {"Backspace", 0x08}, {"Tab", 0x09},    {"Enter", 0x0D},  {"Shift", 0x10},  {"Ctrl", 0x11},
      {"Alt", 0x12},       {"Escape", 0x1B}, {"Esc", 0x1B},    {"Space", 0x20},  {"PageUp", 0x21},
      {"PageDown", 0x22},  {"End", 0x23},    {"Home", 0x24},   {"Left", 0x25},   {"Up", 0x26},
      {"Right", 0x27},     {"Down", 0x28},   {"Insert", 0x2D}, {"Delete", 0x2E},
  };
  for (auto [N, Key] : Named) {
    if (host::SameText(N, Name))
      return Key;
  }
  // This comes before the function keys, so "F" alone is the letter key 0x46 and only a longer
  // name such as "F1" gets to the test below. Letters give their upper-case code: "a" and "A" are
  // both 0x41.
  if (Name.size() == 1 && std::isalnum(static_cast<unsigned char>(Name[0]))) {
    return std::toupper(static_cast<unsigned char>(Name[0]));
  }
  if (Name.size() >= 2 && (Name[0] == 'F' || Name[0] == 'f')) {
    int N = 0;
    auto [End, Ec] = std::from_chars(Name.data() + 1, Name.data() + Name.size(), N);
    if (Ec == std::errc() && End == Name.data() + Name.size() && N >= 1 && N <= 12) {
      // F1 is 0x70, so F5 gives 0x74 and F12 gives 0x7B; F13 falls through to 0.
      return 0x70 + N - 1;
    }
  }
  return 0;
}

std::vector<TCommand> ParseScript(std::string_view Text) {
  // The number is the count of arguments after the command word. The 0 of "type" is not enforced,
  // as that command leaves the loop before the count is checked.
  static const std::pair<std::string_view, std::pair<TCommandKind, size_t>> Commands[] = {
      {"move", {TCommandKind::Move, 2}},
      {"down", {TCommandKind::Down, 1}},
      {"up", {TCommandKind::Up, 1}},
      {"click", {TCommandKind::Click, 3}},
      {"dblclick", {TCommandKind::DblClick, 2}},
      {"key", {TCommandKind::Key, 1}},
      {"keydown", {TCommandKind::KeyDown, 1}},
      {"keyup", {TCommandKind::KeyUp, 1}},
      {"type", {TCommandKind::Type, 0}},
      {"wait", {TCommandKind::Wait, 1}},
      {"shot", {TCommandKind::Shot, 1}},
      {"frame", {TCommandKind::Frame, 2}},
      {"dump", {TCommandKind::Dump, 0}},
      {"activate", {TCommandKind::Activate, 0}},
      {"deactivate", {TCommandKind::Deactivate, 0}},
      {"show", {TCommandKind::Show, 1}},
      {"hide", {TCommandKind::Hide, 1}},
      {"shortcut", {TCommandKind::Shortcut, 2}},
  };
  std::vector<TCommand> Result;
  int LineNo = 0;
  size_t Pos = 0;
  // With <= a last line without a line feed is read too: in "a\nb" Pos goes 0, 2, 4 and the loop
  // ends. Text ending in a line feed yields one more empty line, which is skipped.
  while (Pos <= Text.size()) {
    size_t End = Text.find('\n', Pos);
    if (End == std::string_view::npos)
      End = Text.size();
    std::string_view Line = Text.substr(Pos, End - Pos);
    Pos = End + 1;
    // Counted before blank lines and comments are skipped, so that messages give the line as an
    // editor shows it.
    ++LineNo;
    if (!Line.empty() && Line.back() == '\r')
      Line.remove_suffix(1);
    std::vector<std::string_view> W = Words(Line);
    // A # starts a comment only at the beginning of the first word; further on it is part of an
    // argument.
    if (W.empty() || W[0][0] == '#')
      continue;
    const auto* Found = std::find_if(std::begin(Commands), std::end(Commands),
                                     [&](const auto& C) { return C.first == W[0]; });
    if (Found == std::end(Commands)) {
      throw EScriptError(LineNo, "unknown command '" + std::string(W[0]) + "'");
    }
    TCommand C{Found->second.first, LineNo};
    size_t Wanted = Found->second.second;
    if (C.Kind == TCommandKind::Type) {
      // The text is the rest of the line after one blank, as it stands.
      size_t Start = Line.find("type") + 4;
      if (Start < Line.size())
        ++Start;
      C.Text = std::string(Line.substr(std::min(Start, Line.size())));
      C.Chars = CodePoints(C.Text, LineNo);
      Result.push_back(std::move(C));
      continue;
    }
    // The switch below indexes W without further tests and relies on this check.
    if (W.size() - 1 != Wanted) {
      throw EScriptError(LineNo, std::string(W[0]) + " takes " + std::to_string(Wanted) +
                                     (Wanted == 1 ? " argument" : " arguments"));
    }
    switch (C.Kind) {
      case TCommandKind::Move:
      case TCommandKind::DblClick:
        C.X = Coordinate(W[1], LineNo);
        C.Y = Coordinate(W[2], LineNo);
        break;
      case TCommandKind::Down:
      case TCommandKind::Up:
        C.Button = ButtonOf(W[1], LineNo);
        break;
      case TCommandKind::Click:
        C.Button = ButtonOf(W[1], LineNo);
        C.X = Coordinate(W[2], LineNo);
        C.Y = Coordinate(W[3], LineNo);
        break;
      case TCommandKind::Key:
      case TCommandKind::KeyDown:
      case TCommandKind::KeyUp:
        C.Key = KeyOf(W[1], LineNo);
        break;
      case TCommandKind::Wait:
        // At most one day, 86400000 ms, which fits an int.
        C.Ms = Number(W[1], LineNo, "milliseconds", 0, 24 * 3600 * 1000);
        break;
      case TCommandKind::Shot:
        C.Text = std::string(W[1]);
        break;
      case TCommandKind::Frame:
        // Starts at 1 because presents are counted from the command on; 0 would be one already
        // made.
        C.Present = Number(W[1], LineNo, "present number", 1, 1000000);
        C.Text = std::string(W[2]);
        break;
      case TCommandKind::Show:
      case TCommandKind::Hide:
        C.Name = std::string(W[1]);
        break;
      case TCommandKind::Shortcut:
        C.Name = std::string(W[1]);
        C.Text = std::string(W[2]);
        break;
      default:
        break;
    }
    Result.push_back(std::move(C));
  }
  return Result;
}

}  // namespace demo
