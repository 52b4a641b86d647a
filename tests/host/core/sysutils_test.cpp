/*
 * Checks UTF-8 encoding, decoding and validation against each other: good code points must survive
 * the round trip, and malformed bytes must be refused by the validator yet still decoded to a
 * fixed result.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/core/sysutils.h"

namespace host {
namespace {

TEST(Utf8Test, EveryKindOfCodePointRoundTrips) {
  // The values sit on both sides of each change in encoded length: 0x7F takes one byte and 0x80
  // two, 0x7FF two and 0x800 three, 0xFFFF three and 0x10000 four.
  const std::u32string Points = {U'a',   0x7F,   0x80,    0x7FF,   0x800,
                                 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
  const std::string Bytes = EncodeUtf8(Points);
  // 1 + 1 + 2 + 2 + 3 + 3 + 3 + 4 + 4 + 4 bytes.
  EXPECT_EQ(Bytes.size(), 27u);
  EXPECT_TRUE(IsValidUtf8(Bytes));
  EXPECT_EQ(DecodeUtf8(Bytes), Points);
}

// Each malformed byte decodes to one U+FFFD and decoding goes on after it.
TEST(Utf8Test, MalformedInputDecodesToReplacements) {
  // The last case splits its literal because \xFFb would be read as a single hex escape.
  const struct {
    const char* Name;
    std::string Bytes;
    std::u32string Decoded;
  } Cases[] = {
      {"lone continuation", "a\x80z", {U'a', 0xFFFD, U'z'}},
      {"cut sequence", "a\xE2\x82", {U'a', 0xFFFD, 0xFFFD}},
      {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
      {"invalid lead",
       "\xFF"
       "b",
       {0xFFFD, U'b'}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    EXPECT_FALSE(IsValidUtf8(C.Bytes));
    EXPECT_EQ(DecodeUtf8(C.Bytes), C.Decoded);
  }
  EXPECT_TRUE(IsValidUtf8(""));
}

}  // namespace
}  // namespace host
