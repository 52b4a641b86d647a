/*
 * Splits form text into tokens, one at a time, and holds the current one in FToken. The
 * constructor reads the first token; each Next skips blanks, notes the start position and picks a
 * lexer by the first character. Strings and binary data are decoded on the way. Scanning moves
 * through Advance, which keeps line and column in step with FPos. Callers inspect the current
 * token, and the Expect methods check it and step on. Malformed text ends in an EReadError that
 * carries a position.
 */
#include "formparser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "host/core/exceptions.h"
#include "host/core/sysutils.h"

namespace host {

namespace {
// The cast is needed because the ctype functions are undefined for negative values, and a char
// holding a UTF-8 byte may be negative.
bool IsIdentStart(char C) {
  return std::isalpha(static_cast<unsigned char>(C)) || C == '_';
}
bool IsIdentChar(char C) {
  return IsIdentStart(C) || std::isdigit(static_cast<unsigned char>(C));
}
// The -1 also ends digit loops at the end of the text, where Peek gives '\0'.
int HexValue(char C) {
  if (C >= '0' && C <= '9')
    return C - '0';
  if (C >= 'a' && C <= 'f')
    return C - 'a' + 10;
  if (C >= 'A' && C <= 'F')
    return C - 'A' + 10;
  return -1;
}

// Length of the valid UTF-8 sequence at P (0 when it is not one).
}  // namespace

// FText is a view, so the caller's buffer must outlive the parser. Skipping the mark leaves
// FColumn at 1. A bad first token makes the constructor itself throw.
TFormParser::TFormParser(std::string_view Text, int64_t MaxBinarySize)
    : FText(Text), FMaxBinarySize(MaxBinarySize) {
  // A byte order mark is allowed at the start of a UTF-8 file.
  if (FText.substr(0, 3) == "\xEF\xBB\xBF")
    FPos = 3;
  Next();
}

// The '\0' past the end matches no character class, so scanning loops stop there without a bounds
// check. A real NUL byte looks the same, which is why LexString and LexBinary test FPos as well.
char TFormParser::Peek(size_t Ahead) const {
  return FPos + Ahead < FText.size() ? FText[FPos + Ahead] : '\0';
}

// Columns count bytes: a two-byte UTF-8 character moves FColumn by 2.
void TFormParser::Advance() {
  if (FPos >= FText.size())
    return;
  if (FText[FPos] == '\n') {
    ++FLine;
    FColumn = 1;
  } else {
    ++FColumn;
  }
  ++FPos;
}

void TFormParser::SkipBlanks() {
  while (FPos < FText.size() && std::isspace(static_cast<unsigned char>(FText[FPos])))
    Advance();
}

void TFormParser::Next() {
  SkipBlanks();
  // The reset leaves Kind at End, so calling Next again at the end of the text keeps yielding End.
  FToken = TToken{};
  FToken.Line = FLine;
  FToken.Column = FColumn;
  if (FPos >= FText.size())
    return;
  char C = Peek();
  // The check on the fifth character keeps "-INFO" from matching; it ends as an invalid '-'. Any
  // letter case is accepted, but Text is normalized to "-INF".
  if (C == '-' && SameText(FText.substr(FPos, 4), "-INF") && !IsIdentChar(Peek(4))) {
    // Negative infinity is the one float written as a signed word.
    FToken.Kind = TTokenKind::Ident;
    FToken.Text = "-INF";
    for (int I = 0; I < 4; ++I)
      Advance();
  } else if (IsIdentStart(C)) {
    size_t Start = FPos;
    // Dotted names ("Font.Height", "Form1.Button1") are one token.
    while (IsIdentChar(Peek()) || (Peek() == '.' && IsIdentStart(Peek(1))))
      Advance();
    FToken.Kind = TTokenKind::Ident;
    FToken.Text = std::string(FText.substr(Start, FPos - Start));
  } else if (std::isdigit(static_cast<unsigned char>(C)) || C == '$' ||
             (C == '-' && (std::isdigit(static_cast<unsigned char>(Peek(1))) || Peek(1) == '$'))) {
    LexNumber();
  } else if (C == '\'' || C == '#') {
    LexString();
  } else if (C == '{') {
    LexBinary();
  } else if (std::string_view("=:[](),<>+").find(C) != std::string_view::npos) {
    FToken.Kind = TTokenKind::Symbol;
    FToken.Text = std::string(1, C);
    Advance();
  } else {
    // An unprintable byte is shown by its code, so a NUL appears as #0.
    std::string Shown = std::isprint(static_cast<unsigned char>(C))
                            ? std::string("'") + C + "'"
                            : "#" + std::to_string(static_cast<unsigned char>(C));
    Error("Invalid character " + Shown);
  }
}

// Kind is set before any check can fail, so Error reports the start of the number and not the
// place where scanning stopped.
void TFormParser::LexNumber() {
  bool Negative = false;
  if (Peek() == '-') {
    Negative = true;
    Advance();
  }
  FToken.Kind = TTokenKind::Integer;
  if (Peek() == '$') {
    Advance();
    if (HexValue(Peek()) < 0)
      Error("Hexadecimal digits expected after '$'");
    uint64_t Value = 0;
    while (HexValue(Peek()) >= 0) {
      // Testing before the shift ensures that no high bits are lost.
      if (Value > (std::numeric_limits<uint64_t>::max() >> 4))
        Error("Number too large");
      Value = (Value << 4) | static_cast<uint64_t>(HexValue(Peek()));
      Advance();
    }
    // The magnitude stays within the int64_t maximum for both signs, so the negation below cannot
    // overflow.
    if (Value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
      Error("Number too large");
    }
    FToken.Integer = Negative ? -static_cast<int64_t>(Value) : static_cast<int64_t>(Value);
    return;
  }
  size_t Start = FPos;
  while (std::isdigit(static_cast<unsigned char>(Peek())))
    Advance();
  bool IsFloat = false;
  // A dot counts only with a digit behind it; in "1.x" the number ends at 1.
  if (Peek() == '.' && std::isdigit(static_cast<unsigned char>(Peek(1)))) {
    IsFloat = true;
    Advance();
    while (std::isdigit(static_cast<unsigned char>(Peek())))
      Advance();
  }
  if (Peek() == 'e' || Peek() == 'E') {
    // Looks past an optional sign before taking the 'e': "2e+5" has its digit at offset 2, "2e5"
    // at offset 1. In "2e" nothing is consumed, and the identifier check below rejects the
    // leftover letter.
    size_t Ahead = (Peek(1) == '+' || Peek(1) == '-') ? 2 : 1;
    if (std::isdigit(static_cast<unsigned char>(Peek(Ahead)))) {
      IsFloat = true;
      for (size_t I = 0; I < Ahead; ++I)
        Advance();
      while (std::isdigit(static_cast<unsigned char>(Peek())))
        Advance();
    }
  }
  if (IsIdentChar(Peek()))
    Error("Invalid number");
  std::string_view Digits = FText.substr(Start, FPos - Start);
  if (IsFloat) {
    FToken.Kind = TTokenKind::Float;
    double Value = 0;
    auto [End, Ec] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
    if (Ec != std::errc() || !std::isfinite(Value))
      Error("Invalid number");
    FToken.Float = Negative ? -Value : Value;
    return;
  }
  uint64_t Value = 0;
  auto [End, Ec] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Value);
  // Negative numbers reach one further: -9223372036854775808 is accepted, 9223372036854775808 is
  // not.
  uint64_t Limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (Negative ? 1 : 0);
  if (Ec != std::errc() || Value > Limit)
    Error("Number too large");
  // Negating while unsigned avoids signed overflow for the smallest int64_t, whose magnitude has
  // no positive counterpart.
  FToken.Integer = Negative ? static_cast<int64_t>(0 - Value) : static_cast<int64_t>(Value);
}

// Surrogates have no UTF-8 form, so a pair such as #$D83D#$DE00 is rejected; the character is
// written as #128512.
void TFormParser::AppendCodePoint(uint32_t Code, int Line, int Column) {
  if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF)) {
    ErrorAt("Invalid character code " + std::to_string(Code), Line, Column);
  }
  AppendUtf8(FToken.Text, Code);
}

void TFormParser::LexString() {
  FToken.Kind = TTokenKind::String;
  // Quoted pieces and #NN character codes follow each other without blanks: 'a'#13#10'b'.
  for (;;) {
    if (Peek() == '\'') {
      int Line = FLine, Column = FColumn;
      Advance();
      for (;;) {
        // A quoted piece must close on its own line; line breaks are written as character codes.
        if (FPos >= FText.size() || Peek() == '\n' || Peek() == '\r') {
          ErrorAt("Unterminated string", Line, Column);
        }
        if (Peek() == '\'') {
          // A doubled quote stands for one, a single one closes the piece. In '''' the middle two
          // yield one quote and the last one closes.
          if (Peek(1) != '\'')
            break;
          FToken.Text += '\'';
          Advance();
          Advance();
          continue;
        }
        // Whole sequences are copied, so the token text never holds half a character.
        size_t Len = Utf8SequenceLength(FText, FPos);
        if (Len == 0)
          ErrorAt("Invalid UTF-8 in string", FLine, FColumn);
        FToken.Text.append(FText.substr(FPos, Len));
        for (size_t I = 0; I < Len; ++I)
          Advance();
      }
      Advance();
    } else if (Peek() == '#') {
      int Line = FLine, Column = FColumn;
      Advance();
      uint64_t Code = 0;
      bool Hex = Peek() == '$';
      if (Hex)
        Advance();
      int Digits = 0;
      for (;;) {
        int D = Hex ? HexValue(Peek())
                    : (std::isdigit(static_cast<unsigned char>(Peek())) ? Peek() - '0' : -1);
        if (D < 0)
          break;
        Code = Code * (Hex ? 16 : 10) + static_cast<uint64_t>(D);
        // Checking after each digit keeps Code small enough that the next multiplication cannot
        // overflow, however many digits follow.
        if (Code > 0x10FFFF)
          ErrorAt("Invalid character code", Line, Column);
        ++Digits;
        Advance();
      }
      if (Digits == 0)
        ErrorAt("Character code expected after '#'", Line, Column);
      AppendCodePoint(static_cast<uint32_t>(Code), Line, Column);
    } else {
      break;
    }
  }
}

// Two hex digits make one byte, and blanks may stand anywhere, even inside a pair: {4 1} gives the
// byte $41. High holds the first digit of a pair, or -1 when none is waiting.
void TFormParser::LexBinary() {
  int Line = FLine, Column = FColumn;
  Advance();
  FToken.Kind = TTokenKind::Binary;
  int High = -1;
  for (;;) {
    if (FPos >= FText.size())
      ErrorAt("Unterminated binary value", Line, Column);
    char C = Peek();
    if (C == '}')
      break;
    if (std::isspace(static_cast<unsigned char>(C))) {
      Advance();
      continue;
    }
    int D = HexValue(C);
    if (D < 0)
      ErrorAt("Hexadecimal digit expected in binary value", FLine, FColumn);
    if (High < 0) {
      High = D;
    } else {
      // Tested before the append, so exactly FMaxBinarySize bytes still pass.
      if (static_cast<int64_t>(FToken.Text.size()) >= FMaxBinarySize) {
        ErrorAt("Binary value too large (more than " + std::to_string(FMaxBinarySize) + " bytes)",
                Line, Column);
      }
      FToken.Text += static_cast<char>((High << 4) | D);
      High = -1;
    }
    Advance();
  }
  if (High >= 0)
    ErrorAt("Binary value has an odd number of hexadecimal digits", FLine, FColumn);
  Advance();
}

bool TFormParser::IsSymbol(char C) const {
  // Symbol tokens hold exactly one character, so Text[0] is valid once Kind matches.
  return FToken.Kind == TTokenKind::Symbol && FToken.Text[0] == C;
}

bool TFormParser::IsIdent(std::string_view Word) const {
  return FToken.Kind == TTokenKind::Ident && SameText(FToken.Text, Word);
}

std::string TFormParser::Describe() const {
  switch (FToken.Kind) {
    case TTokenKind::Ident:
      return "'" + FToken.Text + "'";
    case TTokenKind::Integer:
      return "integer";
    case TTokenKind::Float:
      return "number";
    case TTokenKind::String:
      return "string";
    case TTokenKind::Binary:
      return "binary value";
    case TTokenKind::Symbol:
      return "'" + FToken.Text + "'";
    case TTokenKind::End:
      break;
  }
  return "end of file";
}

// On a mismatch it throws and the current token stays in place.
void TFormParser::ExpectSymbol(char C) {
  if (!IsSymbol(C))
    Error(std::string("'") + C + "' expected but " + Describe() + " found");
  Next();
}

std::string TFormParser::ExpectIdent(const char* What) {
  if (FToken.Kind != TTokenKind::Ident)
    Error(std::string(What) + " expected but " + Describe() + " found");
  // Copied first, because Next overwrites FToken.
  std::string Result = FToken.Text;
  Next();
  return Result;
}

void TFormParser::Error(const std::string& Message) const {
  ErrorAt(Message, FToken.Kind == TTokenKind::End ? FLine : FToken.Line,
          FToken.Kind == TTokenKind::End ? FColumn : FToken.Column);
}

void TFormParser::ErrorAt(const std::string& Message, int Line, int Column) const {
  throw EReadError(Message, Line, Column);
}

}  // namespace host
