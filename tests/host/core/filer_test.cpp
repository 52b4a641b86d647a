/*
 * Builds component trees from form text with ReadComponentText and checks the objects, the text
 * WriteComponentText gives back, and the position and wording of errors. One long sample,
 * FullForm, feeds the tests of values, events and loading order, while a table of broken texts
 * feeds the error tests. The reader looks classes up by the name in the text, so the fixture
 * registers the test classes before each test runs. Tests that need a class of their own declare
 * it here with the host macros. TWidget::LoadedOrder is static and shared, so the test that sets
 * it has to clear it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/test_components.h"

namespace coretest {
namespace {

class FormFileTest : public ::testing::Test {
 protected:
  // Runs again before each test in the process, so RegisterTestClasses has to bear being called
  // repeatedly.
  void SetUp() override { RegisterTestClasses(); }

  // The caller owns the tree that is returned. The cast is unchecked, so Text must have a
  // TTestForm at its root; another class there would be undefined behaviour and not a test
  // failure.
  std::unique_ptr<TTestForm> Read(const std::string& Text) {
    return std::unique_ptr<TTestForm>(static_cast<TTestForm*>(ReadComponentText(Text)));
  }
};

// Every property kind, nested children, a reference forward to a later component, events and
// defined properties; written back it must give the same text.
const char* const FullForm =
    "object Form1: TTestForm\n"
    "  Tag = 7\n"
    "  object W1: TWidget\n"
    "    Count = 12\n"
    "    Enabled = False\n"
    "    Shape = shTriangle\n"
    "    Sides = [sdTop, sdBottom]\n"
    "    Color = clNavy\n"
    "    Ratio = 0.1\n"
    "    Caption = 'It''s #1 '#13#10'caf\xC3\xA9 '#9'\xE2\x82\xAC'\n"
    "    Hidden = 'kept'\n"
    "    Kept = True\n"
    "    Delay = 4294967295\n"
    "    Pen.Width = 3\n"
    "    Pen.Color = 1193046\n"
    "    Tags = <\n"
    "      item\n"
    "        Text = 'a'\n"
    "      end\n"
    "      item\n"
    "        Text = 'b'\n"
    "        Weight = -5\n"
    "      end>\n"
    "    Lines.Strings = (\n"
    "      'first'\n"
    "      'second')\n"
    "    Buddy = W2\n"
    "    OnClick = WidgetClick\n"
    "    OnMeasure = WidgetMeasure\n"
    "    Data = {00FF107F}\n"
    "    Notes = (\n"
    "      'one'\n"
    "      '')\n"
    "    object W2: TWidget\n"
    "      Sides = []\n"
    "      Color = clRed\n"
    "      Delay = 0\n"
    "      Buddy = Form1W3\n"
    "      object Form1W3: TWidget\n"
    "        Ratio = -2.5e+300\n"
    "        Delay = 0\n"
    "        Data = {\n"
    "          000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F\n"
    "          20}\n"
    "      end\n"
    "    end\n"
    "  end\n"
    "  object Lone: TWidget\n"
    "    Delay = 0\n"
    "  end\n"
    "end\n";

// The comparison is byte for byte, so FullForm must be in the writer's own style: its property
// order, its indentation, decimal numbers for colours without a name, and no property that stands
// at its default. A line added to FullForm must follow the same style even if the reader would
// take it in another.
TEST_F(FormFileTest, RoundTripIsExact) {
  auto Form = Read(FullForm);
  EXPECT_EQ(WriteComponentText(*Form), FullForm);
}

TEST_F(FormFileTest, ValuesReachTheObjects) {
  auto Form = Read(FullForm);
  auto* W1 = static_cast<TWidget*>(Form->FindComponent("W1"));
  // The text says W2; the lower case name shows that FindComponent ignores case.
  auto* W2 = static_cast<TWidget*>(Form->FindComponent("w2"));
  auto* W3 = static_cast<TWidget*>(Form->FindComponent("Form1W3"));
  // Stops the test before a component that was not found is dereferenced below.
  ASSERT_TRUE(W1 && W2 && W3);
  EXPECT_EQ(Form->Name(), "Form1");
  EXPECT_EQ(Form->Tag(), 7);
  EXPECT_EQ(W1->Count(), 12);
  EXPECT_FALSE(W1->FEnabled);
  EXPECT_EQ(W1->FShape, shTriangle);
  EXPECT_EQ(W1->FSides, (TSides{sdTop, sdBottom}));
  EXPECT_EQ(W1->FColor, clNavy);
  EXPECT_DOUBLE_EQ(W1->FRatio, 0.1);
  // A doubled quote stands for one quote, and #13, #10 and #9 outside the quotes become the
  // characters with those codes. The #1 inside the quotes stays plain text.
  EXPECT_EQ(W1->FCaption, "It's #1 \r\ncaf\xC3\xA9 \t\xE2\x82\xAC");
  // The largest unsigned 32 bit value, which would not survive a detour through a signed int.
  EXPECT_EQ(W1->FDelay, 4294967295u);
  EXPECT_EQ(W1->Pen()->Width(), 3);
  // The text holds the decimal 1193046, which is 0x123456.
  EXPECT_EQ(W1->Pen()->Color(), 0x123456);
  ASSERT_EQ(W1->Tags()->Count(), 2);
  EXPECT_EQ(static_cast<TTag*>(W1->Tags()->Items(1))->FText, "b");
  EXPECT_EQ(static_cast<TTag*>(W1->Tags()->Items(1))->FWeight, -5);
  // When Buddy is read, W2 does not exist yet. References have to be kept by name and resolved
  // once the whole tree is there.
  EXPECT_EQ(W1->Buddy(), W2);
  EXPECT_EQ(W2->Buddy(), W3);
  // The length is given because the first byte is zero and would otherwise end the string at once.
  EXPECT_EQ(W1->FData, std::string("\x00\xFF\x10\x7F", 4));
  EXPECT_EQ(W1->FNotes, (std::vector<std::string>{"one", ""}));
  // Text ends each line with a break, so two strings give two breaks, the last one at the very
  // end.
  EXPECT_EQ(W1->Lines()->Text(), "first\nsecond\n");
  // The value spans two lines in the form: 64 digits make 32 bytes, and the 20 on the next line is
  // the 33rd.
  EXPECT_EQ(W3->FData.size(), 33u);
  // Children sit inside their parent's block; Lone sits directly in the form.
  EXPECT_EQ(W2->ParentBox(), W1);
  EXPECT_EQ(W3->ParentBox(), W2);
  EXPECT_EQ(static_cast<TWidget*>(Form->FindComponent("Lone"))->ParentBox(), Form.get());
  // Nesting sets the parent, not the owner: W3 sits two boxes deep but belongs to the form. This
  // is why FindComponent on the form finds it without a path.
  EXPECT_EQ(W3->Owner(), Form.get());
}

TEST_F(FormFileTest, EventsBindToTheFormsMethods) {
  auto Form = Read(FullForm);
  auto* W1 = static_cast<TWidget*>(Form->FindComponent("W1"));
  ASSERT_TRUE(W1->FOnClick);
  W1->FOnClick(W1);
  ASSERT_EQ(Form->Clicks.size(), 1u);
  EXPECT_EQ(Form->Clicks[0], W1);
  int Size = 0;
  // Size goes in by reference, and the form's WidgetMeasure leaves 42 in it.
  W1->FOnMeasure(W1, Size);
  EXPECT_EQ(Size, 42);
  // A handler assigned by code has no method name and is not written.
  W1->FOnClick = [](TObject*) {};
  // W1 is the one component in FullForm with an OnClick line, so searching the whole text is
  // enough.
  EXPECT_EQ(WriteComponentText(*Form).find("OnClick"), std::string::npos);
}

// WrapEvent puts a callback in front of whatever handler an event has. The callback gets the
// arguments as one text in parentheses, with components shown by name.
TEST_F(FormFileTest, TracedEventsReportTheirArgumentsAndKeepTheirHandler) {
  auto Form = Read(FullForm);
  auto* W1 = static_cast<TWidget*>(Form->FindComponent("W1"));
  std::vector<std::string> Trace;
  for (const char* Name : {"OnClick", "OnMeasure"}) {
    // Name is captured by value because the wrapper is called after the loop has ended. Trace is
    // captured by reference and must outlive the calls.
    PropertiesOf(*W1).Find(Name)->WrapEvent(
        *W1, [&, Name](const std::string& Args) { Trace.push_back(Name + Args); });
  }
  W1->FOnClick(W1);
  int Size = 5;
  W1->FOnMeasure(Form.get(), Size);
  // The trace shows the 5 that was passed in although Size ends as 42, so the arguments are put
  // into text before the handler runs.
  EXPECT_EQ(Trace, (std::vector<std::string>{"OnClick(W1)", "OnMeasure(Form1, 5)"}));
  EXPECT_EQ(Size, 42);  // the form's handler still ran
  EXPECT_EQ(Form->Clicks.size(), 1u);
  // The stored method name survives the wrapping.
  EXPECT_NE(WriteComponentText(*Form).find("OnClick = WidgetClick"), std::string::npos);
  // An event without a handler is traced too.
  auto* W2 = static_cast<TWidget*>(Form->FindComponent("W2"));
  PropertiesOf(*W2).Find("OnClick")->WrapEvent(
      *W2, [&](const std::string& Args) { Trace.push_back("W2" + Args); });
  // A null sender must be traced as nil, not dereferenced for its name.
  W2->FOnClick(nullptr);
  EXPECT_EQ(Trace.back(), "W2(nil)");
}

TEST_F(FormFileTest, DefaultsAndStoredRulesDecideWhatIsWritten) {
  TTestForm Form(nullptr);
  Form.SetName("F");
  // The form is the owner, so the widget is not deleted here.
  auto* W = new TWidget(&Form);
  W->SetName("W");
  // Delay is always stored; everything else is at its default.
  EXPECT_EQ(WriteComponentText(Form),
            "object F: TTestForm\n  object W: TWidget\n    Delay = 0\n  end\nend\n");
  // Being different from the default is not enough for Hidden: it is written only while FKept is
  // true. FullForm therefore sets Kept as well, or its Hidden line would be lost on the way back.
  W->FHidden = "secret";
  EXPECT_EQ(WriteComponentText(Form).find("Hidden"), std::string::npos);
  W->FKept = true;
  EXPECT_NE(WriteComponentText(Form).find("Hidden = 'secret'"), std::string::npos);
}

TEST_F(FormFileTest, SettersRunInLoadingStateAndLoadedRunsOnceInCreationOrder) {
  std::vector<std::string> Order;
  // The pointer leads to a local vector. It is set before the read and cleared right after, or
  // widgets loaded by later tests would write into a vector that is gone.
  TWidget::LoadedOrder = &Order;
  auto Form = Read(FullForm);
  TWidget::LoadedOrder = nullptr;
  // This is the order of the object lines in the text: a parent comes before its children, and a
  // nested tree is finished before the next sibling starts.
  EXPECT_EQ(Order, (std::vector<std::string>{"W1", "W2", "Form1W3", "Lone"}));
  auto* W1 = static_cast<TWidget*>(Form->FindComponent("W1"));
  EXPECT_EQ(W1->SeenStates, (std::vector<std::string>{"LR"}));
  EXPECT_EQ(W1->LoadedCalls, 1);
  // The loading flag must be gone from the children as well as from the root when the read
  // returns.
  EXPECT_FALSE(W1->ComponentState().Contains(csLoading));
  EXPECT_FALSE(Form->ComponentState().Contains(csLoading));
}

// A root passed in is filled in place and takes its name from the text. It lives on the stack
// here, so the result of the call must not go into an owning pointer as it does in Read.
TEST_F(FormFileTest, ReadsIntoAnExistingRoot) {
  TTestForm Form(nullptr);
  ReadComponentText("object Main: TTestForm\n  object W: TWidget\n  end\nend\n", &Form);
  EXPECT_EQ(Form.Name(), "Main");
  ASSERT_EQ(Form.ComponentCount(), 1);
  EXPECT_EQ(Form.Components(0)->Name(), "W");
}

// Line and Column count from 1 and tell where the error is reported, which is often the value and
// not the start of its line. An empty text fails at 1, 1.
struct TMalformed {
  const char* Text;
  int Line;
  int Column;
  const char* Message;  // a part of the message
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one that FormFileTest already has.
class MalformedFormTest : public FormFileTest, public ::testing::WithParamInterface<TMalformed> {};

TEST_P(MalformedFormTest, FailsWithPositionAndLeavesNothingBehind) {
  const TMalformed& Case = GetParam();
  TTestForm Root(nullptr);
  try {
    ReadComponentText(Case.Text, &Root);
    // FAIL returns from the test, so the checks further down run only after an EReadError.
    FAIL() << "no error for: " << Case.Text;
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Line(), Case.Line) << E.Message();
    EXPECT_EQ(E.Column(), Case.Column) << E.Message();
    EXPECT_NE(E.Detail().find(Case.Message), std::string::npos) << E.Message();
  }
  // In many of the cases W has already been created when the error comes. It must be removed again
  // and the loading flag cleared, so that a failed read leaves the caller's root empty and fit for
  // another try.
  EXPECT_EQ(Root.ComponentCount(), 0);
  EXPECT_FALSE(Root.ComponentState().Contains(csLoading));
  // Without a root, the created root goes as well (the leak checker watches this).
  EXPECT_THROW(ReadComponentText(Case.Text), EReadError);
}

const std::string Deep = [] {
  std::string S = "object F: TTestForm\n";
  for (int I = 0; I < 70; ++I)
    S += "object B" + std::to_string(I) + ": TBox\n";
  return S;
}();

// Numbers are tried just past their limits: 2147483648 for a signed value, -1 for an unsigned one,
// and 1114112, one above the highest Unicode code point. In "    Count = 'ten'" the value starts
// at column 13. Errors found inside a value can point deeper: {010} fails at its closing brace in
// column 16, while an unterminated string or binary value is reported at its opening mark. Unknown
// references are reported at their value too, even though they can be judged only after the whole
// text is read.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFormTest,
    ::testing::Values(
        TMalformed{"", 1, 1, "'object' expected but end of file found"},
        TMalformed{"object F: TTestForm\n  object W: TNoSuchClass\n  end\nend\n", 2, 13,
                   "Class TNoSuchClass not found"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Colour = clRed\n  end\nend\n", 3,
                   5, "Property Colour does not exist in TWidget"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Shape = shOval\n  end\nend\n", 3,
                   13, "'shOval' is not a value of TShape"},
        TMalformed{
            "object F: TTestForm\n  object W: TWidget\n    Sides = [sdTop, sdUp]\n  end\nend\n", 3,
            21, "'sdUp' is not a value of TSide"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Count = 'ten'\n  end\nend\n", 3,
                   13, "Integer expected for property Count but string found"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Count = 2147483648\n  end\nend\n",
                   3, 13, "2147483648 is outside -2147483648..2147483647"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Delay = -1\n  end\nend\n", 3, 13,
                   "-1 is outside 0..4294967295"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Count = 99999999999999999999\n",
                   3, 13, "Number too large"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Count = -4\n  end\nend\n", 3, 13,
                   "Error setting Count: Invalid property value"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Pen.Width = -1\n  end\nend\n", 3,
                   17, "Error setting Width: Invalid property value"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Buddy = Nobody\n  end\nend\n", 3,
                   13, "Component Nobody not found for property Buddy"},
        TMalformed{
            "object F: TTestForm\n  object W: TWidget\n    Buddy = B\n  end\n  object B: TBox\n"
            "  end\nend\n",
            3, 13, "Component B is a TBox, not a TWidget"},
        TMalformed{
            "object F: TTestForm\n  object W: TWidget\n    OnClick = NoSuchMethod\n  end\nend\n", 3,
            15, "method NoSuchMethod not found in TTestForm"},
        TMalformed{
            "object F: TTestForm\n  object W: TWidget\n    OnClick = WidgetMeasure\n  end\nend\n",
            3, 15, "method WidgetMeasure does not fit the event OnClick"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Caption = 'open\n  end\nend\n", 3,
                   15, "Unterminated string"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Caption = 'x'#1114112\n", 3, 18,
                   "Invalid character code"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Caption = 'caf\xC3'\n", 3, 19,
                   "Invalid UTF-8"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Data = {0102\n", 3, 12,
                   "Unterminated binary value"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Data = {010}\n  end\nend\n", 3,
                   16, "odd number of hexadecimal digits"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Data = 12\n  end\nend\n", 3, 12,
                   "Binary value expected for property Data"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Count = 1\n", 4, 1,
                   "'end' expected but end of file found"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n  end\n", 4, 1,
                   "'end' expected but end of file found"},
        TMalformed{"object F: TTestForm\nend\nend\n", 3, 1, "End of file expected but 'end' found"},
        TMalformed{
            "object F: TTestForm\n  object W: TWidget\n  end\n  object w: TWidget\n  end\nend\n", 4,
            10, "A component named w already exists"},
        TMalformed{"object F: TTestForm\n  object 1W: TWidget\n", 2, 10, "Invalid number"},
        TMalformed{
            "object F: TTestForm\n  object W: TWidget\n    Tags = <\n      item\n        Txt = "
            "'a'\n      end>\n  end\nend\n",
            5, 9, "Property Txt does not exist in TTag"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Pen = 1\n  end\nend\n", 3, 11,
                   "holds an object"},
        TMalformed{"object F: TTestForm\n  object W: TWidget\n    Count ? 1\n", 3, 11,
                   "Invalid character '?'"},
        TMalformed{Deep.c_str(), 66, 1, "Nesting deeper than 64 levels"}));

TEST_F(FormFileTest, TheFileMustDescribeTheGivenRoot) {
  TTestForm Root(nullptr);
  try {
    ReadComponentText("object F: TWidget\nend\n", &Root);
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Line(), 1);
    // A root of the wrong class is reported at its name in column 8. An unknown class, by
    // contrast, is reported at the class name.
    EXPECT_EQ(E.Column(), 8);
    EXPECT_EQ(E.Detail(), "The form is a TWidget, not a TTestForm");
  }
  // An ancestor's name is accepted.
  ReadComponentText("object F: TBox\nend\n", &Root);
  // The same Root is used again here, so the refused read must have left it usable.
  EXPECT_EQ(Root.Name(), "F");
}

// Checks its stored Limit against its Max only once both are read, as a component checks an
// index into children that are read after it.
class TLimited : public TComponent {
  HOST_CLASS(TLimited, TComponent)
 public:
  using TComponent::TComponent;
  // The initial values must agree with the defaults declared below. A value equal to the declared
  // default is not written, so reading it back relies on the constructor having set it.
  int Limit = 0;
  int Max = 10;
  // The same field is given twice, once for reading and once for writing, so no setter can check
  // one value against the other while the text is still being read.
  static void DeclareProperties(TPropertyDecl<TLimited>& P) {
    P.Integer("Limit", &TLimited::Limit, &TLimited::Limit).Default(0);
    P.Integer("Max", &TLimited::Max, &TLimited::Max).Default(10);
  }

 protected:
  void Loaded() override {
    TComponent::Loaded();
    // The property name travels apart from the message, which lets the reader look up where that
    // value stood in the text.
    if (Limit > Max || Limit < 0)
      throw EStoredPropertyError("Limit", "Limit " + std::to_string(Limit) + " is too large");
  }
};
HOST_IMPLEMENT_CLASS(TLimited)

TEST_F(FormFileTest, ValuesFoundInvalidByLoadedAreReportedWhereTheyStand) {
  RegisterClasses<TLimited>();
  struct TCase {
    const char* Text;
    int Line, Column;
  };
  // Limit 12 is above the default Max of 10. In the last case A passes because its Max of 20, read
  // after its Limit, already counts when Loaded runs; B has no Max line and fails.
  const TCase Cases[] = {
      // The value, not the end of the file where reading stopped.
      {"object F: TTestForm\n  object L: TLimited\n    Limit = 12\n  end\n  object W: TWidget\n"
       "  end\nend\n",
       3, 13},
      // Given twice, the value that counts is the last one, whatever the case of its name.
      {"object F: TTestForm\n  object L: TLimited\n    Limit = 1\n    limit  =  12\n  end\nend\n",
       4, 15},
      // Another component's value of the same name is not the one.
      {"object F: TTestForm\n  object A: TLimited\n    Limit = 12\n    Max = 20\n  end\n"
       "  object B: TLimited\n    Limit = 12\n  end\nend\n",
       7, 13},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Text);
    try {
      ReadComponentText(C.Text);
      // ADD_FAILURE goes on where FAIL would return, so the remaining cases still run and TLimited
      // is unregistered at the end.
      ADD_FAILURE() << "no failure";
    } catch (const EReadError& E) {
      EXPECT_EQ(std::pair(E.Line(), E.Column()), std::pair(C.Line, C.Column));
      EXPECT_NE(E.Detail().find("Error loading "), std::string::npos) << E.Detail();
      EXPECT_NE(E.Detail().find("Limit 12 is too large"), std::string::npos) << E.Detail();
    }
  }
  // A value the file does not hold is reported where reading stopped, as before.
  try {
    ReadComponentText("object F: TTestForm\n  object L: TLimited\n    Max = -1\n  end\nend\n");
    ADD_FAILURE() << "no failure";
  } catch (const EReadError& E) {
    EXPECT_EQ(std::pair(E.Line(), E.Column()), std::pair(6, 1));
    EXPECT_EQ(E.Detail(), "Error loading L: Limit 0 is too large");
  }
  // The registry outlives the test, so the class is taken out again.
  UnRegisterClass(TLimited::ClassInfo());
}

TEST_F(FormFileTest, BinaryValuesHaveASizeLimit) {
  std::string Text = "object F: TTestForm\n  object W: TWidget\n    Data = {";
  // Two digits make a byte, so this is one byte over the limit. The count stays even, which keeps
  // the error for an odd number of digits out of the way.
  Text.append(static_cast<size_t>(TReader::MaxBinarySize) * 2 + 2, 'A');
  Text += "}\n  end\nend\n";
  try {
    ReadComponentText(Text);
    FAIL();
  } catch (const EReadError& E) {
    EXPECT_EQ(E.Line(), 3);
    // Column 12 is the opening brace, not the place where the limit was passed.
    EXPECT_EQ(E.Column(), 12);
    EXPECT_NE(E.Detail().find("Binary value too large"), std::string::npos);
  }
}

TEST_F(FormFileTest, StringsSurviveEveryCharacter) {
  TTestForm Form(nullptr);
  Form.SetName("F");
  auto* W = new TWidget(&Form);
  W->SetName("W");
  std::string All;
  // Covers the control characters, the quote and the number sign, which need special treatment in
  // the text. Single bytes from 128 up are not valid UTF-8, so longer characters are added as
  // whole sequences after the loop.
  for (int C = 1; C < 128; ++C)
    All += static_cast<char>(C);
  All += "\xF0\x9F\x98\x80 \xE4\xB8\xAD";
  W->FCaption = All;
  auto Copy = Read(WriteComponentText(Form));
  EXPECT_EQ(static_cast<TWidget*>(Copy->FindComponent("W"))->FCaption, All);
}

TEST_F(FormFileTest, FloatsRoundTripExactly) {
  // 0.1 and a third have no exact binary form and need enough digits to come back the same, 1e-310
  // is below the normal range of a double, and the two HUGE_VAL entries are infinities.
  for (double V : {0.1, 1.0 / 3.0, -0.0, 1e-310, 123456789.125, HUGE_VAL, -HUGE_VAL}) {
    TTestForm Form(nullptr);
    Form.SetName("F");
    auto* W = new TWidget(&Form);
    W->SetName("W");
    W->FRatio = V;
    auto Copy = Read(WriteComponentText(Form));
    double Back = static_cast<TWidget*>(Copy->FindComponent("W"))->FRatio;
    if (V == 0) {
      EXPECT_EQ(Back, 0);  // -0.0 equals the default 0 and is not written
    } else {
      // Compared exactly, not with EXPECT_DOUBLE_EQ, which would let a lost last digit pass.
      EXPECT_EQ(Back, V);
    }
  }
}

// A component whose reference is always stored.
class TLinker : public TComponent {
  HOST_CLASS(TLinker, TComponent)
 public:
  using TComponent::TComponent;
  static void DeclareProperties(TPropertyDecl<TLinker>& P) {
    // AlwaysStored switches off the comparison with the default, so a null Link reaches the
    // writer.
    P.Component("Link", &TLinker::Link, &TLinker::Link).AlwaysStored();
  }
  TComponent* Link = nullptr;
};

HOST_IMPLEMENT_CLASS(TLinker)

TEST(FormFileWriteTest, AnAlwaysStoredReferenceToNothingIsNotWritten) {
  // A plain TEST without the fixture: writing takes the class name from the object, so TLinker is
  // never registered.
  TLinker Root(nullptr);
  Root.SetName("Root1");
  // A null reference has no name to write, so the line is left out even though the property is
  // always stored.
  EXPECT_EQ(WriteComponentText(Root), "object Root1: TLinker\nend\n");
  // Pointing at itself gives Link a named target without a second component.
  Root.Link = &Root;
  EXPECT_EQ(WriteComponentText(Root), "object Root1: TLinker\n  Link = Root1\nend\n");
}

}  // namespace
}  // namespace coretest
