// A form being designed, for the tests of the design-time unit: the form on the headless screen,
// a designer of the tests' own that logs the names it hands out and the modified notices in
// order, the library registered in a registry of the tests' own, and scripted input for the
// modal dialogs the editors open.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/controls/formharness.h"
#include "host/design/designer.h"
#include "host/windows/backend.h"
#include "vxout/vxOutBar.h"
#include "vxout/vxOutPanel.h"
#include "vxout/vxoutreg.h"

namespace vxtest {

class TRecordingDesigner : public host::TDesigner {
 public:
  using TDesigner::TDesigner;
  std::string UniqueName(std::string_view BaseName) override {
    std::string Name = TDesigner::UniqueName(BaseName);
    Log.push_back("name " + Name);
    return Name;
  }
  void Modified() override {
    TDesigner::Modified();
    Log.push_back("modified");
  }
  std::vector<std::string> Log;
};

class RegFixture : public ::testing::Test {
 protected:
  RegFixture() {
    vx::InitVxOutBar();
    vx::InitVxOutPanel();
    vx::Register(Registry);
    Form->SetName("Form1");
    H.Backend().SetWaitHandler([this](std::optional<uint64_t>) {
      if (Steps.empty())
        throw std::runtime_error("a dialog is still open after the last step");
      auto Step = std::move(Steps.front());
      Steps.pop_front();
      Step();
    });
  }
  ~RegFixture() override { H.Backend().SetWaitHandler({}); }

  // A component of class T on the form, placed and named.
  template <class T>
  T* New(const std::string& Name, host::TRect Bounds = host::Rect(10, 10, 160, 210)) {
    auto* C = new T(Form);
    C->SetName(Name);
    C->SetParent(Form);
    C->SetBoundsRect(Bounds);
    return C;
  }

  std::unique_ptr<host::TComponentEditor> EditorOf(host::TComponent* Component) {
    return Registry.GetComponentEditor(Component, &Designer);
  }
  // The verbs an editor offers, in menu order.
  std::vector<std::string> Verbs(host::TComponent* Component) {
    auto Editor = EditorOf(Component);
    std::vector<std::string> Texts;
    for (int I = 0; I < Editor->GetVerbCount(); ++I)
      Texts.push_back(Editor->GetVerb(I));
    return Texts;
  }
  void Verb(host::TComponent* Component, int Index) { EditorOf(Component)->ExecuteVerb(Index); }

  // The visible dialog of class D on the screen, while it is open.
  template <class D>
  static D* OpenDialog() {
    for (int I = 0; I < host::Screen().FormCount(); ++I) {
      if (auto* F = dynamic_cast<D*>(host::Screen().Forms(I)); F && F->Visible())
        return F;
    }
    throw std::runtime_error("the dialog is not open");
  }
  template <class D>
  static host::TControl* Part(const char* Name) {
    auto* C = dynamic_cast<host::TControl*>(OpenDialog<D>()->FindComponent(Name));
    if (!C)
      throw std::runtime_error(std::string("the dialog has no ") + Name);
    return C;
  }

  // Steps the dialog's loop plays, one each time it waits for input.
  template <class D>
  void Click(const char* Name) {
    Steps.push_back([=] {
      host::TPoint P = Part<D>(Name)->ClientToScreen({10, 8});
      host::InputMouseMove(P);
      host::InputMouseButton(host::TRawButton::Left, true, P);
      host::InputMouseButton(host::TRawButton::Left, false, P);
    });
  }
  void Key(int VirtualKey) {
    Steps.push_back([=] {
      host::InputKey(VirtualKey, true);
      host::InputKey(VirtualKey, false);
    });
  }
  void Type(const std::string& Text) {
    Steps.push_back([=] {
      for (char C : Text)
        host::InputChar(static_cast<char32_t>(C));
    });
  }
  void Check(std::function<void()> Look) { Steps.push_back(std::move(Look)); }

  host::TDesignRegistry Registry;
  hosttest::TFormHarness H;
  host::TForm* Form = H.NewForm(host::Rect(100, 100, 500, 400));
  TRecordingDesigner Designer{*Form};
  std::deque<std::function<void()>> Steps;
};

}  // namespace vxtest
