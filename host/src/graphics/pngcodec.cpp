#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/graphics/codecs.h"

namespace host {
namespace {

// The simplified libpng interface keeps its setjmp handling inside libpng, so no longjmp ever
// crosses our frames; errors come back as a message.
struct TPngImage {
  png_image Image;
  TPngImage() {
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
  }
  ~TPngImage() { png_image_free(&Image); }
  std::string Message() const { return Image.message[0] ? Image.message : "unknown error"; }
};

}  // namespace

TImageFormat DetectImageFormat(std::string_view Head) {
  static constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (Head.size() >= 8 && std::memcmp(Head.data(), PngSignature, 8) == 0)
    return TImageFormat::Png;
  if (Head.size() >= 2 && Head[0] == 'B' && Head[1] == 'M')
    return TImageFormat::Bmp;
  return TImageFormat::Unknown;
}

TDecodedImage ReadPng(std::string_view Data) {
  TPngImage Png;
  if (!png_image_begin_read_from_memory(&Png.Image, Data.data(), Data.size())) {
    throw EInvalidGraphic("Invalid PNG image: " + Png.Message());
  }
  const png_uint_32 W = Png.Image.width, H = Png.Image.height;
  if (W == 0 || H == 0 || W > TSurface::kMaxSide || H > TSurface::kMaxSide ||
      int64_t{W} * H > TSurface::kMaxPixels) {
    throw EInvalidGraphic("Invalid PNG image: the picture is too large");
  }
  TDecodedImage Out;
  Out.HasAlpha = (Png.Image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  Out.BitsPerPixel = Out.HasAlpha ? 32 : 24;
  // BGRA bytes in memory are the 0xAARRGGBB words of a surface on a little-endian machine.
  Png.Image.format = PNG_FORMAT_BGRA;
  Out.Picture = TSurface(static_cast<int32_t>(W), static_cast<int32_t>(H));
  if (!png_image_finish_read(&Png.Image, nullptr, Out.Picture.Data(), 0, nullptr)) {
    throw EInvalidGraphic("Invalid PNG image: " + Png.Message());
  }
  return Out;
}

void WritePng(TStream& Stream, const TSurface& Picture, bool WithAlpha) {
  if (Picture.Empty())
    throw EInvalidGraphic("Cannot write an empty PNG image");
  TPngImage Png;
  Png.Image.width = static_cast<png_uint_32>(Picture.Width());
  Png.Image.height = static_cast<png_uint_32>(Picture.Height());
  Png.Image.format = PNG_FORMAT_BGRA;
  const void* Pixels = Picture.Data();
  std::vector<uint8_t> Bgr;
  if (!WithAlpha) {
    Png.Image.format = PNG_FORMAT_BGR;
    Bgr.reserve(static_cast<size_t>(Picture.Width()) * Picture.Height() * 3);
    for (int32_t Y = 0; Y < Picture.Height(); ++Y) {
      for (int32_t X = 0; X < Picture.Width(); ++X) {
        TPixel P = Picture.Row(Y)[X];
        Bgr.push_back(static_cast<uint8_t>(P));
        Bgr.push_back(static_cast<uint8_t>(P >> 8));
        Bgr.push_back(static_cast<uint8_t>(P >> 16));
      }
    }
    Pixels = Bgr.data();
  }
  // The first call measures, the second writes.
  png_alloc_size_t Size = 0;
  if (!png_image_write_to_memory(&Png.Image, nullptr, &Size, 0, Pixels, 0, nullptr)) {
    throw EInvalidGraphic("Cannot write PNG image: " + Png.Message());
  }
  std::string Out(Size, '\0');
  if (!png_image_write_to_memory(&Png.Image, Out.data(), &Size, 0, Pixels, 0, nullptr)) {
    throw EInvalidGraphic("Cannot write PNG image: " + Png.Message());
  }
  Stream.WriteBuffer(Out.data(), static_cast<int64_t>(Size));
}

TDecodedImage ReadImage(std::string_view Data) {
  switch (DetectImageFormat(Data)) {
    case TImageFormat::Png:
      return ReadPng(Data);
    case TImageFormat::Bmp:
      return ReadBmp(Data);
    default:
      throw EInvalidGraphic("Unknown picture format");
  }
}

}  // namespace host
