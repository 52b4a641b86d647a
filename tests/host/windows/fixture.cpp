/*
 * Logs the messages that reach the test windows, then offers each to the test's handler, then
 * paints a window that has a colour, and leaves the rest to DefWindowProc. The window procedure is
 * static and finds the fixture through Current, so one fixture can be live at a time. Make
 * registers the window classes as they are needed, and the query methods filter the log
 * afterwards.
 */
#include "host/windows/fixture.h"

#include <algorithm>
#include <string>

namespace hosttest {

using namespace host;

TWindowsTest* TWindowsTest::Current = nullptr;

TWindowsTest::TWindowsTest() {
  Current = this;
}

TWindowsTest::~TWindowsTest() {
  // The handler may refer to the test body's locals, which are gone by now.
  Handler = nullptr;
  // A message sent during shutdown still reaches Proc, which uses Current without a null check, so
  // Current is cleared only afterwards.
  ShutdownWindowManager();
  Current = nullptr;
}

intptr_t TWindowsTest::Proc(HWND W, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TWindowsTest* T = Current;
  // Logging comes first, so messages that the handler answers are recorded too.
  T->Log.push_back({W, Msg, WParam, LParam});
  if (T->Handler) {
    // An answer of 0 still counts as an answer; only an empty optional passes the message on.
    if (auto Answer = T->Handler(W, Msg, WParam, LParam))
      return *Answer;
  }
  if (Msg == WM_PAINT && T->Colors.contains(W)) {
    PAINTSTRUCT Paint;
    HDC DC = BeginPaint(W, Paint);
    DC->FillRect(GetClientRect(W), T->Colors[W]);
    EndPaint(W, Paint);
    return 0;
  }
  return DefWindowProc(W, Msg, WParam, LParam);
}

HWND TWindowsTest::Make(uint32_t Style, TRect Bounds, HWND Parent, uint32_t ClassStyle,
                        std::optional<TColor> Color) {
  // The style is part of the name, so each class style gets one class, registered on first use and
  // reused after that. Style 3 gives "TestWindow3".
  const std::string Name = "TestWindow" + std::to_string(ClassStyle);
  if (!GetClassInfo(Name)) {
    WNDCLASS Class;
    Class.style = ClassStyle;
    Class.lpfnWndProc = &TWindowsTest::Proc;
    Class.lpszClassName = Name;
    RegisterClass(Class);
  }
  // Windows start hidden so that their colour is known before their first paint.
  HWND W = CreateWindowEx(0, Name, "", Style & ~WS_VISIBLE, Bounds.Left, Bounds.Top, Bounds.Width(),
                          Bounds.Height(), Parent);
  if (Color)
    Colors[W] = *Color;
  if (Style & WS_VISIBLE)
    ShowWindow(W, SW_SHOW);
  return W;
}

HWND TWindowsTest::MakeTop(TRect Bounds, std::optional<TColor> Color, uint32_t ClassStyle) {
  return Make(WS_POPUP | WS_VISIBLE, Bounds, nullptr, ClassStyle, Color);
}

std::vector<uint32_t> TWindowsTest::Messages(HWND Window, std::vector<uint32_t> Only) const {
  std::vector<uint32_t> Result;
  for (const TLogEntry& E : Log) {
    if ((!Window || E.Window == Window) &&
        (Only.empty() || std::find(Only.begin(), Only.end(), E.Msg) != Only.end()))
      Result.push_back(E.Msg);
  }
  return Result;
}

// Unlike in Messages, an empty Only selects nothing here.
std::vector<TLogEntry> TWindowsTest::Entries(std::vector<uint32_t> Only) const {
  std::vector<TLogEntry> Result;
  for (const TLogEntry& E : Log) {
    if (std::find(Only.begin(), Only.end(), E.Msg) != Only.end())
      Result.push_back(E);
  }
  return Result;
}

// A null Window is compared like any other handle and does not stand for all windows, as it does
// in Messages.
int TWindowsTest::Count(HWND Window, uint32_t Msg) const {
  return static_cast<int>(std::count_if(Log.begin(), Log.end(), [&](const TLogEntry& E) {
    return E.Window == Window && E.Msg == Msg;
  }));
}

}  // namespace hosttest
