#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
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

// Deflate spends at least two bits (a length and a distance code) on each run of 258 bytes, so
// compressed data expands at most 1032 times.
constexpr uint64_t kMaxDeflateRatio = 1032;

uint32_t BigEndian32(std::string_view Data, size_t At) {
  auto Byte = [&](size_t I) { return uint32_t{static_cast<unsigned char>(Data[At + I])}; };
  return (Byte(0) << 24) | (Byte(1) << 16) | (Byte(2) << 8) | Byte(3);
}

// The bytes in the image data chunks (IDAT). Each chunk's data up to IEND must lie within the
// file: libpng makes a buffer of the length a chunk claims before it reads the chunk.
uint64_t ImageDataBytes(std::string_view Data) {
  uint64_t Total = 0;
  for (size_t At = 8; At + 8 <= Data.size();) {
    uint64_t Length = BigEndian32(Data, At);
    if (Length > Data.size() - (At + 8))
      throw EInvalidGraphic("Invalid PNG image: a chunk runs past the end of the file");
    std::string_view Type = Data.substr(At + 4, 4);
    if (Type == "IDAT")
      Total += Length;
    if (Type == "IEND")
      break;
    At += 12 + Length;
  }
  return Total;
}

// The fewest bytes the decompressed image data of a header can take: every pixel's samples
// packed at the file's bit depth, leaving out the filter bytes. The header (IHDR, the first
// chunk) has been checked by libpng.
uint64_t PackedPixelBytes(std::string_view Data) {
  uint64_t Width = BigEndian32(Data, 16), Height = BigEndian32(Data, 20);
  auto Depth = static_cast<unsigned char>(Data[24]);
  auto ColourType = static_cast<unsigned char>(Data[25]);
  static constexpr uint64_t Samples[7] = {1, 0, 3, 1, 2, 0, 4};
  uint64_t PerPixel = ColourType < 7 ? Samples[ColourType] : 1;
  return (Width * Height * PerPixel * Depth + 7) / 8;
}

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
  const uint64_t ImageData =
      DetectImageFormat(Data) == TImageFormat::Png ? ImageDataBytes(Data) : 0;
  TPngImage Png;
  if (!png_image_begin_read_from_memory(&Png.Image, Data.data(), Data.size())) {
    throw EInvalidGraphic("Invalid PNG image: " + Png.Message());
  }
  const png_uint_32 W = Png.Image.width, H = Png.Image.height;
  if (W == 0 || H == 0 || W > TSurface::kMaxSide || H > TSurface::kMaxSide ||
      int64_t{W} * H > TSurface::kMaxPixels) {
    throw EInvalidGraphic("Invalid PNG image: the picture is too large");
  }
  // A header may claim any size: the image data must be able to hold it before a picture of
  // that size is allocated.
  if (ImageData * kMaxDeflateRatio < PackedPixelBytes(Data)) {
    throw EInvalidGraphic("Invalid PNG image: the image data is too short for " +
                          std::to_string(W) + " x " + std::to_string(H) + " pixels");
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

std::string EncodePng(const TSurface& Picture, bool WithAlpha) {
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
  Out.resize(Size);
  return Out;
}

void WritePng(TStream& Stream, const TSurface& Picture, bool WithAlpha) {
  std::string Bytes = EncodePng(Picture, WithAlpha);
  Stream.WriteBuffer(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

void SavePngFile(const std::string& FileName, const TSurface& Picture, bool WithAlpha) {
  std::string Bytes = EncodePng(Picture, WithAlpha);
  std::FILE* File = std::fopen(FileName.c_str(), "wb");
  if (!File) {
    throw EStreamError("Cannot create file \"" + FileName + "\": " + std::strerror(errno));
  }
  // A full disk shows only when the buffered bytes are written out, at the latest on closing.
  bool Written = std::fwrite(Bytes.data(), 1, Bytes.size(), File) == Bytes.size();
  int Error = errno;
  if (std::fclose(File) != 0 && Written) {
    Written = false;
    Error = errno;
  }
  if (!Written) {
    throw EStreamError("Cannot write file \"" + FileName + "\": " + std::strerror(Error));
  }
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
