/*
 * Converts between bitmap file bytes and a surface of 32-bit pixels. Reading goes through a
 * bounds-checked reader: the header is parsed and validated first, then the palette is loaded or
 * the channel masks are chosen, and last the stored rows are unpacked into the surface. Writing
 * first collects a palette for depths up to 8, then builds the whole file in one string and hands
 * it to the stream in a single call. Both directions use the same row padding and bottom-up order,
 * and both report unusable input by throwing EInvalidGraphic.
 */
#include <algorithm>
#include <array>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include "host/graphics/codecs.h"

namespace host {
namespace {

constexpr uint32_t BI_RGB = 0;
constexpr uint32_t BI_BITFIELDS = 3;
constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kV4HeaderSize = 108;

[[noreturn]] void Fail(const std::string& Why) {
  throw EInvalidGraphic("Invalid bitmap: " + Why);
}

class TReader {
 public:
  explicit TReader(std::string_view Data) : FData(Data) {}
  // Values are assembled from single bytes, low byte first, so neither the host's byte order nor
  // the alignment of the data matters.
  uint32_t U32(size_t At) const { return U16(At) | (uint32_t{U16(At + 2)} << 16); }
  uint16_t U16(size_t At) const {
    Need(At, 2);
    return static_cast<uint16_t>(Byte(At) | (Byte(At + 1) << 8));
  }
  uint8_t Byte(size_t At) const {
    Need(At, 1);
    return static_cast<uint8_t>(FData[At]);
  }
  // At is tested first so that the subtraction cannot wrap; comparing At + Count with the size
  // instead could overflow for a huge offset from the file.
  void Need(size_t At, size_t Count) const {
    if (At > FData.size() || Count > FData.size() - At)
      Fail("the file is truncated");
  }
  // The pointer refers to the caller's data, not to a copy, and only the Count bytes checked here
  // may be read through it.
  const uint8_t* Bytes(size_t At, size_t Count) const {
    Need(At, Count);
    return reinterpret_cast<const uint8_t*>(FData.data() + At);
  }

 private:
  std::string_view FData;
};

// One channel described by a bit mask, scaled to 8 bits.
struct TChannelMask {
  uint32_t Mask = 0;
  int Shift = 0;
  int Bits = 0;
  // Mask 0x03E0 gives Shift 5 and Bits 5. Shifted down, a contiguous mask is a run of ones, so
  // adding 1 clears them: 0x1F & 0x20 is 0, while 0x5 & 0x6 is 4 and fails. A zero mask leaves
  // Bits at 0, which marks an absent channel.
  explicit TChannelMask(uint32_t M) : Mask(M) {
    if (M == 0)
      return;
    Shift = std::countr_zero(M);
    Bits = std::popcount(M >> Shift);
    if (((M >> Shift) & ((M >> Shift) + 1)) != 0)
      Fail("a colour mask is not contiguous");
  }
  uint32_t Extract(uint32_t V) const {
    if (Bits == 0)
      return 0;
    uint32_t C = (V & Mask) >> Shift;
    // Wide channels keep their top 8 bits. Narrow ones are scaled with rounding so that the
    // maximum becomes 255: with 5 bits, 31 gives 255 and 16 gives (4080 + 15) / 31 = 132.
    if (Bits >= 8)
      return C >> (Bits - 8);
    uint32_t Max = (1u << Bits) - 1;
    return (C * 255 + Max / 2) / Max;
  }
};

struct THeader {
  // The sides are 64-bit so that a height of -2^31 can be negated and the two sides multiplied
  // without overflow.
  int64_t Width = 0;
  int64_t Height = 0;  // positive: bottom-up
  int Bpp = 0;
  uint32_t Compression = BI_RGB;
  uint32_t PaletteCount = 0;
  size_t PaletteAt = 0;
  int PaletteEntrySize = 4;
  uint32_t Masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
  bool HasMasks = false;
};

// Returns only headers that ReadBmp can decode; a wrong size, depth or compression throws before
// any pixel memory is allocated.
THeader ReadHeader(const TReader& R) {
  THeader H;
  uint32_t Size = R.U32(kFileHeaderSize);
  size_t At = kFileHeaderSize;
  // The size field selects the layout: the short header has 16-bit unsigned sides and 3-byte
  // palette entries, the longer ones signed 32-bit sides and 4-byte entries.
  if (Size == kCoreHeaderSize) {
    H.Width = R.U16(At + 4);
    H.Height = R.U16(At + 6);
    H.Bpp = R.U16(At + 10);
    H.PaletteEntrySize = 3;
  } else if (Size >= kInfoHeaderSize && Size <= 1024) {
    H.Width = static_cast<int32_t>(R.U32(At + 4));
    // The signed cast matters: a stored 0xFFFFFFFF becomes -1, which means one row in top-down
    // order.
    H.Height = static_cast<int32_t>(R.U32(At + 8));
    H.Bpp = R.U16(At + 14);
    H.Compression = R.U32(At + 16);
    H.PaletteCount = R.U32(At + 32);
    if (H.Compression == BI_BITFIELDS) {
      // The masks follow a plain info header, or are part of a larger one.
      for (int K = 0; K < 3; ++K)
        H.Masks[K] = R.U32(At + 40 + 4 * K);
      // The alpha mask exists only if the header is long enough to hold it; after a shorter one
      // these bytes belong to something else.
      if (Size >= 56)
        H.Masks[3] = R.U32(At + 52);
      H.HasMasks = true;
    }
  } else {
    Fail("unknown header size " + std::to_string(Size));
  }
  size_t MaskBytes = (H.HasMasks && Size == kInfoHeaderSize) ? 12 : 0;
  H.PaletteAt = At + Size + MaskBytes;
  if (R.U16(At + (Size == kCoreHeaderSize ? 8 : 12)) != 1)
    Fail("the plane count is not 1");
  if (H.Width <= 0 || H.Height == 0)
    Fail("empty or negative size");
  int64_t AbsHeight = H.Height < 0 ? -H.Height : H.Height;
  if (H.Width > TSurface::kMaxSide || AbsHeight > TSurface::kMaxSide ||
      H.Width * AbsHeight > TSurface::kMaxPixels) {
    Fail("the picture is too large");
  }
  switch (H.Bpp) {
    case 1:
    case 4:
    case 8:
      if (H.Compression != BI_RGB)
        Fail("compressed palette bitmaps are not supported");
      // A count of zero or beyond the depth's range means the full table, for example 16 entries
      // at 4 bits.
      if (H.PaletteCount == 0 || H.PaletteCount > (1u << H.Bpp))
        H.PaletteCount = 1u << H.Bpp;
      break;
    case 16:
    case 24:
    case 32:
      if (H.Compression != BI_RGB && !(H.Compression == BI_BITFIELDS && H.Bpp != 24)) {
        Fail("unsupported compression " + std::to_string(H.Compression));
      }
      // A palette is only advice for these depths; its stated length must not be trusted.
      H.PaletteCount = 0;
      break;
    default:
      Fail("unsupported bit depth " + std::to_string(H.Bpp));
  }
  return H;
}

}  // namespace

TDecodedImage ReadBmp(std::string_view Data) {
  TReader R(Data);
  if (R.Byte(0) != 'B' || R.Byte(1) != 'M')
    Fail("no bitmap signature");
  THeader H = ReadHeader(R);
  const uint32_t PixelsAt = R.U32(10);
  const int32_t W = static_cast<int32_t>(H.Width);
  const int32_t Rows = static_cast<int32_t>(H.Height < 0 ? -H.Height : H.Height);
  // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits need 9 bytes, and (72 + 31) / 32
  // * 4 gives 12.
  const size_t Stride = ((static_cast<size_t>(W) * H.Bpp + 31) / 32) * 4;
  // Checking the whole pixel block here makes a truncated file fail before the surface is
  // allocated.
  R.Need(PixelsAt, Stride * Rows);

  std::vector<TPixel> Palette(H.PaletteCount, kOpaque);
  for (uint32_t I = 0; I < H.PaletteCount; ++I) {
    // Entries are stored blue, green, red; the fourth byte of a 4-byte entry is skipped by the
    // step, not read.
    const uint8_t* E = R.Bytes(H.PaletteAt + I * H.PaletteEntrySize, 3);
    Palette[I] = kOpaque | (uint32_t{E[2]} << 16) | (uint32_t{E[1]} << 8) | E[0];
  }
  uint32_t Masks[4] = {H.Masks[0], H.Masks[1], H.Masks[2], H.Masks[3]};
  if (!H.HasMasks) {
    if (H.Bpp == 16) {
      // Without masks a 16-bit pixel has five bits per channel. Its alpha mask stays zero, so the
      // top bit is ignored and the pixels come out opaque.
      Masks[0] = 0x7C00, Masks[1] = 0x03E0, Masks[2] = 0x001F;
    } else if (H.Bpp == 32) {
      Masks[0] = 0xFF0000, Masks[1] = 0xFF00, Masks[2] = 0xFF, Masks[3] = 0xFF000000;
    }
  }
  const TChannelMask Red(Masks[0]), Green(Masks[1]), Blue(Masks[2]), Alpha(Masks[3]);

  TDecodedImage Out;
  Out.BitsPerPixel = H.Bpp;
  Out.Picture = TSurface(W, Rows);
  bool AnyAlpha = false;
  for (int32_t Y = 0; Y < Rows; ++Y) {
    const uint8_t* Src = R.Bytes(PixelsAt + Stride * Y, Stride);
    // A positive height stores the bottom row first: with 10 rows, file row 0 goes to surface row
    // 9.
    TPixel* Dst = Out.Picture.Row(H.Height > 0 ? Rows - 1 - Y : Y);
    for (int32_t X = 0; X < W; ++X) {
      TPixel P = kOpaque;
      if (H.Bpp <= 8) {
        uint32_t Bit = static_cast<uint32_t>(X) * H.Bpp;
        // The leftmost pixel sits in the highest bits. At 4 bits, X = 3 gives Bit 12, so byte 1 is
        // shifted by 8 - 4 - 4 = 0 and its low half is the index.
        uint32_t Index = (Src[Bit / 8] >> (8 - H.Bpp - Bit % 8)) & ((1u << H.Bpp) - 1);
        // A file may declare fewer colours than its indices use; such an index falls back to
        // kOpaque instead of reading past the palette.
        P = Index < Palette.size() ? Palette[Index] : kOpaque;
      } else if (H.Bpp == 24) {
        const uint8_t* S = Src + 3 * X;
        P = kOpaque | (uint32_t{S[2]} << 16) | (uint32_t{S[1]} << 8) | S[0];
      } else {
        uint32_t V = H.Bpp == 16
                         ? uint32_t{Src[2 * X]} | (uint32_t{Src[2 * X + 1]} << 8)
                         : uint32_t{Src[4 * X]} | (uint32_t{Src[4 * X + 1]} << 8) |
                               (uint32_t{Src[4 * X + 2]} << 16) | (uint32_t{Src[4 * X + 3]} << 24);
        uint32_t A = Alpha.Bits ? Alpha.Extract(V) : 255;
        AnyAlpha |= A != 0;
        P = (A << 24) | (Red.Extract(V) << 16) | (Green.Extract(V) << 8) | Blue.Extract(V);
      }
      Dst[X] = P;
    }
  }
  // A 32-bit file without an explicit alpha mask whose alpha bytes are all zero is opaque:
  // older writers leave that byte empty.
  if (H.Bpp == 32 && !H.HasMasks && !AnyAlpha) {
    for (int32_t Y = 0; Y < Rows; ++Y) {
      TPixel* Row = Out.Picture.Row(Y);
      for (int32_t X = 0; X < W; ++X)
        Row[X] |= kOpaque;
    }
  }
  // An explicit alpha mask in a 32-bit file counts as alpha even when every pixel turns out
  // opaque.
  Out.HasAlpha = Out.Picture.HasTransparency() || (H.Bpp == 32 && Alpha.Bits && H.HasMasks);
  return Out;
}

namespace {

void Put16(std::string& S, uint32_t V) {
  S += static_cast<char>(V & 0xFF);
  S += static_cast<char>((V >> 8) & 0xFF);
}
void Put32(std::string& S, uint32_t V) {
  Put16(S, V & 0xFFFF);
  Put16(S, V >> 16);
}

}  // namespace

void WriteBmp(TStream& Stream, const TSurface& Picture, int Bpp) {
  if (Bpp != 1 && Bpp != 4 && Bpp != 8 && Bpp != 24 && Bpp != 32) {
    throw EInvalidGraphic("Cannot write a bitmap with " + std::to_string(Bpp) + " bits per pixel");
  }
  if (Picture.Empty())
    throw EInvalidGraphic("Cannot write an empty bitmap");
  const int32_t W = Picture.Width(), H = Picture.Height();
  std::vector<TPixel> Palette;
  std::map<TPixel, uint32_t> IndexOf;
  if (Bpp <= 8) {
    for (int32_t Y = 0; Y < H; ++Y) {
      for (int32_t X = 0; X < W; ++X) {
        // Alpha is dropped from the key, so colours that differ only in alpha share one entry.
        TPixel P = Picture.Row(Y)[X] | kOpaque;
        // The size before the insertion is the index of the new entry. For a known colour emplace
        // changes nothing and the palette does not grow.
        if (IndexOf.emplace(P, static_cast<uint32_t>(Palette.size())).second)
          Palette.push_back(P);
        if (Palette.size() > (1u << Bpp)) {
          throw EInvalidGraphic("The picture has more than " + std::to_string(1u << Bpp) +
                                " colours for a " + std::to_string(Bpp) + "-bit bitmap");
        }
      }
    }
  }
  // 32-bit files take the longer header because it has room for an alpha mask.
  const uint32_t HeaderSize = Bpp == 32 ? kV4HeaderSize : kInfoHeaderSize;
  const uint32_t PaletteBytes = static_cast<uint32_t>(Palette.size()) * 4;
  const size_t Stride = ((static_cast<size_t>(W) * Bpp + 31) / 32) * 4;
  const uint32_t PixelsAt = kFileHeaderSize + HeaderSize + PaletteBytes;
  std::string Out;
  Out.reserve(PixelsAt + Stride * H);
  Out += "BM";
  Put32(Out, static_cast<uint32_t>(PixelsAt + Stride * H));
  Put32(Out, 0);
  Put32(Out, PixelsAt);
  Put32(Out, HeaderSize);
  Put32(Out, static_cast<uint32_t>(W));
  // The positive height declares bottom-up rows, so the loop below must start at the last row.
  Put32(Out, static_cast<uint32_t>(H));
  Put16(Out, 1);
  Put16(Out, static_cast<uint32_t>(Bpp));
  Put32(Out, Bpp == 32 ? BI_BITFIELDS : BI_RGB);
  Put32(Out, static_cast<uint32_t>(Stride * H));
  Put32(Out, 3780);  // 96 dots per inch
  Put32(Out, 3780);
  Put32(Out, static_cast<uint32_t>(Palette.size()));
  Put32(Out, 0);
  if (Bpp == 32) {
    for (uint32_t Mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
      Put32(Out, Mask);
    Put32(Out, 0x73524742);  // "sRGB"
    // The 40 basic bytes, four masks and the colour space make 60; 48 zero bytes complete the 108
    // that PixelsAt counts on.
    Out.append(kV4HeaderSize - 56 - 4, '\0');
  }
  for (TPixel P : Palette)
    Put32(Out, P & 0x00FFFFFF);
  std::string Row(Stride, '\0');
  for (int32_t Y = H - 1; Y >= 0; --Y) {
    // Palette indices are OR-ed into the row, so bits left from the previous row would corrupt
    // them.
    std::fill(Row.begin(), Row.end(), '\0');
    const TPixel* Src = Picture.Row(Y);
    for (int32_t X = 0; X < W; ++X) {
      TPixel P = Src[X];
      if (Bpp <= 8) {
        // The key must be formed as in the first pass; otherwise operator[] would insert a new
        // colour with index 0.
        uint32_t Index = IndexOf[P | kOpaque];
        uint32_t Bit = static_cast<uint32_t>(X) * Bpp;
        Row[Bit / 8] = static_cast<char>(Row[Bit / 8] | (Index << (8 - Bpp - Bit % 8)));
      } else if (Bpp == 24) {
        Row[3 * X] = static_cast<char>(P & 0xFF);
        Row[3 * X + 1] = static_cast<char>((P >> 8) & 0xFF);
        Row[3 * X + 2] = static_cast<char>((P >> 16) & 0xFF);
      } else {
        for (int K = 0; K < 4; ++K)
          Row[4 * X + K] = static_cast<char>((P >> (8 * K)) & 0xFF);
      }
    }
    Out += Row;
  }
  // Nothing reaches the stream until the file is complete, so a rejected picture or depth leaves
  // it untouched.
  Stream.WriteBuffer(Out.data(), static_cast<int64_t>(Out.size()));
}

}  // namespace host
