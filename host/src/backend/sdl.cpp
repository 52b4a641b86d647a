// The SDL2 backend: native windows, presenting back buffers, input, the clock and cursors.
#include "host/backend/sdl.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <vector>

#include "host/core/sysutils.h"
#include "host/graphics/theme.h"
#include "host/windows/input.h"
#include "host/windows/queue.h"
#include "host/windows/window.h"

namespace host {

struct TSdlBackend::TNative {
  HWND Window = nullptr;
  SDL_Window* Sdl = nullptr;
  std::string Title;
  TNative() = default;
  TNative(const TNative&) = delete;
  TNative& operator=(const TNative&) = delete;
  ~TNative() {
    if (Sdl)
      SDL_DestroyWindow(Sdl);
  }
};

struct TSdlBackend::TCursors {
  std::map<int, SDL_Cursor*> System;
  // The cursor made from the picture of a created shape; replaced on each change, since the
  // shape may be destroyed (and its address reused) once it is no longer shown.
  SDL_Cursor* Created = nullptr;
  TCursors() = default;
  TCursors(const TCursors&) = delete;
  TCursors& operator=(const TCursors&) = delete;
  ~TCursors() {
    for (auto& [Id, C] : System)
      SDL_FreeCursor(C);
    if (Created)
      SDL_FreeCursor(Created);
  }
};

struct TSdlBackend::TPresentLog {
  std::ofstream File;
};

std::unique_ptr<TSdlBackend::TPresentLog> TSdlBackend::OpenPresentLog() {
  const char* Name = std::getenv("VXOUT_PRESENT_LOG");
  if (!Name || !*Name)
    return nullptr;
  auto Log = std::make_unique<TPresentLog>();
  Log->File.open(Name, std::ios::out | std::ios::trunc);
  if (!Log->File)
    throw EWindowError(std::string("VXOUT_PRESENT_LOG: cannot write to '") + Name + "'");
  return Log;
}

namespace {

EWindowError SdlError(const std::string& What) {
  return EWindowError(What + ": " + SDL_GetError());
}

int VirtualKeyOf(SDL_Keycode Key) {
  if (Key >= SDLK_a && Key <= SDLK_z)
    return 'A' + (Key - SDLK_a);
  if (Key >= SDLK_0 && Key <= SDLK_9)
    return '0' + (Key - SDLK_0);
  if (Key >= SDLK_F1 && Key <= SDLK_F12)
    return VK_F1 + (Key - SDLK_F1);
  switch (Key) {
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_END:
      return VK_END;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_CAPSLOCK:
      return VK_CAPITAL;
    case SDLK_NUMLOCKCLEAR:
      return VK_NUMLOCK;
    case SDLK_SCROLLLOCK:
      return VK_SCROLL;
    case SDLK_PAUSE:
      return VK_PAUSE;
    default:
      return 0;
  }
}

SDL_SystemCursor SystemCursorOf(int Id) {
  switch (Id) {
    case IDC_IBEAM:
      return SDL_SYSTEM_CURSOR_IBEAM;
    case IDC_WAIT:
      return SDL_SYSTEM_CURSOR_WAIT;
    case IDC_CROSS:
      return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case IDC_SIZENWSE:
      return SDL_SYSTEM_CURSOR_SIZENWSE;
    case IDC_SIZENESW:
      return SDL_SYSTEM_CURSOR_SIZENESW;
    case IDC_SIZEWE:
      return SDL_SYSTEM_CURSOR_SIZEWE;
    case IDC_SIZENS:
      return SDL_SYSTEM_CURSOR_SIZENS;
    case IDC_SIZEALL:
      return SDL_SYSTEM_CURSOR_SIZEALL;
    case IDC_NO:
      return SDL_SYSTEM_CURSOR_NO;
    case IDC_HAND:
      return SDL_SYSTEM_CURSOR_HAND;
    case IDC_APPSTARTING:
      return SDL_SYSTEM_CURSOR_WAITARROW;
    default:
      return SDL_SYSTEM_CURSOR_ARROW;
  }
}

TRawButton RawButtonOf(uint8_t Button) {
  return Button == SDL_BUTTON_RIGHT    ? TRawButton::Right
         : Button == SDL_BUTTON_MIDDLE ? TRawButton::Middle
                                       : TRawButton::Left;
}

// The scale VXOUT_SCALE asks for (1 to 4), or 0 when it is not set.
int ScaleWanted() {
  const char* Wanted = std::getenv("VXOUT_SCALE");
  if (!Wanted || !*Wanted)
    return 0;
  const std::string_view W(Wanted);
  if (W.size() != 1 || W[0] < '1' || W[0] > '4')
    throw EWindowError("VXOUT_SCALE must be 1, 2, 3 or 4, not '" + std::string(W) + "'");
  return W[0] - '0';
}

// The display's density in steps of 96 dots per inch.
int DisplayScale() {
  float Horizontal = 0;
  if (SDL_GetDisplayDPI(0, nullptr, &Horizontal, nullptr) != 0 || !(Horizontal > 0))
    return 1;
  return std::clamp(static_cast<int>(Horizontal / 96.0f + 0.5f), 1, 4);
}

// The largest factor up to Wanted at which the window rectangle R (logical pixels) lies within
// the display, else 1.
int FittingScale(int Wanted, const TRect& R) {
  SDL_Rect Display;
  if (Wanted <= 1 || SDL_GetDisplayBounds(0, &Display) != 0)
    return Wanted;
  int Scale = Wanted;
  while (Scale > 1 && (int64_t{R.Right} * Scale > int64_t{Display.x} + Display.w ||
                       int64_t{R.Bottom} * Scale > int64_t{Display.y} + Display.h)) {
    --Scale;
  }
  return Scale;
}

}  // namespace

bool TSdlBackend::DisplayNamed() {
  auto Set = [](const char* Name) {
    const char* V = std::getenv(Name);
    return V && *V;
  };
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

TSdlBackend::TSdlBackend() : FCursors(std::make_unique<TCursors>()), FScale(ScaleWanted()) {
  FPresentLog = OpenPresentLog();
  // Ctrl+C and kill end the program as usual instead of becoming an SDL_QUIT nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The first click on an inactive window is a click, as on the platform.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // While a button is held the mouse stays ours outside the window, so that drags keep going.
  // SDL captures the window under the mouse itself; SDL_CaptureMouse would refuse a window
  // without the keyboard focus (a click into a window that is not yet focused).
  SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "1");
  // Only the desktop's display: without this SDL goes on, when that does not open, to drivers
  // whose windows nobody sees (offscreen, a console's framebuffer). SDL_VIDEODRIVER set in the
  // environment still chooses any.
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw SdlError("SDL video could not start");
  SDL_StartTextInput();
  if (FScale == 0)
    FScale = DisplayScale();
}

TSdlBackend::~TSdlBackend() {
  if (CurrentBackend() == this)
    InstallBackend(nullptr);
  FWindows.clear();
  FCursors.reset();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

TSize TSdlBackend::ScreenSize() const {
  SDL_Rect Bounds;
  if (SDL_GetDisplayBounds(0, &Bounds) != 0)
    throw SdlError("The size of the display is unknown");
  return {Bounds.w / FScale, Bounds.h / FScale};
}

uint64_t TSdlBackend::Milliseconds() const {
  return SDL_GetTicks64();
}

void TSdlBackend::Sleep(uint32_t Ms) {
  SDL_Delay(Ms);
}

void TSdlBackend::WaitForRefresh() {
  constexpr int kAssumedRate = 60;
  SDL_DisplayMode Mode;
  const int Rate = SDL_GetCurrentDisplayMode(0, &Mode) == 0 && Mode.refresh_rate > 0
                       ? Mode.refresh_rate
                       : kAssumedRate;
  const uint64_t Frequency = SDL_GetPerformanceFrequency();
  if (FLastRefresh != 0) {
    const uint64_t Due = FLastRefresh + Frequency / static_cast<uint64_t>(Rate);
    // Whole milliseconds, rounded up: SDL_Delay(0) would spin.
    for (uint64_t Now = SDL_GetPerformanceCounter(); Now < Due; Now = SDL_GetPerformanceCounter())
      SDL_Delay(static_cast<uint32_t>(((Due - Now) * 1000 + Frequency - 1) / Frequency));
  }
  FLastRefresh = SDL_GetPerformanceCounter();
}

void TSdlBackend::WaitForInput(std::optional<uint64_t> Deadline) {
  int Timeout = -1;
  if (Deadline) {
    const uint64_t Now = Milliseconds();
    Timeout = *Deadline <= Now ? 0 : static_cast<int>(std::min<uint64_t>(*Deadline - Now, INT_MAX));
  }
  // Captions change without a notice to the backend; bringing them up to date whenever the
  // application goes idle is cheap.
  for (auto& [Window, Native] : FWindows) {
    std::string Title = GetWindowText(Window);
    if (Title != Native->Title) {
      SDL_SetWindowTitle(Native->Sdl, Title.c_str());
      Native->Title = std::move(Title);
    }
  }
  SDL_Event E;
  if (!SDL_WaitEventTimeout(&E, Timeout))
    return;
  Dispatch(&E);
  while (SDL_PollEvent(&E))
    Dispatch(&E);
  UpdateActivation();
}

TSdlBackend::TNative* TSdlBackend::NativeOf(uint32_t SdlWindowId) {
  SDL_Window* Sdl = SDL_GetWindowFromID(SdlWindowId);
  for (auto& [Window, Native] : FWindows) {
    if (Native->Sdl == Sdl)
      return Native.get();
  }
  return nullptr;
}

void TSdlBackend::Dispatch(const void* SdlEvent) {
  const SDL_Event& E = *static_cast<const SDL_Event*>(SdlEvent);
  auto ScreenPoint = [this](uint32_t WindowId, int X, int Y) {
    TNative* N = NativeOf(WindowId);
    if (!N)
      return TPoint{X, Y};
    const TRect R = GetWindowRect(N->Window);
    return TPoint{R.Left + X / FScale, R.Top + Y / FScale};
  };
  switch (E.type) {
    case SDL_WINDOWEVENT:
      DispatchWindowEvent(SdlEvent);
      break;
    case SDL_MOUSEMOTION:
      FMouse = ScreenPoint(E.motion.windowID, E.motion.x, E.motion.y);
      InputMouseMove(FMouse);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const bool Down = E.type == SDL_MOUSEBUTTONDOWN;
      FMouse = ScreenPoint(E.button.windowID, E.button.x, E.button.y);
      if (E.button.button != SDL_BUTTON_LEFT && E.button.button != SDL_BUTTON_RIGHT &&
          E.button.button != SDL_BUTTON_MIDDLE)
        break;
      const int Bit = 1 << E.button.button;
      FButtonsDown = Down ? FButtonsDown | Bit : FButtonsDown & ~Bit;
      InputMouseButton(RawButtonOf(E.button.button), Down, FMouse);
      break;
    }
    case SDL_MOUSEWHEEL: {
      const int Notches = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -E.wheel.y : E.wheel.y;
      if (Notches != 0)
        InputMouseWheel(Notches * WHEEL_DELTA, FMouse);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Auto-repeat arrives as further key-downs, as the window manager expects.
      if (int VK = VirtualKeyOf(E.key.keysym.sym))
        InputKey(VK, E.type == SDL_KEYDOWN);
      break;
    case SDL_TEXTINPUT: {
      // Malformed bytes are no characters the user typed: they are skipped.
      const std::string_view Text = E.text.text;
      for (size_t I = 0; I < Text.size();) {
        if (Utf8SequenceLength(Text, I) == 0)
          ++I;
        else
          InputChar(NextCodePoint(Text, I));
      }
      break;
    }
    default:
      break;
  }
}

void TSdlBackend::DispatchWindowEvent(const void* SdlEvent) {
  const SDL_WindowEvent& E = static_cast<const SDL_Event*>(SdlEvent)->window;
  TNative* N = NativeOf(E.windowID);
  if (!N)
    return;
  const HWND Window = N->Window;
  const TRect R = GetWindowRect(Window);
  constexpr uint32_t Quiet = SWP_NOZORDER | SWP_NOACTIVATE;
  switch (E.event) {
    case SDL_WINDOWEVENT_CLOSE:
      PostMessage(Window, WM_CLOSE);
      break;
    case SDL_WINDOWEVENT_MOVED:
      if (E.data1 / FScale != R.Left || E.data2 / FScale != R.Top)
        SetWindowPos(Window, HWND_TOP, E.data1 / FScale, E.data2 / FScale, 0, 0,
                     Quiet | SWP_NOSIZE);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (E.data1 / FScale != R.Width() || E.data2 / FScale != R.Height())
        SetWindowPos(Window, HWND_TOP, 0, 0, E.data1 / FScale, E.data2 / FScale,
                     Quiet | SWP_NOMOVE);
      // A resized native surface holds nothing yet.
      if (IsWindow(Window))
        Blit(*N, TRegion(GetBackBuffer(Window).BoundsRect()));
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      if (!IsIconic(Window))
        ShowWindow(Window, SW_SHOWMINNOACTIVE);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      if (IsIconic(Window))
        ShowWindow(Window, SW_RESTORE);
      // Restoring may have run any handler: look the native window up again.
      if (TNative* Again = NativeOf(E.windowID); Again && IsWindow(Window))
        Blit(*Again, TRegion(GetBackBuffer(Window).BoundsRect()));
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Blit(*N, TRegion(GetBackBuffer(Window).BoundsRect()));
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      FFocusSeen = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      FFocusSeen = true;
      if (GetActiveWindow() != Window && IsWindowEnabled(Window))
        SetActiveWindow(Window);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      // Tell the window manager where the mouse went, so that mouse-leave tracking ends.
      if (FButtonsDown == 0) {
        int X = 0, Y = 0;
        SDL_GetGlobalMouseState(&X, &Y);
        FMouse = {X / FScale, Y / FScale};
        InputMouseMove(FMouse);
      }
      break;
    default:
      break;
  }
}

void TSdlBackend::UpdateActivation() {
  // Before the first focus change nothing is known (without a window manager there may never
  // be one), so the application stays active as the window manager assumes.
  const bool Active = SDL_GetKeyboardFocus() != nullptr;
  if (Active == FActive)
    return;
  if (!Active && !FFocusSeen)
    return;
  FActive = Active;
  InputAppActivation(Active);
}

void TSdlBackend::TopLevelChanged(HWND Window, const TRect& OldScreenRect, bool Destroyed) {
  (void)OldScreenRect;
  if (Destroyed) {
    FWindows.erase(Window);
    return;
  }
  Sync(Window);
}

void TSdlBackend::Sync(HWND Window) {
  auto It = FWindows.find(Window);
  if (!IsWindowVisible(Window)) {
    if (It != FWindows.end())
      SDL_HideWindow(It->second->Sdl);
    return;
  }
  const TRect R = GetWindowRect(Window);
  const int W = std::max(1, R.Width()), H = std::max(1, R.Height());
  if (It == FWindows.end()) {
    // A window that the factor would push off the display lowers it for every window, so that
    // all of them and the mouse keep one mapping; the factor never rises again.
    if (const int Fitting = FittingScale(FScale, R); Fitting != FScale) {
      FScale = Fitting;
      const TSize Screen = ScreenSize();
      SetSystemMetric(SM_CXSCREEN, Screen.cx);
      SetSystemMetric(SM_CYSCREEN, Screen.cy);
      for (auto& [Other, Native] : FWindows) {
        Sync(Other);
        if (IsWindowVisible(Other))
          Blit(*Native, TRegion(GetBackBuffer(Other).BoundsRect()));
      }
    }
    const auto Style = static_cast<uint32_t>(GetWindowLongPtr(Window, GWL_STYLE));
    const auto ExStyle = static_cast<uint32_t>(GetWindowLongPtr(Window, GWL_EXSTYLE));
    uint32_t Flags = SDL_WINDOW_HIDDEN;
    if ((Style & WS_CAPTION) != WS_CAPTION) {
      Flags |= SDL_WINDOW_BORDERLESS;
      // Menus and drop-downs: above everything, outside the task bar, not managed.
      if (ExStyle & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
        Flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    }
    if (Style & WS_THICKFRAME)
      Flags |= SDL_WINDOW_RESIZABLE;
    if (ExStyle & WS_EX_TOPMOST)
      Flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    auto Native = std::make_unique<TNative>();
    Native->Window = Window;
    Native->Title = GetWindowText(Window);
    Native->Sdl = SDL_CreateWindow(Native->Title.c_str(), R.Left * FScale, R.Top * FScale,
                                   W * FScale, H * FScale, Flags);
    if (!Native->Sdl)
      throw SdlError("SDL could not create a window");
    It = FWindows.emplace(Window, std::move(Native)).first;
  }
  TNative& N = *It->second;
  int X = 0, Y = 0, CW = 0, CH = 0;
  SDL_GetWindowPosition(N.Sdl, &X, &Y);
  SDL_GetWindowSize(N.Sdl, &CW, &CH);
  if (X != R.Left * FScale || Y != R.Top * FScale)
    SDL_SetWindowPosition(N.Sdl, R.Left * FScale, R.Top * FScale);
  if (CW != W * FScale || CH != H * FScale)
    SDL_SetWindowSize(N.Sdl, W * FScale, H * FScale);
  if (!(SDL_GetWindowFlags(N.Sdl) & SDL_WINDOW_SHOWN)) {
    SDL_ShowWindow(N.Sdl);
    Blit(N, TRegion(GetBackBuffer(Window).BoundsRect()));
  }
  // The desktop minimises and restores the native window as the window manager says.
  const bool NativeMinimized = (SDL_GetWindowFlags(N.Sdl) & SDL_WINDOW_MINIMIZED) != 0;
  if (IsIconic(Window) && !NativeMinimized) {
    SDL_MinimizeWindow(N.Sdl);
  } else if (!IsIconic(Window) && NativeMinimized) {
    SDL_RestoreWindow(N.Sdl);
  }
}

void TSdlBackend::Present(HWND TopLevel, const TRegion& Area) {
  auto It = FWindows.find(TopLevel);
  if (It != FWindows.end())
    Blit(*It->second, Area);
}

void TSdlBackend::Blit(TNative& Native, const TRegion& Area) {
  SDL_Surface* Target = SDL_GetWindowSurface(Native.Sdl);
  if (!Target)
    throw SdlError("The picture of window \"" + Native.Title + "\" cannot be shown");
  const TSurface& Buffer = GetBackBuffer(Native.Window);
  const int S = FScale;
  const TRect Bounds{0, 0, std::min(Target->w / S, Buffer.Width()),
                     std::min(Target->h / S, Buffer.Height())};
  std::vector<SDL_Rect> Changed;
  std::vector<TPixel> Scaled;
  if (SDL_MUSTLOCK(Target))
    SDL_LockSurface(Target);
  for (const TRect& R : Area.Rects()) {
    const TRect C = IntersectRect(R, Bounds);
    if (IsRectEmpty(C))
      continue;
    const void* From = Buffer.Row(C.Top) + C.Left;
    int FromPitch = Buffer.Width() * static_cast<int>(sizeof(TPixel));
    if (S > 1) {
      // Each logical pixel becomes an S x S block: the components keep computing in logical
      // pixels and the picture keeps its size on a dense display.
      const int W = C.Width() * S;
      Scaled.resize(static_cast<size_t>(W) * C.Height() * S);
      for (int Y = 0; Y < C.Height() * S; ++Y) {
        const TPixel* Row = Buffer.Row(C.Top + Y / S) + C.Left;
        TPixel* Out = Scaled.data() + static_cast<size_t>(Y) * W;
        for (int X = 0; X < W; ++X)
          Out[X] = Row[X / S];
      }
      From = Scaled.data();
      FromPitch = W * static_cast<int>(sizeof(TPixel));
    }
    auto* To = static_cast<uint8_t*>(Target->pixels) +
               static_cast<ptrdiff_t>(C.Top) * S * Target->pitch +
               static_cast<ptrdiff_t>(C.Left) * S * Target->format->BytesPerPixel;
    SDL_ConvertPixels(C.Width() * S, C.Height() * S, SDL_PIXELFORMAT_ARGB8888, From, FromPitch,
                      Target->format->format, To, Target->pitch);
    Changed.push_back({C.Left * S, C.Top * S, C.Width() * S, C.Height() * S});
  }
  if (SDL_MUSTLOCK(Target))
    SDL_UnlockSurface(Target);
  if (Changed.empty())
    return;
  SDL_UpdateWindowSurfaceRects(Native.Sdl, Changed.data(), static_cast<int>(Changed.size()));
  if (FPresentLog) {
    const TRect B = Area.Bounds();
    FPresentLog->File << "present " << B.Left << ',' << B.Top << ',' << B.Right << ',' << B.Bottom
                      << ' ' << Native.Title << std::endl;
  }
}

void TSdlBackend::CursorChanged(HCURSOR Cursor) {
  if (!Cursor) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_Cursor* Shown = nullptr;
  SDL_Cursor* Made = nullptr;
  if (Cursor->Image.Empty()) {
    SDL_Cursor*& Cached = FCursors->System[Cursor->Id];
    if (!Cached)
      Cached = SDL_CreateSystemCursor(SystemCursorOf(Cursor->Id));
    Shown = Cached;
  } else {
    const TSurface& Image = Cursor->Image;
    SDL_Surface* Picture = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<TPixel*>(Image.Data()), Image.Width(), Image.Height(), 32,
        Image.Width() * static_cast<int>(sizeof(TPixel)), SDL_PIXELFORMAT_ARGB8888);
    if (Picture) {
      Made = SDL_CreateColorCursor(Picture, Cursor->HotSpot.X, Cursor->HotSpot.Y);
      SDL_FreeSurface(Picture);
    }
    Shown = Made;
  }
  // A cursor the display cannot make is no reason to stop the program: the default one stands in.
  SDL_SetCursor(Shown ? Shown : SDL_GetDefaultCursor());
  SDL_ShowCursor(SDL_ENABLE);
  if (FCursors->Created)
    SDL_FreeCursor(FCursors->Created);
  FCursors->Created = Made;
}

}  // namespace host
