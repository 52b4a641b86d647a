/*
 * Runs Format over tables of patterns and arguments and compares the text or the error it gives.
 * FormatTest takes the tables with an expected result, and FormatErrorTest those that must raise
 * EConvertError with the pattern quoted in its message. Pointers and the largest permitted counts
 * have tests of their own, as their results are computed or too long for a table.
 */
#include "host/core/format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "host/core/exceptions.h"

namespace host {
namespace {

// The argument lists live as long as these tables, which are static.
struct TFormatCase {
  const char* Pattern;
  // An initializer_list refers to its elements without owning them. Copies of a row share the
  // table's array, so a row built from a temporary list inside a function would leave
  // GetParam().Args dangling.
  std::initializer_list<TVarRec> Args;
  const char* Expected;
};

// gtest finds this by argument lookup and shows the pattern when a case fails; otherwise it would
// print the raw bytes of the struct.
void PrintTo(const TFormatCase& Case, std::ostream* Out) {
  *Out << '"' << Case.Pattern << '"';
}

class FormatTest : public testing::TestWithParam<TFormatCase> {};

TEST_P(FormatTest, Formats) {
  EXPECT_EQ(Format(GetParam().Pattern, GetParam().Args), GetParam().Expected);
}

constexpr double kInf = std::numeric_limits<double>::infinity();

// A doubled percent sign uses up no argument, so in "%%d%d" the 7 goes to the second d. Arguments
// left over are ignored.
const TFormatCase kTextAndPercent[] = {
    {"", {}, ""}, {"plain", {1, "unused"}, "plain"}, {"100%%", {}, "100%"}, {"%%d%d", {7}, "%d7"}};
INSTANTIATE_TEST_SUITE_P(TextAndPercent, FormatTest, testing::ValuesIn(kTextAndPercent));

// Precision pads with zeros and does not count the sign, then width pads with blanks: -5 under
// %6.3d becomes -005 and then gets two blanks. Neither cuts a number short. Under %u and %x a
// negative value keeps its argument's size, but at least 32 bits: an int8_t of -1 gives
// 4294967295, not 255, and an int64_t gives the full 64 bits.
const TFormatCase kIntegers[] = {{"%d", {42}, "42"},
                                 {"%d", {-42}, "-42"},
                                 {"%d", {INT32_MIN}, "-2147483648"},
                                 {"%d", {INT64_MIN}, "-9223372036854775808"},
                                 {"%d", {UINT64_MAX}, "18446744073709551615"},
                                 {"%d", {static_cast<unsigned char>(200)}, "200"},
                                 {"%D", {5}, "5"},
                                 {"[%5d]", {42}, "[   42]"},
                                 {"[%-5d]", {42}, "[42   ]"},
                                 {"%.3d", {5}, "005"},
                                 {"%.3d", {-5}, "-005"},
                                 {"[%6.3d]", {-5}, "[  -005]"},
                                 {"%.1d", {1234}, "1234"},
                                 {"[%2d]", {12345}, "[12345]"},
                                 {"%u", {-1}, "4294967295"},
                                 {"%u", {int64_t{-1}}, "18446744073709551615"},
                                 {"%u", {static_cast<int8_t>(-1)}, "4294967295"},
                                 {"%x", {255}, "FF"},
                                 {"%x", {-1}, "FFFFFFFF"},
                                 {"%x", {int64_t{-2}}, "FFFFFFFFFFFFFFFE"},
                                 {"%.4x", {10}, "000A"},
                                 {"%X", {0xabcU}, "ABC"}};
INSTANTIATE_TEST_SUITE_P(Integers, FormatTest, testing::ValuesIn(kIntegers));

// Must stand before kStrings, which reads it: variables like these are initialised in the order of
// their definitions.
const std::string kString = "str";
// A null const char* counts as an empty string, while a bare nullptr is refused in kWrongTypes. A
// char and a bool are accepted here although %d refuses both. Precision cuts first and width pads
// afterwards, so %5.1s turns xyz into four blanks and an x.
const TFormatCase kStrings[] = {{"%s", {"abc"}, "abc"},
                                {"%s", {kString}, "str"},
                                {"%s", {std::string_view("view")}, "view"},
                                {"%s", {static_cast<const char*>(nullptr)}, ""},
                                {"%s%s", {'c', true}, "cTrue"},
                                {"%s", {false}, "False"},
                                {"[%-8s]", {"ab"}, "[ab      ]"},
                                {"[%8s]", {"ab"}, "[      ab]"},
                                {"%.2s", {"abcdef"}, "ab"},
                                {"[%5.1s]", {"xyz"}, "[    x]"},
                                {"%.0s|", {"abc"}, "|"},
                                // Width and precision count characters, not the bytes of UTF-8.
                                {"[%-6s]", {"Größe"}, "[Größe ]"},
                                {"%.3s", {"Größe"}, "Grö"},
                                {"%.1s", {"€uro"}, "€"}};
INSTANTIATE_TEST_SUITE_P(Strings, FormatTest, testing::ValuesIn(kStrings));

// An index also moves the position for the directives after it: "%1:s %s" takes b and then c, and
// "%s %0:s %s" goes back to a and then on to b. A star takes its number from the arguments before
// the value itself is taken. A negative width from a star means left alignment, so -4 works like
// %-4d. In "%*:s" the star supplies the index.
const TFormatCase kIndexAndStar[] = {
    {"%1:s %0:s", {"a", "b"}, "b a"},       {"%1:s %s", {"a", "b", "c"}, "b c"},
    {"%s %0:s %s", {"a", "b"}, "a a b"},    {"[%0:-4d]", {7}, "[7   ]"},
    {"[%*d]", {5, 42}, "[   42]"},          {"[%-*d]", {4, 7}, "[7   ]"},
    {"[%*d]", {-4, 7}, "[7   ]"},           {"%.*d", {3, 7}, "007"},
    {"[%*.*f]", {7, 1, 2.25}, "[    2.2]"}, {"%*:s", {1, "a"}, "a"}};
INSTANTIATE_TEST_SUITE_P(IndexAndStar, FormatTest, testing::ValuesIn(kIndexAndStar));

// For %f and %n precision counts decimals, two by default; for %e and %g it counts significant
// digits, so %.3e of -0.000123 shows 1.23. %g changes to an exponent when the rounded number has
// more integer digits than the precision: with three digits 99.95 becomes 100 and fits, while
// 999.95 becomes 1000 and is written 1E+3. 1.25 is exact in binary and so a true tie, which gives
// 1.2.
const TFormatCase kFloats[] = {{"%f", {3.14159}, "3.14"},
                               {"%.3f", {2.0}, "2.000"},
                               {"%.0f", {2.5}, "2"},  // ties go to even on the exact value
                               {"%.0f", {3.5}, "4"},
                               {"%f", {-0.0}, "0.00"},
                               {"%f", {3.5f}, "3.50"},
                               {"[%8.2f]", {-3.14159}, "[   -3.14]"},
                               {"[%-7.1f]", {1.25}, "[1.2    ]"},
                               {"%f", {1e20}, "100000000000000000000.00"},
                               {"%n", {1234567.891}, "1,234,567.89"},
                               {"%n", {-1234.5}, "-1,234.50"},
                               {"%n", {999.0}, "999.00"},
                               {"%.0n", {1000.0}, "1,000"},
                               {"%.0n", {-123456.0}, "-123,456"},
                               {"%e", {1234.5}, "1.23450000000000E+003"},
                               {"%.3e", {-0.000123}, "-1.23E-004"},
                               {"%.1e", {1e300}, "1E+300"},
                               {"%g", {1234.5}, "1234.5"},
                               {"%g", {0.1}, "0.1"},
                               {"%g", {100.0}, "100"},
                               {"%g", {0.0}, "0"},
                               {"%g", {1e20}, "1E+20"},
                               {"%g", {1.5e-7}, "1.5E-7"},
                               {"%g", {0.00001}, "0.00001"},
                               {"%.3g", {1234.5}, "1.23E+3"},
                               {"%.3g", {999.95}, "1E+3"},  // rounding moves the exponent
                               {"%.3g", {99.95}, "100"},
                               {"%f|%e|%g", {std::nan(""), kInf, -kInf}, "NAN|INF|-INF"},
                               {"[%5f]", {kInf}, "[  INF]"}};
INSTANTIATE_TEST_SUITE_P(Floats, FormatTest, testing::ValuesIn(kFloats));

TEST(FormatPointerTest, WritesSixteenHexDigits) {
  EXPECT_EQ(Format("%p", {reinterpret_cast<void*>(uintptr_t{0xABC})}), "0000000000000ABC");
  EXPECT_EQ(Format("%p", {nullptr}), "0000000000000000");
  int Value = 0;
  char Buffer[32];
  // The address differs between runs, so snprintf supplies the expected sixteen upper case digits.
  std::snprintf(Buffer, sizeof Buffer, "%016llX",
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(&Value)));
  EXPECT_EQ(Format("%p", {&Value}), Buffer);
}

// Needs no expected text, since the message follows from the pattern.
struct TBadCase {
  const char* Pattern;
  std::initializer_list<TVarRec> Args;
};

void PrintTo(const TBadCase& Case, std::ostream* Out) {
  *Out << '"' << Case.Pattern << '"';
}

class FormatErrorTest : public testing::TestWithParam<TBadCase> {};

TEST_P(FormatErrorTest, RaisesConvertErrorNamingThePattern) {
  try {
    Format(GetParam().Pattern, GetParam().Args);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    // The message is the same for each kind of failure: "%q" gives "Format '%q' invalid or
    // incompatible with argument".
    EXPECT_EQ(E.Message(), std::string("Format '") + GetParam().Pattern +
                               "' invalid or incompatible with argument");
  }
}

// Stars and indexes count too: in "%*d" the 5 is used up as the width and no value is left, and
// after "%0:s" the next directive wants argument 1 of a list that ends at 0.
const TBadCase kMissingArguments[] = {{"%d", {}},   {"%s %s", {"a"}}, {"%1:d", {1}},
                                      {"%*d", {5}}, {"%.*d", {}},     {"%0:s%s", {"a"}}};
INSTANTIATE_TEST_SUITE_P(MissingArguments, FormatErrorTest, testing::ValuesIn(kMissingArguments));

// Integers and floating point values are not converted into each other, and digits in a string are
// not a number. A star needs an integer that can serve as a width, so UINT64_MAX fails as well.
const TBadCase kWrongTypes[] = {
    {"%d", {"abc"}}, {"%d", {1.5}}, {"%d", {'c'}},     {"%d", {true}},    {"%u", {"x"}},
    {"%x", {2.0}},   {"%s", {42}},  {"%s", {1.5}},     {"%s", {nullptr}}, {"%f", {42}},
    {"%g", {"1"}},   {"%p", {42}},  {"%*d", {"5", 1}}, {"%*d", {1.0, 1}}, {"%*d", {UINT64_MAX, 1}}};
INSTANTIATE_TEST_SUITE_P(WrongTypes, FormatErrorTest, testing::ValuesIn(kWrongTypes));

// Some patterns end before their type letter and others have a colon without a number. The last
// two are well formed but give an index that no argument has: -1, and 5 in a list of one.
const TBadCase kMalformedDirectives[] = {
    {"abc%", {}},  {"%5", {1}},  {"%-", {}},   {"%.", {1}},       {"%q", {1}},
    {"%m", {1.0}}, {"% d", {1}}, {"%:d", {1}}, {"%*:d", {-1, 1}}, {"%5:d", {1}}};
INSTANTIATE_TEST_SUITE_P(MalformedDirectives, FormatErrorTest,
                         testing::ValuesIn(kMalformedDirectives));

// Bounds on width, precision and index keep any pattern from asking for a huge text.
const TBadCase kHugeCounts[] = {{"%4097d", {1}},     {"%99999999999999999999d", {1}},
                                {"%.5000f", {1.0}},  {"%*d", {5000, 1}},
                                {"%*d", {-5000, 1}}, {"%9999:d", {1}}};
// 4097 is the first width refused, and the next test shows that 4096 still works. The twenty nines
// do not fit in 64 bits, so reading the number must not overflow. A negative width from a star is
// held to the same bound by its size.
INSTANTIATE_TEST_SUITE_P(HugeCounts, FormatErrorTest, testing::ValuesIn(kHugeCounts));

TEST(FormatLimitsTest, LargestCountsStillWork) {
  EXPECT_EQ(Format("%4096d", {1}).size(), 4096u);
  std::string Fixed = Format("%.4096f", {1e308});
  // 1e308 has 309 digits before the point, followed by the point and 4096 decimals.
  EXPECT_EQ(Fixed.size(), 309u + 1 + 4096);
  EXPECT_EQ(Fixed.substr(0, 4), "1000");
  // Here 4096 counts all the digits; the point and the five characters of E+000 come on top.
  EXPECT_EQ(Format("%.4096e", {1.0}).size(), 4096u + 1 + 5);
}

}  // namespace
}  // namespace host
