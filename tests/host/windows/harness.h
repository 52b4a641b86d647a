// The headless test harness: a virtual screen installed as the window manager's backend, and a
// user at it. Every input helper injects raw input at screen points (so it passes hooks, capture,
// hit testing and double-click detection like real input) and then handles every pending message,
// paints included, as an application's message loop would. When the test that owns the harness
// has failed, the screen is saved as a PNG (in $VXOUT_TEST_SHOTS, else ./test-shots) so that the
// failure can be looked at.
//
// Higher harnesses (forms, components) build on this one: they create their windows on it and
// convert their client points with ClientToScreen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/backend/headless.h"
#include "host/windows/windows.h"

namespace hosttest {

class THeadlessHarness {
 public:
  explicit THeadlessHarness(host::TSize Screen = host::THeadlessBackend::kDefaultScreen);
  ~THeadlessHarness();
  THeadlessHarness(const THeadlessHarness&) = delete;
  THeadlessHarness& operator=(const THeadlessHarness&) = delete;

  host::THeadlessBackend& Backend() { return FBackend; }

  // ---- Mouse, at screen points ----
  void MoveTo(host::TPoint Screen);
  // Presses or releases at the current cursor position (or moves to At first).
  void Press(host::TRawButton Button = host::TRawButton::Left);
  void Press(host::TPoint At, host::TRawButton Button = host::TRawButton::Left);
  void Release(host::TRawButton Button = host::TRawButton::Left);
  void Release(host::TPoint At, host::TRawButton Button = host::TRawButton::Left);
  // Move, press and release at one point, with no time passing.
  void Click(host::TPoint At, host::TRawButton Button = host::TRawButton::Left);
  // Two clicks at one point, no time passing: a double click for CS_DBLCLKS windows.
  void DoubleClick(host::TPoint At, host::TRawButton Button = host::TRawButton::Left);
  // Press at From, move to To in Steps even steps, release at To.
  void Drag(host::TPoint From, host::TPoint To, int Steps = 4,
            host::TRawButton Button = host::TRawButton::Left);
  // Turns the wheel by Notches (positive: away from the user) at a point.
  void Wheel(int Notches, host::TPoint At);

  // ---- Keyboard ----
  void KeyDown(int VirtualKey);
  void KeyUp(int VirtualKey);
  // Down and up.
  void Key(int VirtualKey);
  // Text input, one WM_CHAR per code point of the UTF-8 text.
  void Type(std::string_view Utf8);

  // ---- The application ----
  // Another program takes the front (false) or gives it back (true).
  void SetAppActive(bool Active);
  // Handles messages until the queue is empty, paints included; returns how many it dispatched.
  // Fails when a window keeps producing messages without end.
  int ProcessMessages();
  // Moves the virtual clock on by Ms, stopping at each moment a timer is due to handle messages,
  // so that every timer fires exactly on time and in order.
  void Advance(uint64_t Ms);
  uint64_t Now() const { return FBackend.Milliseconds(); }

  // ---- The screen ----
  host::TColor Pixel(int32_t X, int32_t Y) const { return FBackend.Pixel(X, Y); }
  host::TColor Pixel(host::TPoint P) const { return FBackend.Pixel(P.X, P.Y); }
  void SavePng(const std::string& FileName) const { FBackend.SavePng(FileName); }

 private:
  void SaveFailureShot() const;

  host::THeadlessBackend FBackend;
  host::TPoint FCursor;
};

}  // namespace hosttest
