// Reads arbitrary bytes as a PNG image. libpng itself comes from the system and is not
// instrumented, so the fuzzer steers by the wrapper's code and this target checks the wrapper's
// limits on every picture that reads: its size within the surface limits, and no more pixels
// than the input can hold (at one bit per pixel and deflate's largest expansion, 1032 times),
// so that memory stays in proportion to the input. Chunks are checked against the file's length
// before libpng sees them, and libpng holds decompressed text chunks to 8 MB. A picture that
// reads (up to a million pixels, to keep each run fast) must encode as an RGBA PNG and read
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
  const host::TSurface& Picture = Image.Picture;
  const int64_t Pixels = int64_t{Picture.Width()} * Picture.Height();
  if (Picture.Empty() || Picture.Width() > host::TSurface::kMaxSide ||
      Picture.Height() > host::TSurface::kMaxSide || Pixels > host::TSurface::kMaxPixels) {
    std::abort();
  }
  if (static_cast<uint64_t>(Pixels) > uint64_t{Size} * 8 * 1032)
    std::abort();
  if (Pixels <= (1 << 20) && host::ReadPng(host::EncodePng(Picture, true)).Picture != Picture)
    std::abort();
  return 0;
}
