// Reads arbitrary bytes as a PNG image. A picture that reads must write as an RGBA PNG and read
// back the same; anything else must fail with EInvalidGraphic, never crash, hang or leak.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/graphics/codecs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Bytes(reinterpret_cast<const char*>(Data), Size);
  host::TDecodedImage Image;
  try {
    Image = host::ReadPng(Bytes);
  } catch (const host::EInvalidGraphic&) {
    return 0;
  }
  host::TMemoryStream Out;
  host::WritePng(Out, Image.Picture, true);
  if (host::ReadPng(Out.Data()).Picture != Image.Picture)
    std::abort();
  return 0;
}
