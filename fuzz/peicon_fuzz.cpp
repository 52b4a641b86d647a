// Reads arbitrary bytes as a PE image's icon resources. Every group either decodes to icons of
// the asked sizes or fails with EInvalidIcon, never crashing, hanging or leaking.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/shell/icons.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  try {
    const int Count = host::CountPeIcons(Bytes);
    for (int Index = 0; Index < Count && Index < 4; ++Index) {
      auto Images = host::ReadPeIcons(Bytes, Index);
      for (int Side : {16, 32}) {
        auto Icon = host::DecodeIcon(Images, Side);
        if (Icon && (Icon->Width() != Side || Icon->Height() != Side))
          std::abort();
      }
    }
  } catch (const host::EInvalidIcon&) {
  }
  return 0;
}
