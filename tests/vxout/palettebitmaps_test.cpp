// The designer's palette icons: found under their class names, drawn in the classic 16 colours
// at 24 x 24, each a picture of its own.
#include "vxout/palettebitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <set>
#include <string>

#include "host/graphics/resources.h"

namespace vxtest {
namespace {

using namespace host;
using vx::RegisterPaletteBitmaps;

const char* const kPaletteNames[] = {
    "TVXGROUPBAR",  "TVXVERTLISTVIEW", "TVXTRANSPSCROLLBAR", "TVXOUTBAR",        "TVXSCROLLBUTTON",
    "TVXOUTHEADER", "TVXHEADERPANEL",  "TVXBORDEREDPANEL",   "TVXSPLITTERPANEL",
};

const std::set<TPixel>& ClassicColours() {
  static const std::set<TPixel> Colours = [] {
    std::set<TPixel> S;
    for (TColor C : {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                     clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite})
      S.insert(ColorToPixel(C));
    return S;
  }();
  return Colours;
}

TEST(PaletteBitmapsTest, EachIsA24PixelPictureInTheClassicColours) {
  RegisterPaletteBitmaps();
  RegisterPaletteBitmaps();  // a second start-up adds nothing and does not fail
  for (const char* Name : kPaletteNames) {
    SCOPED_TRACE(Name);
    const TSurface& Image = Resources().Bitmap(Name).Image;
    ASSERT_EQ(Image.Width(), 24);
    ASSERT_EQ(Image.Height(), 24);
    std::map<TPixel, int> Uses;
    for (int32_t Y = 0; Y < 24; ++Y)
      for (int32_t X = 0; X < 24; ++X)
        ++Uses[Image.Pixel(X, Y)];
    EXPECT_LE(Uses.size(), 16u);
    for (const auto& [Pixel, Count] : Uses)
      EXPECT_TRUE(ClassicColours().contains(Pixel)) << std::hex << Pixel;
    // A drawing, not a fill: several colours, none covering nearly everything.
    EXPECT_GE(Uses.size(), 3u);
    int Commonest = std::ranges::max(Uses | std::views::values);
    EXPECT_LT(Commonest, 24 * 24 * 4 / 5);
  }
}

TEST(PaletteBitmapsTest, NoTwoAreAlike) {
  RegisterPaletteBitmaps();
  for (size_t I = 0; I < std::size(kPaletteNames); ++I)
    for (size_t J = I + 1; J < std::size(kPaletteNames); ++J)
      EXPECT_NE(Resources().Bitmap(kPaletteNames[I]).Image,
                Resources().Bitmap(kPaletteNames[J]).Image)
          << kPaletteNames[I] << " and " << kPaletteNames[J];
}

}  // namespace
}  // namespace vxtest
