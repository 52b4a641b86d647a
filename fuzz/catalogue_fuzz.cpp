// Reads arbitrary bytes as a translation catalogue. Bytes that are no well-formed catalogue must
// fail with EConvertError and leave no catalogue loaded; a catalogue that loads must answer
// lookups, and its texts used as Format patterns must be filled or rejected with EConvertError.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/core/catalogue.h"
#include "host/core/exceptions.h"
#include "host/core/resstrings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  host::UnloadCatalogue();
  try {
    host::LoadCatalogueFromMemory(std::string(reinterpret_cast<const char*>(Data), Size));
  } catch (const host::EConvertError&) {
    if (host::CurrentCatalogue())
      std::abort();  // a failed load must change nothing
    return 0;
  }
  for (const auto& [Key, Text] : host::CurrentCatalogue()->Translations()) {
    try {
      host::Format(Text, {42, "text", 2.5, 'c', nullptr});
    } catch (const host::EConvertError&) {
    }
  }
  // A broken translation of a host text falls back to English, so this cannot fail.
  host::Format(host::SListIndexError, {3});
  host::LoadResString(host::SInvalidPropertyValue);
  host::UnloadCatalogue();
  return 0;
}
