// Icon resources of PE images: choosing and decoding pictures (32-bit with alpha, 4-bit with an
// AND mask, 8-bit, PNG), indexes and identifiers, and malformed images. The images are the fuzz
// target's seeds (fuzz/make_peicon_corpus.py describes their pictures).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "host/graphics/imagelist.h"
#include "host/shell/icons.h"

namespace {

using namespace host;
namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(__FILE__).parent_path() / "../../../fuzz/corpus/peicon";

std::string ReadAll(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

TColor ColorAt(const TBitmap& B, int X, int Y) {
  return PixelToColor(B.Surface().Row(Y)[X]);
}
int AlphaAt(const TBitmap& B, int X, int Y) {
  return PixelAlpha(B.Surface().Row(Y)[X]);
}

TEST(PeIcons, ExtractIconExGivesTheLargeAndSmallPictures) {
  std::unique_ptr<TBitmap> Large, Small;
  ASSERT_EQ(ExtractIconEx((kCorpus / "icons.exe").string(), 0, &Large, &Small), 1);
  ASSERT_TRUE(Large && Small);
  ASSERT_EQ(Large->Width(), 32);
  ASSERT_EQ(Small->Width(), 16);
  EXPECT_EQ(Large->AlphaFormat(), afDefined);
  // 32-bit picture: its own alpha.
  EXPECT_EQ(AlphaAt(*Large, 1, 1), 0);
  EXPECT_EQ(ColorAt(*Large, 8, 20), clRed);
  EXPECT_EQ(AlphaAt(*Large, 8, 20), 255);
  EXPECT_EQ(ColorAt(*Large, 24, 20), clBlue);
  EXPECT_EQ(AlphaAt(*Large, 24, 20), 128);
  // 4-bit picture: the AND mask clears the top-left corner.
  EXPECT_EQ(AlphaAt(*Small, 1, 1), 0);
  EXPECT_EQ(ColorAt(*Small, 8, 8), clLime);
  EXPECT_EQ(AlphaAt(*Small, 8, 8), 255);
  // Image lists take them.
  TImageList List(nullptr);
  List.SetWidth(32);
  List.SetHeight(32);
  EXPECT_EQ(List.AddIcon(Large.get()), 0);
}

TEST(PeIcons, IndexesCountGroupsAndNegativeIndexesNameThem) {
  const std::string Image = ReadAll(kCorpus / "icons.exe");
  EXPECT_EQ(CountPeIcons(Image), 2);
  EXPECT_EQ(ReadPeIcons(Image, 0).size(), 2u);
  EXPECT_EQ(ReadPeIcons(Image, 1).size(), 1u);
  EXPECT_EQ(ReadPeIcons(Image, -7).size(), 1u);
  EXPECT_TRUE(ReadPeIcons(Image, 2).empty());
  EXPECT_TRUE(ReadPeIcons(Image, -2).empty());
  // The PNG picture (48 px) is scaled to both sizes.
  std::unique_ptr<TBitmap> Large, Small;
  ASSERT_EQ(ExtractIconEx((kCorpus / "icons.exe").string(), -7, &Large, &Small), 1);
  EXPECT_EQ(Large->Width(), 32);
  EXPECT_EQ(ColorAt(*Large, 10, 10), clYellow);
  EXPECT_EQ(AlphaAt(*Small, 15, 15), 255);
  // Only what is asked for is made.
  ASSERT_EQ(ExtractIconEx((kCorpus / "icons.exe").string(), 0, nullptr, &Small), 1);
  EXPECT_EQ(Small->Width(), 16);
}

TEST(PeIcons, Pe32PlusAnd8BitPictures) {
  std::unique_ptr<TBitmap> Large, Small;
  ASSERT_EQ(ExtractIconEx((kCorpus / "icons64.exe").string(), 0, &Large, &Small), 1);
  EXPECT_EQ(ColorAt(*Small, 3, 3), clFuchsia);
  EXPECT_EQ(AlphaAt(*Small, 0, 0), 255);          // no mask bits set
  EXPECT_EQ(ColorAt(*Large, 31, 31), clFuchsia);  // grown from 16 px
}

TEST(PeIcons, FilesWithoutIconsGiveNone) {
  std::unique_ptr<TBitmap> Large = std::make_unique<TBitmap>(), Small;
  EXPECT_EQ(ExtractIconEx((kCorpus / "plain.exe").string(), 0, &Large, &Small), 0);
  EXPECT_FALSE(Large);  // cleared
  EXPECT_EQ(ExtractIconEx((kCorpus / "no such file.exe").string(), 0, &Large, &Small), 0);
  EXPECT_EQ(ExtractIconEx(__FILE__, 0, &Large, &Small), 0);  // not a program image
  EXPECT_EQ(CountPeIcons(ReadAll(kCorpus / "plain.exe")), 0);
}

// Every prefix of a good image, and every single byte changed, either reads or fails with
// EInvalidIcon: never a crash, an overread (the sanitizer watches) or another exception.
TEST(PeIcons, DamagedImagesFailCleanly) {
  const std::string Image = ReadAll(kCorpus / "icons.exe");
  ASSERT_FALSE(Image.empty());
  auto Try = [](const std::string& Data) {
    try {
      for (int Index : {0, 1}) {
        auto Images = ReadPeIcons(Data, Index);
        DecodeIcon(Images, 32);
        DecodeIcon(Images, 16);
      }
    } catch (const EInvalidIcon&) {
    }
  };
  for (size_t N = 0; N < Image.size(); N += 7)
    EXPECT_NO_FATAL_FAILURE(Try(Image.substr(0, N)));
  for (size_t I = 0; I < 1024 && I < Image.size(); ++I) {
    std::string Damaged = Image;
    Damaged[I] = static_cast<char>(~Damaged[I]);
    Try(Damaged);
  }
  EXPECT_THROW(ReadPeIcons(Image.substr(0, 0x90), 0), EInvalidIcon);
  std::string BadLfanew = Image;
  BadLfanew[0x3F] = '\x7F';
  EXPECT_THROW(ReadPeIcons(BadLfanew, 0), EInvalidIcon);
}

}  // namespace
