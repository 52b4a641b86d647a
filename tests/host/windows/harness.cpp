/*
 * Drives the window manager from a test on a headless backend. Each input call feeds in one event
 * and then runs the message queue until it is empty, so its effects are in place when the call
 * returns. Larger gestures are built from the small ones, which share the mouse position in
 * FCursor. The clock is moved by Advance, which stops at each timer on the way. When a test has
 * failed, the destructor saves a picture of the screen.
 */
#include "host/windows/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace hosttest {

using namespace host;

namespace {

// Decodes UTF-8 leniently: a malformed byte stands for itself, so tests never stop on text.
std::vector<char32_t> CodePoints(std::string_view Text) {
  std::vector<char32_t> Result;
  for (size_t I = 0; I < Text.size();) {
    auto Byte = static_cast<unsigned char>(Text[I]);
    int Length = Byte < 0x80         ? 1
                 : (Byte >> 5) == 6  ? 2
                 : (Byte >> 4) == 14 ? 3
                 : (Byte >> 3) == 30 ? 4
                                     : 0;
    // A byte that cannot start a sequence, or a sequence cut off by the end of the text, yields a
    // single byte. The length check also keeps the loop below inside the text.
    if (Length == 0 || I + static_cast<size_t>(Length) > Text.size()) {
      Result.push_back(Byte);
      ++I;
      continue;
    }
    // The mask strips the length bits from the first byte. For C3 A9 it leaves 3, and the next
    // byte adds its low six bits: 3 * 64 + 0x29 = 0xE9.
    char32_t C = Length == 1 ? Byte : Byte & (0x7F >> Length);
    for (int K = 1; K < Length; ++K)
      C = (C << 6) | (static_cast<unsigned char>(Text[I + static_cast<size_t>(K)]) & 0x3F);
    Result.push_back(C);
    I += static_cast<size_t>(Length);
  }
  return Result;
}

}  // namespace

THeadlessHarness::THeadlessHarness(TSize Screen) : FBackend(Screen) {
  InstallBackend(&FBackend);
}

THeadlessHarness::~THeadlessHarness() {
  SaveFailureShot();
  // The backend is uninstalled here because FBackend is destroyed right after this body.
  InstallBackend(nullptr);
}

void THeadlessHarness::SaveFailureShot() const {
  const auto* Info = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!Info || !::testing::Test::HasFailure())
    return;
  const char* Dir = std::getenv("VXOUT_TEST_SHOTS");
  std::filesystem::path Path = Dir && *Dir ? Dir : "test-shots";
  std::error_code Error;
  // The overload with an error code does not throw, which matters as this runs in a destructor.
  std::filesystem::create_directories(Path, Error);
  std::string Name = std::string(Info->test_suite_name()) + "." + Info->name() + ".png";
  // Parameterised tests have slashes in their names, which would be taken for directories.
  for (char& C : Name) {
    if (C == '/')
      C = '_';
  }
  try {
    FBackend.SavePng((Path / Name).string());
    std::fprintf(stderr, "screen saved as %s\n", (Path / Name).string().c_str());
  } catch (const Exception& E) {
    std::fprintf(stderr, "could not save the screen: %s\n", E.Message().c_str());
  }
}

void THeadlessHarness::MoveTo(TPoint Screen) {
  FCursor = Screen;
  InputMouseMove(Screen);
  ProcessMessages();
}

void THeadlessHarness::Press(TRawButton Button) {
  InputMouseButton(Button, true, FCursor);
  ProcessMessages();
}

void THeadlessHarness::Press(TPoint At, TRawButton Button) {
  MoveTo(At);
  Press(Button);
}

void THeadlessHarness::Release(TRawButton Button) {
  InputMouseButton(Button, false, FCursor);
  ProcessMessages();
}

void THeadlessHarness::Release(TPoint At, TRawButton Button) {
  MoveTo(At);
  Release(Button);
}

void THeadlessHarness::Click(TPoint At, TRawButton Button) {
  Press(At, Button);
  Release(Button);
}

// The clock is not advanced between the two clicks.
void THeadlessHarness::DoubleClick(TPoint At, TRawButton Button) {
  Click(At, Button);
  Click(At, Button);
}

void THeadlessHarness::Drag(TPoint From, TPoint To, int Steps, TRawButton Button) {
  Press(From, Button);
  // With no steps the loop would not run and the mouse would never reach To.
  Steps = std::max(Steps, 1);
  // Multiplying before dividing makes the last step land exactly on To. From 10 to 20 in 4 steps
  // gives 12, 15, 17 and 20.
  for (int I = 1; I <= Steps; ++I)
    MoveTo({From.X + (To.X - From.X) * I / Steps, From.Y + (To.Y - From.Y) * I / Steps});
  Release(Button);
}

void THeadlessHarness::Wheel(int Notches, TPoint At) {
  MoveTo(At);
  InputMouseWheel(Notches * WHEEL_DELTA, At);
  ProcessMessages();
}

void THeadlessHarness::KeyDown(int VirtualKey) {
  InputKey(VirtualKey, true);
  ProcessMessages();
}

void THeadlessHarness::KeyUp(int VirtualKey) {
  InputKey(VirtualKey, false);
  ProcessMessages();
}

void THeadlessHarness::Key(int VirtualKey) {
  KeyDown(VirtualKey);
  KeyUp(VirtualKey);
}

void THeadlessHarness::Type(std::string_view Utf8) {
  for (char32_t C : CodePoints(Utf8)) {
    InputChar(C);
    ProcessMessages();
  }
}

void THeadlessHarness::SetAppActive(bool Active) {
  InputAppActivation(Active);
  ProcessMessages();
}

// Returns the number of messages dispatched. WM_QUIT ends the run and is not counted.
int THeadlessHarness::ProcessMessages() {
  constexpr int kLimit = 1'000'000;
  int Count = 0;
  MSG Msg;
  while (PeekMessage(Msg, nullptr, 0, 0, PM_REMOVE)) {
    if (Msg.message == WM_QUIT)
      break;
    // Messages that keep posting new ones would hang the test, so the run ends with an exception
    // instead.
    if (++Count > kLimit)
      throw Exception("ProcessMessages: the queue does not run empty");
    TranslateMessage(Msg);
    DispatchMessage(Msg);
  }
  return Count;
}

void THeadlessHarness::Advance(uint64_t Ms) {
  const uint64_t Target = FBackend.Milliseconds() + Ms;
  ProcessMessages();
  // The next due time is asked for again after each round, as handlers may start or stop timers.
  // From 1000, Advance(100) with a 40 ms timer stops at 1040 and 1080 and ends at 1100.
  for (auto Due = NextTimerDue(); Due && *Due <= Target; Due = NextTimerDue()) {
    // A timer may already be overdue, and the clock must not run backwards.
    FBackend.SetTime(std::max(*Due, FBackend.Milliseconds()));
    ProcessMessages();
  }
  FBackend.SetTime(std::max(Target, FBackend.Milliseconds()));
  ProcessMessages();
}

}  // namespace hosttest
