// The background of the item list's base: every mode's pixels on the screen (gradient bands,
// the centred, stretched and tiled bitmap, plain Color), partial repaints that match full ones,
// what each setter repaints, the border styles, and the form file of a list with a background.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "host/controls/formharness.h"
#include "host/core/filer.h"
#include "host/graphics/theme.h"
#include "host/windows/paint.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

using namespace host;
using namespace vx;

// A list whose own painting leaves the background as it is, as the item list's does (it draws
// every item itself); it records the steps of each paint pass.
class TBackList : public TCustomVXListViewEx {
  HOST_CLASS(TBackList, TCustomVXListViewEx)
 public:
  using TCustomVXListViewEx::TCustomVXListViewEx;
  static void DeclareProperties(TPropertyDecl<TBackList>&) {}

  void DrawBackGround(const TRect& A) override {
    Steps += "background ";
    TCustomVXListViewEx::DrawBackGround(A);
  }
  void LastPaint() override {
    Steps += "last ";
    if (Marks)
      Canvas()->Handle()->FillRect(Rect(90, 90, 100, 100), clWhite);
  }

  std::string Steps;
  // Whether the list's own painting draws an item (a black block) and LastPaint a mark over
  // the finished picture (a white block).
  bool Marks = false;

 protected:
  void Paint() override {
    Steps += "paint ";
    if (Marks)
      Canvas()->Handle()->FillRect(Rect(0, 0, 10, 10), clBlack);
  }
};

HOST_IMPLEMENT_CLASS(TBackList)

}  // namespace vxtest

namespace {

using namespace host;
using namespace vx;
using vxtest::TBackList;

using TPicture = std::function<TColor(int X, int Y)>;

// A bitmap whose every pixel has a colour of its own.
std::unique_ptr<TBitmap> Pattern(int W, int H) {
  auto B = std::make_unique<TBitmap>(W, H);
  for (int Y = 0; Y < H; ++Y) {
    for (int X = 0; X < W; ++X)
      B->Canvas().SetPixel(X, Y, RGB(uint8_t(10 + X * 12), uint8_t(20 + Y * 12), 77));
  }
  return B;
}

class ListViewExTest : public ::testing::Test {
 protected:
  ListViewExTest() {
    InitVxOutBar();
    Form->SetName("Form1");
    List = new TBackList(Form);
    List->SetName("List");
    List->SetParent(Form);
    // A sunken client edge of 2 pixels leaves a client area of 100 x 100.
    List->SetBounds(10, 10, 104, 104);
    List->SetColor(clRed);
    H.ShowForm(Form);
  }

  // Compares every client pixel on the screen with Expected; reports the first that differs.
  void ExpectScreen(const TPicture& Expected, const std::string& What) {
    H.ProcessMessages();
    ASSERT_EQ(List->ClientWidth(), 100);
    ASSERT_EQ(List->ClientHeight(), 100);
    for (int Y = 0; Y < 100; ++Y) {
      for (int X = 0; X < 100; ++X) {
        TColor Seen = H.Pixel(hosttest::TFormHarness::At(List, X, Y));
        if (Seen != Expected(X, Y)) {
          ADD_FAILURE() << What << ": pixel (" << X << ", " << Y << ") is " << std::hex << Seen
                        << ", expected " << Expected(X, Y);
          return;
        }
      }
    }
  }

  // Runs DrawBackGround(A) into a surface of the client's size filled with clLime, and returns
  // the surface's pixels.
  TSurface DrawInto(const TRect& A) {
    TSurface S(100, 100, ColorToPixel(clLime));
    TDeviceContext DC(&S);
    List->Canvas()->SetHandle(&DC);
    List->DrawBackGround(A);
    EXPECT_EQ(DC.ClipBox(), Rect(0, 0, 100, 100)) << "the clip outlives the drawing";
    List->Canvas()->SetHandle(nullptr);
    return S;
  }

  // Whether the whole client area, and nothing less, waits to be painted.
  bool WholeInvalid() {
    TRect R;
    return GetUpdateRect(List->Handle(), &R, false) && R == List->GetClientRect();
  }
  bool NothingInvalid() {
    TRect R;
    return !GetUpdateRect(List->Handle(), &R, false);
  }

  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TBackList* List = nullptr;
};

TEST_F(ListViewExTest, CreationValues) {
  EXPECT_TRUE(List->Background()->Empty());
  EXPECT_EQ(List->BackgroundMode(), bkmNone);
  EXPECT_EQ(List->GradientBeginColor(), clBlue);
  EXPECT_EQ(List->GradientEndColor(), clBlack);
  EXPECT_EQ(List->BorderStyle(), bsSingle);
  ExpectScreen([](int, int) { return clRed; }, "bkmNone");
}

TEST_F(ListViewExTest, GradientBandsArePixelExact) {
  const TColor Window = ColorToRGB(clWindow);
  const int WindowR = Window & 0xFF;
  struct TCase {
    const char* What;
    TBackgroundModeGlobal Mode;
    TColor Begin, End;
    TPicture Expected;
  };
  const TCase Cases[] = {
      // 256 bands of one pixel: column x has blue (x * 255) div 100, column 99 is 252.
      {"horizontal black to blue", bkmGradientHorz, clBlack, clBlue,
       [](int X, int) { return RGB(0, 0, uint8_t(X * 255 / 100)); }},
      // 11 bands of 10 pixels: rows 0-9 red 0, ..., rows 90-99 red 9.
      {"vertical black to red 10", bkmGradientVert, clBlack, RGB(10, 0, 0),
       [](int, int Y) { return RGB(uint8_t(Y / 10), 0, 0); }},
      // A falling channel truncates toward zero; system colours are resolved.
      {"horizontal window to black", bkmGradientHorz, clWindow, clBlack,
       [&](int X, int) {
         const int D = -WindowR;
         const int N = WindowR;  // the largest difference (a grey window colour)
         const int Step = 100 / (N + 1) + 1;
         const int C = WindowR + (X / Step * Step * D) / 100;
         return RGB(uint8_t(C), uint8_t(C), uint8_t(C));
       }},
      {"equal colours give one band", bkmGradientVert, RGB(1, 2, 3), RGB(1, 2, 3),
       [](int, int) { return RGB(1, 2, 3); }},
  };
  ASSERT_EQ(Window, RGB(uint8_t(WindowR), uint8_t(WindowR), uint8_t(WindowR)));
  for (const TCase& C : Cases) {
    List->SetGradientBeginColor(C.Begin);
    List->SetGradientEndColor(C.End);
    List->SetBackgroundMode(C.Mode);
    ExpectScreen(C.Expected, C.What);
    List->SetBackgroundMode(bkmNone);
  }
}

TEST_F(ListViewExTest, BitmapModesOnTheScreen) {
  auto Small = Pattern(3, 2);
  auto Quad = Pattern(2, 2);
  auto Pixel = [](TBitmap* B, int X, int Y) { return PixelToColor(B->Surface().Pixel(X, Y)); };
  struct TCase {
    const char* What;
    TBackgroundModeGlobal Mode;
    TBitmap* Bitmap;
    TPicture Expected;
  };
  TBitmap* S = Small.get();
  TBitmap* Q = Quad.get();
  const TCase Cases[] = {
      // At its own size at ((100 - 3) div 2, (100 - 2) div 2) = (48, 49), Color around it.
      {"centre", bkmCenter, S,
       [&](int X, int Y) {
         return X >= 48 && X < 51 && Y >= 49 && Y < 51 ? Pixel(S, X - 48, Y - 49) : clRed;
       }},
      {"stretch", bkmStretch, Q, [&](int X, int Y) { return Pixel(Q, X / 50, Y / 50); }},
      {"tile", bkmTile, S, [&](int X, int Y) { return Pixel(S, X % 3, Y % 2); }},
      {"bkmNone ignores the bitmap", bkmNone, S, [](int, int) { return clRed; }},
      {"empty bitmap, centre", bkmCenter, nullptr, [](int, int) { return clRed; }},
      {"empty bitmap, stretch", bkmStretch, nullptr, [](int, int) { return clRed; }},
      {"empty bitmap, tile", bkmTile, nullptr, [](int, int) { return clRed; }},
  };
  for (const TCase& C : Cases) {
    List->SetBackground(C.Bitmap);
    List->SetBackgroundMode(C.Mode);
    ExpectScreen(C.Expected, C.What);
  }
  // An empty bitmap does not stop a gradient (from the default clBlue to clBlack).
  List->SetBackground(nullptr);
  List->SetBackgroundMode(bkmGradientVert);
  ExpectScreen([](int, int Y) { return RGB(0, 0, uint8_t(255 - Y * 255 / 100)); },
               "empty, gradient");
}

// Repainting A draws under a clip of A one pixel wider and taller, with the pictures anchored
// at the client area's top-left corner: the pixels there match a full repaint, none outside.
TEST_F(ListViewExTest, PartialRepaintMatchesFullOne) {
  auto Tile = Pattern(16, 16);
  auto Small = Pattern(3, 2);
  struct TCase {
    const char* What;
    TBackgroundModeGlobal Mode;
    TBitmap* Bitmap;
  };
  const TCase Cases[] = {
      {"tile 16 x 16", bkmTile, Tile.get()},
      {"centre", bkmCenter, Small.get()},
      {"stretch", bkmStretch, Small.get()},
      {"horizontal gradient", bkmGradientHorz, nullptr},
      {"vertical gradient", bkmGradientVert, nullptr},
      {"plain", bkmNone, nullptr},
  };
  const TRect A = Rect(20, 20, 40, 40);
  for (const TCase& C : Cases) {
    List->SetBackground(C.Bitmap);
    List->SetBackgroundMode(C.Mode);
    const TSurface Full = DrawInto(List->GetClientRect());
    const TSurface Part = DrawInto(A);
    for (int Y = 0; Y < 100; ++Y) {
      for (int X = 0; X < 100; ++X) {
        const bool Inside = X >= 20 && X <= 40 && Y >= 20 && Y <= 40;
        const TPixel Expected = Inside ? Full.Pixel(X, Y) : ColorToPixel(clLime);
        ASSERT_EQ(Part.Pixel(X, Y), Expected) << C.What << " at (" << X << ", " << Y << ")";
      }
    }
  }
}

// A tile mode over the largest rectangle costs the pixels it can show, not the tiles the
// rectangle would hold, and computes its last row and column without overflow.
TEST_F(ListViewExTest, TilingAHugeRectangleStaysCheap) {
  auto Dot = Pattern(1, 1);
  List->SetBackground(Dot.get());
  List->SetBackgroundMode(bkmTile);
  const TSurface S = DrawInto(Rect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
  EXPECT_EQ(S.Pixel(0, 0), Dot->Surface().Pixel(0, 0));
  EXPECT_EQ(S.Pixel(99, 99), Dot->Surface().Pixel(0, 0));
}

// Every pass paints the background, then the list's own picture, then LastPaint, over the
// whole visible client area however little of it was asked for.
TEST_F(ListViewExTest, PaintPassComposesTheWholeArea) {
  List->SetBackgroundMode(bkmGradientVert);
  List->Marks = true;
  const TPicture Expected = [](int X, int Y) {
    if (X < 10 && Y < 10)
      return clBlack;
    if (X >= 90 && Y >= 90)
      return clWhite;
    return RGB(0, 0, uint8_t(255 - Y * 255 / 100));
  };
  H.ProcessMessages();
  // Spoil the screen behind the list's back, then ask for two pixels.
  HDC Screen = GetDC(List->Handle());
  Screen->FillRect(List->GetClientRect(), clYellow);
  ReleaseDC(List->Handle(), Screen);
  List->Steps.clear();
  const TRect Two = Rect(50, 50, 52, 51);
  InvalidateRect(List->Handle(), &Two, false);
  ExpectScreen(Expected, "after a repaint of two pixels");
  EXPECT_EQ(List->Steps, "background paint last ");
  EXPECT_TRUE(NothingInvalid());

  // A supplied context gets the same picture, with no pass on the window.
  List->Steps.clear();
  TSurface S(100, 100, ColorToPixel(clLime));
  TDeviceContext DC(&S);
  List->Perform(WM_PAINT, reinterpret_cast<intptr_t>(&DC));
  EXPECT_EQ(List->Steps, "background paint last ");
  EXPECT_FALSE(List->Canvas()->HandleAllocated());
  for (int Y = 0; Y < 100; ++Y) {
    for (int X = 0; X < 100; ++X)
      ASSERT_EQ(PixelToColor(S.Pixel(X, Y)), Expected(X, Y)) << X << ", " << Y;
  }
}

// The host list's own painting (its items through custom draw) leaves the background showing:
// its erase is a separate step that the pass replaces.
TEST_F(ListViewExTest, TheHostsItemPaintingLeavesTheBackgroundShowing) {
  auto* Plain = new TCustomVXListViewEx(Form);
  Plain->SetParent(Form);
  Plain->SetBounds(200, 10, 104, 104);
  Plain->SetBackgroundMode(bkmGradientVert);
  Plain->Items()->Add()->SetCaption("Inbox");
  H.ProcessMessages();
  for (int Y : {40, 70, 99}) {
    SCOPED_TRACE(Y);
    EXPECT_EQ(H.Pixel(hosttest::TFormHarness::At(Plain, 90, Y)),
              RGB(0, 0, uint8_t(255 - Y * 255 / 100)));
  }
}

// Each change of the picture or the mode, and of a gradient colour while a gradient shows,
// repaints the whole list; equal values and colours that do not show repaint nothing.
TEST_F(ListViewExTest, SettersRepaintWhatChanges) {
  auto Small = Pattern(3, 2);
  struct TCase {
    const char* What;
    TBackgroundModeGlobal Mode;
    std::function<void(TBackList&)> Change;
    bool Repaints;
  };
  TBitmap* B = Small.get();
  const TCase Cases[] = {
      {"mode changes", bkmNone, [](TBackList& L) { L.SetBackgroundMode(bkmTile); }, true},
      {"mode stays", bkmTile, [](TBackList& L) { L.SetBackgroundMode(bkmTile); }, false},
      {"begin colour under a gradient", bkmGradientVert,
       [](TBackList& L) { L.SetGradientBeginColor(clGreen); }, true},
      {"end colour under a gradient", bkmGradientHorz,
       [](TBackList& L) { L.SetGradientEndColor(clGreen); }, true},
      {"begin colour under tile", bkmTile, [](TBackList& L) { L.SetGradientBeginColor(clGreen); },
       false},
      {"end colour under plain", bkmNone, [](TBackList& L) { L.SetGradientEndColor(clGreen); },
       false},
      {"same begin colour under a gradient", bkmGradientVert,
       [](TBackList& L) { L.SetGradientBeginColor(clBlue); }, false},
      {"same end colour under a gradient", bkmGradientVert,
       [](TBackList& L) { L.SetGradientEndColor(clBlack); }, false},
      {"a bitmap assigned, under plain", bkmNone, [B](TBackList& L) { L.SetBackground(B); }, true},
      {"the bitmap resized", bkmNone, [](TBackList& L) { L.Background()->SetSize(5, 5); }, true},
      {"a pixel drawn into the bitmap", bkmNone,
       [](TBackList& L) { L.Background()->Canvas().SetPixel(0, 0, clBlue); }, true},
  };
  for (const TCase& C : Cases) {
    List->SetBackgroundMode(C.Mode);
    List->SetGradientBeginColor(clBlue);
    List->SetGradientEndColor(clBlack);
    List->SetBackground(nullptr);
    H.ProcessMessages();
    ASSERT_TRUE(NothingInvalid()) << C.What;
    C.Change(*List);
    EXPECT_EQ(C.Repaints ? WholeInvalid() : NothingInvalid(), true) << C.What;
  }
  // The stored values changed all the same.
  EXPECT_EQ(List->GradientEndColor(), clBlack);
  List->SetBackgroundMode(bkmTile);
  List->SetGradientBeginColor(clGreen);
  EXPECT_EQ(List->GradientBeginColor(), clGreen);
  List->SetBackgroundMode(bkmGradientVert);
  ExpectScreen([](int, int Y) { return RGB(0, uint8_t(0x80 - (Y * 0x80) / 100), 0); },
               "a colour set under tile shows when the gradient does");
}

TEST_F(ListViewExTest, BorderStyles) {
  struct TCase {
    TBorderStyle Style;
    bool Ctl3D;
    int ClientWidth;
  };
  const TCase Cases[] = {{bsSingle, true, 100}, {bsSingle, false, 102}, {bsNone, true, 104}};
  for (const TCase& C : Cases) {
    List->SetBorderStyle(C.Style);
    List->SetCtl3D(C.Ctl3D);
    H.ProcessMessages();
    EXPECT_EQ(List->ClientWidth(), C.ClientWidth) << C.Style << " " << C.Ctl3D;
  }
}

TEST_F(ListViewExTest, FormFileKeepsTheBackground) {
  RegisterClasses<TBackList>();
  // Nothing but the defaults: no background lines at all.
  EXPECT_EQ(WriteComponentText(*Form).find("Background"), std::string::npos);
  EXPECT_EQ(WriteComponentText(*Form).find("Gradient"), std::string::npos);

  auto Tile = Pattern(3, 2);
  List->SetBackground(Tile.get());
  List->SetBackgroundMode(bkmTile);
  List->SetGradientBeginColor(clRed);
  List->SetBorderStyle(bsNone);
  const std::string Text = WriteComponentText(*Form);
  EXPECT_NE(Text.find("BackgroundMode = bkmTile\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("GradientBeginColor = clRed\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("Background.Data = {"), std::string::npos) << Text;
  EXPECT_NE(Text.find("BorderStyle = bsNone\n"), std::string::npos) << Text;
  EXPECT_EQ(Text.find("GradientEndColor"), std::string::npos) << Text;

  TForm* Copy = H.NewForm(Rect(100, 100, 400, 400));
  ReadComponentText(Text, Copy);
  auto* Read = As<TBackList>(Copy->FindComponent("List"));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->BackgroundMode(), bkmTile);
  EXPECT_EQ(Read->GradientBeginColor(), clRed);
  EXPECT_EQ(Read->GradientEndColor(), clBlack);
  EXPECT_EQ(Read->BorderStyle(), bsNone);
  ASSERT_EQ(Read->Background()->Width(), 3);
  ASSERT_EQ(Read->Background()->Height(), 2);
  for (int Y = 0; Y < 2; ++Y) {
    for (int X = 0; X < 3; ++X)
      EXPECT_EQ(Read->Background()->Surface().Pixel(X, Y), Tile->Surface().Pixel(X, Y));
  }
  EXPECT_EQ(WriteComponentText(*Copy).substr(WriteComponentText(*Copy).find("object List")),
            Text.substr(Text.find("object List")));
}

}  // namespace
