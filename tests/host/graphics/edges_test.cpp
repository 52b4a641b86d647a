/*
 * Draws bevelled edges and small frame controls and reads their pixels back. The edge tests sample
 * the middle of each side of the rings around a rectangle and compare the shades with the system
 * colours. The control tests draw one glyph at a time on a 17 x 17 surface and examine the ink
 * inside its border, so measurements must be taken before the next drawing replaces the surface.
 */
#include <gtest/gtest.h>

#include "host/graphics/edges.h"
#include "host/graphics/framecontrol.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

class Edges : public TPixelTest {
 protected:
  // The shade at the middle of each side of ring K (0 outer, 1 inner) of R.
  struct TSides {
    TColor Left, Top, Right, Bottom;
    friend bool operator==(const TSides&, const TSides&) = default;
  };
  TSides Ring(const TRect& R, int K) const {
    // Right and Bottom lie just outside the rectangle, hence the extra - 1. For {4, 3, 20, 15} and
    // K = 1 the middle is (12, 9), and the sides are read at columns 5 and 18 and rows 4 and 13.
    int32_t MX = (R.Left + R.Right) / 2, MY = (R.Top + R.Bottom) / 2;
    return {At(R.Left + K, MY), At(MX, R.Top + K), At(R.Right - 1 - K, MY),
            At(MX, R.Bottom - 1 - K)};
  }
};

TEST_F(Edges, EachStylePutsItsShadesOnTheRightSides) {
  const TColor Light = GetSysColor(COLOR_3DLIGHT), Dark = GetSysColor(COLOR_3DDKSHADOW),
               Shadow = GetSysColor(COLOR_BTNSHADOW), High = GetSysColor(COLOR_BTNHIGHLIGHT),
               Paper = clWhite;
  struct TCase {
    uint32_t Edge;
    TSides Outer, Inner;
  };
  // Shades are listed as left, top, right, bottom. The BDR styles draw one ring and leave the
  // second as paper, while the EDGE styles combine an outer and an inner ring.
  const TCase Cases[] = {
      {BDR_RAISEDOUTER, {Light, Light, Dark, Dark}, {Paper, Paper, Paper, Paper}},
      {BDR_SUNKENOUTER, {Shadow, Shadow, High, High}, {Paper, Paper, Paper, Paper}},
      {BDR_RAISEDINNER, {High, High, Shadow, Shadow}, {Paper, Paper, Paper, Paper}},
      {BDR_SUNKENINNER, {Dark, Dark, Light, Light}, {Paper, Paper, Paper, Paper}},
      {EDGE_RAISED, {Light, Light, Dark, Dark}, {High, High, Shadow, Shadow}},
      {EDGE_SUNKEN, {Shadow, Shadow, High, High}, {Dark, Dark, Light, Light}},
      {EDGE_ETCHED, {Shadow, Shadow, High, High}, {High, High, Shadow, Shadow}},
      {EDGE_BUMP, {Light, Light, Dark, Dark}, {Dark, Dark, Light, Light}},
  };
  for (const TCase& C : Cases) {
    // Each case starts on a fresh surface, so that shades from the one before cannot be mistaken
    // for its own.
    Surface = TSurface(40, 30, ColorToPixel(Paper));
    DC.SelectSurface(&Surface);
    TRect R{4, 3, 20, 15};
    DrawEdge(&DC, R, C.Edge, BF_RECT);
    EXPECT_EQ(Ring(R, 0), C.Outer) << "edge " << C.Edge;
    EXPECT_EQ(Ring(R, 1), C.Inner) << "edge " << C.Edge;
    EXPECT_EQ(Ring(R, 2), (TSides{Paper, Paper, Paper, Paper})) << "edge " << C.Edge;
    EXPECT_EQ(At(R.Right, 8), Paper);     // nothing outside the rectangle
    EXPECT_EQ(R, (TRect{4, 3, 20, 15}));  // unchanged without BF_ADJUST
  }
}

TEST_F(Edges, TheBottomRightShadeOwnsTheTopRightAndBottomLeftCorners) {
  // The last column is 11 and the last row 9. The sides meet in the corners, and the order of
  // drawing decides which shade stays: here the light one keeps the top-left pixel alone.
  TRect R{2, 2, 12, 10};
  DrawEdge(&DC, R, BDR_RAISEDINNER, BF_RECT);
  const TColor High = GetSysColor(COLOR_BTNHIGHLIGHT), Shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(At(2, 2), High);
  EXPECT_EQ(At(11, 2), Shadow);
  EXPECT_EQ(At(2, 9), Shadow);
  EXPECT_EQ(At(11, 9), Shadow);
}

TEST_F(Edges, SideFlagsDrawOnlyTheirSidesAndAdjustShrinksOnlyThem) {
  struct TCase {
    uint32_t Flags;
    bool Left, Top, Right, Bottom;
    TRect Adjusted;
  };
  const TCase Cases[] = {
      {BF_LEFT, true, false, false, false, {6, 4, 20, 16}},
      {BF_TOP, false, true, false, false, {4, 6, 20, 16}},
      {BF_RIGHT, false, false, true, false, {4, 4, 18, 16}},
      {BF_BOTTOM, false, false, false, true, {4, 4, 20, 14}},
      {BF_TOPLEFT, true, true, false, false, {6, 6, 20, 16}},
      {BF_BOTTOMRIGHT, false, false, true, true, {4, 4, 18, 14}},
      {BF_RECT, true, true, true, true, {6, 6, 18, 14}},
  };
  for (const TCase& C : Cases) {
    // Yellow is used as paper because the highlight shade is white in the classic scheme and would
    // not stand out on white.
    Surface = TSurface(40, 30, ColorToPixel(clYellow));
    DC.SelectSurface(&Surface);
    TRect R{4, 4, 20, 16};
    // A sunken edge is two pixels wide, so the rectangle moves in by 2 on the sides that were
    // drawn: the left flag alone turns {4, 4, 20, 16} into {6, 4, 20, 16}.
    DrawEdge(&DC, R, EDGE_SUNKEN, C.Flags | BF_ADJUST);
    EXPECT_EQ(R, C.Adjusted) << C.Flags;
    EXPECT_EQ(At(4, 10) != clYellow, C.Left) << C.Flags;
    EXPECT_EQ(At(12, 4) != clYellow, C.Top) << C.Flags;
    EXPECT_EQ(At(19, 10) != clYellow, C.Right) << C.Flags;
    EXPECT_EQ(At(12, 15) != clYellow, C.Bottom) << C.Flags;
    EXPECT_EQ(At(12, 10), clYellow) << C.Flags;
  }
}

TEST_F(Edges, FlatMonoAndMiddle) {
  TRect R{0, 0, 10, 10};
  DrawEdge(&DC, R, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
  const TColor Shadow = GetSysColor(COLOR_BTNSHADOW);
  EXPECT_EQ(Ring(R, 0), (TSides{Shadow, Shadow, Shadow, Shadow}));
  TRect M{12, 0, 22, 10};
  DrawEdge(&DC, M, EDGE_RAISED, BF_RECT | BF_MONO);
  EXPECT_EQ(Ring(M, 0), (TSides{clBlack, clBlack, clBlack, clBlack}));
  EXPECT_EQ(Ring(M, 1), (TSides{clWhite, clWhite, clWhite, clWhite}));
  TRect F{24, 0, 34, 10};
  DrawEdge(&DC, F, EDGE_RAISED, BF_RECT | BF_MIDDLE);
  EXPECT_EQ(At(29, 5), GetSysColor(COLOR_BTNFACE));
  // Pixel (26, 2) is the first one inside the two rings, so the fill reaches right up to the edge.
  EXPECT_EQ(At(26, 2), GetSysColor(COLOR_BTNFACE));
}

// ---- Frame controls ----

class FrameControls : public TPixelTest {
 protected:
  FrameControls() : TPixelTest(17, 17) {}
  // Returns a copy of the picture and also leaves it in Surface, where Ink, InkInRow and At look.
  // Those helpers therefore see the latest drawing.
  TSurface Draw(uint32_t Type, uint32_t State) {
    Surface = TSurface(17, 17, ColorToPixel(clWhite));
    DC.SelectSurface(&Surface);
    DrawFrameControl(&DC, {0, 0, 17, 17}, Type, State);
    return Surface;
  }
  // The bounding box of the glyph ink inside the two-pixel edge.
  TRect Ink(TColor Color) const {
    // The box starts empty and grows by one pixel at a time, so it stays empty if the colour does
    // not occur. The outer two pixels are skipped because the dark edge shade is black in the
    // classic scheme and would count as ink.
    TRect B;
    for (int32_t Y = 2; Y < 15; ++Y) {
      for (int32_t X = 2; X < 15; ++X) {
        if (At(X, Y) == Color)
          B = UnionRect(B, {X, Y, X + 1, Y + 1});
      }
    }
    return B;
  }
  int32_t InkInRow(int32_t Y) const {
    int N = 0;
    for (int32_t X = 2; X < 15; ++X)
      N += At(X, Y) == clBlack;
    return N;
  }
};

struct TGlyphCase {
  uint32_t Type, Glyph;
};
constexpr TGlyphCase AllGlyphs[] = {
    {DFC_SCROLL, DFCS_SCROLLUP},      {DFC_SCROLL, DFCS_SCROLLDOWN},
    {DFC_SCROLL, DFCS_SCROLLLEFT},    {DFC_SCROLL, DFCS_SCROLLRIGHT},
    {DFC_CAPTION, DFCS_CAPTIONCLOSE}, {DFC_CAPTION, DFCS_CAPTIONMIN},
    {DFC_CAPTION, DFCS_CAPTIONMAX},   {DFC_CAPTION, DFCS_CAPTIONRESTORE},
    {DFC_CAPTION, DFCS_CAPTIONHELP},
};

TEST_F(FrameControls, NormalPushedAndInactiveLooksDifferForEveryGlyph) {
  std::vector<TSurface> Normals;
  for (const TGlyphCase& G : AllGlyphs) {
    TSurface Normal = Draw(G.Type, G.Glyph);
    // Measured now, because the next Draw replaces the surface that Ink reads.
    TRect NormalInk = Ink(clBlack);
    EXPECT_FALSE(IsRectEmpty(NormalInk)) << G.Type << "/" << G.Glyph;
    TSurface Pushed = Draw(G.Type, G.Glyph | DFCS_PUSHED);
    // The pushed glyph sits one pixel lower and further right.
    EXPECT_EQ(Ink(clBlack), OffsetRect(NormalInk, 1, 1)) << G.Type << "/" << G.Glyph;
    TSurface Inactive = Draw(G.Type, G.Glyph | DFCS_INACTIVE);
    EXPECT_TRUE(IsRectEmpty(Ink(clBlack))) << "an inactive glyph has no black ink";
    EXPECT_FALSE(IsRectEmpty(Ink(GetSysColor(COLOR_BTNSHADOW))));
    EXPECT_NE(Normal, Pushed);
    EXPECT_NE(Normal, Inactive);
    EXPECT_NE(Pushed, Inactive);
    // Comparing with the glyphs drawn so far is enough to cover each pair once.
    for (const TSurface& Other : Normals)
      EXPECT_NE(Normal, Other) << "glyphs must differ";
    Normals.push_back(Normal);
  }
}

TEST_F(FrameControls, ArrowsPointTheirWay) {
  Draw(DFC_SCROLL, DFCS_SCROLLDOWN);
  TRect Down = Ink(clBlack);
  // A down arrow is wider at its base than at its tip, and the tip is a single pixel. Bottom is
  // exclusive, so the last inked row is Bottom - 1.
  EXPECT_GT(InkInRow(Down.Top), InkInRow(Down.Bottom - 1));
  EXPECT_EQ(InkInRow(Down.Bottom - 1), 1);
  // The right side is exclusive, so a glyph centred in 17 columns has sides that add up to 17; one
  // from 5 to 12, for example.
  EXPECT_EQ(Down.Left + Down.Right, 17);  // centred
  Draw(DFC_SCROLL, DFCS_SCROLLUP);
  TRect Up = Ink(clBlack);
  EXPECT_LT(InkInRow(Up.Top), InkInRow(Up.Bottom - 1));
  Draw(DFC_SCROLL, DFCS_SCROLLLEFT);
  TRect Left = Ink(clBlack);
  EXPECT_GT(Left.Height(), Left.Width());
  // The first and last ink in the leftmost column are the same pixel, so the tip is one pixel
  // high. The column cannot be without ink, as it bounds the box.
  EXPECT_EQ(Column(Left.Left, clBlack, 2, 15).find('#'),
            Column(Left.Left, clBlack, 2, 15).rfind('#'));
}

TEST_F(FrameControls, FacesAreRaisedOrSunken) {
  Draw(DFC_CAPTION, DFCS_CAPTIONCLOSE);
  EXPECT_EQ(At(8, 0), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(At(8, 16), GetSysColor(COLOR_3DDKSHADOW));
  Draw(DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
  // A pushed caption button is sunken, with its top ring in the shadow colour and the darker shade
  // inside it. A pushed scroll button has the shadow colour at the bottom too, where a sunken edge
  // would be light.
  EXPECT_EQ(At(8, 0), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(At(8, 1), GetSysColor(COLOR_3DDKSHADOW));
  Draw(DFC_SCROLL, DFCS_SCROLLUP | DFCS_PUSHED);
  EXPECT_EQ(At(8, 16), GetSysColor(COLOR_BTNSHADOW));  // a flat frame
}

TEST_F(FrameControls, UnknownControlsFail) {
  // The type, the glyph number and the handle are made wrong one at a time, so each must be
  // checked on its own.
  EXPECT_THROW(DrawFrameControl(&DC, {0, 0, 17, 17}, 2, 0), Exception);
  EXPECT_THROW(DrawFrameControl(&DC, {0, 0, 17, 17}, DFC_SCROLL, 7), Exception);
  EXPECT_THROW(DrawFrameControl(nullptr, {0, 0, 17, 17}, DFC_SCROLL, 0), Exception);
}

}  // namespace
}  // namespace graphicstest
