// A form on the headless screen for the scroll controls, with what their tests compare: the
// presented pixels of an area of a control, and the frame control the platform draws for an
// area of the same size.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/framecontrol.h"
#include "host/graphics/surface.h"
#include "host/graphics/theme.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

class ScrollFixture : public ::testing::Test {
 protected:
  ScrollFixture() {
    vx::InitVxOutBar();
    Form->SetName("Form1");
  }
  ~ScrollFixture() override {
    for (size_t I = 0; I < Metrics.size(); ++I)
      host::SetSystemMetric(Metrics[I], SavedMetrics[I]);
  }

  // The presented pixels of R (client coordinates of Control), row by row.
  std::vector<host::TColor> Presented(host::TControl* Control, const host::TRect& R) {
    std::vector<host::TColor> Pixels;
    for (int Y = R.Top; Y < R.Bottom; ++Y) {
      for (int X = R.Left; X < R.Right; ++X)
        Pixels.push_back(H.Pixel(hosttest::TFormHarness::At(Control, X, Y)));
    }
    return Pixels;
  }
  // The frame control of Kind and State drawn over a white Width x Height surface.
  static std::vector<host::TColor> FrameControl(uint32_t Kind, uint32_t State, int Width,
                                                int Height) {
    host::TSurface Surface(Width, Height, host::ColorToPixel(host::clWhite));
    host::TDeviceContext DC(&Surface);
    host::DrawFrameControl(&DC, {0, 0, Width, Height}, Kind, State);
    std::vector<host::TColor> Pixels;
    for (int Y = 0; Y < Height; ++Y) {
      for (int X = 0; X < Width; ++X)
        Pixels.push_back(host::PixelToColor(Surface.Pixel(X, Y)));
    }
    return Pixels;
  }

  // Empty when Seen equals Expected, else where they part (pictures Width pixels wide).
  static std::string Difference(const std::vector<host::TColor>& Seen,
                                const std::vector<host::TColor>& Expected, int Width) {
    if (Seen.size() != Expected.size())
      return std::to_string(Seen.size()) + " pixels, not " + std::to_string(Expected.size());
    int Count = 0;
    size_t First = 0;
    for (size_t I = Seen.size(); I-- > 0;) {
      if (Seen[I] != Expected[I]) {
        ++Count;
        First = I;
      }
    }
    if (Count == 0)
      return "";
    auto W = static_cast<size_t>(Width);
    return std::to_string(Count) + " pixels differ, the first at (" + std::to_string(First % W) +
           ", " + std::to_string(First / W) + "): " + std::to_string(Seen[First]) + " instead of " +
           std::to_string(Expected[First]);
  }

  // The metrics a test may change; restored afterwards.
  static constexpr std::array<int, 4> Metrics{host::SM_CXVSCROLL, host::SM_CYVSCROLL,
                                              host::SM_CXHSCROLL, host::SM_CYHSCROLL};
  std::array<int, 4> SavedMetrics{
      host::GetSystemMetrics(Metrics[0]), host::GetSystemMetrics(Metrics[1]),
      host::GetSystemMetrics(Metrics[2]), host::GetSystemMetrics(Metrics[3])};

  hosttest::TFormHarness H;
  host::TForm* Form = H.NewForm(host::Rect(100, 100, 500, 400));
  std::vector<std::string> Log;
};

}  // namespace vxtest
