// Translation catalogues: gettext's binary .mo files, which resource strings (resstrings.h) are
// looked up in. The application decides which file to load and when; the library itself reads no
// environment variables and loads nothing on its own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace host {

// The translations of one .mo file, keyed as gettext keys them: "msgid", or "msgctxt\x04msgid"
// for an entry with a context. Plural entries keep only their first form; entries with an empty
// translation and the header entry (msgid "") translate nothing.
class TCatalogue {
 public:
  // Reads the bytes of a .mo file of either byte order. Raises EConvertError naming Source and
  // what is wrong when Data is not a well-formed catalogue in UTF-8 (or ASCII).
  TCatalogue(std::string_view Data, std::string_view Source);

  // The translation of MsgId without a context, or nullptr.
  const std::string* Find(std::string_view MsgId) const;
  // The translation of MsgId in Context, or nullptr.
  const std::string* Find(std::string_view Context, std::string_view MsgId) const;
  const std::map<std::string, std::string, std::less<>>& Translations() const {
    return FTranslations;
  }

 private:
  std::map<std::string, std::string, std::less<>> FTranslations;
};

// Replaces the current catalogue with the one in FileName. When the file cannot be read or is
// malformed, the exception leaves the current catalogue in place.
void LoadCatalogue(const std::string& FileName);
// Replaces the current catalogue with the one in Data, like LoadCatalogue.
void LoadCatalogueFromMemory(std::string Data);
// Drops the current catalogue, so that every resource string reads its English text again.
void UnloadCatalogue();
// The catalogue currently loaded, or nullptr.
const TCatalogue* CurrentCatalogue();

}  // namespace host
