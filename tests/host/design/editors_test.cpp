// Component editors (the default editor's handler, the first verb on a double-click) and the
// property editors of each kind, with the enumeration of a selection's properties.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/exceptions.h"
#include "host/design/designfixture.h"
#include "host/design/registry.h"
#include "host/graphics/graphicsobjects.h"

namespace {

using namespace host;
using namespace designtest;

class EditorTest : public ::testing::Test {
 protected:
  // The names matter: handler names are built from them, and the Buddy property finds its
  // component by name.
  EditorTest() {
    Gauge = new TGauge(Form);
    Gauge->SetName("Gauge1");
    Gauge->SetParent(Form);
    Other = new TGauge(Form);
    Other->SetName("Gauge2");
    Other->SetParent(Form);
  }
  // An empty selection stands for Gauge1 alone. The property is looked up on the first instance
  // only, and each call makes a new editor, so no state carries over from an earlier one.
  std::unique_ptr<TPropertyEditor> Editor(const char* Name, TDesignerSelections Instances = {}) {
    if (Instances.Count() == 0)
      Instances.Add(Gauge);
    const TPropInfo* P = PropertiesOf(*Instances.Items(0)).Find(Name);
    EXPECT_NE(P, nullptr) << Name;
    return GetPropertyEditor(&Designer, Instances, *P);
  }

  // Declaration order counts: the harness makes the form and the designer is built on that form,
  // so H, Form and Designer must stay in this sequence.
  hosttest::TFormHarness H;
  TGaugeForm* Form = H.NewForm<TGaugeForm>(Rect(100, 100, 400, 300));
  TLoggingDesigner Designer{*Form};
  TGauge* Gauge;
  TGauge* Other;
};

TEST_F(EditorTest, TheDefaultEditorNamesAHandlerAfterTheComponentAndTheEvent) {
  auto* Alarm = new TAlarm(Form);
  Alarm->SetName("Alarm1");
  struct Case {
    TComponent* Component;
    std::string Shown;
    bool Made;  // the form class has no such handler: the designer is to write one
  };
  // OnChange is preferred to the first event (OnClick comes first among the gauge's); without a
  // preferred one, the first event.
  const Case Cases[] = {{Other, "Gauge2Change", true}, {Alarm, "Alarm1Ring", true}};
  // The log is cleared for each case but MadeMethods keeps growing, so its newest entry is
  // compared. A handler's name joins the component's name and the event's without its On: Gauge2
  // and OnChange give Gauge2Change.
  for (const Case& C : Cases) {
    Designer.Log.clear();
    GetComponentEditor(C.Component, &Designer)->Edit();
    EXPECT_EQ(Designer.Log, (std::vector<std::string>{"Show " + C.Shown})) << C.Shown;
    EXPECT_EQ(Designer.MadeMethods().back(), C.Shown);
  }
  // The form's own Gauge1Change is assigned, and the event then reaches it.
  Designer.Log.clear();
  GetComponentEditor(Gauge, &Designer)->Edit();
  EXPECT_EQ(Designer.Log, (std::vector<std::string>{"Show Gauge1Change"}));
  // Still the two from the loop above: the form class already has Gauge1Change, so no method is
  // made for it.
  EXPECT_EQ(Designer.MadeMethods().size(), 2u);
  ASSERT_TRUE(Gauge->OnChange);
  Gauge->OnChange(Gauge);
  EXPECT_EQ(Form->Changes, (std::vector<TObject*>{Gauge}));
  // An assigned handler is shown as it is.
  Designer.Log.clear();
  GetComponentEditor(Gauge, &Designer)->Edit();
  EXPECT_EQ(Designer.Log, (std::vector<std::string>{"Show Gauge1Change"}));
}

TEST_F(EditorTest, ADoubleClickOnAnEventGoesToItsHandler) {
  Editor("OnClick")->Edit();
  EXPECT_EQ(Designer.Log, (std::vector<std::string>{"Show Gauge1Click"}));
  EXPECT_EQ(Designer.MadeMethods(), (std::vector<std::string>{"Gauge1Click"}));
  Designer.Log.clear();
  Editor("OnChange")->Edit();  // the form has this one: assigned, not made
  EXPECT_EQ(Designer.Log, (std::vector<std::string>{"Show Gauge1Change"}));
  EXPECT_EQ(Editor("OnChange")->GetValue(), "Gauge1Change");
  EXPECT_EQ(Designer.MadeMethods().size(), 1u);
}

TEST_F(EditorTest, TheDefaultEditorLeavesComponentsWithoutEventsOrNames) {
  auto* Counter = new TCounter(Form);
  Counter->SetName("Counter1");
  // The alarm has events but no name, the counter a name but no events. A handler name needs both,
  // so neither edit shows or makes anything.
  auto* Unnamed = new TAlarm(Form);
  GetComponentEditor(Counter, &Designer)->Edit();
  GetComponentEditor(Unnamed, &Designer)->Edit();
  EXPECT_TRUE(Designer.Log.empty());
  EXPECT_TRUE(Designer.MadeMethods().empty());
}

// Records the verb indexes it is told to run. It offers two verbs, so a test can tell running the
// first from running both.
class TVerbEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void ExecuteVerb(int Index) override { Executed.push_back(Index); }
  int GetVerbCount() override { return 2; }
  std::vector<int> Executed;
};

TEST_F(EditorTest, AComponentEditorsDoubleClickRunsItsFirstVerb) {
  TVerbEditor Editor(Gauge, &Designer);
  Editor.Edit();
  EXPECT_EQ(Editor.Executed, (std::vector<int>{0}));
  EXPECT_EQ(Editor.Component(), Gauge);
  EXPECT_EQ(Editor.Designer(), &Designer);
  TComponentEditor Plain(Gauge, &Designer);
  EXPECT_EQ(Plain.GetVerb(0), "");
  EXPECT_NO_THROW(Plain.Edit());
}

TEST_F(EditorTest, PropertyEditorsShowAndTakeTextsOfEachKind) {
  Gauge->SetCaption("Speed");
  struct Case {
    const char* Property;
    std::string Before;
    std::string Typed;
    std::string After;
  };
  // The rows run in order on the same gauge, so a row may start from what an earlier one left: the
  // second Color row begins at clRed, and the second Buddy row clears the gauge set by the first.
  // Moving a row can break the Before texts.
  const Case Cases[] = {
      {"Caption", "Speed", "Fuel", "Fuel"},
      {"Position", "0", "-42", "-42"},
      {"Color", "clBtnFace", "clRed", "clRed"},  // colours by name
      {"Color", "clRed", "255", "clRed"},        // or by number
      {"Kind", "gkBar", "GKDIAL", "gkDial"},
      {"Ratio", "0.5", "2.25", "2.25"},
      {"Lit", "False", "true", "True"},
      {"Buddy", "", "Gauge2", "Gauge2"},
      {"Buddy", "Gauge2", "", ""},
      {"OnChange", "", "Gauge1Change", "Gauge1Change"},
  };
  for (const Case& C : Cases) {
    auto E = Editor(C.Property);
    EXPECT_EQ(E->GetName(), C.Property);
    EXPECT_EQ(E->GetValue(), C.Before) << C.Property;
    // Each accepted text gives exactly one notice, even where the value stays the same, as with
    // 255 typed over clRed.
    int Notices = Designer.ModifiedCount();
    E->SetValue(C.Typed);
    EXPECT_EQ(E->GetValue(), C.After) << C.Property;
    EXPECT_EQ(Designer.ModifiedCount(), Notices + 1) << C.Property;
  }
  EXPECT_EQ(Gauge->Position(), -42);
  EXPECT_EQ(Gauge->FKind, gkDial);
  EXPECT_EQ(Editor("Parts")->GetValue(), "[gpFrame]");
  // Written straight to the field, because the Parts editor refuses typed text.
  Gauge->FParts = {gpScale, gpNeedle};
  EXPECT_EQ(Editor("Parts")->GetValue(), "[gpScale,gpNeedle]");
  EXPECT_EQ(Editor("Font")->GetValue(), "(TFont)");
  EXPECT_EQ(Editor("Serial")->GetValue(), "G-1");
}

TEST_F(EditorTest, TextsAPropertyCannotTakeRaiseAndChangeNothing) {
  struct Case {
    const char* Property;
    const char* Typed;
  };
  // Some rows fail for less obvious reasons: 101 is one past the declared range, the long row of
  // nines does not fit in 64 bits, and Gauge1Change names a handler of the form, not a component.
  // Parts refuses even a well-formed set text.
  const Case Cases[] = {{"Position", "12a"},
                        {"Position", ""},
                        {"Position", "101"},
                        {"Position", "99999999999999999999"},
                        {"Kind", "gkRound"},
                        {"Ratio", "fast"},
                        {"Lit", "1"},
                        {"Ratio", "inf"},
                        {"Buddy", "Nobody"},
                        {"Buddy", "Gauge1Change"},
                        {"OnChange", "Missing"},
                        {"Color", "clNoSuchColour"},
                        {"Parts", "[gpScale]"}};
  // Seven differs from the default 0, so a refused text that reset the position would show.
  Gauge->SetPosition(7);
  for (const Case& C : Cases) {
    auto E = Editor(C.Property);
    std::string Before = E->GetValue();
    EXPECT_THROW(E->SetValue(C.Typed), EPropertyError) << C.Property << " " << C.Typed;
    EXPECT_EQ(E->GetValue(), Before) << C.Property;
  }
  EXPECT_EQ(Designer.ModifiedCount(), 0);
  EXPECT_THROW(Editor("Serial")->SetValue("G-2"), EPropertyError);
  EXPECT_EQ(Gauge->FSerial, "G-1");
}

TEST_F(EditorTest, AttributesFollowTheKindAndTheWriter) {
  struct Case {
    const char* Property;
    TPropertyAttributes Attributes;
  };
  // Parts is read-only as text although it has a writer. Font also lacks paMultiSelect, and it is
  // left out when several components are selected.
  const Case Cases[] = {
      {"Unit", {paRevertable, paMultiSelect}},
      {"Serial", {paRevertable, paMultiSelect, paReadOnly}},  // no writer
      {"Kind", {paRevertable, paMultiSelect, paValueList, paSortList}},
      {"Parts", {paRevertable, paMultiSelect, paSubProperties, paReadOnly}},
      {"Font", {paRevertable, paSubProperties, paReadOnly}},
      {"Buddy", {paRevertable, paMultiSelect, paValueList, paSortList}},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Editor(C.Property)->GetAttributes(), C.Attributes) << C.Property;
  std::vector<std::string> Values;
  Editor("Kind")->GetValues([&](const std::string& V) { Values.push_back(V); });
  EXPECT_EQ(Values, (std::vector<std::string>{"gkBar", "gkDial", "gkText"}));
  Values.clear();
  // The list holds the form's components that fit the property's type, the edited one included, so
  // Gauge1 is offered as its own buddy.
  Editor("Buddy")->GetValues([&](const std::string& V) { Values.push_back(V); });
  EXPECT_EQ(Values, (std::vector<std::string>{"Gauge1", "Gauge2"}));
}

TEST_F(EditorTest, SeveralSelectedComponentsAreSetTogether) {
  auto E = Editor("Unit", {Gauge, Other});
  // One call writes both gauges but tells the designer once, not once per component.
  E->SetValue("km/h");
  EXPECT_EQ(Gauge->FUnit, "km/h");
  EXPECT_EQ(Other->FUnit, "km/h");
  EXPECT_EQ(Designer.ModifiedCount(), 1);
}

// Collects names in the order the editors arrive. The callback owns each editor it receives, which
// is gone once its name has been read.
std::vector<std::string> PropertyNames(const TDesignerSelections& Components, TTypeKinds Filter,
                                       IDesigner* Designer) {
  std::vector<std::string> Names;
  GetComponentProperties(Components, Filter, Designer, [&](std::unique_ptr<TPropertyEditor> E) {
    Names.push_back(E->GetName());
  });
  return Names;
}

TEST_F(EditorTest, GetComponentPropertiesFiltersByKind) {
  // The order is that of DeclareProperties. The filter takes in both the subobject Font and the
  // component reference Buddy.
  EXPECT_EQ(PropertyNames({Gauge}, tkClasses, &Designer),
            (std::vector<std::string>{"Font", "Buddy"}));
  // Lit is not among them, because a Boolean has a kind of its own here.
  EXPECT_EQ(PropertyNames({Gauge}, TTypeKinds{TTypeKind::Enumeration, TTypeKind::Set}, &Designer),
            (std::vector<std::string>{"Kind", "Parts"}));
  EXPECT_EQ(PropertyNames({Gauge}, TTypeKinds{TTypeKind::Method}, &Designer),
            (std::vector<std::string>{"OnClick", "OnChange"}));
  // Several components: what all of them have, and only where one editor can serve them all
  // (the font, a subobject of each, cannot).
  auto* Alarm = new TAlarm(Form);
  EXPECT_EQ(PropertyNames({Gauge, Other}, tkClasses, &Designer),
            (std::vector<std::string>{"Buddy"}));
  // The gauge has OnClick and OnChange, the alarm OnRing and OnSnooze: both have events, but none
  // with a shared name.
  EXPECT_EQ(PropertyNames({Gauge, Alarm}, TTypeKinds{TTypeKind::Method}, &Designer),
            (std::vector<std::string>{}));
  EXPECT_TRUE(PropertyNames({}, tkClasses, &Designer).empty());
}

}  // namespace
