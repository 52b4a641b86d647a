// The tokenizer of form-file text. Every token knows its line and column for error messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class TTokenKind { Ident, Integer, Float, String, Binary, Symbol, End };

struct TToken {
  TTokenKind Kind = TTokenKind::End;
  std::string Text;  // identifier, decoded string, decoded binary bytes, or the symbol
  int64_t Integer = 0;
  double Float = 0;
  int Line = 1;
  int Column = 1;
};

class TFormParser {
 public:
  TFormParser(std::string_view Text, int64_t MaxBinarySize);

  const TToken& Current() const { return FToken; }
  void Next();
  bool IsSymbol(char C) const;
  // Whether the current token is the identifier Word (case-insensitive).
  bool IsIdent(std::string_view Word) const;
  void ExpectSymbol(char C);
  std::string ExpectIdent(const char* What);
  // The name of the current token's kind, for "X expected but Y found".
  std::string Describe() const;
  [[noreturn]] void Error(const std::string& Message) const;
  [[noreturn]] void ErrorAt(const std::string& Message, int Line, int Column) const;

 private:
  char Peek(size_t Ahead = 0) const;
  void Advance();
  void SkipBlanks();
  void LexNumber();
  void LexString();
  void LexBinary();
  void AppendCodePoint(uint32_t Code, int Line, int Column);

  std::string_view FText;
  int64_t FMaxBinarySize;
  size_t FPos = 0;
  int FLine = 1;
  int FColumn = 1;
  TToken FToken;
};

}  // namespace host
