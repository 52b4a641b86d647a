/*
 * Draws and measures text on a small surface and checks the outcome by its pixels and by the
 * rectangles DrawText reports. Expected values mostly come from the font's own metrics or from a
 * second, simpler drawing, so they follow the face in use. In such a comparison the first picture
 * is copied, the surface is cleared and the second is drawn, in that order. With DT_CALCRECT,
 * DrawText writes its result into the rectangle passed in, so a rectangle is set again before it
 * is reused. ShortenedOneByOne is a slow but simple reference for where an ellipsis cuts.
 */
#include <gtest/gtest.h>

#include <string>

#include "host/graphics/text.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

class Text : public TPixelTest {
 protected:
  // In opaque mode the background of the text cell would be filled too, and the ink box could then
  // measure the cell instead of the glyphs.
  Text() : TPixelTest(200, 80) { DC.SetBkMode(TRANSPARENT); }

  // The bounding box of everything that is not white.
  TRect InkBox() const {
    // Comparing with white and not with black takes in the grey edge pixels of antialiased glyphs.
    // Without ink the result is an empty rectangle.
    TRect B;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
      for (int32_t X = 0; X < Surface.Width(); ++X) {
        if (At(X, Y) != clWhite)
          B = UnionRect(B, {X, Y, X + 1, Y + 1});
      }
    }
    return B;
  }
  // Follows the font selected at the time of the call, so a value kept in a variable is outdated
  // after SetFont.
  int LineHeight() { return GetTextMetrics(&DC).tmHeight; }
};

TEST_F(Text, DefaultFontIsDejaVuSansWithConsistentMetrics) {
  TFontFace& Face = DC.FontFace();
  EXPECT_EQ(Face.FamilyName(), "DejaVu Sans");
  TTextMetric M = GetTextMetrics(&DC);
  EXPECT_EQ(M.tmHeight, M.tmAscent + M.tmDescent);
  // A range and not one number, which leaves room for how the metrics are rounded.
  EXPECT_GE(M.tmHeight, 11);
  EXPECT_LE(M.tmHeight, 15);
  EXPECT_GT(M.tmAveCharWidth, 3);
  // Widths add up without kerning; other tests here rely on that when they divide a width by the
  // width of one character.
  EXPECT_EQ(GetTextExtentPoint32(&DC, "ab").cx,
            GetTextExtentPoint32(&DC, "a").cx + GetTextExtentPoint32(&DC, "b").cx);
  DC.SetFont({"DejaVu Sans", -22, {}, DEFAULT_CHARSET});
  // The 3 pixels of slack allow for rounding in both sizes.
  EXPECT_GT(GetTextMetrics(&DC).tmHeight, 2 * M.tmHeight - 3);
  DC.SetFont({"No Such Font Family", -11, {fsBold}, DEFAULT_CHARSET});
  EXPECT_GT(GetTextExtentPoint32(&DC, "Bold").cx, 0);  // falls back to a real face
}

TEST_F(Text, PointSizesAtNinetySixDotsPerInch) {
  // A point is 1/72 inch: 8 * 96 / 72 is 10.67, rounded to 11. The sign is negative because the
  // height means the character size and not the height of the line cell.
  EXPECT_EQ(PointsToHeight(8), -11);
  EXPECT_EQ(PointsToHeight(6), -8);
  EXPECT_EQ(PointsToHeight(12), -16);
  // 11 * 72 / 96 is 8.25, which rounds back to 8.
  EXPECT_EQ(HeightToPoints(-11), 8);
  EXPECT_EQ(HeightToPoints(-16), 12);
}

TEST_F(Text, TextOutDrawsInsideItsCellAndOpaqueModeFillsIt) {
  DC.SetTextColor(clBlack);
  TextOut(&DC, 10, 5, "Mail");
  TSize E = GetTextExtentPoint32(&DC, "Mail");
  TRect Ink = InkBox();
  EXPECT_GE(Ink.Left, 10);
  // The extra pixel allows the last glyph to reach slightly past its advance width.
  EXPECT_LE(Ink.Right, 10 + E.cx + 1);
  EXPECT_GE(Ink.Top, 5);
  EXPECT_LE(Ink.Bottom, 5 + E.cy);
  Clear();
  DC.SetBkMode(OPAQUE);
  DC.SetBkColor(clYellow);
  TextOut(&DC, 10, 5, "Mail");
  EXPECT_EQ(At(10, 5), clYellow);
  // The fill covers the measured cell exactly: this is its last pixel, and the next column stays
  // white.
  EXPECT_EQ(At(10 + E.cx - 1, 5 + E.cy - 1), clYellow);
  EXPECT_EQ(At(10 + E.cx, 5), clWhite);
}

TEST_F(Text, MarlettIsTheSymbolFont) {
  DC.SetFont({"Marlett", -8, {}, DEFAULT_CHARSET});
  EXPECT_EQ(DC.FontFace().FamilyName(), "Marlett");
  // The cell of a symbol is a square with the font height as its side.
  EXPECT_EQ(GetTextExtentPoint32(&DC, "r"), (TSize{8, 8}));
  TextOut(&DC, 0, 0, "6");
  // A small downward triangle: rows shrink by two pixels down to a single point.
  TRect Ink = InkBox();
  ASSERT_FALSE(IsRectEmpty(Ink));
  EXPECT_LE(Ink.Width(), 8);
  // The left edge moves one pixel to the right from the first row to the second, as a shape that
  // loses one pixel on both sides must.
  EXPECT_EQ(Row(Ink.Top, clBlack).find('#') + 1, Row(Ink.Top + 1, clBlack).find('#'));
  // The first and the last ink pixel coincide, so the bottom row is a single point.
  EXPECT_EQ(Row(Ink.Bottom - 1, clBlack).find('#'), Row(Ink.Bottom - 1, clBlack).rfind('#'));
  // Rows of 7, 5, 3 and 1 pixels make 4 rows, and 2 * 4 - 1 is 7.
  EXPECT_EQ(Ink.Width(), 2 * Ink.Height() - 1);
}

TEST_F(Text, SingleLineAlignment) {
  const TRect Box{20, 10, 180, 50};
  struct TCase {
    uint32_t Flags;
    int32_t ExpectLeft;  // -1: centred
    int32_t ExpectTop;   // -1: centred, -2: bottom
  };
  int32_t W = GetTextExtentPoint32(&DC, "Inbox").cx;
  int32_t H = LineHeight();
  // Positions are worked out from the measured text: the box is 160 wide and starts at 20, so
  // centred text starts at 20 + (160 - W) / 2.
  const TCase Cases[] = {
      {DT_LEFT | DT_TOP, Box.Left, Box.Top},
      {DT_CENTER, Box.Left + (Box.Width() - W) / 2, Box.Top},
      {DT_RIGHT, Box.Right - W, Box.Top},
      {DT_VCENTER, Box.Left, Box.Top + (Box.Height() - H) / 2},
      {DT_BOTTOM, Box.Left, Box.Bottom - H},
  };
  for (const TCase& C : Cases) {
    Clear();
    DC.SelectSurface(&Surface);
    TRect R = Box;
    // DT_VCENTER and DT_BOTTOM take effect for single-line text, so the flag is added to every
    // case.
    DrawText(&DC, "Inbox", R, C.Flags | DT_SINGLELINE);
    // Compare with the same text drawn by TextOut at the expected place.
    TSurface Drawn = Surface;
    Clear();
    TextOut(&DC, C.ExpectLeft, C.ExpectTop, "Inbox");
    EXPECT_EQ(Drawn, Surface) << C.Flags;
  }
}

TEST_F(Text, CalcRectMeasuresWhatIsDrawnAndTextThatFitsIsNeverCut) {
  for (const char* Caption : {"Outlook Today", "Deleted Items", "W", "iiii", "Mail & News"}) {
    for (uint32_t Extra : {0u, uint32_t{DT_CENTER}, uint32_t{DT_RIGHT}}) {
      TRect Calc{5, 5, 5, 5};
      // Without DT_NOPREFIX the '&' of "Mail & News" would be taken as a prefix and measured
      // differently from GetTextExtentPoint32.
      uint32_t Flags = DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | Extra;
      DrawText(&DC, Caption, Calc, Flags | DT_CALCRECT);
      EXPECT_EQ(Calc.Width(), GetTextExtentPoint32(&DC, Caption).cx);
      EXPECT_EQ(Calc.Height(), LineHeight());
      Clear();
      DC.SelectSurface(&Surface);
      // The box is exactly as wide as the text, so centred and right-aligned text also starts at x
      // = 5, and one reference serves the three alignments.
      TRect R = Calc;
      DrawText(&DC, Caption, R, Flags);
      TSurface Fitted = Surface;
      Clear();
      TextOut(&DC, 5, 5, Caption);
      EXPECT_EQ(Fitted, Surface) << Caption << " was cut";
      // One pixel less and the ellipsis appears.
      Clear();
      R = Calc;
      // This guards the boundary: equal width must fit, and one pixel less must not.
      --R.Right;
      DrawText(&DC, Caption, R, Flags);
      EXPECT_NE(Fitted, Surface) << Caption;
    }
  }
}

TEST_F(Text, EllipsisShortensToFit) {
  TRect R{0, 0, 60, 20};
  DrawText(&DC, "A caption much too long for the cell", R, DT_SINGLELINE | DT_END_ELLIPSIS);
  TRect Ink = InkBox();
  // The dots are part of the width limit, so the text has to be cut early enough to leave room for
  // them.
  EXPECT_LE(Ink.Right, 60);
  EXPECT_GT(Ink.Right, 40);  // the room is used
  // The ellipsis' three dots end the line: the last ink columns are dots at the baseline.
  Clear();
  TRect Dots{0, 0, 60, 20};
  DrawText(&DC, "...", Dots, DT_SINGLELINE);
  EXPECT_LT(InkBox().Width(), GetTextExtentPoint32(&DC, "...").cx + 1);
}

// The ellipsis point as it was first defined: cut one character (a lead byte and its
// continuation bytes) at a time from the end, after the trailing spaces, until the rest and
// "..." fit.
std::string ShortenedOneByOne(HDC DC, std::string T, int32_t Width, uint32_t Tabs) {
  // Measures through DrawText so that tab stops count when Tabs has DT_EXPANDTABS.
  auto Measure = [&](const std::string& S) {
    TRect R{};
    DrawText(DC, S, R, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | Tabs);
    return R.Width();
  };
  // Done once, before the cutting. Spaces that a later cut uncovers stay, so "word    word" can
  // end as "word   ...".
  while (!T.empty() && T.back() == ' ')
    T.pop_back();
  // When not even the dots fit, the loop ends with an empty text and the result is "..." alone,
  // wider than asked for.
  while (!T.empty() && Measure(T) + Measure("...") > Width) {
    size_t Cut = T.size() - 1;
    // Continuation bytes have the top bits 10. For a text ending in C3 B6 the cut steps back from
    // B6 to C3 and removes both. The test for 0 stops the search in a text made of continuation
    // bytes.
    while (Cut > 0 && (static_cast<unsigned char>(T[Cut]) & 0xC0) == 0x80)
      --Cut;
    T.resize(Cut);
  }
  return T + "...";
}

TEST_F(Text, EllipsisKeepsTheLongestPrefixThatFits) {
  struct TCase {
    std::string Text;
    uint32_t Tabs;
  };
  // Besides plain captions these cover characters of two and three bytes, stray continuation
  // bytes, sequences broken off in the middle, runs of spaces and tab stops, where a cut could
  // land in the wrong place.
  const TCase Cases[] = {
      {"A caption much too long for the cell", 0},
      {"Gr\xC3\xBC\xC3\x9F"
       "e aus K\xC3\xB6ln \xE2\x82\xAC 20",
       0},
      {"Trailing spaces        ", 0},
      {"word    word    word", 0},
      {"ab\x80\x80"
       "cd\xC3(ef\xF0\x9F"
       "gh\xE2\x82",
       0},
      {"\x80\x80 starts inside a character", 0},
      {"a\tb\tc\td\teeee", DT_EXPANDTABS},
      {"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 0},
  };
  for (const TCase& C : Cases) {
    TRect Full{};
    DrawText(&DC, C.Text, Full, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | C.Tabs);
    // Runs from no room at all to just past the full width, so both the bare dots and the uncut
    // text are reached.
    for (int32_t Width = 0; Width <= Full.Width() + 2; Width += 3) {
      Clear();
      TRect R{0, 0, Width, 20};
      // DT_NOCLIP lets the dots show even where they are wider than the rectangle; clipping could
      // hide a difference from the reference.
      DrawText(&DC, C.Text, R, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_NOCLIP | C.Tabs);
      TSurface Drawn = Surface;
      Clear();
      // From the full width on the text must be unchanged, trailing spaces included.
      std::string Expected =
          Width < Full.Width() ? ShortenedOneByOne(&DC, C.Text, Width, C.Tabs) : C.Text;
      R = {0, 0, Width, 20};
      DrawText(&DC, Expected, R, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP | C.Tabs);
      EXPECT_EQ(Drawn, Surface) << C.Text << " in " << Width << " pixels: " << Expected;
    }
  }
}

// A caption of a million characters is shortened (and a paragraph of a million characters is
// wrapped) in one pass over it.
TEST_F(Text, MillionCharacterCaptionsAreLaidOut) {
  std::string Long(1000000, 'x');
  int32_t X = GetTextExtentPoint32(&DC, "x").cx;
  int32_t Dots = GetTextExtentPoint32(&DC, "...").cx;
  TRect R{0, 0, 150, 20};
  DrawText(&DC, Long, R, DT_SINGLELINE | DT_END_ELLIPSIS);
  TSurface Drawn = Surface;
  Clear();
  R = {0, 0, 150, 20};
  // As many whole characters as fit beside the dots: with a character of 6 pixels and dots of 12
  // it would be 138 / 6, or 23.
  DrawText(&DC, std::string((150 - Dots) / X, 'x') + "...", R, DT_SINGLELINE);
  EXPECT_EQ(Drawn, Surface);

  std::string Words;
  for (int I = 0; I < 200000; ++I)
    Words += "word ";
  // Wide enough that no line wraps, so the whole text has to come out as one line.
  TRect Wide{0, 0, 1 << 30, 0};
  DrawText(&DC, Words, Wide, DT_WORDBREAK | DT_CALCRECT);
  EXPECT_EQ(Wide.Height(), LineHeight());
  // The space after the last word is not part of the measured width when wrapping.
  EXPECT_EQ(Wide.Width(), GetTextExtentPoint32(&DC, Words.substr(0, Words.size() - 1)).cx);
}

TEST_F(Text, WordWrapAndEditControlLines) {
  const char* Caption = "Personal Folders Archive";
  int32_t Widest = GetTextExtentPoint32(&DC, "Personal").cx;
  int32_t H = LineHeight();
  // Room for the longest word plus 2 pixels, too little for two words side by side, so the caption
  // takes three lines.
  TRect Calc{0, 0, Widest + 2, 0};
  DrawText(&DC, Caption, Calc, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
  EXPECT_EQ(Calc.Height(), 3 * H);
  // The measured rectangle shrinks from the given width to that of the widest line.
  EXPECT_EQ(Calc.Width(), Widest);
  // Drawn into what it measured, the layout is the same three lines.
  TRect R = Calc;
  EXPECT_EQ(DrawText(&DC, Caption, R, DT_WORDBREAK | DT_CENTER), 3 * H);
  EXPECT_GE(InkBox().Bottom, 2 * H + 1);
  // Two lines of room with DT_EDITCONTROL: the third line is left out, not cut.
  Clear();
  DC.SelectSurface(&Surface);
  // Room for two and a half lines. DT_NOCLIP below makes sure that a missing third line was left
  // out by the layout and not hidden by clipping.
  R = {0, 0, Widest + 2, 2 * H + H / 2};
  DrawText(&DC, Caption, R, DT_WORDBREAK | DT_EDITCONTROL | DT_NOCLIP);
  EXPECT_LE(InkBox().Bottom, 2 * H);
  // A word wider than the rectangle breaks inside with DT_EDITCONTROL.
  TRect Narrow{0, 0, Widest / 2, 0};
  DrawText(&DC, "Personal", Narrow, DT_WORDBREAK | DT_EDITCONTROL | DT_CALCRECT);
  EXPECT_GE(Narrow.Height(), 2 * H);
  EXPECT_LE(Narrow.Width(), Widest / 2);
  // Explicit line breaks start new lines unless single-line.
  TRect Lines{0, 0, 200, 0};
  // "\r\n" counts as one break, which gives three lines and not four.
  DrawText(&DC, "a\r\nb\nc", Lines, DT_CALCRECT);
  EXPECT_EQ(Lines.Height(), 3 * H);
  Lines = {0, 0, 200, 0};
  DrawText(&DC, "a\r\nb\nc", Lines, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(Lines.Height(), H);
}

// A text without line breaks that stays on one line is measured without building its lines;
// the same text with a line break after it goes through the layout of lines and measures the
// same, one empty line taller unless single-line.
TEST_F(Text, OneLineMeasureMatchesTheLayoutOfLines) {
  const std::string Texts[] = {"",
                               " ",
                               "   ",
                               "Inbox",
                               "Inbox   ",
                               "  Sent",
                               "Mail & News",
                               "Sent\tItems",
                               "Gr\xC3\xBC\xC3\x9F"
                               "e",
                               "A\xC3",
                               "A caption long enough to wrap"};
  const uint32_t Formats[] = {DT_SINGLELINE,
                              0,
                              DT_WORDBREAK,
                              DT_WORDBREAK | DT_EDITCONTROL,
                              DT_WORDBREAK | DT_EXPANDTABS,
                              DT_SINGLELINE | DT_EXPANDTABS,
                              DT_WORDBREAK | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS};
  for (const std::string& T : Texts) {
    int32_t Full = GetTextExtentPoint32(&DC, T).cx;
    for (uint32_t Format : Formats) {
      // The widths close in on the exact fit from both sides. For the empty text Full is 0, so
      // Full - 1 gives a rectangle whose right edge lies left of its left edge.
      for (int32_t Width : {0, 20, Full - 1, Full, Full + 1, 1000}) {
        SCOPED_TRACE("\"" + T + "\" format " + std::to_string(Format) + " width " +
                     std::to_string(Width));
        // The corner is not at the origin, so a result that forgot to add the offset would be
        // noticed.
        TRect One{3, 4, 3 + Width, 4};
        int Height = DrawText(&DC, T, One, Format | DT_CALCRECT);
        TRect Laid{3, 4, 3 + Width, 4};
        // The appended line break is what forces the layout of lines; the visible text stays the
        // same.
        int LaidHeight = DrawText(&DC, T + "\n", Laid, Format | DT_CALCRECT);
        int Extra = (Format & DT_SINGLELINE) ? 0 : LineHeight();
        EXPECT_EQ(One.Right, Laid.Right);
        EXPECT_EQ(One.Bottom + Extra, Laid.Bottom);
        EXPECT_EQ(Height + Extra, LaidHeight);
        // Measuring moves the right and bottom edges and leaves the top left corner alone.
        EXPECT_EQ(One.TopLeft(), (TPoint{3, 4}));
      }
    }
  }
}

TEST_F(Text, LeftOutLinesEndTheLastShownLineWithAnEllipsis) {
  int32_t H = LineHeight();
  int32_t W = GetTextExtentPoint32(&DC, "Sent Items").cx;
  // The height holds one line and the width one "Sent Items", so the second pair of words wraps
  // and is left out.
  TRect R{0, 0, W + 4, H};
  DrawText(&DC, "Sent Items Sent Items", R,
           DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_NOCLIP);
  TSurface WithEllipsis = Surface;
  Clear();
  R = {0, 0, W + 4, H};
  DrawText(&DC, "Sent Items", R, DT_WORDBREAK | DT_EDITCONTROL | DT_NOCLIP);
  // The first line would fit by itself, so the difference comes from the ellipsis that stands for
  // the lines left out.
  EXPECT_NE(WithEllipsis, Surface);
  EXPECT_LE(InkBox().Right, W + 4);
}

TEST_F(Text, PrefixCharacters) {
  int32_t H = LineHeight();
  TRect Calc{0, 0, 0, 0};
  DrawText(&DC, "&File", Calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(Calc.Width(), GetTextExtentPoint32(&DC, "File").cx);
  Calc = {};
  DrawText(&DC, "&File", Calc, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  EXPECT_EQ(Calc.Width(), GetTextExtentPoint32(&DC, "&File").cx);
  Calc = {};
  // A doubled '&' is one literal '&' and underlines nothing.
  DrawText(&DC, "A&&B", Calc, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(Calc.Width(), GetTextExtentPoint32(&DC, "A&B").cx);
  // The prefixed character is underlined; the underline lies below the plain text's ink.
  TRect R{0, 0, 100, H};
  DrawText(&DC, "File", R, DT_SINGLELINE);
  // "File" has no letter that reaches below the baseline, so an underline must lie lower than
  // this.
  int32_t PlainBottom = InkBox().Bottom;
  Clear();
  DrawText(&DC, "&File", R, DT_SINGLELINE);
  EXPECT_GT(InkBox().Bottom, PlainBottom);
  Clear();
  // The '&' is still removed, but the underline is not drawn.
  DrawText(&DC, "&File", R, DT_SINGLELINE | DT_HIDEPREFIX);
  EXPECT_EQ(InkBox().Bottom, PlainBottom);
}

TEST_F(Text, TabsExpandToEightAverageCharacters) {
  // The tab goes to the next stop and is not a fixed gap: "a" is narrower than one stop, so "b"
  // starts exactly at Tab, whatever the width of "a".
  int32_t Tab = 8 * GetTextMetrics(&DC).tmAveCharWidth;
  TRect Calc{};
  DrawText(&DC, "a\tb", Calc, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
  EXPECT_EQ(Calc.Width(), Tab + GetTextExtentPoint32(&DC, "b").cx);
}

TEST_F(Text, OpaqueDrawTextFillsTheTextBoxOnly) {
  DC.SetBkMode(OPAQUE);
  DC.SetBkColor(clAqua);
  TRect R{10, 10, 150, 40};
  DrawText(&DC, "Tasks", R, DT_SINGLELINE | DT_LEFT);
  EXPECT_EQ(At(10, 10), clAqua);
  // The rectangle reaches to 150, but the fill ends with the text.
  EXPECT_EQ(At(10 + GetTextExtentPoint32(&DC, "Tasks").cx, 10), clWhite);
  EXPECT_EQ(At(10, 10 + LineHeight()), clWhite);
}

TEST_F(Text, InvalidUtf8IsDrawnNotFatal) {
  // C3 announces a second byte, but 28 is a plain '('; F0 9F is the start of a longer sequence cut
  // off by the end of the string.
  const char Bad[] = {'A', char(0xC3), char(0x28), char(0xF0), char(0x9F), 0};
  TRect R{0, 0, 100, 20};
  EXPECT_NO_THROW(DrawText(&DC, Bad, R, DT_SINGLELINE | DT_END_ELLIPSIS));
  // Starts at the C3. The bad byte gives the replacement character and just one byte is consumed,
  // so the '(' after it is not lost.
  size_t Pos = 1;
  EXPECT_EQ(NextCodePoint(Bad, Pos), char32_t{0xFFFD});
  EXPECT_EQ(Pos, 2u);
  std::string Euro = "\xE2\x82\xAC";
  Pos = 0;
  // The payload bits of E2 82 AC are 2, 02 and 2C: 0x2000 + 0x80 + 0x2C is 0x20AC, and the
  // position moves past the three bytes.
  EXPECT_EQ(NextCodePoint(Euro, Pos), char32_t{0x20AC});
  EXPECT_EQ(Pos, 3u);
}

}  // namespace
}  // namespace graphicstest
