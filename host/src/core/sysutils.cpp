/*
 * Compares and lowers text byte by byte, and checks, decodes and encodes UTF-8. Utf8SequenceLength
 * holds the validity rules, and both NextCodePoint and IsValidUtf8 rely on its answer of 0 for a
 * malformed sequence.
 */
#include "host/core/sysutils.h"

#include <cctype>
#include <cstdint>

namespace host {

namespace {
char Lower(char C) {
  // The cast matters: tolower is undefined for negative values, which bytes above 0x7F have where
  // char is signed.
  return static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
}
}  // namespace

bool SameText(std::string_view A, std::string_view B) {
  if (A.size() != B.size())
    return false;
  for (size_t I = 0; I < A.size(); ++I) {
    if (Lower(A[I]) != Lower(B[I]))
      return false;
  }
  return true;
}

std::string LowerCase(std::string_view S) {
  std::string Result(S);
  for (char& C : Result)
    C = Lower(C);
  return Result;
}

size_t Utf8SequenceLength(std::string_view S, size_t Pos) {
  auto Byte = [&](size_t I) { return static_cast<unsigned char>(S[I]); };
  // Pos must be inside S, since the lead byte is read without a check.
  unsigned char Lead = Byte(Pos);
  size_t Len = Lead < 0x80           ? 1
               : (Lead >> 5) == 0x6  ? 2
               : (Lead >> 4) == 0xE  ? 3
               : (Lead >> 3) == 0x1E ? 4
                                     : 0;
  if (Len == 0 || Pos + Len > S.size())
    return 0;
  uint32_t Code = Len == 1 ? Lead : Len == 2 ? Lead & 0x1F : Len == 3 ? Lead & 0x0F : Lead & 0x07;
  for (size_t I = 1; I < Len; ++I) {
    if ((Byte(Pos + I) & 0xC0) != 0x80)
      return 0;
    Code = (Code << 6) | (Byte(Pos + I) & 0x3F);
  }
  static constexpr uint32_t MinCode[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and codes above U+10FFFF. The bytes C0 80, for instance,
  // decode to 0, below the 0x80 that two bytes must reach.
  if (Code < MinCode[Len] || Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
    return 0;
  return Len;
}

char32_t NextCodePoint(std::string_view S, size_t& Pos) {
  const size_t Len = Utf8SequenceLength(S, Pos);
  const auto Lead = static_cast<unsigned char>(S[Pos]);
  if (Len == 0) {
    // Stepping over a single bad byte keeps callers' loops moving and lets decoding resume at the
    // next one.
    ++Pos;
    return 0xFFFD;
  }
  // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four.
  char32_t C = Len == 1 ? Lead : Lead & (0x7F >> Len);
  for (size_t K = 1; K < Len; ++K)
    C = (C << 6) | (static_cast<unsigned char>(S[Pos + K]) & 0x3F);
  Pos += Len;
  return C;
}

std::u32string DecodeUtf8(std::string_view S) {
  std::u32string Out;
  Out.reserve(S.size());
  for (size_t Pos = 0; Pos < S.size();)
    Out.push_back(NextCodePoint(S, Pos));
  return Out;
}

bool IsValidUtf8(std::string_view S) {
  for (size_t Pos = 0; Pos < S.size();) {
    const size_t Len = Utf8SequenceLength(S, Pos);
    if (Len == 0)
      return false;
    Pos += Len;
  }
  return true;
}

void AppendUtf8(std::string& Out, char32_t C) {
  if (C < 0x80) {
    Out += static_cast<char>(C);
  } else if (C < 0x800) {
    Out += static_cast<char>(0xC0 | (C >> 6));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else if (C < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
    Out += static_cast<char>(0xE0 | (C >> 12));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  } else {
    Out += static_cast<char>(0xF0 | (C >> 18));
    Out += static_cast<char>(0x80 | ((C >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((C >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (C & 0x3F));
  }
}

std::string EncodeUtf8(std::u32string_view S) {
  std::string Out;
  Out.reserve(S.size());
  for (char32_t C : S)
    AppendUtf8(Out, C);
  return Out;
}

}  // namespace host
