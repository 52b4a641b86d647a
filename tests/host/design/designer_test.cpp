// The designer of a form: unique names, the modified notice, design mode on the form and its
// components, and which presses reach a control and which select it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/exceptions.h"
#include "host/design/designfixture.h"
#include "host/design/registry.h"

namespace {

using namespace host;
using namespace designtest;

// Gives each test a fresh form inside a harness that can show it and send clicks. H must stay
// declared before Form, whose initialiser calls it.
class DesignerTest : public ::testing::Test {
 protected:
  // The form is both owner and parent: owning puts the gauge among the form's named components,
  // parenting places it on the form.
  TGauge* NewGauge(const char* Name, TRect Bounds) {
    auto* G = new TGauge(Form);
    G->SetName(Name);
    G->SetParent(Form);
    G->SetBoundsRect(Bounds);
    return G;
  }

  hosttest::TFormHarness H;
  TGaugeForm* Form = H.NewForm<TGaugeForm>(Rect(100, 100, 400, 300));
};

TEST_F(DesignerTest, UniqueNamesCountFromOneAmongTheFormsComponents) {
  TLoggingDesigner Designer(*Form);
  Form->SetName("Panel3");
  NewGauge("Gauge2", Rect(0, 0, 10, 10));
  NewGauge("gauge1", Rect(0, 0, 10, 10));
  // An unnamed component takes no number, so the first counter name offered is still Counter1.
  new TCounter(Form);  // unnamed
  struct Case {
    const char* Base;
    const char* Expected;
  };
  // Gauge2 and gauge1 are taken, so Gauge gets 3. A base that ends in a digit is not split up:
  // Gauge2 gets a 1 appended and becomes Gauge21.
  const Case Cases[] = {{"Gauge", "Gauge3"},  // names compare without case
                        {"Counter", "Counter1"},
                        {"Panel", "Panel1"},
                        {"Gauge2", "Gauge21"}};
  for (const Case& C : Cases)
    EXPECT_EQ(Designer.UniqueName(C.Base), C.Expected) << C.Base;
  NewGauge("Panel1", Rect(0, 0, 10, 10));
  NewGauge("Panel2", Rect(0, 0, 10, 10));
  // Panel1 and Panel2 are now gauges and Panel3 is the form, which leaves 4 as the first free
  // number.
  EXPECT_EQ(Designer.UniqueName("Panel"), "Panel4");  // the form's own name is taken too
  // The bases would not make valid identifiers: empty, a leading digit, a space, a hyphen.
  for (const char* Bad : {"", "1Gauge", "Gauge bar", "Gauge-"})
    EXPECT_THROW(Designer.UniqueName(Bad), EComponentError) << Bad;
}

TEST_F(DesignerTest, EveryChangeThroughAnEditorIsOneModifiedNotice) {
  TLoggingDesigner Designer(*Form);
  TGauge* Gauge = NewGauge("Gauge1", Rect(0, 0, 10, 10));
  int Fired = 0;
  Designer.OnModified = [&](TObject* Sender) {
    EXPECT_EQ(Sender, Form);
    ++Fired;
  };
  for (const char* Value : {"1", "2", "3"}) {
    // Editors are fetched anew for each value and die with the callback, so the notices cannot
    // depend on one editor being kept. The filter passes integer properties, and the name picks
    // Position among them.
    GetComponentProperties({Gauge}, TTypeKinds{TTypeKind::Integer}, &Designer,
                           [&](std::unique_ptr<TPropertyEditor> E) {
                             if (E->GetName() == "Position")
                               E->SetValue(Value);
                           });
  }
  EXPECT_EQ(Gauge->Position(), 3);
  EXPECT_EQ(Designer.ModifiedCount(), 3);
  EXPECT_EQ(Fired, 3);
  EXPECT_EQ(Designer.Log, (std::vector<std::string>(3, "Modified")));
}

TEST_F(DesignerTest, TheFormAndItsComponentsAreInDesignModeWhileTheDesignerLives) {
  TGauge* Before = NewGauge("Gauge1", Rect(0, 0, 10, 10));
  {
    TDesigner Designer(*Form);
    EXPECT_EQ(Form->Designer(), &Designer);
    // Before existed when the designer was attached and Later is added while it lives, so the loop
    // checks both ways into design mode.
    auto* Later = new TCounter(Form);
    for (TComponent* C : std::initializer_list<TComponent*>{Form, Before, Later})
      EXPECT_TRUE(C->ComponentState().Contains(csDesigning)) << C->ClassName();
    // The second constructor throws, so no second object exists whose destructor could detach the
    // first designer.
    EXPECT_THROW(TDesigner Second(*Form), EComponentError);  // one designer per form
  }
  EXPECT_EQ(Form->Designer(), nullptr);
  EXPECT_FALSE(Form->ComponentState().Contains(csDesigning));
  EXPECT_FALSE(Before->ComponentState().Contains(csDesigning));
}

TEST_F(DesignerTest, APressSelectsWhatTheControlDoesNotAskFor) {
  TLoggingDesigner Designer(*Form);
  // Both gauges are 100 by 50, so x = 80 lies in the right half and x = 10 in the left.
  TGauge* Gauge = NewGauge("Gauge1", Rect(10, 10, 110, 60));
  TGauge* Other = NewGauge("Gauge2", Rect(150, 10, 250, 60));
  int SelectionChanges = 0;
  Designer.OnSelectionChanged = [&](TObject*) { ++SelectionChanges; };
  H.ShowForm(Form);
  // The right half does not answer CM_DESIGNHITTEST: the designer takes the press and selects.
  H.Click(H.At(Gauge, 80, 20));
  EXPECT_EQ(Gauge->Presses, 0);
  EXPECT_EQ(Designer.GetSelections(), (TDesignerSelections{Gauge}));
  // The left half asks for it: the gauge gets the press, the selection stays.
  H.Click(H.At(Other, 10, 20));
  EXPECT_EQ(Other->Presses, 1);
  EXPECT_EQ(Designer.GetSelections(), (TDesignerSelections{Gauge}));
  // A right press selects as well; the form's own press selects the form.
  H.Click(H.At(Other, 90, 20), TRawButton::Right);
  EXPECT_EQ(Designer.GetSelections(), (TDesignerSelections{Other}));
  EXPECT_EQ(Other->Presses, 1);
  H.Click(H.At(Form, 5, 150));
  EXPECT_EQ(Designer.GetSelections(), (TDesignerSelections{Form}));
  // A control a component owns selects the component.
  auto* Inner = new TGauge(Gauge);
  // Inner covers x 50 to 100 and y 0 to 25 of Gauge. It is owned by Gauge, not by the form, so a
  // press on it selects Gauge. The click at x = 40 is in the right half of its own 50 pixels,
  // which does not ask for the press.
  Inner->SetParent(Gauge);
  Inner->SetBoundsRect(Rect(50, 0, 100, 25));
  H.ProcessMessages();
  H.Click(H.At(Inner, 40, 10));
  EXPECT_EQ(Designer.GetSelections(), (TDesignerSelections{Gauge}));
  EXPECT_EQ(Inner->Presses, 0);
  // The four changes are Gauge, Other, Form and Gauge again; the press that Other took for itself
  // adds none.
  EXPECT_EQ(SelectionChanges, 4);
  // Without a designer every press is the control's.
  Form->SetDesigning(false);
  // At y = 40 the click is below Inner, which ends at 25, so it lands on Gauge itself. The same
  // right half now receives the press.
  H.Click(H.At(Gauge, 80, 40));
  EXPECT_EQ(Gauge->Presses, 1);
}

TEST_F(DesignerTest, ADestroyedComponentLeavesTheSelection) {
  TLoggingDesigner Designer(*Form);
  TGauge* Gauge = NewGauge("Gauge1", Rect(10, 10, 110, 60));
  TGauge* Other = NewGauge("Gauge2", Rect(150, 10, 250, 60));
  // The font is a persistent object but not a component, so the selection must hold both kinds.
  // Freeing Gauge takes out that entry and keeps the order of the rest.
  Designer.SetSelections({Gauge, Other, Form->Font()});
  EXPECT_EQ(Designer.GetSelections().Count(), 3);
  Gauge->Free();
  EXPECT_EQ(Designer.GetSelections(), (TDesignerSelections{Other, Form->Font()}));
  Designer.SelectComponent(Form);
  // Other is no longer selected here, so its destruction must leave the selection of the form
  // alone.
  Other->Free();
  EXPECT_EQ(Designer.GetSelections(), (TDesignerSelections{Form}));
}

TEST(DesignerSelectionsTest, HoldsEachObjectOnceInOrder) {
  // The form has no owner and lives on the stack; it owns the two counters and frees them when the
  // test ends.
  TGaugeForm Form(nullptr);
  auto* A = new TCounter(&Form);
  auto* B = new TCounter(&Form);
  TDesignerSelections S{A, B, A};
  EXPECT_EQ(S.Count(), 2);
  // Adding an object already held returns its existing index, here 1, and does not move it.
  EXPECT_EQ(S.Add(B), 1);
  EXPECT_EQ(S.Items(0), A);
  EXPECT_THROW(S.Items(2), EListError);
  EXPECT_THROW(S.Items(-1), EListError);
  EXPECT_THROW(S.Add(nullptr), EListError);
  // Removal closes the gap, so B moves from index 1 to 0.
  S.Remove(A);
  EXPECT_EQ(S, (TDesignerSelections{B}));
}

}  // namespace
