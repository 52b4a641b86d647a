/*
 * Checks picture code from raw bytes up to drawing. BMP and PNG data are encoded, decoded and
 * damaged on purpose, and libpng serves as an independent reader of the saved files. Bitmaps,
 * image lists, canvases and drawing tools are then tried on surfaces in memory. Two generators
 * supply the test pictures, so a decoded result can be compared with its source pixel by pixel.
 * The fixtures count change notices in one counter per test, which makes the expected counts
 * depend on the order of calls.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <string>

#include "host/core/filer.h"
#include "host/graphics/graphic.h"
#include "host/graphics/imagelist.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

// A picture with every pixel different, optionally with varying alpha.
TSurface Pattern(int32_t W, int32_t H, bool Alpha) {
  TSurface S(W, H);
  for (int32_t Y = 0; Y < H; ++Y) {
    for (int32_t X = 0; X < W; ++X) {
      // Alpha wraps at 256, so it runs through low and high values: pixel (3, 2) gets 3 * 37 + 2 *
      // 11 = 133.
      uint32_t A = Alpha ? static_cast<uint32_t>((X * 37 + Y * 11) & 0xFF) : 0xFF;
      // Alpha is the top byte, then red, green and blue. Red fits its byte up to X = 28 and green
      // up to Y = 36; beyond that the OR carries bits into the next channel up, which does no harm
      // to the 64 x 64 opaque picture, whose alpha is already 0xFF.
      S.SetPixel(X, Y,
                 (A << 24) | (uint32_t(X * 9) << 16) | (uint32_t(Y * 7) << 8) | uint32_t(X ^ Y));
    }
  }
  return S;
}

// A picture of at most N colours.
TSurface FewColours(int32_t W, int32_t H, uint32_t N) {
  TSurface S(W, H);
  for (int32_t Y = 0; Y < H; ++Y) {
    for (int32_t X = 0; X < W; ++X) {
      // The remainder numbers the colours from 0 to N - 1, and the factor spreads that number over
      // the three channels: number 3 becomes 3 * 0x010203 + 5 = 0x03060E. A small picture may not
      // reach all N numbers; 33 x 9 stops at 32 + 3 * 8 = 56.
      S.SetPixel(X, Y, ColorToPixel(static_cast<TColor>(((X + 3 * Y) % N) * 0x010203 + 5)));
    }
  }
  return S;
}

// The bytes are returned by value and so outlive the local stream. An exception from WriteBmp
// passes straight through, which the tests for refused pictures rely on.
std::string Encode(const TSurface& S, int Bpp) {
  TMemoryStream M;
  WriteBmp(M, S, Bpp);
  return M.Data();
}

TEST(Codecs, BitmapRoundTripsAtEveryDepth) {
  struct TCase {
    int Bpp;
    uint32_t Colours;
    int32_t W;  // odd widths exercise row padding
  };
  // BMP rows are padded to a multiple of four bytes. Thirteen pixels at 1 bit need 2 bytes and 2
  // of padding, 33 at 8 bits grow from 33 to 36 bytes, and 5 at 24 bits from 15 to 16.
  const TCase Cases[] = {{1, 2, 13}, {4, 16, 7}, {8, 256, 33}, {24, 0, 5}, {32, 0, 3}};
  for (const TCase& C : Cases) {
    // A colour count of 0 marks the depths without a palette, where the picture may hold any
    // number of colours. Alpha varies only at 32 bits, because the other depths could not give it
    // back.
    TSurface Picture = C.Colours ? FewColours(C.W, 9, C.Colours) : Pattern(C.W, 9, C.Bpp == 32);
    TDecodedImage Back = ReadBmp(Encode(Picture, C.Bpp));
    EXPECT_EQ(Back.BitsPerPixel, C.Bpp);
    EXPECT_EQ(Back.Picture, Picture) << C.Bpp << " bits";
    EXPECT_EQ(Back.HasAlpha, C.Bpp == 32);
  }
}

TEST(Codecs, TooManyColoursForThePaletteFail) {
  // Three colours are one more than 1 bit can index, and the 17 below are one more than 4 bits
  // can. The last two cases are an empty picture and a depth of 16, which the writer refuses.
  EXPECT_THROW(Encode(FewColours(5, 5, 3), 1), EInvalidGraphic);
  EXPECT_THROW(Encode(FewColours(20, 20, 17), 4), EInvalidGraphic);
  EXPECT_THROW(Encode(TSurface(), 24), EInvalidGraphic);
  EXPECT_THROW(Encode(TSurface(2, 2), 16), EInvalidGraphic);
}

TEST(Codecs, TopDownAndOldStyleBitmapsAreRead) {
  // A 2 x 2 top-down 24-bit file written by hand: red, green / blue, white.
  std::string F = "BM";
  // BMP numbers are little-endian, so the lowest byte goes first: 54 is written as 36 00 00 00 in
  // hex.
  auto U32 = [&](uint32_t V) {
    for (int K = 0; K < 4; ++K)
      F += char((V >> (8 * K)) & 0xFF);
  };
  auto U16 = [&](uint16_t V) {
    F += char(V & 0xFF);
    F += char(V >> 8);
  };
  // The file is 14 + 40 + 16 = 70 bytes long and its pixels start at 54, after both headers. The
  // negative height marks the rows as stored from the top down; a positive one would mean bottom
  // row first.
  U32(14 + 40 + 16), U32(0), U32(54), U32(40), U32(2), U32(uint32_t(-2)), U16(1), U16(24);
  U32(0), U32(16), U32(0), U32(0), U32(0), U32(0);
  // Pixels are stored as blue, green, red, so 00 00 FF is red. Two pixels take 6 bytes and the row
  // is padded to 8. The explicit length is needed because the text holds zero bytes, at which a
  // plain C string would end.
  F += std::string("\x00\x00\xFF\x00\xFF\x00\x00\x00", 8);  // red, green, 2 bytes padding
  F += std::string("\xFF\x00\x00\xFF\xFF\xFF\x00\x00", 8);  // blue, white, padding
  TDecodedImage Img = ReadBmp(F);
  EXPECT_EQ(PixelToColor(Img.Picture.Pixel(0, 0)), clRed);
  EXPECT_EQ(PixelToColor(Img.Picture.Pixel(1, 0)), clLime);
  EXPECT_EQ(PixelToColor(Img.Picture.Pixel(0, 1)), clBlue);
  EXPECT_EQ(PixelToColor(Img.Picture.Pixel(1, 1)), clWhite);
  EXPECT_FALSE(Img.HasAlpha);
}

TEST(Codecs, BrokenBitmapsFailWithAClearMessage) {
  const std::string Good = Encode(Pattern(6, 4, false), 24);
  struct TCase {
    std::string Data;
    std::string Words;
  };
  // Each damaged copy changes header fields at fixed offsets: width at 18, height at 22, bit depth
  // at 28 and compression at 30. The rest of the file stays valid, so the failure can be put down
  // to that change.
  std::string Huge = Good;
  Huge[18] = '\xFF', Huge[19] = '\xFF', Huge[20] = '\x00';  // width 65535
  Huge[22] = '\xFF', Huge[23] = '\xFF', Huge[24] = '\x00';  // height 65535
  std::string Depth = Good;
  Depth[28] = 7;
  std::string Rle = Good;
  // Compression 1 is run-length coding for 8-bit pixels, so the depth is set to 8 to match it.
  // Otherwise the two fields would contradict each other.
  Rle[28] = 8, Rle[30] = 1;
  const TCase Cases[] = {
      {"", "truncated"},           {"BM", "truncated"},
      {"PK\x03\x04", "signature"}, {Good.substr(0, Good.size() - 1), "truncated"},
      {Huge, "too large"},         {Depth, "bit depth"},
      {Rle, "compressed"},
  };
  for (const TCase& C : Cases) {
    // A read that succeeds is reported by ADD_FAILURE, and one that throws must name its reason in
    // the message. Checking the words keeps a file from passing because it was refused for some
    // other cause.
    try {
      ReadBmp(C.Data);
      ADD_FAILURE() << "no error for " << C.Words;
    } catch (const EInvalidGraphic& E) {
      EXPECT_NE(E.Message().find(C.Words), std::string::npos) << E.Message();
    }
  }
}

TEST(Codecs, PngRoundTripsWithAndWithoutAlpha) {
  TSurface Picture = Pattern(17, 5, true);
  TMemoryStream M;
  WritePng(M, Picture, true);
  // The format is found from the bytes alone, as no file name is involved. ReadImage on the next
  // line gets the same bytes without being told that they are a PNG.
  EXPECT_EQ(DetectImageFormat(M.Data()), TImageFormat::Png);
  TDecodedImage Back = ReadImage(M.Data());
  EXPECT_TRUE(Back.HasAlpha);
  EXPECT_EQ(Back.Picture, Picture);
  TMemoryStream Opaque;
  WritePng(Opaque, Picture, false);
  Back = ReadPng(Opaque.Data());
  EXPECT_FALSE(Back.HasAlpha);
  // Pixel (3, 2) has alpha 133 in the source. Writing without alpha must keep its colour as it is,
  // not blend or scale it, and make the pixel opaque.
  EXPECT_EQ(PixelToColor(Back.Picture.Pixel(3, 2)), PixelToColor(Picture.Pixel(3, 2)));
  EXPECT_EQ(PixelAlpha(Back.Picture.Pixel(3, 2)), 0xFF);
  std::string Cut = M.Data().substr(0, M.Data().size() / 2);
  EXPECT_THROW(ReadPng(Cut), EInvalidGraphic);
  // The eight signature bytes are right here, so the refusal has to come from what follows them.
  EXPECT_THROW(ReadPng("\x89PNG\r\n\x1a\n garbage"), EInvalidGraphic);
  EXPECT_THROW(ReadImage("GIF89a"), EInvalidGraphic);
}

// The CRC of a PNG chunk's type and data.
uint32_t ChunkCrc(std::string_view Bytes) {
  uint32_t Crc = 0xFFFFFFFFu;
  for (char C : Bytes) {
    // The cast matters where char is signed: a byte such as 0x89 would otherwise be extended with
    // ones and disturb the upper 24 bits of the sum.
    Crc ^= static_cast<unsigned char>(C);
    // The low bit is shifted out eight times per byte. The term 0u - (Crc & 1) is all ones when
    // that bit is set and zero when it is not, so the polynomial is mixed in without a branch.
    for (int K = 0; K < 8; ++K)
      Crc = (Crc >> 1) ^ (0xEDB88320u & (0u - (Crc & 1)));
  }
  return ~Crc;
}

// Overwrites four bytes in place, highest first, as PNG stores its numbers; 8192 becomes 00 00 20
// 00. The string must already reach At + 3, since nothing is inserted.
void PutBigEndian(std::string& S, size_t At, uint32_t V) {
  for (int K = 0; K < 4; ++K)
    S[At + K] = static_cast<char>(V >> (24 - 8 * K));
}

// A PNG whose header claims a size its image data cannot hold, or whose chunk claims more than
// the file holds, is refused before anything of that size is made; a real picture compressed
// close to deflate's limit still reads.
TEST(Codecs, PngImageDataMustBeAbleToHoldTheClaimedSize) {
  TMemoryStream Small;
  WritePng(Small, TSurface(1, 1), true);
  std::string Lie = Small.Data();
  // A PNG starts with 8 signature bytes, then the header chunk's length at 8 and type at 12. Its
  // data begins with the width at 16 and the height at 20.
  PutBigEndian(Lie, 16, 8192);
  PutBigEndian(Lie, 20, 8192);
  // The checksum covers the 4 type bytes and 13 data bytes, 17 from offset 12, and is stored at
  // 29. It has to be recomputed after both sizes are patched, or the file could be refused for a
  // wrong checksum instead of the false size.
  PutBigEndian(Lie, 29, ChunkCrc(std::string_view(Lie).substr(12, 17)));
  try {
    ReadPng(Lie);
    ADD_FAILURE() << "a " << Lie.size() << "-byte file read as 8192 x 8192";
  } catch (const EInvalidGraphic& E) {
    EXPECT_NE(E.Message().find("image data is too short for 8192 x 8192"), std::string::npos)
        << E.Message();
  }

  // A chunk that claims more bytes than the file holds would have libpng make a buffer of that
  // size.
  std::string Overlong = Small.Data();
  // Offset 33 is just past the header chunk: 8 signature bytes and 4 + 4 + 13 + 4 for the chunk.
  // The first four inserted bytes are the length, 0x49484441 or 1229472833, followed by the chunk
  // type zTXt. The count 12 takes in all the inserted bytes.
  Overlong.insert(33, std::string("\x49\x48\x44\x41zTXtIDAT", 12));
  try {
    ReadPng(Overlong);
    ADD_FAILURE() << "a chunk of 1229472833 bytes was read";
  } catch (const EInvalidGraphic& E) {
    EXPECT_NE(E.Message().find("a chunk runs past the end of the file"), std::string::npos)
        << E.Message();
  }

  // One bit per pixel, all of one colour: the most a real file can shrink a picture.
  constexpr uint32_t Side = 4096;
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  Image.width = Image.height = Side;
  // The picture is given as one index byte per pixel into a colour table. With two table entries
  // libpng can store each pixel in a single bit.
  Image.format = PNG_FORMAT_RGB_COLORMAP;
  Image.colormap_entries = 2;
  const uint8_t Colours[6] = {0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF};
  std::vector<uint8_t> Indices(size_t{Side} * Side, 0);
  png_alloc_size_t Size = 0;
  // With no buffer, the first call only works out the size. The second writes the file and leaves
  // the true length in Size, to which the string is then cut.
  ASSERT_TRUE(png_image_write_to_memory(&Image, nullptr, &Size, 0, Indices.data(), 0, Colours));
  std::string File(Size, '\0');
  ASSERT_TRUE(png_image_write_to_memory(&Image, File.data(), &Size, 0, Indices.data(), 0, Colours));
  File.resize(Size);
  // At one bit per pixel the picture takes 4096 * 4096 / 8 = 2097152 bytes, so the file must stay
  // below about 4195 bytes. Without this check a weakly compressed file would pass and leave the
  // limit untested.
  EXPECT_LT(File.size() * 500, size_t{Side} * Side / 8) << "not compressed near the limit";
  TDecodedImage Read = ReadPng(File);
  ASSERT_EQ(Read.Picture.Width(), int32_t{Side});
  // The last pixel shows that the picture was decoded to its end. Every index is 0, so it must
  // have the first colour of the table.
  EXPECT_EQ(PixelToColor(Read.Picture.Pixel(Side - 1, Side - 1)), RGB(0x10, 0x20, 0x30));
}

// The RGBA bytes of a PNG file as libpng reads it for any program.
std::vector<uint8_t> ReadWithLibpng(const std::string& FileName, png_uint_32& W, png_uint_32& H) {
  // The simplified libpng reader works in two steps: the first call reads the header and the
  // second the pixels. If the first fails, the result is empty and W and H keep the caller's
  // values.
  png_image Image{};
  Image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&Image, FileName.c_str())) {
    ADD_FAILURE() << FileName << ": " << Image.message;
    return {};
  }
  // The format has to be chosen before the buffer is sized, because PNG_IMAGE_SIZE depends on it;
  // RGBA gives W * H * 4 bytes.
  Image.format = PNG_FORMAT_RGBA;
  W = Image.width;
  H = Image.height;
  std::vector<uint8_t> Rgba(PNG_IMAGE_SIZE(Image));
  if (!png_image_finish_read(&Image, nullptr, Rgba.data(), 0, nullptr))
    ADD_FAILURE() << FileName << ": " << Image.message;
  return Rgba;
}

TEST(Codecs, PngFilesAreWhatOtherProgramsRead) {
  const TSurface Picture = Pattern(13, 7, true);
  for (bool WithAlpha : {true, false}) {
    std::string Name = ::testing::TempDir() + "graphics_saved.png";
    SavePngFile(Name, Picture, WithAlpha);
    png_uint_32 W = 0, H = 0;
    std::vector<uint8_t> Rgba = ReadWithLibpng(Name, W, H);
    // The file is removed before the ASSERT lines, which leave the test at once when they fail.
    // Those lines also guard the indexing below, as a failed read leaves W and H at 0.
    std::remove(Name.c_str());
    ASSERT_EQ(W, 13u);
    ASSERT_EQ(H, 7u);
    for (int32_t Y = 0; Y < 7; ++Y) {
      for (int32_t X = 0; X < 13; ++X) {
        TPixel P = Picture.Pixel(X, Y);
        // Rows follow each other without padding at 4 bytes a pixel, so pixel (5, 3) starts at (3
        // * 13 + 5) * 4 = 176.
        const uint8_t* Got = &Rgba[(static_cast<size_t>(Y) * 13 + X) * 4];
        EXPECT_EQ(RGB(Got[0], Got[1], Got[2]), PixelToColor(P)) << X << "," << Y;
        EXPECT_EQ(Got[3], WithAlpha ? PixelAlpha(P) : 0xFF) << X << "," << Y;
      }
    }
    EXPECT_EQ(ReadPng(EncodePng(Picture, WithAlpha)).Picture.Pixel(5, 3),
              WithAlpha ? Picture.Pixel(5, 3) : (Picture.Pixel(5, 3) | kOpaque));
  }
  // A bitmap saves a PNG whatever the file is called.
  TBitmap B;
  B.SetPicture({Pattern(4, 3, false), 24, false});
  std::string Name = ::testing::TempDir() + "graphics_saved.picture";
  B.SavePngToFile(Name);
  png_uint_32 W = 0, H = 0;
  std::vector<uint8_t> Rgba = ReadWithLibpng(Name, W, H);
  std::remove(Name.c_str());
  // Four by three pixels at 4 bytes make 48. Pixel 6 in the check below is 1 * 4 + 2, that is
  // column 2 of row 1.
  ASSERT_EQ(Rgba.size(), 4u * 3 * 4);
  EXPECT_EQ(RGB(Rgba[4 * 6], Rgba[4 * 6 + 1], Rgba[4 * 6 + 2]),
            PixelToColor(B.Surface().Pixel(2, 1)));
}

TEST(Codecs, SavingAPngFailsWithTheFileAndTheReason) {
  struct TCase {
    std::string FileName;
    const char* Reason;
  };
  // The two paths fail at different moments. The missing folder stops the file from being opened,
  // while /dev/full opens normally and refuses the data, so errors during writing must be noticed
  // too.
  const TCase Cases[] = {
      {::testing::TempDir() + "no-such-folder/shot.png", "No such file or directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const TCase& C : Cases) {
    try {
      SavePngFile(C.FileName, Pattern(64, 64, false), false);
      ADD_FAILURE() << C.FileName << " was written";
    } catch (const EStreamError& E) {
      EXPECT_NE(E.Message().find("\"" + C.FileName + "\""), std::string::npos) << E.Message();
      EXPECT_NE(E.Message().find(C.Reason), std::string::npos) << E.Message();
    }
  }
  EXPECT_THROW(SavePngFile(::testing::TempDir() + "empty.png", TSurface(), false), EInvalidGraphic);
  EXPECT_THROW(EncodePng(TSurface(0, 5), true), EInvalidGraphic);
}

// ---- TBitmap ----

class Bitmaps : public TPixelTest {
 protected:
  int Changes = 0;
  // Bitmaps watched in the same test share one counter. The handler holds a pointer to the
  // fixture, which outlives the bitmaps that are local to a test body.
  void Watch(TBitmap& B) {
    B.OnChange = [this](TObject*) { ++Changes; };
  }
};

TEST_F(Bitmaps, EveryChangeOfPictureOrSizeIsReported) {
  TBitmap B;
  Watch(B);
  EXPECT_TRUE(B.Empty());
  B.SetSize(10, 8);
  EXPECT_EQ(Changes, 1);
  // Setting the size it already has is no change, so the count stays at 1. Below, choosing a brush
  // colour is not counted either, while the fill made with it is.
  B.SetSize(10, 8);
  EXPECT_EQ(Changes, 1);
  B.Canvas().Brush().SetColor(clRed);
  B.Canvas().FillRect({0, 0, 5, 5});
  EXPECT_EQ(Changes, 2);
  EXPECT_EQ(B.Canvas().Pixel(4, 4), clRed);
  B.SetWidth(4);
  EXPECT_EQ(Changes, 3);
  EXPECT_EQ(B.Canvas().ClipRect(), (TRect{0, 0, 4, 8}));  // the canvas follows the new size
  TMemoryStream M;
  B.SaveToStream(M);
  // Rewinds the stream so that loading starts at the first saved byte. Saving reported no change,
  // so the load into C takes the shared counter from 3 to 4.
  M.SetPosition(0);
  TBitmap C;
  Watch(C);
  C.LoadFromStream(M);
  EXPECT_EQ(Changes, 4);
  EXPECT_EQ(C.Surface(), B.Surface());
}

TEST_F(Bitmaps, AssignCopiesThePicture) {
  TBitmap A(3, 3);
  A.Canvas().SetPixel(1, 1, clNavy);
  A.SetTransparent(true);
  TBitmap B;
  Watch(B);
  B.Assign(&A);
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(B.Transparent());
  // Drawing on A after the assignment must not show in B, so the two may share pixels only until
  // one of them is changed.
  A.Canvas().SetPixel(1, 1, clRed);
  EXPECT_EQ(B.Canvas().Pixel(1, 1), clNavy);
  B.Assign(nullptr);
  EXPECT_TRUE(B.Empty());
  TFont F;
  EXPECT_THROW(B.Assign(&F), Exception);
}

TEST_F(Bitmaps, AFailedLoadKeepsTheOldPicture) {
  TBitmap B(2, 2);
  TSurface Before = B.Surface();
  // The length is given because the data ends in a zero byte. After the signature there are just
  // two more bytes, too few for a header.
  TMemoryStream Broken(std::string("BM\x10\x00", 4));
  EXPECT_THROW(B.LoadFromStream(Broken), EInvalidGraphic);
  EXPECT_EQ(B.Surface(), Before);
}

TEST_F(Bitmaps, DrawingIsOpaqueTransparentOrBlended) {
  TSurfaceCanvas Canvas(&Surface);
  TBitmap B(4, 4);
  B.Canvas().Brush().SetColor(clSilver);
  B.Canvas().FillRect({0, 0, 4, 4});
  B.Canvas().SetPixel(2, 2, clBlack);
  Canvas.Draw(0, 0, &B);
  EXPECT_EQ(At(0, 0), clSilver);
  B.SetTransparent(true);  // the top-left pixel's colour is transparent
  Canvas.Draw(10, 0, &B);
  EXPECT_EQ(At(10, 0), clWhite);
  EXPECT_EQ(At(12, 2), clBlack);
  // Doubling the size spreads source pixel (2, 2) over columns 24 and 25 and rows 4 and 5. The
  // silver pixels stay transparent when stretched.
  Canvas.StretchDraw({20, 0, 28, 8}, &B);
  EXPECT_EQ(At(24, 4), clBlack);
  EXPECT_EQ(At(25, 5), clBlack);
  EXPECT_EQ(At(20, 0), clWhite);
  TBitmap Glass;
  // Black at alpha 0x80 = 128 over white leaves 255 * (255 - 128) / 255 = 127 in each channel.
  Glass.SetPicture({TSurface(2, 2, 0x80000000u), 32, true});
  Canvas.Draw(30, 0, &Glass);
  EXPECT_EQ(At(30, 0), RGB(127, 127, 127));
}

TEST_F(Bitmaps, PngFilesKeepTheAlpha) {
  TBitmap B;
  B.SetPicture({Pattern(6, 6, true), 32, true});
  std::string Name = ::testing::TempDir() + "graphics_alpha.png";
  B.SaveToFile(Name);
  TBitmap C;
  C.LoadFromFile(Name);
  EXPECT_EQ(C.Surface(), B.Surface());
  EXPECT_EQ(C.AlphaFormat(), afDefined);
  std::remove(Name.c_str());
  EXPECT_THROW(C.LoadFromFile(Name), Exception);
}

// A component with a picture, for the form-file round trip.
class TPictureHolder : public TComponent {
  HOST_CLASS(TPictureHolder, TComponent)
 public:
  using TComponent::TComponent;
  // The getter hands out the holder's own bitmap, and the setter copies into it with Assign. The
  // caller therefore keeps ownership of what it passes in, and the address returned here does not
  // change.
  TBitmap* Picture() { return &FPicture; }
  void SetPicture(TBitmap* Value) { FPicture.Assign(Value); }
  static void DeclareProperties(TPropertyDecl<TPictureHolder>& P) {
    P.Object("Picture", &TPictureHolder::Picture, &TPictureHolder::SetPicture);
  }

 private:
  TBitmap FPicture;
};
HOST_IMPLEMENT_CLASS(TPictureHolder)

TEST_F(Bitmaps, PicturesAndImageListsLiveInFormFiles) {
  RegisterClasses<TPictureHolder, TImageList>();
  TPictureHolder Holder(nullptr);
  Holder.SetName("Holder1");
  Holder.Picture()->SetPicture({Pattern(3, 2, false), 24, false});
  std::string Text = WriteComponentText(Holder);
  EXPECT_NE(Text.find("Picture.Data = {"), std::string::npos) << Text;
  // The reader returns a new component that the caller must free, hence the unique_ptr.
  std::unique_ptr<TComponent> Read(ReadComponentText(Text));
  auto* Copy = As<TPictureHolder>(Read.get());
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->Picture()->Surface(), Holder.Picture()->Surface());

  TImageList List(nullptr);
  List.SetName("ImageList1");
  List.SetSize(4, 3);
  TBitmap Strip;
  // An 8 x 3 strip holds two images of 4 x 3, so image 1 is its right half. Comparing that one
  // shows that the cutting survived the round trip as well.
  Strip.SetPicture({Pattern(8, 3, true), 32, true});
  List.Add(&Strip, nullptr);
  Text = WriteComponentText(List);
  std::unique_ptr<TComponent> ReadList(ReadComponentText(Text));
  auto* L = As<TImageList>(ReadList.get());
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(L->Count(), 2);
  TBitmap One, Two;
  L->GetBitmap(1, &One);
  List.GetBitmap(1, &Two);
  EXPECT_EQ(One.Surface(), Two.Surface());
}

// ---- TImageList ----

class ImageLists : public TPixelTest {
 protected:
  // Link is declared after List and is therefore destroyed first, while the list still has it
  // registered. The test of short-lived links covers this order and the opposite one.
  ImageLists() : List(nullptr) {
    Link.OnChange = [this](TObject*) { ++Changes; };
    List.RegisterChanges(&Link);
  }
  TImageList List;
  TChangeLink Link;
  int Changes = 0;
};

TEST_F(ImageLists, AddCutsStripsAndTellsTheLinks) {
  EXPECT_EQ(List.Width(), 16);
  EXPECT_EQ(List.Height(), 16);
  TBitmap Strip(48, 16);
  // Add returns the index of the first new image. A strip 48 wide is cut into 48 / 16 = 3 images
  // but reported as one change.
  EXPECT_EQ(List.Add(&Strip, nullptr), 0);
  EXPECT_EQ(List.Count(), 3);
  EXPECT_EQ(Changes, 1);
  TBitmap One(16, 16);
  EXPECT_EQ(List.AddMasked(&One, clDefault), 3);
  List.Delete(0);
  EXPECT_EQ(List.Count(), 3);
  EXPECT_THROW(List.Delete(3), EListError);
  List.Clear();
  // Add, AddMasked, Delete and Clear make four notices; the refused Delete(3) adds none. The next
  // Add and SetSize bring the count to 6.
  EXPECT_EQ(Changes, 4);
  List.Add(&One, nullptr);
  List.SetSize(32, 32);  // a new size drops the images
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(Changes, 6);
  EXPECT_THROW(List.SetWidth(0), EPropertyError);
  TBitmap Empty;
  EXPECT_THROW(List.Add(&Empty, nullptr), EInvalidGraphic);
}

TEST_F(ImageLists, LinksComeAndGoSafely) {
  {
    TChangeLink Short;
    List.RegisterChanges(&Short);
    EXPECT_EQ(Short.Sender(), &List);
  }
  TBitmap One(16, 16);
  List.Add(&One, nullptr);  // the destroyed link is not called
  EXPECT_EQ(Changes, 1);
  TChangeLink Outliving;
  {
    // Here the list dies before the link. The link must then forget its sender, or it would be
    // left pointing at a destroyed list.
    TImageList Temporary(nullptr);
    Temporary.RegisterChanges(&Outliving);
  }
  EXPECT_EQ(Outliving.Sender(), nullptr);
}

TEST_F(ImageLists, DrawRespectsMasksAndAlpha) {
  TBitmap Image(16, 16);
  Image.Canvas().Brush().SetColor(clFuchsia);
  Image.Canvas().FillRect({0, 0, 16, 16});
  Image.Canvas().Brush().SetColor(clNavy);
  Image.Canvas().FillRect({4, 4, 12, 12});
  // Image 0 treats fuchsia as transparent, leaving the navy square from 4 to 11. Image 1, added
  // below with a mask, ignores colour and keeps its left 8 columns.
  List.AddMasked(&Image, clFuchsia);
  TBitmap Mask(16, 16);  // white = transparent
  Mask.Canvas().Brush().SetColor(clBlack);
  Mask.Canvas().FillRect({0, 0, 8, 16});
  List.Add(&Image, &Mask);
  TSurfaceCanvas Canvas(&Surface);
  List.Draw(&Canvas, 0, 0, 0);
  EXPECT_EQ(At(0, 0), clWhite);
  EXPECT_EQ(At(5, 5), clNavy);
  List.Draw(&Canvas, 20, 0, 1);
  EXPECT_EQ(At(20, 0), clFuchsia);
  // Column 9 of image 1 is navy in the picture but lies in the masked half, so the white surface
  // shows through.
  EXPECT_EQ(At(29, 5), clWhite);
  // DrawEx with a size draws only the top-left part, and a background fills transparent pixels.
  Clear();
  // The background 0x0000FF is red, as the lowest byte of a colour holds red. Pixel (6, 6) is navy
  // in the image but outside the 6 x 6 part, so it stays white.
  List.DrawEx(0, Canvas.Handle(), 0, 0, 6, 6, 0x0000FF, CLR_NONE, ILD_NORMAL);
  EXPECT_EQ(At(0, 0), clRed);
  EXPECT_EQ(At(5, 5), clNavy);
  EXPECT_EQ(At(6, 6), clWhite);
  // Disabled images are drawn in the shadow colours only.
  Clear();
  List.Draw(&Canvas, 0, 0, 0, false);
  EXPECT_EQ(At(5, 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(CountInk(clNavy), 0);
  EXPECT_THROW(List.Draw(&Canvas, 0, 0, 2), EListError);
}

// ---- TCanvas ----

TEST_F(Bitmaps, CanvasSelectsItsToolsIntoTheHandle) {
  TSurfaceCanvas Canvas(&Surface);
  Canvas.Font().SetHeight(-20);
  Canvas.Font().SetColor(clRed);
  Canvas.Brush().SetStyle(bsClear);
  Canvas.Pen().SetMode(pmXor);
  // Handle brings the canvas's font, brush and pen settings into the device context, so it is
  // called after they are set.
  HDC DC = Canvas.Handle();
  EXPECT_EQ(DC->Font().Height, -20);
  EXPECT_EQ(DC->TextColor(), clRed);
  EXPECT_EQ(DC->BkMode(), TRANSPARENT);
  EXPECT_EQ(DC->ROP2(), R2_XORPEN);
  // Direct changes to the handle stay until the canvas's own tools change.
  DC->SetBkColor(clGreen);
  EXPECT_EQ(Canvas.Handle()->BkColor(), clGreen);
  // Changing the brush overrides the colour set on the handle directly. It also turns the clear
  // brush solid, which is why the background mode becomes OPAQUE.
  Canvas.Brush().SetColor(clBlue);
  EXPECT_EQ(Canvas.Handle()->BkColor(), clBlue);
  EXPECT_EQ(Canvas.Handle()->BkMode(), OPAQUE);
  EXPECT_GT(Canvas.TextHeight("W"), 20);
  // A canvas without a handle cannot draw.
  TCanvas Bare;
  EXPECT_THROW(Bare.FillRect({0, 0, 1, 1}), Exception);
  // Locks nest and are counted. Each needs its own Unlock, and one too many is an error.
  Canvas.Lock();
  Canvas.Lock();
  EXPECT_EQ(Canvas.LockCount(), 2);
  Canvas.Unlock();
  Canvas.Unlock();
  EXPECT_THROW(Canvas.Unlock(), Exception);
}

TEST_F(Bitmaps, CanvasHandleCanBeSwappedForAnotherSurface) {
  TSurfaceCanvas Canvas(&Surface);
  TSurface Other(5, 5, ColorToPixel(clWhite));
  TDeviceContext OtherDC(&Other);
  HDC Old = Canvas.Handle();
  Canvas.SetHandle(&OtherDC);
  Canvas.Pen().SetColor(clRed);
  Canvas.MoveTo(0, 0);
  // A line leaves out its end point, so drawing to 5 colours columns 0 to 4 and just fits the
  // 5-pixel surface.
  Canvas.LineTo(5, 0);
  Canvas.SetHandle(Old);
  EXPECT_EQ(PixelToColor(Other.Pixel(4, 0)), clRed);
  EXPECT_EQ(CountInk(clRed), 0);
  Canvas.CopyRect({10, 10, 20, 20}, &Canvas, {0, 0, 5, 5});
  EXPECT_EQ(At(10, 10), clWhite);
}

TEST(GraphicsObjects, ChangesAreReportedOnceAndEqualValuesAreIgnored) {
  TFont F;
  int N = 0;
  F.OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, &F);
    ++N;
  };
  // Twelve points at 96 dots per inch are 12 * 96 / 72 = 16 pixels, negative because it is a
  // character height. Setting -16 again and bold twice are ignored, so size, style and name make
  // the three changes.
  F.SetSize(12);
  EXPECT_EQ(F.Height(), -16);
  F.SetHeight(-16);
  F.SetStyle({fsBold});
  F.SetStyle({fsBold});
  F.SetName("Marlett");
  EXPECT_EQ(N, 3);
  TFont G;
  G.Assign(&F);
  EXPECT_EQ(G.Desc(), F.Desc());
  EXPECT_EQ(GetPropValue(G, "Height"), TValue(int64_t{-16}));
  TBrush B;
  B.SetStyle(bsClear);
  B.SetColor(clRed);
  EXPECT_EQ(B.Style(), bsSolid);  // a colour makes the brush solid
  TPen P;
  P.SetWidth(0);
  EXPECT_EQ(P.Width(), 1);
  EXPECT_EQ(PenModeToRop2(pmNotXor), R2_NOTXORPEN);
}

}  // namespace
}  // namespace graphicstest
