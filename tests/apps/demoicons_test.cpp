// The demo's item pictures: every one drawn at both sizes, each a picture of its own on a
// transparent ground, and the image lists filled with them in the order of TDemoIcon.
#include "demoicons.h"

#include <gtest/gtest.h>

#include <set>

#include "host/graphics/graphic.h"
#include "host/graphics/resources.h"

namespace {

using namespace host;
using demo::TDemoIcon;

const TSurface& IconImage(int Index, int Size) {
  demo::RegisterDemoIcons();
  return Resources().Picture(demo::DemoIconName(static_cast<TDemoIcon>(Index), Size)).Image;
}

class DemoIconsTest : public ::testing::TestWithParam<int> {};

TEST_P(DemoIconsTest, EveryPictureIsDrawnAtItsSizeOnATransparentGround) {
  const int Size = GetParam();
  demo::RegisterDemoIcons();  // a second start-up adds nothing and does not fail
  for (int I = 0; I < demo::kDemoIconCount; ++I) {
    SCOPED_TRACE(demo::DemoIconName(static_cast<TDemoIcon>(I), Size));
    const TSurface& Image = IconImage(I, Size);
    ASSERT_EQ(Image.Width(), Size);
    ASSERT_EQ(Image.Height(), Size);
    EXPECT_EQ(PixelAlpha(Image.Pixel(0, 0)), 0);
    // A drawing: a good part of the square covered, in several colours.
    int Opaque = 0;
    std::set<TPixel> Colours;
    for (int32_t Y = 0; Y < Size; ++Y) {
      for (int32_t X = 0; X < Size; ++X) {
        if (PixelAlpha(Image.Pixel(X, Y)) == 255) {
          ++Opaque;
          Colours.insert(Image.Pixel(X, Y));
        }
      }
    }
    EXPECT_GE(Opaque, Size * Size / 4);
    EXPECT_GE(Colours.size(), 3u);
  }
}

TEST_P(DemoIconsTest, NoTwoPicturesAreAlike) {
  const int Size = GetParam();
  for (int I = 0; I < demo::kDemoIconCount; ++I)
    for (int J = I + 1; J < demo::kDemoIconCount; ++J)
      EXPECT_NE(IconImage(I, Size), IconImage(J, Size)) << I << " and " << J;
}

TEST_P(DemoIconsTest, AnImageListOfTheSizeGetsTheTwelveInOrder) {
  const int Size = GetParam();
  TImageList List(nullptr);
  List.SetSize(Size, Size);
  TBitmap Old(Size, Size);
  List.AddIcon(&Old);
  demo::FillDemoImages(List);
  ASSERT_EQ(List.Count(), demo::kDemoIconCount);
  for (int I = 0; I < demo::kDemoIconCount; ++I) {
    TBitmap Image;
    List.GetBitmap(I, &Image);
    EXPECT_EQ(Image.Surface(), IconImage(I, Size)) << "image " << I;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, DemoIconsTest, ::testing::Values(32, 16),
                         [](const auto& Info) { return std::to_string(Info.param) + "px"; });

TEST(DemoIconsErrors, OtherSizesAreRefused) {
  TImageList List(nullptr);
  List.SetSize(24, 24);
  EXPECT_THROW(demo::FillDemoImages(List), Exception);
  EXPECT_EQ(List.Count(), 0);
  List.SetSize(32, 16);
  EXPECT_THROW(demo::FillDemoImages(List), Exception);
  EXPECT_THROW(demo::DemoIconName(TDemoIcon::Inbox, 24), Exception);
  EXPECT_THROW(demo::DemoIconName(static_cast<TDemoIcon>(demo::kDemoIconCount), 32), Exception);
}

}  // namespace
