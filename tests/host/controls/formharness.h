// The harness of control tests: the headless screen and its user (THeadlessHarness), the
// screen and application objects, and forms placed on the screen, with input at client points.
#pragma once

#include <memory>

#include "host/controls/forms.h"
#include "host/windows/harness.h"

namespace hosttest {

class TFormHarness : public THeadlessHarness {
 public:
  TFormHarness() { host::InitControls(); }
  ~TFormHarness() {
    FForms.clear();
    host::DoneControls();
  }

  // A shown form at a screen position, owned by the harness (destroyed before the screen).
  template <class F = host::TForm>
  F* NewForm(host::TRect Bounds) {
    auto* Form = new F(nullptr);
    Form->SetBoundsRect(Bounds);
    FForms.emplace_back(Form);
    return Form;
  }
  void ShowForm(host::TCustomForm* Form) {
    Form->Show();
    ProcessMessages();
  }
  // The screen point of a client point of a control.
  static host::TPoint At(host::TControl* Control, int X, int Y) {
    return Control->ClientToScreen({X, Y});
  }

 private:
  std::vector<std::unique_ptr<host::TCustomForm>> FForms;
};

}  // namespace hosttest
