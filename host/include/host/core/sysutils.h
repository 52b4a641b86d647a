// Small text helpers shared by the core: identifier comparison and UTF-8 validation.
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

}  // namespace host
