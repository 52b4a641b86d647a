#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "host/core/filer.h"
#include "host/graphics/canvas.h"
#include "host/graphics/graphicsobjects.h"
#include "host/graphics/text.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

// A component with a font, for reading font values from a form file.
class TFontHolder : public TComponent {
  HOST_CLASS(TFontHolder, TComponent)
 public:
  using TComponent::TComponent;
  TFont* Font() { return &FFont; }
  void SetFont(TFont* Value) { FFont.Assign(Value); }
  static void DeclareProperties(TPropertyDecl<TFontHolder>& P) {
    P.Object("Font", &TFontHolder::Font, &TFontHolder::SetFont);
  }

 private:
  TFont FFont;
};
HOST_IMPLEMENT_CLASS(TFontHolder)

TEST(FontLimits, HeightsAndSizesBeyondTheLimitAreInvalidPropertyValues) {
  struct TCase {
    int32_t Height;
    bool Valid;
  };
  const TCase Heights[] = {
      {-11, true},        {0, true},          {kMaxFontHeight, true}, {-kMaxFontHeight, true},
      {4097, false},      {-4097, false},     {-40000, false},        {-46341, false},
      {INT32_MIN, false}, {INT32_MAX, false},
  };
  for (const TCase& C : Heights) {
    TFont F;
    F.SetHeight(-9);
    if (C.Valid) {
      F.SetHeight(C.Height);
      EXPECT_EQ(F.Height(), C.Height);
    } else {
      EXPECT_THROW(F.SetHeight(C.Height), EPropertyError) << C.Height;
      EXPECT_EQ(F.Height(), -9) << C.Height;
    }
  }
  struct TSizeCase {
    int32_t Size;
    int32_t Height;  // 0: refused
  };
  const TSizeCase Sizes[] = {
      {8, -11}, {3072, -4096}, {-3072, 4096}, {3073, 0}, {-3073, 0}, {INT32_MAX, 0}, {INT32_MIN, 0},
  };
  for (const TSizeCase& C : Sizes) {
    TFont F;
    F.SetHeight(-9);
    if (C.Height != 0) {
      F.SetSize(C.Size);
      EXPECT_EQ(F.Height(), C.Height) << C.Size;
    } else {
      EXPECT_THROW(F.SetSize(C.Size), EPropertyError) << C.Size;
      EXPECT_EQ(F.Height(), -9) << C.Size;
    }
  }
  try {
    TFont F;
    F.SetHeight(-46341);
    ADD_FAILURE() << "no error";
  } catch (const EPropertyError& E) {
    EXPECT_EQ(E.Message(), "Invalid property value");
  }
}

TEST(FontLimits, AFormFileWithAFontTooLargeFailsAtTheProperty) {
  RegisterClasses<TFontHolder>();
  const std::string Form =
      "object Holder1: TFontHolder\n"
      "  Font.Name = 'Marlett'\n"
      "  Font.Height = -46341\n"
      "end\n";
  try {
    std::unique_ptr<TComponent> Read(ReadComponentText(Form));
    ADD_FAILURE() << "the form was read";
  } catch (const Exception& E) {
    EXPECT_NE(E.Message().find("Line 3,"), std::string::npos) << E.Message();
    EXPECT_NE(E.Message().find("Invalid property value"), std::string::npos) << E.Message();
  }
  for (const char* Value : {"Font.Size = 2147483647", "Font.Size = -2147483648"}) {
    std::string Sized = std::string("object Holder1: TFontHolder\n  ") + Value + "\nend\n";
    EXPECT_THROW(std::unique_ptr<TComponent>(ReadComponentText(Sized)), Exception) << Value;
  }
}

TEST(FontLimits, PointConversionsHoldEveryThirtyTwoBitValue) {
  EXPECT_EQ(PointsToHeight(INT32_MAX), -2863311529);
  EXPECT_EQ(PointsToHeight(INT32_MIN), 2863311531);
  EXPECT_EQ(HeightToPoints(INT32_MIN), 1610612736);
  EXPECT_EQ(HeightToPoints(INT32_MAX), 1610612735);
}

class Fonts : public TPixelTest {
 protected:
  Fonts() : TPixelTest(64, 64) { DC.SetBkMode(TRANSPARENT); }
  int32_t LineHeight() { return GetTextMetrics(&DC).tmHeight; }
};

// A description made without TFont is drawn at the limit, for the symbol font (whose cell was
// indexed in 32 bits) as for outline fonts.
TEST_F(Fonts, DescriptionsBeyondTheLimitAreDrawnAtIt) {
  // Text that covers the surface at the limit: the middle of the down triangle, a full block.
  struct TCase {
    const char* Name;
    const char* Text;
    TPoint At;
  };
  const TCase Cases[] = {{"Marlett", "6", {-2000, -1600}}, {"DejaVu Sans", "\u2588", {-100, -100}}};
  for (const auto& [Name, Text, At] : Cases) {
    TTextMetric AtLimit = GetFontFace({Name, -kMaxFontHeight, {}, DEFAULT_CHARSET})->Metrics();
    for (int32_t Height : {-46341, -40000, INT32_MIN}) {
      DC.SetFont({Name, Height, {}, DEFAULT_CHARSET});
      EXPECT_EQ(GetTextMetrics(&DC).tmHeight, AtLimit.tmHeight) << Name << " " << Height;
      Clear();
      TextOut(&DC, At.X, At.Y, Text);
      EXPECT_GT(CountInk(clBlack), 0) << Name << " " << Height;
    }
    DC.SetFont({Name, INT32_MAX, {}, DEFAULT_CHARSET});
    EXPECT_EQ(GetTextMetrics(&DC).tmHeight,
              GetFontFace({Name, kMaxFontHeight, {}, DEFAULT_CHARSET})->Metrics().tmHeight);
  }
}

// Many large glyphs never hold more than the budget, and a glyph rendered again after the kept
// ones were dropped draws the same pixels.
TEST_F(Fonts, KeptGlyphsStayWithinTheBudget) {
  TFontDesc Large{"DejaVu Sans", -900, {}, DEFAULT_CHARSET};
  DC.SetFont(Large);
  TFontFace& Face = DC.FontFace();
  TextOut(&DC, -300, -400, "W");
  TSurface First = Surface;
  ASSERT_GT(CountInk(clBlack), 0);
  std::string Many;
  for (char C = 'A'; C <= 'Z'; ++C)
    Many += C;
  for (char C = 'a'; C <= 'z'; ++C)
    Many += C;
  for (int Round = 0; Round < 2; ++Round) {
    for (char C : Many) {
      Face.Glyph(static_cast<unsigned char>(C));
      EXPECT_LE(Face.CachedGlyphBytes(), TFontFace::kGlyphCacheBytes);
    }
  }
  EXPECT_GT(Face.CachedGlyphBytes(), 0u);
  Clear();
  TextOut(&DC, -300, -400, "W");
  EXPECT_EQ(Surface, First);
  // At the limit a glyph is larger than a quarter of the budget: drawn, never kept.
  DC.SetFont({"DejaVu Sans", -kMaxFontHeight, {}, DEFAULT_CHARSET});
  TFontFace& Huge = DC.FontFace();
  const TGlyph& W = Huge.Glyph(U'W');
  EXPECT_GT(W.Coverage.size(), TFontFace::kGlyphCacheBytes / 4);
  EXPECT_EQ(W.Advance, Huge.Advance(U'W'));
  EXPECT_EQ(Huge.CachedGlyphBytes(), 0u);
}

// Faces of many descriptions do not gather without end: those no longer in use are let go of,
// those in use stay the shared face of their description.
TEST(FontFaces, FacesNoLongerInUseAreLetGoOf) {
  std::shared_ptr<TFontFace> Held = GetFontFace({"DejaVu Sans", -301, {}, DEFAULT_CHARSET});
  std::weak_ptr<TFontFace> Dropped = GetFontFace({"DejaVu Sans", -302, {}, DEFAULT_CHARSET});
  for (int32_t Height = -400; Height > -600; --Height)
    GetFontFace({"DejaVu Sans", Height, {}, DEFAULT_CHARSET});
  EXPECT_TRUE(Dropped.expired());
  EXPECT_EQ(GetFontFace({"DejaVu Sans", -301, {}, DEFAULT_CHARSET}), Held);
}

// At the largest font a text can be wider or taller than 32 bits count: it is measured to the
// end of the range and drawn without overflowing.
TEST_F(Fonts, TextBeyondTheThirtyTwoBitRangeStopsAtItsEnd) {
  DC.SetFont({"DejaVu Sans", -kMaxFontHeight, {}, DEFAULT_CHARSET});
  const std::string Wide(1000000, 'W');
  EXPECT_EQ(GetTextExtentPoint32(&DC, Wide).cx, INT32_MAX);
  TRect R{10, 0, 64, 64};
  DrawText(&DC, Wide, R, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(R.Right, INT32_MAX);
  for (uint32_t Align : {uint32_t{DT_LEFT}, uint32_t{DT_CENTER}, uint32_t{DT_RIGHT}}) {
    R = {0, 0, 64, 64};
    EXPECT_EQ(DrawText(&DC, Wide, R, DT_SINGLELINE | DT_NOPREFIX | Align), LineHeight()) << Align;
  }
  // The opaque cell of the text (above its ink at this size) reaches the right edge.
  Clear();
  DC.SetBkMode(OPAQUE);
  DC.SetBkColor(clYellow);
  TextOut(&DC, 10, 0, Wide);
  EXPECT_EQ(Row(5, clYellow), std::string(10, '.') + std::string(54, '#'));
  TSurfaceCanvas Canvas(&Surface);
  Canvas.Font().SetHeight(-kMaxFontHeight);
  Canvas.TextOut(10, 0, Wide);
  EXPECT_EQ(Canvas.PenPos().X, INT32_MAX);
  DC.SetBkMode(TRANSPARENT);
  const std::string Tall(static_cast<size_t>(INT32_MAX / LineHeight()) + 10, '\n');
  R = {0, 5, 64, 5};
  EXPECT_EQ(DrawText(&DC, Tall, R, DT_CALCRECT), INT32_MAX - 5);
  EXPECT_EQ(R.Bottom, INT32_MAX);
  R = {0, 0, 64, 64};
  EXPECT_EQ(DrawText(&DC, Tall, R, 0), INT32_MAX);
}

}  // namespace
}  // namespace graphicstest
