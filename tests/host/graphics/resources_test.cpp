/*
 * Builds resources from rows of characters and a legend, registers them in a TResourceRegistry,
 * and checks what comes back by name or number. The tests that use a registry start from a new
 * one, because a name or number stays taken once it is registered. The sources kFlag and kPointer
 * are constants, so a test that needs a variant changes a copy. Failing calls go through Failure,
 * which turns the exception into its text so that whole messages can be compared. The last fixture
 * goes the other way round: it draws a symbol through TextOut and compares the pixels on the
 * surface with a pattern written out by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/graphics/resources.h"
#include "host/graphics/text.h"
#include "pixel_helpers.h"

namespace graphicstest {
namespace {

// The top byte is alpha, then come red, green and blue, so both colours are opaque, while the
// legend value 0 is fully transparent.
constexpr TPixel kRed = 0xFFFF0000u;
constexpr TPixel kBlue = 0xFF0000FFu;

// The rows differ when mirrored or turned upside down, so a swapped axis shows up in the pixel
// comparison. Keep '.' as the last legend entry: a test below changes it through Legend.back().
const TPictureSource kFlag{.Name = "FLAG",
                           .Legend = {{'r', kRed}, {'b', kBlue}, {'.', 0}},
                           .Rows = {
                               "rrb.",
                               "rbb.",
                               "b...",
                           }};

// The four inks all occur, and 'X' stands for black that also marks the hot spot, here column 1 of
// row 1. The number 100 is a second key for the same cursor.
const TCursorSource kPointer{.Name = "POINTER",
                             .Id = 100,
                             .Legend = {{'.', TCursorInk::Screen},
                                        {'#', TCursorInk::Black},
                                        {'o', TCursorInk::White},
                                        {'~', TCursorInk::Inverse},
                                        {'X', TCursorInk::Black, kHotSpot}},
                             .Rows = {
                                 "....",
                                 ".X#.",
                                 ".#o~",
                             }};

// The message of the EResourceError that Action throws ("" when it throws none).
std::string Failure(const std::function<void()>& Action) {
  // Another type of exception is not caught here; it leaves the function and fails the calling
  // test.
  try {
    Action();
  } catch (const EResourceError& E) {
    // The text is copied into the returned string before the exception object is destroyed.
    return E.what();
  }
  return "";
}

TEST(Resources, PicturesAndBitmapsAreFoundByNameWithThePixelsOfTheirText) {
  TResourceRegistry R;
  R.AddPicture(kFlag);
  TPictureSource Opaque = kFlag;
  // kFlag itself cannot become a bitmap because its '.' is transparent, so the copy maps that
  // character to kOpaque.
  Opaque.Legend = {{'r', kRed}, {'b', kBlue}, {'.', kOpaque}};
  R.AddBitmap(Opaque);

  const TSurface& Picture = R.Picture("FLAG").Image;
  // A wrong size ends the test here, since the loops below run over a fixed 4 by 3 table.
  ASSERT_EQ(Picture.Width(), 4);
  ASSERT_EQ(Picture.Height(), 3);
  const TPixel Expected[3][4] = {{kRed, kRed, kBlue, 0}, {kRed, kBlue, kBlue, 0}, {kBlue, 0, 0, 0}};
  for (int32_t Y = 0; Y < 3; ++Y) {
    for (int32_t X = 0; X < 4; ++X) {
      EXPECT_EQ(Picture.Pixel(X, Y), Expected[Y][X]) << X << ", " << Y;
      TPixel Bit = R.Bitmap("FLAG").Image.Pixel(X, Y);
      // Where the picture has 0 the bitmap must have kOpaque, as at (3, 0); at (0, 0) both have
      // kRed.
      EXPECT_EQ(Bit, Expected[Y][X] ? Expected[Y][X] : kOpaque) << X << ", " << Y;
    }
  }
}

TEST(Resources, CursorsKeepTheirInksHotSpotAndNumber) {
  TResourceRegistry R;
  R.AddCursor(kPointer);
  const TCursorResource& C = R.Cursor("POINTER");
  // Comparing addresses shows that name and number lead to the same stored object and not to two
  // equal ones.
  EXPECT_EQ(&R.Cursor(100), &C);
  EXPECT_EQ(C.Id, 100);
  EXPECT_EQ(C.HotSpot, (TPoint{1, 1}));
  ASSERT_EQ(C.Image.Width(), 4);
  ASSERT_EQ(C.Image.Height(), 3);

  struct TCase {
    TPoint At;
    TCursorInk Ink;
    // The two mask bits of a classic cursor: the screen is ANDed with the first and XORed with the
    // second. Screen is 1, 0 and keeps the pixel, Black is 0, 0, White is 0, 1, and Inverse is 1,
    // 1 and flips it.
    bool And, Xor;
    TPixel Shown;  // in the colour picture
  };
  // A colour picture cannot express inversion, so the Inverse pixel at (3, 2) is expected as the
  // same kOpaque that Black has.
  const TCase Cases[] = {
      {{0, 0}, TCursorInk::Screen, true, false, 0},
      {{1, 1}, TCursorInk::Black, false, false, kOpaque},
      {{2, 1}, TCursorInk::Black, false, false, kOpaque},
      {{2, 2}, TCursorInk::White, false, true, 0xFFFFFFFFu},
      {{3, 2}, TCursorInk::Inverse, true, true, kOpaque},
  };
  for (const TCase& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.At.X << ", " << K.At.Y);
    EXPECT_EQ(C.Ink(K.At.X, K.At.Y), K.Ink);
    EXPECT_EQ(CursorAndBit(C.Ink(K.At.X, K.At.Y)), K.And);
    EXPECT_EQ(CursorXorBit(C.Ink(K.At.X, K.At.Y)), K.Xor);
    EXPECT_EQ(C.Image.Pixel(K.At.X, K.At.Y), K.Shown);
  }
}

TEST(Resources, UnknownNamesAndNumbersFailNamingWhatWasAskedFor) {
  TResourceRegistry R;
  R.AddPicture(kFlag);
  R.AddCursor(kPointer);
  struct TCase {
    std::function<void()> Lookup;
    std::string Message;
  };
  // The lookups compare the whole name and its letter case: neither the longer 'FLAGS' nor the
  // lower-case 'flag' finds 'FLAG'. The lambdas refer to R, so they must run while it is alive.
  const TCase Cases[] = {
      {[&] { R.Picture("FLAGS"); }, "There is no picture resource named 'FLAGS'"},
      {[&] { R.Picture("flag"); }, "There is no picture resource named 'flag'"},
      // Each kind has its own names.
      {[&] { R.Bitmap("FLAG"); }, "There is no bitmap resource named 'FLAG'"},
      {[&] { R.Cursor("FLAG"); }, "There is no cursor resource named 'FLAG'"},
      {[&] { R.Picture("POINTER"); }, "There is no picture resource named 'POINTER'"},
      {[&] { R.Cursor(101); }, "There is no cursor resource numbered 101"},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(Failure(C.Lookup), C.Message);
}

TEST(Resources, MalformedTextFailsAtRegistrationAndAddsNothing) {
  // The rows are views of string literals, which live as long as the program, so the returned
  // source does not dangle.
  auto Picture = [](std::vector<TPictureInk> Legend, std::vector<std::string_view> Rows) {
    return TPictureSource{.Name = "BAD", .Legend = std::move(Legend), .Rows = std::move(Rows)};
  };
  auto Cursor = [](std::vector<TCursorLegend> Legend, std::vector<std::string_view> Rows) {
    return TCursorSource{.Name = "BAD", .Legend = std::move(Legend), .Rows = std::move(Rows)};
  };
  // The transparent '.' matters for the bitmap case below: its rows are just "#", yet AddBitmap
  // fails because the legend itself is checked.
  const std::vector<TPictureInk> Ink{{'#', kRed}, {'.', 0}};
  const std::vector<TCursorLegend> Marks{{'.', TCursorInk::Screen},
                                         {'X', TCursorInk::Black, kHotSpot}};
  struct TCase {
    const char* What;
    std::function<void(TResourceRegistry&)> Add;
    std::string Message;
  };
  // Row lengths are compared with row 0, and pixels are named as (column, row): the tab in "#\t"
  // is at (1, 0). A list without rows and a single empty row give the same message, as both leave
  // no pixel.
  const TCase Cases[] = {
      {"ragged rows",
       [&](auto& R) {
         R.AddPicture(Picture(Ink, {"##.", "#.", "..."}));
       },
       "The picture resource 'BAD': row 1 is 2 characters long, row 0 is 3"},
      {"a longer row",
       [&](auto& R) {
         R.AddPicture(Picture(Ink, {"##", "#..", ".."}));
       },
       "The picture resource 'BAD': row 1 is 3 characters long, row 0 is 2"},
      {"unknown character",
       [&](auto& R) {
         R.AddPicture(Picture(Ink, {"##.", "#?.", "..."}));
       },
       "The picture resource 'BAD': the pixel (1, 1) is '?', which the legend does not have"},
      {"unprintable character", [&](auto& R) { R.AddPicture(Picture(Ink, {"#\t"})); },
       "The picture resource 'BAD': the pixel (1, 0) is the character of code 9, which the "
       "legend does not have"},
      {"character twice in the legend",
       [&](auto& R) {
         R.AddPicture(Picture({{'#', kRed}, {'#', kBlue}}, {"#"}));
       },
       "The picture resource 'BAD': '#' appears twice in the legend"},
      {"no rows", [&](auto& R) { R.AddPicture(Picture(Ink, {})); },
       "The picture resource 'BAD': a picture needs at least one pixel"},
      {"empty row", [&](auto& R) { R.AddPicture(Picture(Ink, {""})); },
       "The picture resource 'BAD': a picture needs at least one pixel"},
      {"no name", [&](auto& R) { R.AddPicture({.Legend = Ink, .Rows = {"#"}}); },
       "A picture resource needs a name"},
      {"transparent bitmap", [&](auto& R) { R.AddBitmap(Picture(Ink, {"#"})); },
       "The bitmap resource 'BAD': '.' is not opaque, and a bitmap has no transparent pixels"},
      {"cursor without hot spot",
       [&](auto& R) {
         // Marks does define a hot spot character, but no row uses it: what counts is the pixels
         // marked, not the legend entries.
         R.AddCursor(Cursor(Marks, {"..", ".."}));
       },
       "The cursor resource 'BAD': a cursor has one hot spot, this one has 0"},
      {"cursor with two hot spots",
       [&](auto& R) {
         // 'X' stands at (0, 0) and at (1, 1), which makes the count 2.
         R.AddCursor(Cursor(Marks, {"X.", ".X"}));
       },
       "The cursor resource 'BAD': a cursor has one hot spot, this one has 2"},
      {"ragged cursor",
       [&](auto& R) {
         R.AddCursor(Cursor(Marks, {"X.", "."}));
       },
       "The cursor resource 'BAD': row 1 is 1 characters long, row 0 is 2"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    // With a registry shared between the cases, a 'BAD' that was added by mistake would change the
    // message of a later one.
    TResourceRegistry R;
    EXPECT_EQ(Failure([&] { C.Add(R); }), C.Message);
    // A failed registration must not leave a partly built entry behind, so the name is looked up
    // in the three kinds.
    EXPECT_NE(Failure([&] { R.Picture("BAD"); }), "");
    EXPECT_NE(Failure([&] { R.Bitmap("BAD"); }), "");
    EXPECT_NE(Failure([&] { R.Cursor("BAD"); }), "");
  }
}

TEST(Resources, ANameOrNumberIsRegisteredOnce) {
  TResourceRegistry R;
  R.AddPicture(kFlag);
  R.AddCursor(kPointer);
  EXPECT_EQ(Failure([&] { R.AddPicture(kFlag); }),
            "There is already a picture resource named 'FLAG'");
  // The copy has a new name but keeps the number 100, so the number is the one thing that clashes.
  TCursorSource Other = kPointer;
  Other.Name = "OTHER";
  EXPECT_EQ(Failure([&] { R.AddCursor(Other); }),
            "The cursor resource 'OTHER' has the number 100 of 'POINTER'");
  // The clash of numbers must be found before the name is stored, or 'OTHER' could be looked up
  // now.
  EXPECT_NE(Failure([&] { R.Cursor("OTHER"); }), "");
  // A bitmap may share a picture's name.
  TPictureSource Bitmap = kFlag;
  Bitmap.Legend.back().Pixel = kOpaque;
  R.AddBitmap(Bitmap);
  // Pixel (3, 0) is a '.', the one character whose meaning differs between the two sources, so it
  // tells the bitmap from the picture.
  EXPECT_EQ(R.Bitmap("FLAG").Image.Pixel(3, 0), kOpaque);
  EXPECT_EQ(R.Picture("FLAG").Image.Pixel(3, 0), 0u);
}

// The help glyph of the symbol font is drawn from its picture resource, scaled by whole pixels to
// the cell; at every scale it keeps its question mark.
class SymbolPictures : public TPixelTest {
 protected:
  // The largest glyph below is 15 by 24 pixels, so it fits without being cut at the edge.
  SymbolPictures() : TPixelTest(60, 60) {}

  TRect InkBox() const {
    // The box starts empty, and a union with an empty rectangle gives the other one, so the origin
    // is not drawn into the result. Right and bottom are exclusive: a single black pixel at (3, 2)
    // gives {3, 2, 4, 3}.
    TRect B;
    for (int32_t Y = 0; Y < Surface.Height(); ++Y) {
      for (int32_t X = 0; X < Surface.Width(); ++X) {
        if (At(X, Y) == clBlack)
          B = UnionRect(B, {X, Y, X + 1, Y + 1});
      }
    }
    return B;
  }
};

TEST_F(SymbolPictures, TheHelpGlyphShowsItsQuestionMarkAtEveryScale) {
  const char* Shape[] = {
      ".###.",  //
      "#...#",  //
      "....#",  //
      "...#.",  //
      "..#..",  //
      "..#..",  //
      ".....",  //
      "..#..",
  };
  struct TCase {
    int32_t Size;
    int32_t Scale;
  };
  // The scale is the size divided by 13 and rounded down: 40 / 13 gives 3 with one pixel left
  // over, so the glyph is not stretched to fill the cell.
  for (TCase C : {TCase{13, 1}, TCase{26, 2}, TCase{40, 3}}) {
    SCOPED_TRACE(C.Size);
    // Ink left from the previous size would widen the box measured below.
    Clear();
    DC.SetFont({"Marlett", -C.Size, {}, DEFAULT_CHARSET});
    TextOut(&DC, 0, 0, "s");
    TRect Ink = InkBox();
    ASSERT_EQ(Ink.Width(), 5 * C.Scale);
    // Stopping here on a wrong height also keeps Y / C.Scale within the eight rows of Shape.
    ASSERT_EQ(Ink.Height(), 8 * C.Scale);
    for (int32_t Y = 0; Y < Ink.Height(); ++Y) {
      // Both directions are enlarged: at scale 2, rows 0 and 1 read Shape[0], and ".###." becomes
      // "..######..".
      std::string Expected;
      for (char Pixel : std::string(Shape[Y / C.Scale]))
        Expected += std::string(static_cast<size_t>(C.Scale), Pixel);
      EXPECT_EQ(Row(Ink.Top + Y, clBlack, Ink.Left, Ink.Right), Expected) << "row " << Y;
    }
  }
}

}  // namespace
}  // namespace graphicstest
