// A form on the headless screen with a group bar laid out as the example bar: 150 x 200,
// single border, font height -11, ButtonSpace 1, three auto-sized groups, group 1 open.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "vxout/vxOutBar.h"

namespace vxtest {

class GroupBarFixture : public ::testing::Test {
 protected:
  GroupBarFixture() {
    vx::InitVxOutBar();
    Form->SetName("Form1");
    Bar = NewBar(Form);
  }

  template <class T = vx::TVXGroupBar>
  T* NewBar(host::TForm* Owner, const std::string& Name = "Bar") {
    auto* B = new T(Owner);
    B->SetName(Name);
    B->SetParent(Owner);
    B->SetBounds(10, 10, 150, 200);
    B->Font()->SetHeight(-11);
    return B;
  }

  // The example bar: three groups, the middle one open, shown on the screen.
  void MakeExample(int Groups = 3, int Active = 1) {
    for (int I = 0; I < Groups; ++I)
      Bar->NewGroup()->SetName("G" + std::to_string(I));
    Bar->SetFrequency(0);
    Bar->SetActiveGroupIndex(Active);
    Bar->SetFrequency(10);
    H.ShowForm(Form);
  }

  // Records the bar's events in order.
  void Record() {
    Bar->OnChanging =
        vx::TGroupChangingEvent([this](host::TObject*, vx::TVXOutBarGroup* G, bool& Allow) {
          Log.push_back("changing " + G->Name());
          Allow = AllowChange;
        });
    Bar->OnChange =
        host::TNotifyEvent([this](host::TObject*) { Log.push_back("change " + Active()); });
  }
  std::string Active() const {
    auto* G = Bar->GetActiveGroup();
    return G ? G->Name() : "none";
  }
  // A client point of the bar on the screen.
  host::TPoint At(int X, int Y) { return hosttest::TFormHarness::At(Bar, X, Y); }
  host::TColor BarPixel(int X, int Y) { return H.Pixel(At(X, Y)); }

  hosttest::TFormHarness H;
  host::TForm* Form = H.NewForm(host::Rect(100, 100, 500, 400));
  vx::TVXGroupBar* Bar = nullptr;
  std::vector<std::string> Log;
  bool AllowChange = true;
};

}  // namespace vxtest
