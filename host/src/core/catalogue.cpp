/*
 * Parses a compiled gettext .mo catalogue into a lookup table and holds the current catalogue for
 * the process. The load functions build a TCatalogue, whose constructor walks the entries through
 * a TMoReader; the reader throws EConvertError on malformed data. The reader keeps only views, so
 * the caller's bytes must live until the constructor returns.
 */
#include "host/core/catalogue.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "host/core/exceptions.h"
#include "host/core/resstrings.h"
#include "host/core/streams.h"

namespace host {
namespace {

constexpr uint32_t kMoMagic = 0x950412de;
constexpr uint64_t kHeaderSize = 28;  // magic, revision, count, two table offsets, hash table
constexpr uint64_t kEntrySize = 8;    // length and offset of one string

// Reverses the byte order: 0x950412DE becomes 0xDE120495.
uint32_t ByteSwap(uint32_t V) {
  return (V >> 24) | ((V >> 8) & 0xFF00) | ((V << 8) & 0xFF0000) | (V << 24);
}

// Plural entries hold their forms separated by NULs, and only the first is kept: "file\0files"
// gives "file". Without a NUL, find returns npos and the whole text stays.
std::string_view UpToNul(std::string_view Text) {
  return Text.substr(0, Text.find('\0'));
}

// Reads the tables of a .mo file, checking every offset against the size of the data first.
class TMoReader {
 public:
  TMoReader(std::string_view Data, std::string_view Source) : FData(Data), FSource(Source) {
    if (FData.size() < kHeaderSize)
      Fail("it is shorter than the header of a .mo file");
    uint32_t Magic = Word(0);
    if (Magic != kMoMagic) {
      if (ByteSwap(Magic) != kMoMagic)
        Fail("it does not begin with the magic number of a .mo file");
      // The magic was read unswapped; from here on Word reverses each value, so this must come
      // before the other header reads.
      FSwapped = true;
    }
    // Major revisions 0 and 1 share the layout read here; minor revisions add nothing to it.
    if ((Word(4) >> 16) > 1)
      Fail("its format revision " + std::to_string(Word(4) >> 16) + " is unknown");
    FCount = Word(8);
    FOriginals = Word(12);
    FTranslations = Word(16);
    if (FCount > 0)
      CheckTables();
  }

  uint32_t Count() const { return FCount; }
  std::string_view Original(uint32_t Index) const { return String(FOriginals, Index); }
  std::string_view Translation(uint32_t Index) const { return String(FTranslations, Index); }

  [[noreturn]] void Fail(const std::string& Reason) const {
    throw EConvertError(Format(SInvalidCatalogue, {FSource, Reason}));
  }

 private:
  void CheckTables() const {
    // The count comes from 32 bits but is held in 64, so neither this product nor the sums below
    // can wrap.
    uint64_t Bytes = FCount * kEntrySize;
    for (uint64_t Table : {FOriginals, FTranslations}) {
      if (Table < kHeaderSize)
        Fail("a string table overlaps its header");
      if (Table + Bytes > FData.size())
        Fail("a string table runs past its end");
    }
    // With two entries each table takes 16 bytes: tables at 28 and 44 touch and pass, while tables
    // at 28 and 40 overlap.
    if (FOriginals < FTranslations + Bytes && FTranslations < FOriginals + Bytes) {
      Fail("its string tables overlap");
    }
  }

  // Callers check the range beforehand. memcpy permits an Offset that is not aligned for uint32_t.
  uint32_t Word(uint64_t Offset) const {
    uint32_t V;
    std::memcpy(&V, FData.data() + Offset, sizeof V);
    return FSwapped ? ByteSwap(V) : V;
  }

  std::string_view String(uint64_t Table, uint32_t Index) const {
    uint64_t Entry = Table + Index * kEntrySize;
    uint64_t Length = Word(Entry);
    uint64_t Offset = Word(Entry + 4);
    // Equality fails too, because the closing NUL must lie inside the data: of 100 bytes, offset
    // 90 allows length 9 but not 10.
    if (Offset + Length >= FData.size()) {
      Fail("string " + std::to_string(Index) + " runs past its end");
    }
    if (FData[Offset + Length] != '\0') {
      Fail("string " + std::to_string(Index) + " is not terminated by a NUL");
    }
    return FData.substr(Offset, Length);
  }

  std::string_view FData;
  std::string_view FSource;
  bool FSwapped = false;
  uint64_t FCount = 0;
  uint64_t FOriginals = 0;
  uint64_t FTranslations = 0;
};

// Texts are handed out as they are stored, so a catalogue in another charset would show as
// garbage; the header entry names the charset.
void CheckCharset(const TMoReader& Reader, std::string_view Header) {
  size_t At = Header.find("charset=");
  if (At == std::string_view::npos)
    return;
  std::string_view Charset = Header.substr(At + 8);
  Charset = Charset.substr(0, Charset.find_first_of(" \t\r\n;"));
  std::string Lower(Charset);
  for (char& C : Lower)
    C = static_cast<char>(C >= 'A' && C <= 'Z' ? C - 'A' + 'a' : C);
  // ASCII passes because its bytes are already valid UTF-8.
  if (Lower != "utf-8" && Lower != "utf8" && Lower != "ascii" && Lower != "us-ascii") {
    Reader.Fail("its charset " + std::string(Charset) + " is not UTF-8");
  }
}

std::unique_ptr<const TCatalogue>& Current() {
  static std::unique_ptr<const TCatalogue> Catalogue;
  return Catalogue;
}

}  // namespace

TCatalogue::TCatalogue(std::string_view Data, std::string_view Source) {
  TMoReader Reader(Data, Source);
  for (uint32_t I = 0; I < Reader.Count(); ++I) {
    std::string_view Key = UpToNul(Reader.Original(I));
    std::string_view Text = Reader.Translation(I);
    // The empty msgid marks the catalogue's header, which is checked but not stored.
    if (Key.empty()) {
      CheckCharset(Reader, Text);
      continue;
    }
    Text = UpToNul(Text);
    // An empty translation means untranslated; leaving it out lets Find return null.
    if (!Text.empty())
      FTranslations.emplace(Key, Text);
  }
}

const std::string* TCatalogue::Find(std::string_view MsgId) const {
  auto It = FTranslations.find(MsgId);
  return It == FTranslations.end() ? nullptr : &It->second;
}

// gettext joins context and msgid with byte 4, so "menu" and "Open" are looked up as
// "menu\x04Open".
const std::string* TCatalogue::Find(std::string_view Context, std::string_view MsgId) const {
  std::string Key;
  Key.reserve(Context.size() + 1 + MsgId.size());
  Key.append(Context).append(1, '\x04').append(MsgId);
  return Find(Key);
}

void LoadCatalogue(const std::string& FileName) {
  TMemoryStream File;
  File.LoadFromFile(FileName);
  // If reading or parsing throws, the previous catalogue stays current. On success it is
  // destroyed, and pointers obtained from its Find become invalid.
  Current() = std::make_unique<const TCatalogue>(File.Data(), "'" + FileName + "'");
}

void LoadCatalogueFromMemory(std::string Data) {
  Current() = std::make_unique<const TCatalogue>(Data, "in memory");
}

void UnloadCatalogue() {
  Current().reset();
}

const TCatalogue* CurrentCatalogue() {
  return Current().get();
}

}  // namespace host
