// The headless backend: composition of top-level windows on the virtual screen, PNG output, the
// virtual clock, and waiting without input.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/core/streams.h"
#include "host/graphics/codecs.h"
#include "host/graphics/theme.h"
#include "host/windows/fixture.h"

namespace hosttest {
namespace {

using namespace host;

class HeadlessTest : public TWindowsTest {};

TEST_F(HeadlessTest, TheScreenShowsTopLevelWindowsInZOrderOverTheDesktop) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  // A covers 10 to 109 on both axes and B 60 to 159, so (80, 80) lies in both and shows whichever
  // is in front.
  HWND A = MakeTop(Bounds(10, 10, 100, 100), clRed);
  HWND B = MakeTop(Bounds(60, 60, 100, 100), clBlue);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(20, 20), clRed);
  EXPECT_EQ(Screen.Pixel(80, 80), clBlue);
  EXPECT_EQ(Screen.Pixel(5, 5), ColorToRGB(clBackground));
  SetActiveWindow(A);  // brings A to the front
  EXPECT_EQ(Screen.Pixel(80, 80), clRed);
  // SWP_NOSIZE has the two zero sizes ignored: A keeps its 100 x 100 pixels and now covers 500 to
  // 599.
  SetWindowPos(A, nullptr, 500, 500, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Screen.Pixel(20, 20), ColorToRGB(clBackground));
  EXPECT_EQ(Screen.Pixel(80, 80), clBlue);
  EXPECT_EQ(Screen.Pixel(550, 550), clRed);
  DestroyWindow(B);
  EXPECT_EQ(Screen.Pixel(80, 80), ColorToRGB(clBackground));
  // A point off the screen reads as clNone instead of a colour.
  EXPECT_EQ(Screen.Pixel(-1, 0), clNone);
}

// The desktop shows exactly where no window that is not minimised covers the screen: around
// overlapping windows, under a minimised one, and where a window shrank away.
TEST_F(HeadlessTest, TheDesktopShowsOnlyWhereNoShownWindowCoversIt) {
  HWND Back = MakeTop(Bounds(10, 10, 100, 100), clRed);
  HWND Front = MakeTop(Bounds(60, 60, 100, 100), clBlue);
  Screen.ProcessMessages();
  const TColor Desktop = ColorToRGB(clBackground);
  // Both points lie within the rectangle around the two windows, yet in neither of them: (150, 20)
  // is right of Back and above Front.
  EXPECT_EQ(Screen.Pixel(150, 20), Desktop);
  EXPECT_EQ(Screen.Pixel(20, 150), Desktop);
  EXPECT_EQ(Screen.Pixel(109, 109), clBlue);
  ShowWindow(Front, SW_MINIMIZE);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(80, 80), clRed);
  EXPECT_EQ(Screen.Pixel(150, 150), Desktop);
  ShowWindow(Front, SW_RESTORE);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(150, 150), clBlue);
  // SWP_NOMOVE has the zero position ignored, so Back shrinks in place to 10 to 29; (40, 40),
  // which it covered before, must turn back into desktop.
  SetWindowPos(Back, nullptr, 0, 0, 20, 20, SWP_NOMOVE | SWP_NOZORDER);
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Pixel(25, 25), clRed);
  EXPECT_EQ(Screen.Pixel(40, 40), Desktop);
  EXPECT_EQ(Screen.Pixel(80, 80), clBlue);
}

TEST_F(HeadlessTest, TheScreenIsSavedAsPng) {
  // The window covers columns 0 to 3 and rows 0 to 2, so (3, 2) is its last pixel and (4, 2) the
  // first of the desktop.
  MakeTop(Bounds(0, 0, 4, 3), clLime);
  Screen.ProcessMessages();
  auto Path = std::filesystem::temp_directory_path() / "vxout-headless-test.png";
  Screen.SavePng(Path.string());
  TFileStream In(Path.string(), TFileMode::fmOpenRead);
  // Seeking to the end yields the file's length; the position must go back to the start before the
  // read.
  std::string Data(static_cast<size_t>(In.Seek(0, TSeekOrigin::soEnd)), '\0');
  In.Seek(0, TSeekOrigin::soBeginning);
  In.Read(Data.data(), static_cast<int64_t>(Data.size()));
  TDecodedImage Image = ReadPng(Data);
  EXPECT_EQ(Image.Picture.Width(), 1024);
  EXPECT_EQ(PixelToColor(Image.Picture.Pixel(3, 2)), clLime);
  EXPECT_EQ(PixelToColor(Image.Picture.Pixel(4, 2)), ColorToRGB(clBackground));
  std::filesystem::remove(Path);
}

TEST_F(HeadlessTest, TheClockMovesOnlyWhenToldAndNeverBack) {
  const uint64_t Start = Screen.Now();
  Screen.ProcessMessages();
  EXPECT_EQ(Screen.Now(), Start);
  Sleep(25);
  EXPECT_EQ(GetTickCount64(), Start + 25);
  // The clock stands at Start + 25 by now, so Start lies in the past.
  EXPECT_THROW(Screen.Backend().SetTime(Start), EWindowError);
}

TEST_F(HeadlessTest, WaitingWithNothingToComeFailsUnlessAHandlerFeedsInput) {
  MSG Msg;
  // With no window, timer or wait handler nothing could ever end the wait, so it throws instead of
  // hanging.
  EXPECT_THROW(GetMessage(Msg), EWindowError);
  HWND W = MakeTop(Bounds(0, 0, 50, 50));
  // Empties the queue of what creating the window put there, so that the next GetMessage has to
  // wait and calls the handler.
  Screen.ProcessMessages();
  Screen.Backend().SetWaitHandler([&](std::optional<uint64_t>) { PostMessage(W, WM_USER); });
  ASSERT_TRUE(GetMessage(Msg));
  EXPECT_EQ(Msg.message, WM_USER);
  // A timer deadline is offered to the handler, which moves the clock to it.
  SetTimer(W, 1, 40);
  Screen.Backend().SetWaitHandler([&](std::optional<uint64_t> Due) {
    ASSERT_TRUE(Due.has_value());
    // The timer comes due only once the clock has reached its deadline; a handler that left the
    // clock alone would bring no WM_TIMER.
    Screen.Backend().SetTime(*Due);
  });
  ASSERT_TRUE(GetMessage(Msg));
  EXPECT_EQ(Msg.message, WM_TIMER);
  // The quit message makes GetMessage return false and carries the exit code, 3, in wParam.
  PostQuitMessage(3);
  EXPECT_FALSE(GetMessage(Msg));
  EXPECT_EQ(Msg.wParam, 3);
}

TEST(HeadlessBackend, RejectsImpossibleScreens) {
  EXPECT_THROW(THeadlessBackend({0, 768}), EWindowError);
  EXPECT_THROW(THeadlessBackend({1024, 100000}), EWindowError);
  THeadlessBackend Small({320, 200});
  EXPECT_EQ(Small.ScreenSize(), (TSize{320, 200}));
}

}  // namespace
}  // namespace hosttest
