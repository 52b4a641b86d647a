// Readers and writers of the picture files the library loads and stores: Windows bitmaps (1, 4,
// 8, 16, 24 and 32 bits per pixel, uncompressed or with bit fields) and PNG. A reader either
// returns a whole picture or fails with EInvalidGraphic; it never returns a partial one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/core/exceptions.h"
#include "host/core/streams.h"
#include "host/graphics/surface.h"

namespace host {

// A picture file that cannot be read or a picture that cannot be written as asked.
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};

struct TDecodedImage {
  TSurface Picture;
  int BitsPerPixel = 24;  // as stored in the file (PNG: 24, or 32 with alpha)
  bool HasAlpha = false;  // the file carries meaningful alpha
};

enum class TImageFormat { Bmp, Png, Unknown };

// The format that the first bytes of a file announce.
TImageFormat DetectImageFormat(std::string_view Head);

// A picture larger than TSurface allows fails; so does a bitmap whose pixel data is shorter than
// its header's size, and a PNG with a chunk longer than the rest of the file or with image data
// (IDAT) shorter than 1/1032 of the packed pixels its header claims (deflate expands at most
// 1032 times), before any picture is made.
TDecodedImage ReadBmp(std::string_view Data);
TDecodedImage ReadPng(std::string_view Data);
// Either format, by its signature.
TDecodedImage ReadImage(std::string_view Data);

// Writes a bottom-up bitmap file. 32 bits keep the alpha (with an explicit alpha mask); 1, 4 and
// 8 bits need a picture of at most 2, 16 or 256 colours; 24 bits drop the alpha.
void WriteBmp(TStream& Stream, const TSurface& Picture, int BitsPerPixel);
// The bytes of an 8-bit RGBA PNG of the picture, or RGB when WithAlpha is false. An empty
// picture fails with EInvalidGraphic.
std::string EncodePng(const TSurface& Picture, bool WithAlpha);
// EncodePng written to a stream.
void WritePng(TStream& Stream, const TSurface& Picture, bool WithAlpha);
// EncodePng written to a file, replacing it. A file that cannot be created or written in full
// (a full disk) fails with EStreamError naming the file and the system's reason; what was
// written stays (the name may be a device or a link, which is not ours to remove).
void SavePngFile(const std::string& FileName, const TSurface& Picture, bool WithAlpha);

}  // namespace host
