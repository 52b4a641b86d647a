// Small text helpers shared by the library: identifier comparison and the one UTF-8 codec.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

// Compares with ASCII letters folded, as identifiers and names are compared.
bool SameText(std::string_view A, std::string_view B);
// S with ASCII letters in lower case.
std::string LowerCase(std::string_view S);
// The length of the well-formed UTF-8 sequence that starts at S[Pos] (1 to 4), or 0 when the bytes
// there are not one (overlong forms, surrogates and code points above U+10FFFF included).
size_t Utf8SequenceLength(std::string_view S, size_t Pos);
// The code point at S[Pos], moving Pos past it. A byte that starts no well-formed sequence gives
// U+FFFD and moves Pos by one, so that any input decodes.
char32_t NextCodePoint(std::string_view S, size_t& Pos);
// Every code point of S, decoded as NextCodePoint does.
std::u32string DecodeUtf8(std::string_view S);
// Whether all of S is well-formed UTF-8.
bool IsValidUtf8(std::string_view S);
// Appends the UTF-8 form of C, a code point up to U+10FFFF that is not a surrogate.
void AppendUtf8(std::string& Out, char32_t C);
std::string EncodeUtf8(std::u32string_view S);

}  // namespace host
