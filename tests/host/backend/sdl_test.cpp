// The SDL2 backend on SDL's dummy video driver (no display needed): native windows following the
// top-level windows, the back buffer reaching the native surface, SDL events arriving as the
// window manager's messages, waiting until the deadline, cursors, and flushed frames presented at
// once (with the present log).
#include "host/backend/sdl.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "host/graphics/dc.h"
#include "host/graphics/theme.h"
#include "host/windows/input.h"
#include "host/windows/paint.h"
#include "host/windows/queue.h"
#include "host/windows/window.h"

namespace hosttest {
namespace {

using namespace host;

// One message as the window procedure got it, kept so that a test can check it after Pump.
struct TSeen {
  uint32_t Msg;
  intptr_t WParam, LParam;
};

// Runs the real backend on the dummy driver with one visible window, 200 x 100 at (50, 40), whose
// window procedure records each message in Seen. A test pushes SDL events or calls the window
// functions, lets Pump carry them through, and then looks at the native window or at what Take
// finds in Seen.
class SdlBackendTest : public ::testing::Test {
 protected:
  static constexpr TColor kFill = static_cast<TColor>(0x00336699);  // BGR: red 0x99, blue 0x33

  void SetUp() override {
    // The environment has to be set before the backend is made, because SDL picks its video driver
    // when video starts and the backend reads its scale in its constructor.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Scale is virtual and is asked here rather than in a constructor, so a derived fixture's
    // answer counts.
    if (Scale() > 1)
      setenv("VXOUT_SCALE", std::to_string(Scale()).c_str(), 1);
    Backend = std::make_unique<TSdlBackend>();
    // Installed before the window is created, so that the window gets its native counterpart from
    // this backend.
    InstallBackend(Backend.get());
    WNDCLASS Class;
    Class.lpszClassName = "SdlBackendTest";
    Class.hbrBackground = kFill;
    Class.lpfnWndProc = [this](HWND W, uint32_t Msg, intptr_t WP, intptr_t LP) -> intptr_t {
      Seen.push_back({Msg, WP, LP});
      if (Msg == WM_CLOSE)
        return 0;  // the test looks at the window afterwards
      return DefWindowProc(W, Msg, WP, LP);
    };
    RegisterClass(Class);
    Window = CreateWindowEx(0, "SdlBackendTest", "First title", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            50, 40, 200, 100, nullptr);
    // Handles the messages of the creation, the first paint among them, so each test starts with a
    // window whose native surface is already filled.
    Pump();
  }
  void TearDown() override {
    // The window system holds only a plain pointer to the backend, so that is withdrawn before
    // Backend.reset() destroys the object.
    InstallBackend(nullptr);
    UnregisterClass("SdlBackendTest");
    Backend.reset();
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("VXOUT_SCALE");
  }
  virtual int Scale() const { return 1; }

  // Lets the backend read SDL's queue, then handles every message as an application would.
  void Pump() {
    // A deadline of now makes the call read what SDL has queued without sleeping.
    Backend->WaitForInput(Backend->Milliseconds());
    MSG M;
    // Runs until the queue is empty, not just for one message: drawing is carried over to the
    // native surface only at that point.
    while (PeekMessage(M, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(M);
      DispatchMessage(M);
    }
  }
  // SDL copies the event into its queue, so callers may change E and push it again. The result is
  // 1 when the event was queued, 0 when a filter dropped it and negative on an error.
  void Push(SDL_Event E) { ASSERT_EQ(SDL_PushEvent(&E), 1) << SDL_GetError(); }
  // Finds the shown native window with the lowest id by trying the ids, which SDL hands out
  // upwards from 1. Hidden windows are passed over and the result is null when none is shown, so a
  // test that wants another window must first destroy the fixture's own or search by title.
  SDL_Window* Native() {
    SDL_Window* Found = nullptr;
    for (uint32_t Id = 1; Id < 1000 && !Found; ++Id) {
      SDL_Window* W = SDL_GetWindowFromID(Id);
      if (W && (SDL_GetWindowFlags(W) & SDL_WINDOW_SHOWN))
        Found = W;
    }
    return Found;
  }
  // The 0xRRGGBB colour of a native surface pixel.
  static uint32_t NativePixel(SDL_Surface* S, int X, int Y) {
    // Rows are pitch bytes apart, which can be more than the width times the pixel size.
    const auto* Row = static_cast<const uint8_t*>(S->pixels) + Y * S->pitch;
    uint32_t P = 0;
    // Copies only as many bytes as the format's pixels have; P starts at zero so that the rest of
    // it stays clear.
    std::memcpy(&P, Row + X * S->format->BytesPerPixel, S->format->BytesPerPixel);
    uint8_t R, G, B;
    SDL_GetRGB(P, S->format, &R, &G, &B);
    return (uint32_t{R} << 16) | (uint32_t{G} << 8) | B;
  }
  uint32_t NativeId() { return SDL_GetWindowID(Native()); }
  // Picks the messages of one kind in the order they arrived. It leaves Seen as it is, so a test
  // with several phases clears Seen itself between them.
  std::vector<TSeen> Take(uint32_t Msg) {
    std::vector<TSeen> R;
    for (const TSeen& S : Seen) {
      if (S.Msg == Msg)
        R.push_back(S);
    }
    return R;
  }

  // Owns the backend; InstallBackend is only lent the pointer.
  std::unique_ptr<TSdlBackend> Backend;
  HWND Window = nullptr;
  std::vector<TSeen> Seen;
};

TEST_F(SdlBackendTest, ANativeWindowFollowsTheTopLevelWindow) {
  SDL_Window* N = Native();
  ASSERT_NE(N, nullptr);
  int X = 0, Y = 0, W = 0, H = 0;
  SDL_GetWindowPosition(N, &X, &Y);
  SDL_GetWindowSize(N, &W, &H);
  EXPECT_EQ(TRect(X, Y, X + W, Y + H), TRect(50, 40, 250, 140));
  EXPECT_EQ(std::string(SDL_GetWindowTitle(N)), "First title");
  EXPECT_FALSE(Backend->DrawsFrames());
  // The backend draws no frame of its own, so the client area is the whole 200 x 100 window.
  EXPECT_EQ(GetClientRect(Window), TRect(0, 0, 200, 100));

  SetWindowPos(Window, nullptr, 70, 80, 120, 90, SWP_NOZORDER);
  SetWindowText(Window, "Second title");
  Pump();
  SDL_GetWindowPosition(N, &X, &Y);
  SDL_GetWindowSize(N, &W, &H);
  // The new position plus the new size: 70 + 120 = 190 and 80 + 90 = 170.
  EXPECT_EQ(TRect(X, Y, X + W, Y + H), TRect(70, 80, 190, 170));
  EXPECT_EQ(std::string(SDL_GetWindowTitle(N)), "Second title");

  // Hiding and showing take effect within the call, without Pump, and keep the same native window,
  // so N stays usable until DestroyWindow.
  ShowWindow(Window, SW_HIDE);
  EXPECT_EQ(SDL_GetWindowFlags(N) & SDL_WINDOW_SHOWN, 0u);
  ShowWindow(Window, SW_SHOW);
  EXPECT_NE(SDL_GetWindowFlags(N) & SDL_WINDOW_SHOWN, 0u);
  DestroyWindow(Window);
  EXPECT_EQ(Native(), nullptr);
}

TEST_F(SdlBackendTest, NativeWindowKindsFollowTheStyles) {
  // Native() returns the first shown window, so the fixture's own has to go before the cases
  // create theirs.
  DestroyWindow(Window);
  struct TCase {
    uint32_t Style, ExStyle, Present, Absent;
  };
  // Two flags tested as a pair: in Present both must be set, in Absent neither may be.
  constexpr uint32_t Popup = SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
  const TCase Cases[] = {
      // A form with a sizeable frame: decorated by the desktop, resizable.
      {WS_OVERLAPPEDWINDOW, 0, SDL_WINDOW_RESIZABLE, SDL_WINDOW_BORDERLESS | Popup},
      // A dialog frame: decorated, fixed size.
      {WS_CAPTION | WS_SYSMENU, 0, 0, SDL_WINDOW_RESIZABLE | SDL_WINDOW_BORDERLESS | Popup},
      // A menu or drop-down: no decoration, above everything, not in the task bar.
      {WS_POPUP, WS_EX_TOPMOST, SDL_WINDOW_BORDERLESS | Popup | SDL_WINDOW_ALWAYS_ON_TOP,
       SDL_WINDOW_RESIZABLE},
      {WS_POPUP, WS_EX_TOOLWINDOW, SDL_WINDOW_BORDERLESS | Popup, SDL_WINDOW_ALWAYS_ON_TOP},
      // A borderless form is still a window of its own.
      {WS_POPUP, 0, SDL_WINDOW_BORDERLESS, Popup},
  };
  for (const TCase& C : Cases) {
    HWND W = CreateWindowEx(C.ExStyle, "SdlBackendTest", "", C.Style | WS_VISIBLE, 0, 0, 50, 40,
                            nullptr);
    SDL_Window* N = Native();
    ASSERT_NE(N, nullptr) << C.Style;
    const uint32_t Flags = SDL_GetWindowFlags(N);
    EXPECT_EQ(Flags & C.Present, C.Present) << std::hex << C.Style << " " << C.ExStyle;
    EXPECT_EQ(Flags & C.Absent, 0u) << std::hex << C.Style << " " << C.ExStyle;
    // Leaves no shown window behind, so that Native() finds the next case's window and not this
    // one.
    DestroyWindow(W);
  }
}

TEST_F(SdlBackendTest, PaintedPixelsReachTheNativeSurface) {
  // The surface pointer holds for the whole test because the window is not resized; SDL
  // invalidates it when the size changes.
  SDL_Surface* S = SDL_GetWindowSurface(Native());
  ASSERT_NE(S, nullptr);
  auto At = [S](int X, int Y) { return NativePixel(S, X, Y); };
  // kFill is 0x00336699 with blue in the high byte, so as 0xRRGGBB it reads 0x996633.
  EXPECT_EQ(At(0, 0), 0x996633u);
  EXPECT_EQ(At(199, 99), 0x996633u);
  // Drawing on part of the window reaches the native surface once the queue runs empty.
  HDC DC = GetDC(Window);
  // Right and bottom are exclusive: columns and rows 10 to 19 turn blue, while 9 and 20 keep the
  // fill.
  DC->FillRect(TRect(10, 10, 20, 20), static_cast<TColor>(0x00FF0000));  // BGR: blue
  ReleaseDC(Window, DC);
  Pump();
  EXPECT_EQ(At(10, 10), 0x0000FFu);
  EXPECT_EQ(At(19, 19), 0x0000FFu);
  EXPECT_EQ(At(20, 20), 0x996633u);
  EXPECT_EQ(At(9, 10), 0x996633u);
}

// A blocking animation's frames: each flushed frame is on the native surface at once, without
// the queue running empty, and each is one native present in the log.
class SdlBackendPresentLogTest : public SdlBackendTest {
 protected:
  void SetUp() override {
    // A log left by an earlier run is removed first. The variable must be set before the base
    // SetUp, which creates the backend that opens the log.
    std::filesystem::remove(LogPath);
    setenv("VXOUT_PRESENT_LOG", LogPath.c_str(), 1);
    SdlBackendTest::SetUp();
  }
  void TearDown() override {
    // The backend is destroyed first, and only then is the log file it writes removed.
    SdlBackendTest::TearDown();
    unsetenv("VXOUT_PRESENT_LOG");
    std::filesystem::remove(LogPath);
  }
  // Reads the file afresh from its start on each call, while the backend still runs, so a line
  // counts only if it has already been written out.
  std::vector<std::string> LogLines() const {
    std::ifstream In(LogPath);
    std::vector<std::string> Lines;
    for (std::string Line; std::getline(In, Line);)
      Lines.push_back(Line);
    return Lines;
  }
  const std::string LogPath =
      (std::filesystem::temp_directory_path() / "vxout-sdl-present-log.txt").string();
};

TEST_F(SdlBackendPresentLogTest, FlushedFramesReachTheNativeSurfaceOneByOne) {
  SDL_Surface* S = SDL_GetWindowSurface(Native());
  ASSERT_NE(S, nullptr);
  // The first paint in SetUp may have logged presents of its own, so the test counts from here.
  const size_t Before = LogLines().size();
  HDC DC = GetDC(Window);
  // Each value goes into the blue byte of a BGR colour and comes back as the low byte of 0xRRGGBB:
  // 0x40 is drawn as 0x00400000 and read as 0x000040.
  for (uint32_t Blue : {0x40u, 0x80u, 0xC0u}) {
    DC->FillRect(TRect(0, 0, 200, 100), static_cast<TColor>(Blue << 16));
    // Stands in for Pump: the flush alone has to present the frame before the next fill overwrites
    // it.
    GdiFlush();
    EXPECT_EQ(NativePixel(S, 100, 50), Blue);
  }
  ReleaseDC(Window, DC);
  const std::vector<std::string> Lines = LogLines();
  // Three flushes give exactly three more lines, so frames are neither merged nor presented twice.
  ASSERT_EQ(Lines.size(), Before + 3);
  for (size_t I = Before; I < Lines.size(); ++I)
    EXPECT_EQ(Lines[I], "present 0,0,200,100 First title");
}

TEST(SdlBackendPresentLog, ALogThatCannotBeWrittenIsRefused) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("VXOUT_PRESENT_LOG", "/nonexistent-directory/presents.txt", 1);
  try {
    TSdlBackend B;
    // Reached only when the constructor did not throw. The message must name the variable, so that
    // a user knows which setting to correct.
    ADD_FAILURE() << "the log was taken";
  } catch (const EWindowError& E) {
    EXPECT_NE(E.Message().find("VXOUT_PRESENT_LOG"), std::string::npos) << E.Message();
  }
  unsetenv("VXOUT_PRESENT_LOG");
  unsetenv("SDL_VIDEODRIVER");
}

TEST_F(SdlBackendTest, SdlInputArrivesAsMessages) {
  SetFocus(Window);
  const uint32_t Id = NativeId();
  SDL_Event E{};
  E.type = SDL_MOUSEMOTION;
  E.motion.windowID = Id;
  E.motion.x = 10;
  E.motion.y = 20;
  Push(E);
  // The event is a union, so it is cleared before another member is used; otherwise the motion's
  // values would show through in the button's fields.
  E = {};
  E.type = SDL_MOUSEBUTTONDOWN;
  E.button.windowID = Id;
  E.button.button = SDL_BUTTON_RIGHT;
  E.button.x = 11;
  E.button.y = 21;
  Push(E);
  // Only the type changes: the release keeps the window, button and position of the press.
  E.type = SDL_MOUSEBUTTONUP;
  Push(E);
  E = {};
  E.type = SDL_MOUSEWHEEL;
  E.wheel.windowID = Id;
  E.wheel.y = 2;
  Push(E);
  E.wheel.y = 1;
  // A flipped wheel reports its movement with the opposite sign, so y = 1 has to arrive as one
  // notch the other way, -WHEEL_DELTA.
  E.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  Push(E);
  Pump();

  auto Moves = Take(WM_MOUSEMOVE);
  ASSERT_FALSE(Moves.empty());
  EXPECT_EQ(Moves.front().LParam, MAKELPARAM(10, 20));
  auto Down = Take(WM_RBUTTONDOWN);
  ASSERT_EQ(Down.size(), 1u);
  EXPECT_EQ(Down[0].LParam, MAKELPARAM(11, 21));
  EXPECT_EQ(Take(WM_RBUTTONUP).size(), 1u);
  // The wheel events set no position, so the last mouse position counts: (11, 21) in a window at
  // (50, 40) is (61, 61) on the screen.
  auto Wheels = Take(WM_MOUSEWHEEL);
  ASSERT_EQ(Wheels.size(), 2u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Wheels[0].WParam), 2 * WHEEL_DELTA);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(Wheels[1].WParam), -WHEEL_DELTA);
  // Wheel messages carry the screen position of the mouse.
  EXPECT_EQ(Wheels[0].LParam, MAKELPARAM(61, 61));
}

TEST_F(SdlBackendTest, KeysBecomeVirtualKeysAndTextBecomesCharacters) {
  SetFocus(Window);
  struct TCase {
    SDL_Keycode Key;
    int VK;
  };
  // Keys that SDL tells apart by side or keypad share one virtual key: left Shift gives VK_SHIFT,
  // right Ctrl VK_CONTROL and the keypad's Enter VK_RETURN.
  const TCase Cases[] = {{SDLK_a, 'A'},
                         {SDLK_z, 'Z'},
                         {SDLK_7, '7'},
                         {SDLK_F5, VK_F5},
                         {SDLK_RETURN, VK_RETURN},
                         {SDLK_KP_ENTER, VK_RETURN},
                         {SDLK_LSHIFT, VK_SHIFT},
                         {SDLK_RCTRL, VK_CONTROL},
                         {SDLK_LALT, VK_MENU},
                         {SDLK_DOWN, VK_DOWN},
                         {SDLK_PAGEUP, VK_PRIOR},
                         {SDLK_ESCAPE, VK_ESCAPE}};
  for (const TCase& C : Cases) {
    // Without this the counts below would include the earlier cases' messages.
    Seen.clear();
    SDL_Event E{};
    E.type = SDL_KEYDOWN;
    E.key.keysym.sym = C.Key;
    Push(E);
    E.type = SDL_KEYUP;
    Push(E);
    Pump();
    std::vector<TSeen> Downs = Take(WM_KEYDOWN), Ups = Take(WM_KEYUP);
    // Alt is reported through the WM_SYSKEY messages, so both kinds are joined and each case must
    // give exactly one press and one release, whichever kind it is.
    auto Sys = Take(WM_SYSKEYDOWN);
    Downs.insert(Downs.end(), Sys.begin(), Sys.end());
    auto SysUps = Take(WM_SYSKEYUP);
    Ups.insert(Ups.end(), SysUps.begin(), SysUps.end());
    ASSERT_EQ(Downs.size(), 1u) << C.Key;
    ASSERT_EQ(Ups.size(), 1u) << C.Key;
    EXPECT_EQ(Downs[0].WParam, C.VK) << C.Key;
    EXPECT_EQ(Ups[0].WParam, C.VK) << C.Key;
  }

  // Auto-repeat: further key-downs without a key-up.
  Seen.clear();
  SDL_Event E{};
  E.type = SDL_KEYDOWN;
  E.key.keysym.sym = SDLK_b;
  Push(E);
  // One first press and two repeats, with no release between them, must give three WM_KEYDOWN.
  E.key.repeat = 1;
  Push(E);
  Push(E);
  Pump();
  EXPECT_EQ(Take(WM_KEYDOWN).size(), 3u);

  // A key the platform has no virtual key for is dropped.
  Seen.clear();
  E = {};
  E.type = SDL_KEYDOWN;
  E.key.keysym.sym = SDLK_AUDIOPLAY;
  Push(E);
  Pump();
  EXPECT_TRUE(Take(WM_KEYDOWN).empty());

  // Text: each code point of the UTF-8 text, broken bytes skipped.
  Seen.clear();
  E = {};
  E.type = SDL_TEXTINPUT;
  // The bytes are 'a', then C3 A9 for 0xE9, a lone FF that starts no valid sequence, E2 82 AC for
  // 0x20AC and F0 9F 98 80 for 0x1F600. The last one arrives as a single WM_CHAR with the whole
  // code point, not as two halves.
  std::strcpy(E.text.text, "a\xC3\xA9\xFF\xE2\x82\xAC\xF0\x9F\x98\x80");
  Push(E);
  Pump();
  std::vector<intptr_t> Chars;
  for (const TSeen& S : Take(WM_CHAR))
    Chars.push_back(S.WParam);
  EXPECT_EQ(Chars, (std::vector<intptr_t>{'a', 0xE9, 0x20AC, 0x1F600}));
}

TEST_F(SdlBackendTest, WindowEventsReachTheWindowManager) {
  const uint32_t Id = NativeId();
  SDL_Event E{};
  E.type = SDL_WINDOWEVENT;
  E.window.windowID = Id;
  E.window.event = SDL_WINDOWEVENT_CLOSE;
  Push(E);
  Pump();
  // The fixture's window procedure answers WM_CLOSE with 0, so the window survives and the rest of
  // the test can go on using it.
  EXPECT_EQ(Take(WM_CLOSE).size(), 1u);

  E.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  E.window.data1 = 320;
  E.window.data2 = 160;
  Push(E);
  E.window.event = SDL_WINDOWEVENT_MOVED;
  E.window.data1 = 15;
  E.window.data2 = 25;
  Push(E);
  Pump();
  // The moved corner plus the new size: 15 + 320 = 335 and 25 + 160 = 185.
  EXPECT_EQ(GetWindowRect(Window), TRect(15, 25, 335, 185));
  auto Sizes = Take(WM_SIZE);
  ASSERT_FALSE(Sizes.empty());
  // Seen still holds what came before, so it is the last WM_SIZE that has to carry the new size.
  EXPECT_EQ(Sizes.back().LParam, MAKELPARAM(320, 160));

  // Losing the keyboard focus to another program deactivates the application.
  Seen.clear();
  E.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Push(E);
  Pump();
  // The dummy driver gives no window the keyboard focus, so none of ours has it now.
  ASSERT_EQ(SDL_GetKeyboardFocus(), nullptr);
  auto App = Take(WM_ACTIVATEAPP);
  ASSERT_EQ(App.size(), 1u);
  EXPECT_EQ(App[0].WParam, 0);
  EXPECT_FALSE(IsApplicationActive());
}

TEST_F(SdlBackendTest, WaitingSleepsUntilTheDeadlineOrAnEvent) {
  const uint64_t Start = Backend->Milliseconds();
  // The wait runs on real time. The check below allows 5 ms less than the 60 asked for, and its
  // upper bound is wide so that a busy machine does not fail the test.
  Backend->WaitForInput(Start + 60);
  const uint64_t Slept = Backend->Milliseconds() - Start;
  EXPECT_GE(Slept, 55u);
  EXPECT_LT(Slept, 2000u);

  // A deadline already past does not wait at all.
  const uint64_t Before = Backend->Milliseconds();
  Backend->WaitForInput(Before - 1);
  EXPECT_LT(Backend->Milliseconds() - Before, 50u);

  // An event ends the wait long before the deadline.
  SDL_Event E{};
  // An event that belongs to no window. It is queued before the wait begins, which must then
  // return at once instead of after 5000 ms.
  E.type = SDL_USEREVENT;
  Push(E);
  const uint64_t Early = Backend->Milliseconds();
  Backend->WaitForInput(Early + 5000);
  EXPECT_LT(Backend->Milliseconds() - Early, 1000u);
}

TEST_F(SdlBackendTest, CursorsAreShownAndHidden) {
  // No cursor means a hidden one. SDL_QUERY asks for the state without changing it.
  Backend->CursorChanged(nullptr);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
  Backend->CursorChanged(LoadCursor(IDC_IBEAM));
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  TSurface Image(16, 16, 0);
  // The picture is transparent except for this pixel, at the same point that CreateCursor is
  // given.
  Image.SetPixel(3, 4, kOpaque);
  HCURSOR Own = CreateCursor(Image, {3, 4}, "dot");
  Backend->CursorChanged(Own);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // Another cursor is put up before Own is destroyed, so that the backend is not left showing a
  // destroyed one.
  Backend->CursorChanged(LoadCursor(IDC_ARROW));
  DestroyCursor(Own);
}

// A dense display: each logical pixel is a 2 x 2 block, input comes back in logical pixels.
class SdlBackendScaledTest : public SdlBackendTest {
  // Makes the base SetUp set VXOUT_SCALE to 2 before the backend is created.
  int Scale() const override { return 2; }
};

TEST_F(SdlBackendScaledTest, LogicalPixelsAreShownAsBlocksAndInputIsMappedBack) {
  SDL_Window* N = Native();
  int X = 0, Y = 0, W = 0, H = 0;
  SDL_GetWindowPosition(N, &X, &Y);
  SDL_GetWindowSize(N, &W, &H);
  // Position and size are both doubled: (50, 40) becomes (100, 80), and 200 x 100 becomes 400 x
  // 200. The window's own rectangle stays in logical pixels.
  EXPECT_EQ(TRect(X, Y, X + W, Y + H), TRect(100, 80, 500, 280));
  EXPECT_EQ(GetWindowRect(Window), TRect(50, 40, 250, 140));
  SDL_Rect Display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &Display), 0);
  EXPECT_EQ(Backend->ScreenSize(), (TSize{Display.w / 2, Display.h / 2}));

  HDC DC = GetDC(Window);
  // A single logical pixel, (10, 10), fills native columns and rows 20 and 21; 19 and 22 belong to
  // its neighbours.
  DC->FillRect(TRect(10, 10, 11, 11), static_cast<TColor>(0x00FF0000));
  ReleaseDC(Window, DC);
  Pump();
  SDL_Surface* S = SDL_GetWindowSurface(N);
  ASSERT_NE(S, nullptr);
  for (auto [PX, PY] : {std::pair{20, 20}, {21, 20}, {20, 21}, {21, 21}})
    EXPECT_EQ(NativePixel(S, PX, PY), 0x0000FFu) << PX << "," << PY;
  EXPECT_EQ(NativePixel(S, 19, 20), 0x996633u);
  EXPECT_EQ(NativePixel(S, 22, 21), 0x996633u);
  EXPECT_EQ(NativePixel(S, 399, 199), 0x996633u);

  SDL_Event E{};
  E.type = SDL_MOUSEMOTION;
  E.motion.windowID = NativeId();
  // An odd native position lies in the second half of its block and is rounded down: 21 / 2 gives
  // 10 and 41 / 2 gives 20.
  E.motion.x = 21;
  E.motion.y = 41;
  Push(E);
  E = {};
  E.type = SDL_WINDOWEVENT;
  E.window.windowID = NativeId();
  E.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  // The native size is halved, 600 x 300 to 300 x 150, while the logical position stays at (50,
  // 40).
  E.window.data1 = 600;
  E.window.data2 = 300;
  Push(E);
  Pump();
  auto Moves = Take(WM_MOUSEMOVE);
  ASSERT_FALSE(Moves.empty());
  EXPECT_EQ(Moves.front().LParam, MAKELPARAM(10, 20));
  EXPECT_EQ(GetWindowRect(Window), TRect(50, 40, 350, 190));
}

TEST_F(SdlBackendScaledTest, AWindowThatWouldLeaveTheDisplayLowersTheScaleForEveryWindow) {
  SDL_Rect Display;
  ASSERT_EQ(SDL_GetDisplayBounds(0, &Display), 0);
  // Taken while it is the only shown window; the same native window is resized later on, so the
  // pointer still serves after the scale has dropped.
  SDL_Window* First = Native();
  // At 2 its right edge would be two pixels beyond the display.
  HWND Wide = CreateWindowEx(0, "SdlBackendTest", "Wide", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                             Display.w / 2 + 1, 50, nullptr);
  Pump();
  SDL_Window* WideNative = nullptr;
  // Searches by title, since Native() would return the fixture's window, which has the lower id.
  for (uint32_t Id = 1; Id < 1000 && !WideNative; ++Id) {
    SDL_Window* W = SDL_GetWindowFromID(Id);
    if (W && std::string(SDL_GetWindowTitle(W)) == "Wide")
      WideNative = W;
  }
  ASSERT_NE(WideNative, nullptr);
  auto NativeRect = [](SDL_Window* N) {
    int X = 0, Y = 0, W = 0, H = 0;
    SDL_GetWindowPosition(N, &X, &Y);
    SDL_GetWindowSize(N, &W, &H);
    return TRect(X, Y, X + W, Y + H);
  };
  EXPECT_EQ(NativeRect(WideNative), TRect(0, 0, Display.w / 2 + 1, 50));
  // The window shown before follows, pictures and mouse included, and the screen grows.
  EXPECT_EQ(NativeRect(First), TRect(50, 40, 250, 140));
  EXPECT_EQ(Backend->ScreenSize(), (TSize{Display.w, Display.h}));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), Display.w);
  // Fetched only after the scale has changed, because a resize invalidates a surface obtained
  // before. It is now 200 pixels wide where it was 400.
  SDL_Surface* S = SDL_GetWindowSurface(First);
  ASSERT_NE(S, nullptr);
  ASSERT_EQ(S->w, 200);
  EXPECT_EQ(NativePixel(S, 199, 99), 0x996633u);
  Seen.clear();
  SDL_Event E{};
  E.type = SDL_MOUSEMOTION;
  E.motion.windowID = SDL_GetWindowID(First);
  // At scale 2 this native point would be logical (10, 20); at scale 1 it must arrive unchanged.
  E.motion.x = 21;
  E.motion.y = 41;
  Push(E);
  Pump();
  auto Moves = Take(WM_MOUSEMOVE);
  ASSERT_FALSE(Moves.empty());
  EXPECT_EQ(Moves.front().LParam, MAKELPARAM(21, 41));
  DestroyWindow(Wide);
}

// Saves an environment variable and puts it back.
class TSavedVariable {
 public:
  // Copies the value, because a later setenv can invalidate what getenv returned. FSet tells a
  // variable that was unset from an empty one, so that the destructor restores either state. Only
  // the pointer to the name is kept, so the name must outlive the object, as a literal does.
  explicit TSavedVariable(const char* Name) : FName(Name) {
    const char* V = std::getenv(Name);
    FSet = V != nullptr;
    if (V)
      FValue = V;
  }
  ~TSavedVariable() {
    if (FSet)
      setenv(FName, FValue.c_str(), 1);
    else
      unsetenv(FName);
  }
  TSavedVariable(const TSavedVariable&) = delete;
  TSavedVariable& operator=(const TSavedVariable&) = delete;

 private:
  const char* FName;
  bool FSet = false;
  std::string FValue;
};

TEST(SdlBackendDisplay, ADisplayThatDoesNotOpenFailsInsteadOfFallingBackToAnInvisibleOne) {
  // Put back when the test ends, however it ends, so that later tests see the caller's display and
  // driver again.
  TSavedVariable Display("DISPLAY"), Wayland("WAYLAND_DISPLAY"), Driver("SDL_VIDEODRIVER");
  setenv("DISPLAY", ":65534", 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  // Only asks whether a display is named, not whether it opens; that comes out in the constructor,
  // which must throw.
  EXPECT_TRUE(TSdlBackend::DisplayNamed());
  EXPECT_THROW(TSdlBackend(), EWindowError);
  unsetenv("DISPLAY");
  EXPECT_FALSE(TSdlBackend::DisplayNamed());
  // Either variable is enough on its own: DISPLAY is unset by now.
  setenv("WAYLAND_DISPLAY", "wayland-0", 1);
  EXPECT_TRUE(TSdlBackend::DisplayNamed());
}

TEST(SdlBackendScale, TheFactorIsTheLargestAtWhichTheWindowFits) {
  TSavedVariable Driver("SDL_VIDEODRIVER"), Scale("VXOUT_SCALE");
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  struct TCase {
    const char* Wanted;
    int Divisor;  // the window is the display's width divided by this, less one
    int Expected;
  };
  // The window starts at column 1 and is one pixel narrower than its share, so its right edge lies
  // exactly at Display.w / Divisor. On a display 1024 wide, {"4", 3} puts the edge at 341: four
  // times that is 1364 and too wide, three times is 1023 and fits, so 3 is expected although 4 was
  // asked for.
  for (const TCase& C : {TCase{"4", 4, 4}, TCase{"4", 3, 3}, TCase{"3", 2, 2}, TCase{"2", 1, 1}}) {
    SCOPED_TRACE(std::string(C.Wanted) + " / " + std::to_string(C.Divisor));
    setenv("VXOUT_SCALE", C.Wanted, 1);
    // A new backend for each case, since the wanted scale is read when it is constructed.
    TSdlBackend Backend;
    InstallBackend(&Backend);
    SDL_Rect Display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &Display), 0);
    WNDCLASS Class;
    Class.lpszClassName = "SdlScaleFit";
    RegisterClass(Class);
    const int Width = Display.w / C.Divisor - 1;
    HWND Window = CreateWindowEx(0, "SdlScaleFit", "Fit", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 1, 0,
                                 Width, 10, nullptr);
    Backend.WaitForInput(Backend.Milliseconds());
    EXPECT_EQ(Backend.ScreenSize().cx, Display.w / C.Expected);
    int NativeWidth = 0;
    for (uint32_t Id = 1; Id < 1000; ++Id) {
      SDL_Window* W = SDL_GetWindowFromID(Id);
      if (W && std::string(SDL_GetWindowTitle(W)) == "Fit")
        SDL_GetWindowSize(W, &NativeWidth, nullptr);
    }
    EXPECT_EQ(NativeWidth, Width * C.Expected);
    DestroyWindow(Window);
    // Backend is local to the loop body, so it has to be uninstalled before it goes out of scope.
    InstallBackend(nullptr);
    UnregisterClass("SdlScaleFit");
  }
}

TEST(SdlBackendScale, AScaleOutsideOneToFourIsRefused) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  // The values just outside either end of the range, a word and a negative number; each must make
  // the constructor throw with a message naming the variable.
  for (const char* Bad : {"0", "5", "two", "-1"}) {
    setenv("VXOUT_SCALE", Bad, 1);
    try {
      TSdlBackend B;
      ADD_FAILURE() << Bad << " was taken";
    } catch (const EWindowError& E) {
      EXPECT_NE(std::string(E.Message()).find("VXOUT_SCALE"), std::string::npos) << E.Message();
    }
  }
  unsetenv("VXOUT_SCALE");
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace hosttest
