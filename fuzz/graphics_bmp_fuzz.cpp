// Reads arbitrary bytes as a Windows bitmap file. A picture that reads must write as a 32-bit
// bitmap and read back the same; anything else must fail with EInvalidGraphic, never crash,
// hang or leak.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/graphics/codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  host::TDecodedImage Image;
  try {
    Image = host::ReadBmp(Bytes);
  } catch (const host::EInvalidGraphic&) {
    return 0;
  }
  host::TMemoryStream Out;
  host::WriteBmp(Out, Image.Picture, 32);
  if (host::ReadBmp(Out.Data()).Picture != Image.Picture)
    std::abort();
  return 0;
}
