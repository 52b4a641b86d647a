// Icon resources of PE images. Every read goes through TReader, which checks that the bytes it
// reads lie inside the image, so a malformed file fails with EInvalidIcon and never reads out of
// bounds.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <tuple>

#include "host/graphics/codecs.h"
#include "host/shell/icons.h"

namespace host {

namespace {

// Finds the icon groups of a PE image and turns one of their pictures into a 32-bit bitmap of a
// requested size. TPeImage parses the headers and resource tree once, in its constructor, into
// views of the caller's bytes. ReadPeIcons picks a group and copies its pictures out, so its
// result outlives the image. DecodeIcon then ranks those pictures, decodes the best one as PNG or
// DIB and scales it. ExtractIconEx runs the whole chain on a file and turns EInvalidIcon into a
// return value of 0, while ReadPeIcons, CountPeIcons and DecodeIcon let it reach their callers.
constexpr uint32_t RT_ICON = 3;
constexpr uint32_t RT_GROUP_ICON = 14;
constexpr int kMaxIconSide = 256;

// Little-endian access to a byte range it does not own. Offsets are 64-bit, so sums of 32-bit file
// fields do not wrap before they are checked.
struct TReader {
  std::string_view D;
  void Need(uint64_t Offset, uint64_t Size) const {
    // The order matters: once Offset is known to be within the data, the subtraction cannot wrap,
    // while Offset + Size could for a huge Size.
    if (Offset > D.size() || Size > D.size() - Offset)
      throw EInvalidIcon("Icon resources: a field lies outside the file");
  }
  uint8_t U8(uint64_t Offset) const {
    Need(Offset, 1);
    return static_cast<uint8_t>(D[Offset]);
  }
  uint16_t U16(uint64_t Offset) const {
    Need(Offset, 2);
    return static_cast<uint16_t>(U8(Offset) | U8(Offset + 1) << 8);
  }
  uint32_t U32(uint64_t Offset) const {
    Need(Offset, 4);
    // Both halves are widened to uint32_t first, because a uint16_t would promote to signed int
    // and a high half of 0x8000 or more would not fit after the shift.
    return static_cast<uint32_t>(U16(Offset)) | static_cast<uint32_t>(U16(Offset + 2)) << 16;
  }
  std::string_view Bytes(uint64_t Offset, uint64_t Size) const {
    Need(Offset, Size);
    return D.substr(Offset, Size);
  }
};

struct TSection {
  uint32_t VirtualAddress;
  uint32_t VirtualSize;
  uint32_t RawSize;
  uint32_t RawOffset;
};

// Data is a view into the image given to TPeImage, so it is valid for as long as those bytes are.
struct TResource {
  uint32_t Id;  // 0 for a named resource
  std::string_view Data;
};

// After construction, Groups and Icons hold what the resource tree lists, in file order. Both stay
// empty when the image has no resource table; a malformed one makes the constructor throw.
class TPeImage {
 public:
  explicit TPeImage(std::string_view Data) : R{Data} { Parse(); }
  std::vector<TResource> Groups;
  std::vector<TResource> Icons;

 private:
  void Parse();
  uint64_t RvaToOffset(uint32_t Rva, uint32_t Size) const;
  void ReadResources(uint32_t Rva, uint32_t Size);
  // The data entries under a type's directory: one per name or identifier (its first language).
  std::vector<TResource> ReadType(uint64_t Base, uint64_t Limit, uint32_t Offset) const;
  TReader R;
  std::vector<TSection> Sections;
};

// Walks from the MZ header through the PE signature, COFF header and optional header to the
// section table. Sections must be filled before ReadResources runs, since RvaToOffset searches it.
void TPeImage::Parse() {
  if (R.D.size() < 0x40 || R.U16(0) != 0x5A4D)  // "MZ"
    throw EInvalidIcon("Not a program image (no MZ header)");
  const uint64_t Pe = R.U32(0x3C);
  if (R.U32(Pe) != 0x00004550)  // "PE\0\0"
    throw EInvalidIcon("Not a PE image (no PE signature)");
  const uint64_t Coff = Pe + 4;
  const uint16_t SectionCount = R.U16(Coff + 2);
  const uint16_t OptionalSize = R.U16(Coff + 16);
  const uint64_t Optional = Coff + 20;
  const uint16_t Magic = R.U16(Optional);
  uint64_t CountField, Directories;
  // 0x10B marks a 32-bit image and 0x20B a 64-bit one, whose wider fields move the directories
  // from offset 96 to 112. The directory count is the four bytes just before them.
  if (Magic == 0x10B) {
    CountField = Optional + 92;
    Directories = Optional + 96;
  } else if (Magic == 0x20B) {
    CountField = Optional + 108;
    Directories = Optional + 112;
  } else {
    throw EInvalidIcon("Unknown optional header kind in the PE image");
  }
  if (Directories - Optional > OptionalSize)
    throw EInvalidIcon("PE optional header too short for its directories");
  const uint32_t DirectoryCount = R.U32(CountField);
  const uint64_t SectionTable = Optional + OptionalSize;
  // Checks all the 40-byte section headers at once, before any of them is read.
  R.Need(SectionTable, uint64_t{SectionCount} * 40);
  for (uint16_t I = 0; I < SectionCount; ++I) {
    uint64_t S = SectionTable + uint64_t{I} * 40;
    Sections.push_back({R.U32(S + 12), R.U32(S + 8), R.U32(S + 16), R.U32(S + 20)});
  }
  // The resource table is data directory 2; it must lie inside the optional header.
  if (DirectoryCount <= 2 || Directories + 3 * 8 - Optional > OptionalSize)
    return;
  const uint32_t Rva = R.U32(Directories + 16);
  const uint32_t Size = R.U32(Directories + 20);
  if (Rva != 0 && Size != 0)
    ReadResources(Rva, Size);
}

// Maps an address in the loaded image to an offset in the file. The whole range must lie in one
// section: with VirtualAddress 0x3000 and RawOffset 0x1200, Rva 0x3010 gives 0x1210. Need then
// confirms that the section header did not point past the end of the file.
uint64_t TPeImage::RvaToOffset(uint32_t Rva, uint32_t Size) const {
  for (const TSection& S : Sections) {
    uint64_t Extent = std::min(S.RawSize, std::max(S.VirtualSize, S.RawSize));
    if (Rva >= S.VirtualAddress && uint64_t{Rva} + Size <= uint64_t{S.VirtualAddress} + Extent) {
      uint64_t Offset = uint64_t{S.RawOffset} + (Rva - S.VirtualAddress);
      R.Need(Offset, Size);
      return Offset;
    }
  }
  throw EInvalidIcon("Icon resources: an address lies in no section of the file");
}

// Reads the top level of the tree, where each entry stands for a resource type. Directory offsets
// in the tree count from Base, and Limit is the end that every directory and entry is checked
// against.
void TPeImage::ReadResources(uint32_t Rva, uint32_t Size) {
  const uint64_t Base = RvaToOffset(Rva, Size);
  const uint64_t Limit = Base + Size;
  auto Entries = [&](uint64_t Dir) {
    if (Dir + 16 > Limit)
      throw EInvalidIcon("Icon resources: a directory lies outside the resource table");
    return std::pair{R.U16(Dir + 12), R.U16(Dir + 14)};
  };
  auto [Named, Ids] = Entries(Base);
  for (uint32_t I = 0; I < uint32_t{Named} + Ids; ++I) {
    uint64_t E = Base + 16 + uint64_t{I} * 8;
    if (E + 8 > Limit)
      throw EInvalidIcon("Icon resources: a directory entry lies outside the resource table");
    uint32_t Name = R.U32(E), Target = R.U32(E + 4);
    // The high bit of Name marks a named entry, and the high bit of Target marks a subdirectory;
    // the other 31 bits of Target are its offset.
    if (Name & 0x80000000u || !(Target & 0x80000000u))
      continue;  // types are numbered and hold directories
    if (Name == RT_ICON)
      Icons = ReadType(Base, Limit, Target & 0x7FFFFFFFu);
    else if (Name == RT_GROUP_ICON)
      Groups = ReadType(Base, Limit, Target & 0x7FFFFFFFu);
  }
}

// Goes down exactly two levels, name then language, without recursion, so a directory that points
// back to itself cannot cause an endless loop. A single bad entry throws and rejects the whole
// image.
std::vector<TResource> TPeImage::ReadType(uint64_t Base, uint64_t Limit, uint32_t Offset) const {
  std::vector<TResource> Out;
  auto EntryAt = [&](uint64_t Dir, uint32_t I) {
    uint64_t E = Dir + 16 + uint64_t{I} * 8;
    if (E + 8 > Limit)
      throw EInvalidIcon("Icon resources: a directory entry lies outside the resource table");
    return E;
  };
  const uint64_t Dir = Base + Offset;
  if (Dir + 16 > Limit)
    throw EInvalidIcon("Icon resources: a directory lies outside the resource table");
  const uint32_t Count = uint32_t{R.U16(Dir + 12)} + R.U16(Dir + 14);
  for (uint32_t I = 0; I < Count; ++I) {
    uint64_t E = EntryAt(Dir, I);
    uint32_t Name = R.U32(E), Target = R.U32(E + 4);
    if (!(Target & 0x80000000u))
      throw EInvalidIcon("Icon resources: a resource name holds no language directory");
    const uint64_t LangDir = Base + (Target & 0x7FFFFFFFu);
    if (LangDir + 16 > Limit)
      throw EInvalidIcon("Icon resources: a directory lies outside the resource table");
    // A name without languages has no data and is left out, so it takes no position in Groups.
    if (uint32_t{R.U16(LangDir + 12)} + R.U16(LangDir + 14) == 0)
      continue;
    uint64_t Lang = EntryAt(LangDir, 0);
    uint32_t DataEntry = R.U32(Lang + 4);
    if (DataEntry & 0x80000000u)
      throw EInvalidIcon("Icon resources: a language entry holds a directory, not data");
    uint64_t D = Base + DataEntry;
    if (D + 16 > Limit)
      throw EInvalidIcon("Icon resources: a data entry lies outside the resource table");
    uint32_t DataRva = R.U32(D), DataSize = R.U32(D + 4);
    // Unlike the directory offsets, the data's address is relative to the image and not to Base,
    // so it goes through RvaToOffset and may lie in any section.
    Out.push_back(
        {Name & 0x80000000u ? 0 : Name, R.Bytes(RvaToOffset(DataRva, DataSize), DataSize)});
  }
  return Out;
}

// The group directory: its entries name the pictures by their RT_ICON identifiers.
std::vector<TIconImage> ReadGroup(const TPeImage& Pe, std::string_view Group) {
  TReader G{Group};
  if (G.U16(0) != 0 || G.U16(2) != 1)
    throw EInvalidIcon("Icon resources: a group is not an icon directory");
  const uint16_t Count = G.U16(4);
  std::vector<TIconImage> Images;
  for (uint16_t I = 0; I < Count; ++I) {
    uint64_t E = 6 + uint64_t{I} * 14;
    TIconImage Image;
    // The size fields are single bytes, so 256 does not fit and is stored as 0.
    Image.Width = G.U8(E) == 0 ? 256 : G.U8(E);
    Image.Height = G.U8(E + 1) == 0 ? 256 : G.U8(E + 1);
    Image.BitCount = G.U16(E + 6);
    const uint16_t Id = G.U16(E + 12);
    auto It = std::find_if(Pe.Icons.begin(), Pe.Icons.end(),
                           [&](const TResource& Icon) { return Icon.Id == Id; });
    if (It == Pe.Icons.end())
      throw EInvalidIcon("Icon resources: a group names a missing icon " + std::to_string(Id));
    // Copied, because the resource is only a view of the file's bytes.
    Image.Data = std::string(It->Data);
    Images.push_back(std::move(Image));
  }
  return Images;
}

// A DIB icon picture: XOR bitmap of Height / 2 rows, then a 1-bit AND mask. The bitmap reader
// decodes it once it has a file header and the real height.
TSurface DecodeDib(std::string_view Dib) {
  TReader D{Dib};
  // These reads need 36 bytes of header, and a shorter picture already throws here, before the
  // checks below.
  const uint32_t HeaderSize = D.U32(0);
  const int32_t Width = static_cast<int32_t>(D.U32(4));
  const int32_t DoubleHeight = static_cast<int32_t>(D.U32(8));
  const uint16_t BitCount = D.U16(14);
  const uint32_t Compression = D.U32(16);
  const uint32_t ColorsUsed = D.U32(32);
  if (HeaderSize < 40 || HeaderSize > Dib.size())
    throw EInvalidIcon("Icon picture: bad header size");
  // The limits also bound the size arithmetic below, and make it valid to treat Width and Height
  // as unsigned.
  if (Width < 1 || Width > kMaxIconSide || DoubleHeight < 2 || DoubleHeight % 2 != 0 ||
      DoubleHeight / 2 > kMaxIconSide)
    throw EInvalidIcon("Icon picture: bad size");
  if (Compression != 0)
    throw EInvalidIcon("Icon picture: compressed pictures are not supported");
  if (BitCount != 1 && BitCount != 4 && BitCount != 8 && BitCount != 24 && BitCount != 32)
    throw EInvalidIcon("Icon picture: unsupported bit count " + std::to_string(BitCount));
  const int32_t Height = DoubleHeight / 2;
  const uint64_t MaxColors = BitCount <= 8 ? uint64_t{1} << BitCount : 0;
  // Up to 8 bits per pixel there is a palette, and a ColorsUsed of 0 means a full one: 16 colours
  // for 4 bits.
  const uint64_t Colors = BitCount <= 8 ? (ColorsUsed ? ColorsUsed : MaxColors) : 0;
  if (Colors > MaxColors)
    throw EInvalidIcon("Icon picture: too many colours");
  // Rows are padded to 4 bytes. A 32 x 32 picture of 4 bits with a 40-byte header has Pixels at 40
  // + 64 = 104, an XorStride of 16, Mask at 104 + 512 = 616 and an AndStride of 4, so it needs 744
  // bytes.
  const uint64_t XorStride = (uint64_t(Width) * BitCount + 31) / 32 * 4;
  const uint64_t AndStride = (uint64_t(Width) + 31) / 32 * 4;
  const uint64_t Pixels = HeaderSize + Colors * 4;
  const uint64_t Mask = Pixels + XorStride * Height;
  D.Need(Mask, AndStride * Height);

  std::string File;
  auto Put32 = [&](uint32_t V) {
    for (int I = 0; I < 4; ++I)
      File += static_cast<char>((V >> (8 * I)) & 0xFF);
  };
  // Builds the 14-byte BMP file header: signature, file size, a reserved field and the offset of
  // the pixels. For the 32 x 32 example these are 630 and 118.
  File += "BM";
  Put32(static_cast<uint32_t>(14 + Mask));
  Put32(0);
  Put32(static_cast<uint32_t>(14 + Pixels));
  std::string Header(Dib.substr(0, HeaderSize));
  for (int I = 0; I < 4; ++I)
    Header[8 + I] = static_cast<char>((static_cast<uint32_t>(Height) >> (8 * I)) & 0xFF);
  for (int I = 0; I < 4; ++I)
    Header[20 + I] = 0;  // the image size: the reader computes it
  File += Header;
  // Takes the palette and the XOR rows but stops before the AND mask, which is read from Dib
  // further down.
  File += Dib.substr(HeaderSize, Mask - HeaderSize);
  TDecodedImage Image;
  try {
    Image = ReadBmp(File);
  } catch (const EInvalidGraphic& E) {
    throw EInvalidIcon("Icon picture: " + E.Message());
  }
  TSurface& S = Image.Picture;
  bool AnyAlpha = false;
  // A 32-bit picture with any nonzero alpha keeps its own alpha and ignores the mask. If every
  // alpha is 0, the channel is taken as unused and the mask decides, or the icon would be
  // invisible.
  if (BitCount == 32) {
    for (int32_t Y = 0; Y < Height && !AnyAlpha; ++Y)
      for (int32_t X = 0; X < Width && !AnyAlpha; ++X)
        AnyAlpha = PixelAlpha(S.Row(Y)[X]) != 0;
  }
  if (!AnyAlpha) {
    // The AND mask gives the shape: rows bottom-up, a set bit is transparent.
    for (int32_t Y = 0; Y < Height; ++Y) {
      std::string_view Row = D.Bytes(Mask + AndStride * (Height - 1 - Y), AndStride);
      for (int32_t X = 0; X < Width; ++X) {
        // The leftmost pixel is the highest bit: X = 10 reads bit 5 of byte 1.
        bool Clear = (static_cast<uint8_t>(Row[X / 8]) >> (7 - X % 8)) & 1;
        TPixel& P = S.Row(Y)[X];
        P = Clear ? 0 : (P | kOpaque);
      }
    }
  }
  return std::move(Image.Picture);
}

TSurface DecodePicture(const TIconImage& Image) {
  if (DetectImageFormat(Image.Data) == TImageFormat::Png) {
    try {
      return ReadPng(Image.Data).Picture;
    } catch (const EInvalidGraphic& E) {
      // Rethrown as EInvalidIcon, the type that ExtractIconEx and ExtractAssociatedIcon catch.
      throw EInvalidIcon("Icon picture: " + E.Message());
    }
  }
  return DecodeDib(Image.Data);
}

// Box-filters (or, growing, repeats) S to Size x Size, averaging colours weighted by alpha.
TSurface Scale(const TSurface& S, int Size) {
  if (S.Width() == Size && S.Height() == Size)
    return S;
  TSurface Out(Size, Size, 0);
  for (int Y = 0; Y < Size; ++Y) {
    // The source rows of output row Y are Y0 up to but not including Y1. From 48 to 16 each box
    // covers 3 rows; from 16 to 32 the quotients can coincide, and Y0 + 1 keeps one row in the
    // box, so rows 4 and 5 both take source row 2.
    const int Y0 = Y * S.Height() / Size, Y1 = std::max(Y0 + 1, (Y + 1) * S.Height() / Size);
    for (int X = 0; X < Size; ++X) {
      const int X0 = X * S.Width() / Size, X1 = std::max(X0 + 1, (X + 1) * S.Width() / Size);
      uint64_t A = 0, R = 0, G = 0, B = 0, N = 0;
      for (int SY = Y0; SY < Y1; ++SY) {
        for (int SX = X0; SX < X1; ++SX) {
          TPixel P = S.Row(SY)[SX];
          uint64_t Alpha = PixelAlpha(P);
          A += Alpha;
          R += ((P >> 16) & 0xFF) * Alpha;
          G += ((P >> 8) & 0xFF) * Alpha;
          B += (P & 0xFF) * Alpha;
          ++N;
        }
      }
      TPixel P = 0;
      // Colours are divided by the alpha sum and alpha by the pixel count. An opaque red and a
      // transparent pixel give alpha 127 with red still 255, so edges do not darken. A box with no
      // alpha stays 0, which also avoids dividing by zero.
      if (A > 0)
        P = static_cast<TPixel>((A / N) << 24 | (R / A) << 16 | (G / A) << 8 | (B / A));
      Out.Row(Y)[X] = P;
    }
  }
  return Out;
}

}  // namespace

// An Index of 0 or more is a position among the groups, and a negative one is a negated
// identifier: -101 asks for group 101. Returns an empty vector if there is no such group, and
// throws EInvalidIcon if the image is malformed.
std::vector<TIconImage> ReadPeIcons(std::string_view Image, int Index) {
  TPeImage Pe(Image);
  const TResource* Group = nullptr;
  if (Index >= 0) {
    if (static_cast<size_t>(Index) < Pe.Groups.size())
      Group = &Pe.Groups[static_cast<size_t>(Index)];
  } else {
    for (const TResource& G : Pe.Groups) {
      // Widened to 64 bits because the lowest int has no positive counterpart. Without a break,
      // the last of several equal identifiers wins.
      if (G.Id != 0 && static_cast<int64_t>(G.Id) == -static_cast<int64_t>(Index))
        Group = &G;
    }
  }
  return Group ? ReadGroup(Pe, Group->Data) : std::vector<TIconImage>{};
}

int CountPeIcons(std::string_view Image) {
  return static_cast<int>(TPeImage(Image).Groups.size());
}

std::unique_ptr<TBitmap> DecodeIcon(const std::vector<TIconImage>& Images, int Size) {
  if (Images.empty())
    return nullptr;
  // Exact size with the most colours first, then the smallest larger one, then the largest.
  auto Rank = [Size](const TIconImage& I) {
    const int Side = std::max(I.Width, I.Height);
    const int Fit = Side == Size ? 0 : Side > Size ? 1 : 2;
    const int Distance = Fit == 1 ? Side - Size : Size - Side;
    // The lowest tuple wins. For Size 32, sides 16, 48 and 256 rank as {2, 16}, {1, 16} and {1,
    // 224}, so 48 is chosen and shrunk. The bit count is negated so that more colours rank first
    // between equal sides.
    return std::tuple{Fit, Distance, -I.BitCount};
  };
  const TIconImage& Best = *std::min_element(
      Images.begin(), Images.end(),
      [&](const TIconImage& A, const TIconImage& B) { return Rank(A) < Rank(B); });
  TSurface Picture = Scale(DecodePicture(Best), Size);
  auto Bitmap = std::make_unique<TBitmap>();
  Bitmap->SetPixelFormat(pf32bit);
  Bitmap->SetAlphaFormat(afDefined);
  Bitmap->SetSize(Size, Size);
  // Scale returns a surface of exactly Size x Size, which matches the size set above.
  Bitmap->Surface() = std::move(Picture);
  return Bitmap;
}

// Returns 1 if every requested size was decoded, otherwise 0 with the requested outputs empty.
// Either pointer may be null to skip that size.
int ExtractIconEx(const std::string& FileName, int Index, std::unique_ptr<TBitmap>* Large,
                  std::unique_ptr<TBitmap>* Small) {
  if (Large)
    Large->reset();
  if (Small)
    Small->reset();
  std::ifstream In(FileName, std::ios::binary);
  if (!In)
    return 0;
  std::string Data((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  try {
    std::vector<TIconImage> Images = ReadPeIcons(Data, Index);
    if (Images.empty())
      return 0;
    // Both pictures are decoded before either output is assigned, so a failure on the small one
    // does not leave only the large one set.
    std::unique_ptr<TBitmap> L = Large ? DecodeIcon(Images, 32) : nullptr;
    std::unique_ptr<TBitmap> S = Small ? DecodeIcon(Images, 16) : nullptr;
    if (Large)
      *Large = std::move(L);
    if (Small)
      *Small = std::move(S);
    return 1;
  } catch (const EInvalidIcon&) {
    return 0;
  }
}

}  // namespace host
