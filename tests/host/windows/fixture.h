// A fixture for the window manager's tests: a headless screen, windows of recording classes
// whose procedure logs every message (and paints its window in a colour of the test's choosing),
// and a per-test hook into that procedure.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "host/windows/harness.h"

namespace hosttest {

struct TLogEntry {
  host::HWND Window;
  uint32_t Msg;
  intptr_t WParam;
  intptr_t LParam;
};

class TWindowsTest : public ::testing::Test {
 protected:
  TWindowsTest();
  ~TWindowsTest() override;

  // A window of the recording class with the given class style (CS_); Color, when given, is what
  // its WM_PAINT fills the client area with.
  host::HWND Make(uint32_t Style, host::TRect Bounds, host::HWND Parent = nullptr,
                  uint32_t ClassStyle = 0, std::optional<host::TColor> Color = std::nullopt);
  // A visible borderless top-level window at a screen rectangle.
  host::HWND MakeTop(host::TRect Bounds, std::optional<host::TColor> Color = std::nullopt,
                     uint32_t ClassStyle = 0);

  // The logged message numbers of one window (nullptr: all windows), only those in Only when it
  // is not empty.
  std::vector<uint32_t> Messages(host::HWND Window, std::vector<uint32_t> Only = {}) const;
  // The logged entries with these numbers, in order.
  std::vector<TLogEntry> Entries(std::vector<uint32_t> Only) const;
  int Count(host::HWND Window, uint32_t Msg) const;

  THeadlessHarness Screen;
  std::vector<TLogEntry> Log;
  // Answers a message before the recording class's own handling when it returns a value.
  std::function<std::optional<intptr_t>(host::HWND, uint32_t, intptr_t, intptr_t)> Handler;
  std::map<host::HWND, host::TColor> Colors;

 private:
  static intptr_t Proc(host::HWND W, uint32_t Msg, intptr_t WParam, intptr_t LParam);
  static TWindowsTest* Current;
};

}  // namespace hosttest
