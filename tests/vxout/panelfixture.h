// A shown form on the headless screen for the header controls, with screen points and presented
// pixels at client points of any control on it. The mouse manager the controls make is freed
// with the harness's controls.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/theme.h"
#include "vxout/vxOutPanel.h"

namespace vxtest {

class PanelFixture : public ::testing::Test {
 protected:
  PanelFixture() {
    vx::InitVxOutPanel();
    Form->SetName("Form1");
    Form->SetColor(host::clBtnFace);
  }

  // The screen point of a client point of Control.
  static host::TPoint At(host::TControl* Control, int X, int Y) {
    return hosttest::TFormHarness::At(Control, X, Y);
  }
  // The presented colour at a client point of Control.
  host::TColor PixelOf(host::TControl* Control, int X, int Y) { return H.Pixel(At(Control, X, Y)); }
  static host::TColor Rgb(host::TColor Color) { return host::ColorToRGB(Color); }

  hosttest::TFormHarness H;
  host::TForm* Form = H.NewForm(host::Rect(100, 100, 500, 400));
  std::vector<std::string> Log;
};

}  // namespace vxtest
