// The exact pixels of antialiased text: every glyph pixel is the text colour laid over the
// destination with the glyph's coverage, each channel rounded, alpha included. The expected
// picture is computed here from the cached glyphs with that rule, one pixel at a time, and
// compared with what TextOut drew over a background in which every pixel differs.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>

#include "host/graphics/text.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

constexpr int32_t kWidth = 200;
constexpr int32_t kHeight = 60;

TPixel Background(int32_t X, int32_t Y) {
  static constexpr uint32_t kAlphas[] = {0xFF, 0x00, 0x80, 0xFF, 0x3C};
  return (kAlphas[(X + 2 * Y) % 5] << 24) | ((uint32_t(X) * 5 & 0xFF) << 16) |
         ((uint32_t(Y) * 11 & 0xFF) << 8) | (uint32_t(X + Y) * 3 & 0xFF);
}

// round((Source * C + Destination * (255 - C)) / 255) for every channel; the colour counts as
// opaque.
TPixel Blend(TPixel Dst, TPixel Color, int C) {
  TPixel Out = 0;
  for (int Shift = 0; Shift < 32; Shift += 8) {
    double S = Shift == 24 ? 255 : (Color >> Shift) & 0xFF;
    double D = (Dst >> Shift) & 0xFF;
    Out |= static_cast<TPixel>(std::lround((S * C + D * (255 - C)) / 255.0)) << Shift;
  }
  return Out;
}

struct TCase {
  const char* Name;
  int32_t FontHeight;
  TColor Color;
  const char* Text;
  TPoint At;
  TRect Clip;  // ETO_CLIPPED when not empty
  TRect Hole;  // excluded from the clip region when not empty
};

// A context on the background, and the picture a case must give on it.
struct TScene {
  TScene() : Surface(kWidth, kHeight), DC(&Surface) {
    for (int32_t Y = 0; Y < kHeight; ++Y) {
      for (int32_t X = 0; X < kWidth; ++X)
        Surface.Row(Y)[X] = Background(X, Y);
    }
    DC.SetBkMode(TRANSPARENT);
  }

  // The glyphs laid over the background in drawing order, one pixel at a time.
  TSurface Expected(const TCase& C, std::set<int>& Levels) {
    TSurface Ref = Surface;
    TFontFace& Face = DC.FontFace();
    TPixel Color = ColorToPixel(ColorToRGB(C.Color));
    int32_t PenX = C.At.X;
    int32_t Baseline = C.At.Y + Face.Metrics().tmAscent;
    for (char Ch : std::string_view(C.Text)) {
      const TGlyph& G = Face.Glyph(static_cast<unsigned char>(Ch));
      for (int32_t GY = 0; GY < G.Height; ++GY) {
        for (int32_t GX = 0; GX < G.Width; ++GX) {
          TPoint P{PenX + G.Left + GX, Baseline - G.Top + GY};
          bool Visible = PtInRect(Ref.BoundsRect(), P) &&
                         (IsRectEmpty(C.Clip) || PtInRect(C.Clip, P)) && !PtInRect(C.Hole, P);
          if (!Visible)
            continue;
          int Coverage = G.Coverage[static_cast<size_t>(GY) * G.Width + GX];
          Levels.insert(Coverage);
          Ref.Row(P.Y)[P.X] = Blend(Ref.Row(P.Y)[P.X], Color, Coverage);
        }
      }
      PenX += G.Advance;
    }
    return Ref;
  }

  std::string FirstDifference(const TSurface& Want) const {
    for (int32_t Y = 0; Y < kHeight; ++Y) {
      for (int32_t X = 0; X < kWidth; ++X) {
        if (Surface.Pixel(X, Y) != Want.Pixel(X, Y)) {
          return "pixel (" + std::to_string(X) + ", " + std::to_string(Y) + ") is " +
                 std::to_string(Surface.Pixel(X, Y)) + ", expected " +
                 std::to_string(Want.Pixel(X, Y));
        }
      }
    }
    return "";
  }

  TSurface Surface;
  TDeviceContext DC;
};

TEST(TextBlending, EveryPixelFollowsTheCoverageRule) {
  const TCase Cases[] = {
      {"caption", -11, clBlack, "Personal Folders (3)", {4, 4}, {}, {}},
      {"coloured", -11, RGB(200, 30, 90), "Wy@gj|&%", {3, 30}, {}, {}},
      {"large, off the top left", -40, clWhite, "Mail&W", {-9, -6}, {}, {}},
      {"system colour, off the right", -17, clHighlight, "Outlook", {150, 30}, {}, {}},
      {"clipped at odd columns", -25, RGB(0, 128, 255), "Deleted", {5, 10}, {11, 14, 60, 31}, {}},
      {"hole in the clip region", -25, RGB(255, 255, 0), "Inbox", {10, 10}, {}, {21, 0, 24, 60}},
  };
  std::set<int> Levels;  // the coverage values the cases went through
  for (const TCase& C : Cases) {
    TScene Scene;
    Scene.DC.SetFont({"DejaVu Sans", C.FontHeight, {}, DEFAULT_CHARSET});
    Scene.DC.SetTextColor(C.Color);
    if (!IsRectEmpty(C.Hole))
      Scene.DC.ExcludeClipRect(C.Hole);
    TSurface Want = Scene.Expected(C, Levels);
    ASSERT_NE(Want, Scene.Surface) << C.Name << ": nothing to draw";
    ExtTextOut(&Scene.DC, C.At.X, C.At.Y, IsRectEmpty(C.Clip) ? 0u : uint32_t{ETO_CLIPPED}, &C.Clip,
               C.Text);
    EXPECT_EQ(Scene.FirstDifference(Want), "") << C.Name;
  }
  // No coverage, full coverage and many levels between were drawn.
  EXPECT_TRUE(Levels.count(0) && Levels.count(255));
  EXPECT_GT(Levels.size(), 100u);
}

}  // namespace
}  // namespace graphicstest
