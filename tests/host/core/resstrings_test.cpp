/*
 * Checks how resource strings get their text: from the translation catalogue currently loaded, or
 * from the English in the code when it has no usable entry. The loaded catalogue is state shared
 * by the whole program, so each fixture unloads it before and after a test. Some tests load .mo
 * files from a build directory. Others assemble the bytes in memory, which lets them choose byte
 * order and contents and then spoil single fields. A failed load must raise an error with an exact
 * reason and leave the earlier catalogue in use, which the tests see by looking up "Open" again.
 */
#include "host/core/resstrings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/core/catalogue.h"
#include "host/core/exceptions.h"
#include "host/core/lists.h"

namespace host {
namespace {

// Texts whose translations vxout-test-de.po gives (or deliberately does not give).
HOST_RESOURCESTRING(STestOpenVerb, 1, "Open");
// Has the same English as STestOpenVerb, so only the identifier can tell them apart: the compiled
// catalogue gives "Offen" here and "Öffnen" there.
HOST_RESOURCESTRING(STestOpenState, 2, "Open");
// No catalogue built in memory here uses this identifier as a context, so it shows what the plain
// "Open" key gives.
HOST_RESOURCESTRING(STestOpenOther, 3, "Open");
HOST_RESOURCESTRING(STestGroups, 4, "%d group");
HOST_RESOURCESTRING(STestFuzzy, 5, "Can't delete last group");
HOST_RESOURCESTRING(STestEmpty, 6, "");

// The argument becomes part of the file name, so "little" gives vxout-test-de-little.mo. The
// directory is a macro that has to be defined when this is compiled.
std::string CompiledCatalogue(const std::string& Endianness) {
  return std::string(VXOUT_TEST_CATALOGUE_DIR) + "/vxout-test-de-" + Endianness + ".mo";
}

// ---- Building .mo files in memory

struct TMoEntry {
  // In a single literal, a msgid that begins with a hex digit would be swallowed by the escape:
  // "\x04F" is one character, not two. Join two strings in that case.
  std::string Key;  // msgid, or msgctxt "\x04" msgid
  std::string Text;
};

// Belongs under the empty key, where a .mo file keeps its header fields. The loader takes the
// charset from there.
const std::string kUtf8Header = "Content-Type: text/plain; charset=UTF-8\n";

// Overwrites four bytes in place and does not grow the string, so At + 4 must not exceed its size.
// For 0x950412de the first byte is 0xde in little-endian order (shift 0) and 0x95 in big-endian
// order (shift 24).
void PutWord(std::string& Mo, size_t At, uint32_t Value, bool BigEndian) {
  for (size_t I = 0; I < 4; ++I) {
    size_t Shift = BigEndian ? 24 - 8 * I : 8 * I;
    Mo[At + I] = static_cast<char>((Value >> Shift) & 0xFF);
  }
}

// Header at 0, originals table at 28, translations table after it, then the strings.
std::string BuildMo(const std::vector<TMoEntry>& Entries, bool BigEndian = false) {
  // Each table takes 8 bytes per entry, a length and an offset. One entry puts the tables at 28
  // and 36 and the strings at 44; with none, all three positions are 28.
  uint32_t N = static_cast<uint32_t>(Entries.size());
  uint32_t Originals = 28, Translations = Originals + 8 * N, StringsAt = Translations + 8 * N;
  // The zero fill also supplies the words that are not set below: format revision 0 at 4 and hash
  // table size 0 at 20.
  std::string Mo(StringsAt, '\0');
  PutWord(Mo, 0, 0x950412de, BigEndian);
  PutWord(Mo, 8, N, BigEndian);
  PutWord(Mo, 12, Originals, BigEndian);
  PutWord(Mo, 16, Translations, BigEndian);
  PutWord(Mo, 24, StringsAt, BigEndian);  // an empty hash table
  // The offset is the size of Mo before S is appended, so it must be written first. The length
  // leaves out the closing NUL, although the NUL is stored.
  auto AddString = [&](size_t EntryAt, const std::string& S) {
    PutWord(Mo, EntryAt, static_cast<uint32_t>(S.size()), BigEndian);
    PutWord(Mo, EntryAt + 4, static_cast<uint32_t>(Mo.size()), BigEndian);
    Mo += S;
    Mo += '\0';
  };
  // Entries keep the caller's order and are not sorted. One test passes "STestOpenVerb" before "%d
  // group", so it expects lookups that do not depend on sorted keys.
  for (uint32_t I = 0; I < N; ++I)
    AddString(Originals + 8 * I, Entries[I].Key);
  for (uint32_t I = 0; I < N; ++I)
    AddString(Translations + 8 * I, Entries[I].Text);
  return Mo;
}

class CatalogueTest : public testing::Test {
 protected:
  // Unloading first makes a test start from English whatever ran before it; unloading afterwards
  // keeps a translation from leaking into other tests of the same program.
  void SetUp() override { UnloadCatalogue(); }
  void TearDown() override { UnloadCatalogue(); }
};

// ---- The catalogue msgfmt compiled from vxout-test-de.po, in both byte orders

class CompiledCatalogueTest : public CatalogueTest,
                              public testing::WithParamInterface<std::string> {};

// The values are the file name parts that CompiledCatalogue expects, so another value needs a
// compiled file of that name.
INSTANTIATE_TEST_SUITE_P(ByteOrders, CompiledCatalogueTest, testing::Values("little", "big"));

TEST_P(CompiledCatalogueTest, ReplacesTextsUntilUnloaded) {
  EXPECT_EQ(LoadResString(SListIndexError), "List index out of bounds (%d)");
  LoadCatalogue(CompiledCatalogue(GetParam()));
  ASSERT_NE(CurrentCatalogue(), nullptr);
  EXPECT_EQ(LoadResString(SListIndexError), "Listenindex außerhalb des gültigen Bereichs (%d)");
  EXPECT_EQ(LoadResString(SInvalidPropertyValue), "Ungültiger Eigenschaftswert");
  UnloadCatalogue();
  EXPECT_EQ(CurrentCatalogue(), nullptr);
  EXPECT_EQ(LoadResString(SListIndexError), "List index out of bounds (%d)");
  EXPECT_EQ(LoadResString(SInvalidPropertyValue), "Invalid property value");
}

TEST_P(CompiledCatalogueTest, LooksUpByIdentifierThenByEnglishText) {
  LoadCatalogue(CompiledCatalogue(GetParam()));
  EXPECT_EQ(LoadResString(STestOpenVerb), "Öffnen");
  EXPECT_EQ(LoadResString(STestOpenState), "Offen");
  EXPECT_EQ(LoadResString(STestOpenOther), "Auf");
  // The entry under this identifier was made for an older English text.
  EXPECT_EQ(LoadResString(SSortedListError), "Operation not allowed on sorted list");
  EXPECT_EQ(LoadResString(STestGroups), "%d Gruppe");
  // A text without a translation is no error: this one and the next stay English while the
  // catalogue is loaded.
  EXPECT_EQ(LoadResString(STestFuzzy), "Can't delete last group");
  EXPECT_EQ(LoadResString(SDuplicateString), "String list does not allow duplicates");
  // The header entry has the empty msgid, but it is no translation of an empty text.
  EXPECT_EQ(LoadResString(STestEmpty), "");
  EXPECT_EQ(CurrentCatalogue()->Find(""), nullptr);
}

TEST_P(CompiledCatalogueTest, ErrorsOfTheHostSpeakTheLoadedLanguage) {
  LoadCatalogue(CompiledCatalogue(GetParam()));
  TList List;
  try {
    // The list is empty, so index 3 raises. The message is made from the text current at that
    // moment, which is why the catalogue is loaded first.
    List.Items(3);
    FAIL() << "no exception";
  } catch (const EListError& E) {
    EXPECT_EQ(E.Message(), "Listenindex außerhalb des gültigen Bereichs (3)");
  }
}

// ---- Format with resource strings

TEST_F(CatalogueTest, FormatUsesTheCurrentText) {
  EXPECT_EQ(Format(SListIndexError, {7}), "List index out of bounds (7)");
  LoadCatalogue(CompiledCatalogue("little"));
  EXPECT_EQ(Format(SListIndexError, {7}), "Listenindex außerhalb des gültigen Bereichs (7)");
}

TEST_F(CatalogueTest, BrokenTranslatedPatternFallsBackToEnglish) {
  LoadCatalogue(CompiledCatalogue("little"));  // SListCountError has %s for %d there
  // The translated pattern wants a string but gets the integer -1, so the English pattern is used
  // with the same argument.
  EXPECT_EQ(Format(SListCountError, {-1}), "List count out of bounds (-1)");
  TList List;
  // The caller must still get the list's own error, not a conversion error caused by the bad
  // translation.
  EXPECT_THROW(List.SetCount(-1), EListError);
  // A pattern that does not fit even in English still raises.
  EXPECT_THROW(Format(SListIndexError, {"x"}), EConvertError);
}

TEST_F(CatalogueTest, FormatErrorMessageIsTranslatedButNeverBroken) {
  LoadCatalogueFromMemory(
      BuildMo({{"SInvalidFormat\x04" + std::string(SInvalidFormat.Text), "Format '%s' ungültig"}}));
  try {
    // There is no argument for %d, so Format raises. Its message is itself formatted from
    // SInvalidFormat, with the failing pattern "%d" put in as a string and not expanded again.
    Format("%d", {});
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Format '%d' ungültig");
  }
  // A translation without its placeholder (or with another one) gives the English message.
  LoadCatalogueFromMemory(
      BuildMo({{"SInvalidFormat\x04" + std::string(SInvalidFormat.Text), "Format %d kaputt"}}));
  try {
    Format("%d", {});
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Format '%d' invalid or incompatible with argument");
  }
}

// ---- Catalogues built in memory

TEST_F(CatalogueTest, ReadsBothByteOrdersContextsAndPlurals) {
  for (bool BigEndian : {false, true}) {
    // Plural forms are separated by a NUL inside the string, so the lengths 18 and 20 are given
    // explicitly; without them the strings would end at the first NUL. The lookup uses the
    // singular "%d group" and gets the first form only.
    LoadCatalogueFromMemory(
        BuildMo({{"", kUtf8Header},
                 {std::string("STestOpenVerb\x04Open"), "Aufmachen"},
                 {std::string("%d group\0%d groups", 18), std::string("%d Gruppe\0%d Gruppen", 20)},
                 {"Open", ""}},
                BigEndian));
    EXPECT_EQ(LoadResString(STestOpenVerb), "Aufmachen") << BigEndian;
    EXPECT_EQ(LoadResString(STestGroups), "%d Gruppe") << BigEndian;
    // An empty translation is none.
    EXPECT_EQ(LoadResString(STestOpenOther), "Open") << BigEndian;
  }
}

TEST_F(CatalogueTest, LoadingReplacesTheWholeCatalogue) {
  LoadCatalogueFromMemory(BuildMo({{"Open", "Auf"}}));
  EXPECT_EQ(LoadResString(STestOpenOther), "Auf");
  // The second catalogue has no "Open", so the text returns to English: loading does not merge.
  LoadCatalogueFromMemory(BuildMo({{"Invalid property value", "Valeur incorrecte"}}));
  EXPECT_EQ(LoadResString(STestOpenOther), "Open");
  EXPECT_EQ(LoadResString(SInvalidPropertyValue), "Valeur incorrecte");
}

TEST_F(CatalogueTest, AcceptsCataloguesWithoutHeaderOrInAscii) {
  LoadCatalogueFromMemory(BuildMo({{"Open", "Auf"}}));
  EXPECT_EQ(LoadResString(STestOpenOther), "Auf");
  LoadCatalogueFromMemory(
      BuildMo({{"", "Content-Type: text/plain; charset=ASCII\n"}, {"Open", "Op"}}));
  EXPECT_EQ(LoadResString(STestOpenOther), "Op");
  // An empty catalogue may put its (empty) tables anywhere.
  std::string Empty = BuildMo({});
  // With no entries the table takes no bytes, so this offset is accepted. The same value with
  // three entries is the TablePastEnd failure below.
  PutWord(Empty, 12, 0xFFFFFFF0, false);
  LoadCatalogueFromMemory(Empty);
  EXPECT_EQ(LoadResString(STestOpenOther), "Open");
}

// ---- Malformed catalogues

// The good catalogue the cases spoil: header at 0, originals table at 28 (three entries of 8
// bytes), translations table at 52, strings from 76.
std::string GoodMo(bool BigEndian) {
  // All keys precede all texts: the empty key at 76, the 19-byte SNewGroup key at 77, "Open" at
  // 97, and "Zu" last at 155, 158 bytes in total. Several cases depend on these positions.
  return BuildMo({{"", kUtf8Header}, {"SNewGroup\x04New Group", "Neue Gruppe"}, {"Open", "Zu"}},
                 BigEndian);
}

// Spoil changes a valid catalogue and gets its byte order so that it can write words the same way.
// Reason is compared exactly, after the fixed start of the message.
struct TMalformedCase {
  const char* Name;
  std::function<void(std::string& Mo, bool BigEndian)> Spoil;
  const char* Reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TMalformedCase; otherwise failures would show the raw bytes of the struct.
void PrintTo(const TMalformedCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class MalformedCatalogueTest : public CatalogueTest,
                               public testing::WithParamInterface<TMalformedCase> {};

TEST_P(MalformedCatalogueTest, FailsAndKeepsThePreviousCatalogue) {
  for (bool BigEndian : {false, true}) {
    // "Open" is "Auf" here but "Zu" in the spoiled catalogue, so the final check also notices a
    // load that failed after replacing something.
    LoadCatalogueFromMemory(BuildMo({{"Open", "Auf"}}));
    std::string Mo = GoodMo(BigEndian);
    GetParam().Spoil(Mo, BigEndian);
    try {
      LoadCatalogueFromMemory(Mo);
      ADD_FAILURE() << "no exception, big-endian " << BigEndian;
    } catch (const EConvertError& E) {
      EXPECT_EQ(E.Message(),
                std::string("Invalid translation catalogue in memory: ") + GetParam().Reason)
          << "big-endian " << BigEndian;
    }
    EXPECT_EQ(LoadResString(STestOpenOther), "Auf") << "big-endian " << BigEndian;
  }
}

const char* const kShortReason = "it is shorter than the header of a .mo file";
// The huge values would wrap in 32 bits and look harmless: 28 + 8 * 0xFFFFFFFF becomes 20, and
// 0xFFFFFFF0 + 24 becomes 8. A count of 20 needs no wrapping, since 28 + 160 is already past 158.
const char* const kTablePastEnd = "a string table runs past its end";

// Each case should break just the rule it names. Strings are numbered from 0 within their table,
// so "string 1" is the SNewGroup key and the "string 2" that Truncated cuts is the text "Zu",
// which loses only its NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedCatalogueTest,
    testing::Values(
        TMalformedCase{"Empty", [](std::string& Mo, bool) { Mo.clear(); }, kShortReason},
        TMalformedCase{"HeaderCut", [](std::string& Mo, bool) { Mo.resize(27); }, kShortReason},
        TMalformedCase{"BadMagic", [](std::string& Mo, bool) { Mo[1] ^= 0x10; },
                       "it does not begin with the magic number of a .mo file"},
        TMalformedCase{"Revision2", [](std::string& Mo, bool B) { PutWord(Mo, 4, 2u << 16, B); },
                       "its format revision 2 is unknown"},
        TMalformedCase{"HugeCount", [](std::string& Mo, bool B) { PutWord(Mo, 8, 0xFFFFFFFF, B); },
                       kTablePastEnd},
        TMalformedCase{"CountTooBig", [](std::string& Mo, bool B) { PutWord(Mo, 8, 20, B); },
                       kTablePastEnd},
        TMalformedCase{"TablePastEnd",
                       [](std::string& Mo, bool B) { PutWord(Mo, 16, 0xFFFFFFF0, B); },
                       kTablePastEnd},
        TMalformedCase{"TableInHeader", [](std::string& Mo, bool B) { PutWord(Mo, 12, 8, B); },
                       "a string table overlaps its header"},
        TMalformedCase{"TablesOverlap", [](std::string& Mo, bool B) { PutWord(Mo, 16, 36, B); },
                       "its string tables overlap"},
        TMalformedCase{"StringOffsetPastEnd",
                       [](std::string& Mo, bool B) {
                         // Entry 1 starts at 28 + 8, and its offset is the second word, 4 bytes
                         // on. The length stays 19, so the string would begin exactly at the end
                         // of the data.
                         PutWord(Mo, 28 + 8 + 4, static_cast<uint32_t>(Mo.size()), B);
                       },
                       "string 1 runs past its end"},
        TMalformedCase{"HugeStringLength",
                       [](std::string& Mo, bool B) { PutWord(Mo, 28 + 8, 0xFFFFFFFF, B); },
                       "string 1 runs past its end"},
        TMalformedCase{"MissingNul",
                       [](std::string& Mo, bool) { Mo[Mo.find("New Group") + 9] = 'X'; },
                       "string 1 is not terminated by a NUL"},
        TMalformedCase{"Truncated", [](std::string& Mo, bool) { Mo.pop_back(); },
                       "string 2 runs past its end"},
        TMalformedCase{"Latin1",
                       [](std::string& Mo, bool B) {
                         // Changing the charset alters the header's length and every later offset,
                         // so the catalogue is built anew instead of patched.
                         Mo = BuildMo({{"", "Content-Type: text/plain; charset=ISO-8859-1\n"},
                                       {"Open", "Zu"}},
                                      B);
                       },
                       "its charset ISO-8859-1 is not UTF-8"}));

TEST_F(CatalogueTest, FileErrorsNameTheFileAndKeepThePreviousCatalogue) {
  LoadCatalogueFromMemory(BuildMo({{"Open", "Auf"}}));
  std::string Missing = testing::TempDir() + "/no-such-catalogue.mo";
  // A file that cannot be opened raises a stream error, while one with bad contents raises a
  // conversion error that quotes its path.
  EXPECT_THROW(LoadCatalogue(Missing), EStreamError);
  std::string Garbage = testing::TempDir() + "/garbage-catalogue.mo";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is loaded. Its 15 bytes are fewer than the 28 of a header.
  std::ofstream(Garbage, std::ios::binary) << "not a catalogue";
  try {
    LoadCatalogue(Garbage);
    FAIL() << "no exception";
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Invalid translation catalogue '" + Garbage +
                               "': it is shorter than the header of a .mo file");
  }
  EXPECT_EQ(LoadResString(STestOpenOther), "Auf");
}

}  // namespace
}  // namespace host
