// Published property types: the type records of classes, which property editors are registered
// by, and events bound from a form's methods.
#include <gtest/gtest.h>

#include <memory>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/test_components.h"

namespace coretest {
namespace {

// Holds a box of its own (a subobject) and refers to another box of the form (a component
// reference): two properties of one pointer type and different kinds.
class TBoxHolder : public TComponent {
  HOST_CLASS(TBoxHolder, TComponent)
 public:
  explicit TBoxHolder(TComponent* Owner) : TComponent(Owner), FInner(new TBox(nullptr)) {}
  ~TBoxHolder() override { delete FInner; }
  TBox* Partner() const { return FPartner; }
  void SetPartner(TBox* Value) { FPartner = Value; }
  static void DeclareProperties(TPropertyDecl<TBoxHolder>& P) {
    P.Object("Inner", &TBoxHolder::FInner);
    P.Component("Partner", &TBoxHolder::Partner, &TBoxHolder::SetPartner);
  }

 private:
  TBox* FInner;
  TBox* FPartner = nullptr;
};
HOST_IMPLEMENT_CLASS(TBoxHolder)

// Refers to a box too, declared in another class.
class TBoxUser : public TComponent {
  HOST_CLASS(TBoxUser, TComponent)
 public:
  using TComponent::TComponent;
  static void DeclareProperties(TPropertyDecl<TBoxUser>& P) {
    P.Component("Target", &TBoxUser::FTarget, &TBoxUser::FTarget);
  }
  TBox* FTarget = nullptr;
};
HOST_IMPLEMENT_CLASS(TBoxUser)

// An event with an argument of every kind a trace prints.
using TEverySig = void(TObject*, bool, char, TShape, TSides, const std::string&, double, int*,
                       uint8_t);
class TTraced : public TComponent {
  HOST_CLASS(TTraced, TComponent)
 public:
  using TComponent::TComponent;
  static void DeclareProperties(TPropertyDecl<TTraced>& P) {
    P.Event("OnEvery", &TTraced::OnEvery);
  }
  TEvent<TEverySig> OnEvery;
};
HOST_IMPLEMENT_CLASS(TTraced)

class PropertyTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    RegisterClasses<TBoxHolder, TBoxUser>();
  }
};

TEST_F(PropertyTypeTest, AReferenceAfterASubobjectOfTheSameClassIsAReference) {
  const char* const Text =
      "object Form1: TTestForm\n"
      "  object Holder: TBoxHolder\n"
      "    Partner = Box\n"
      "  end\n"
      "  object Box: TBox\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Form(ReadComponentText(Text));
  auto* Holder = static_cast<TBoxHolder*>(Form->FindComponent("Holder"));
  EXPECT_EQ(Holder->Partner(), Form->FindComponent("Box"));
  EXPECT_EQ(WriteComponentText(*Form), Text);
}

TEST_F(PropertyTypeTest, EachClassHasOneSubobjectTypeAndOneReferenceType) {
  const TClassInfo& Box = TBox::ClassInfo();
  const TTypeInfo* Inner = PropertiesOf(TBoxHolder(nullptr)).Find("Inner")->Type;
  const TTypeInfo* Partner = PropertiesOf(TBoxHolder(nullptr)).Find("Partner")->Type;
  const TTypeInfo* Target = PropertiesOf(TBoxUser(nullptr)).Find("Target")->Type;
  EXPECT_EQ(Inner, Box.SubobjectType);
  EXPECT_EQ(Partner, Box.ReferenceType);
  EXPECT_EQ(Target, Box.ReferenceType);  // whichever class declares the property
  EXPECT_EQ(Inner->Kind, TTypeKind::Class);
  EXPECT_EQ(Partner->Kind, TTypeKind::Component);
  for (const TTypeInfo* T : {Inner, Partner}) {
    EXPECT_EQ(T->Name, "TBox");
    EXPECT_EQ(&T->ClassType(), &Box);
  }
  const TClassInfo& Widget = TWidget::ClassInfo();
  EXPECT_NE(Widget.ReferenceType, Box.ReferenceType);
  EXPECT_EQ(Widget.ReferenceType->Name, "TWidget");
}

TEST(EventTraceTest, ATracedEventPrintsEveryKindOfArgument) {
  TTraced Traced(nullptr);
  Traced.SetName("Traced1");
  std::vector<std::string> Calls;
  Traced.OnEvery = [&](TObject*, bool, char C, TShape, TSides, const std::string&, double, int*,
                       uint8_t) { Calls.push_back(std::string(1, C)); };
  std::vector<std::string> Trace;
  PropertiesOf(Traced).Find("OnEvery")->WrapEvent(
      Traced, [&](const std::string& Args) { Trace.push_back(Args); });
  int Target = 0;
  TBox Unnamed(nullptr);
  Traced.OnEvery(&Traced, true, '\r', shTriangle, TSides{sdLeft, sdBottom}, "it's", 1.5, &Target,
                 200);
  Traced.OnEvery(&Unnamed, false, 'a', static_cast<TShape>(9), TSides{}, "", -2, nullptr, 0);
  Traced.OnEvery(nullptr, false, 'b', shCircle, TSides{}, "", 0, nullptr, 0);
  EXPECT_EQ(Trace, (std::vector<std::string>{
                       "(Traced1, True, #13, shTriangle, [sdLeft, sdBottom], 'it's', 1.500000, "
                       "ptr, 200)",
                       "(TBox, False, #97, 9, [], '', -2.000000, nil, 0)",
                       "(nil, False, #98, shCircle, [], '', 0.000000, nil, 0)"}));
  EXPECT_EQ(Calls, (std::vector<std::string>{"\r", "a", "b"}));  // the handler still runs
}

TEST(MethodBindingTest, BindsOnlyWithTheMethodsSignatureAndClass) {
  TTestForm Form(nullptr);
  const TMethodInfo* Click = TTestForm::ClassInfo().FindMethod("WidgetClick");
  const TMethodInfo* Measure = TTestForm::ClassInfo().FindMethod("WidgetMeasure");
  ASSERT_TRUE(Click && Measure);
  TBox Sender(nullptr);
  Click->Bind<void(TObject*)>(Form)(&Sender);
  EXPECT_EQ(Form.Clicks, (std::vector<TObject*>{&Sender}));
  int Size = 0;
  Measure->Bind<void(TObject*, int&)>(Form)(&Sender, Size);
  EXPECT_EQ(Size, 42);
  // Another signature, even one the arguments would convert to, is refused where it binds.
  EXPECT_THROW(Click->Bind<void(TObject*, int&)>(Form), EPropertyError);
  EXPECT_THROW(Measure->Bind<void(TObject*)>(Form), EPropertyError);
  EXPECT_THROW(Click->Bind<void(TBox*)>(Form), EPropertyError);
  // A form's method bound to an object that is no such form.
  try {
    Click->Bind<void(TObject*)>(Sender);
    ADD_FAILURE() << "bound to a TBox";
  } catch (const EPropertyError& E) {
    EXPECT_EQ(E.Message(),
              "Method WidgetClick of TTestForm cannot be bound to an object of class TBox");
  }
}

}  // namespace
}  // namespace coretest
