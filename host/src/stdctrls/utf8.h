// UTF-8 to code points and back, for controls that edit text character by character.
#pragma once

#include <string>
#include <string_view>

#include "host/core/sysutils.h"

namespace host {

// Code points of S; a malformed byte becomes U+FFFD, so any input decodes.
inline std::u32string DecodeUtf8(std::string_view S) {
  std::u32string Out;
  size_t Pos = 0;
  while (Pos < S.size()) {
    size_t N = Utf8SequenceLength(S, Pos);
    // Only the one bad byte is skipped, so decoding resumes at the byte after it and the loop
    // always advances.
    if (N == 0) {
      Out.push_back(U'\uFFFD');
      ++Pos;
      continue;
    }
    auto B = [&](size_t I) {
      return static_cast<char32_t>(static_cast<unsigned char>(S[Pos + I]));
    };
    // The lead byte's mask strips its length bits and each following byte gives six more: E2 82 AC
    // becomes 0x2000 | 0x80 | 0x2C = U+20AC.
    char32_t C = N == 1   ? B(0)
                 : N == 2 ? ((B(0) & 0x1F) << 6) | (B(1) & 0x3F)
                 : N == 3 ? ((B(0) & 0x0F) << 12) | ((B(1) & 0x3F) << 6) | (B(2) & 0x3F)
                          : ((B(0) & 0x07) << 18) | ((B(1) & 0x3F) << 12) | ((B(2) & 0x3F) << 6) |
                                (B(3) & 0x3F);
    Out.push_back(C);
    Pos += N;
  }
  return Out;
}

inline std::string EncodeUtf8(std::u32string_view S) {
  std::string Out;
  // A U+FFFD left by DecodeUtf8 is written as EF BF BD, so malformed input does not come back as
  // the bytes it had and may grow.
  for (char32_t C : S) {
    if (C < 0x80) {
      Out.push_back(static_cast<char>(C));
    } else if (C < 0x800) {
      // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
      Out.push_back(static_cast<char>(0xC0 | (C >> 6)));
      Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
    } else if (C < 0x10000) {
      Out.push_back(static_cast<char>(0xE0 | (C >> 12)));
      Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
    } else {
      // U+1F600 gives F0 9F 98 80.
      Out.push_back(static_cast<char>(0xF0 | (C >> 18)));
      Out.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
      Out.push_back(static_cast<char>(0x80 | (C & 0x3F)));
    }
  }
  return Out;
}

}  // namespace host
