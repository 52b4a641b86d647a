#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "host/core/exceptions.h"
#include "host/core/test_components.h"

namespace coretest {
namespace {

// Records every notification it receives.
class TListener : public TComponent {
  HOST_CLASS(TListener, TComponent)
 public:
  using TComponent::TComponent;
  std::vector<std::pair<TComponent*, TOperation>> Seen;

 protected:
  void Notification(TComponent* Component, TOperation Operation) override {
    TComponent::Notification(Component, Operation);
    Seen.emplace_back(Component, Operation);
  }
};
HOST_IMPLEMENT_CLASS(TListener)

TEST(ComponentTest, OwnerDestroysWhatItOwns) {
  auto* Owner = new TComponent(nullptr);
  auto* A = new TWidget(Owner);
  auto* B = new TWidget(A);  // owned by A, so destroyed with it
  (void)B;
  EXPECT_EQ(Owner->ComponentCount(), 1);
  EXPECT_EQ(A->ComponentCount(), 1);
  EXPECT_EQ(A->ComponentIndex(), 0);
  delete A;
  EXPECT_EQ(Owner->ComponentCount(), 0);
  delete Owner;  // the leak checker sees whether B went with A
}

TEST(ComponentTest, RemovalNotifiesSiblingsAndFreeNotifiers) {
  TListener Form(nullptr);
  auto* Listener = new TListener(&Form);
  auto* Sibling = new TWidget(&Form);
  // Insertion is told to the owner only; removal to the owner and every sibling.
  EXPECT_EQ(Form.Seen.back(), std::make_pair(static_cast<TComponent*>(Sibling), opInsert));
  EXPECT_TRUE(Listener->Seen.empty());
  delete Sibling;
  EXPECT_EQ(Form.Seen.back(), std::make_pair(static_cast<TComponent*>(Sibling), opRemove));
  EXPECT_EQ(Listener->Seen.back(), std::make_pair(static_cast<TComponent*>(Sibling), opRemove));

  // A component of another owner is heard of only after FreeNotification.
  TComponent OtherForm(nullptr);
  auto* Far = new TWidget(&OtherForm);
  Listener->FreeNotification(Far);
  Listener->Seen.clear();
  delete Far;
  ASSERT_EQ(Listener->Seen.size(), 1u);
  EXPECT_EQ(Listener->Seen[0], std::make_pair(static_cast<TComponent*>(Far), opRemove));
}

// Records at its own destruction what its Buddy reference held.
class TBuddyProbe : public TWidget {
 public:
  TBuddyProbe(TComponent* Owner, TWidget** Seen) : TWidget(Owner), FSeen(Seen) {}
  ~TBuddyProbe() override { *FSeen = Buddy(); }

 private:
  TWidget** FSeen;
};

TEST(ComponentTest, DestroyingTheOwnerStillTellsTheReferrers) {
  // The owner destroys its components last first, so Target goes before the probe, which must
  // not be left holding a dangling reference.
  auto* Form = new TComponent(nullptr);
  TWidget* Seen = nullptr;
  auto* Probe = new TBuddyProbe(Form, &Seen);
  auto* Target = new TWidget(Form);
  Probe->SetBuddy(Target);
  Seen = Target;
  delete Form;
  EXPECT_EQ(Seen, nullptr);
}

TEST(ComponentTest, DestroyingAReferencedComponentClearsTheReference) {
  TComponent Form(nullptr);
  TComponent OtherForm(nullptr);
  auto* W = new TWidget(&Form);
  auto* Near = new TWidget(&Form);
  auto* Far = new TWidget(&OtherForm);
  W->SetBuddy(Near);
  delete Near;
  EXPECT_EQ(W->Buddy(), nullptr);
  W->SetBuddy(Far);
  delete Far;
  EXPECT_EQ(W->Buddy(), nullptr);
  // And the other way round: the referencing component dies first, nothing dangles.
  auto* Target = new TWidget(&OtherForm);
  W->SetBuddy(Target);
  delete W;
  delete Target;
}

TEST(ComponentTest, NamesAreIdentifiersUniqueAmongTheOwnersComponents) {
  TComponent Form(nullptr);
  auto* A = new TWidget(&Form);
  auto* B = new TWidget(&Form);
  A->SetName("Button1");
  EXPECT_EQ(Form.FindComponent("BUTTON1"), A);
  EXPECT_THROW(B->SetName("button1"), EComponentError);
  EXPECT_EQ(B->Name(), "");
  for (const char* Bad : {"1x", "a b", "a-b", "é"}) {
    EXPECT_THROW(B->SetName(Bad), EComponentError) << Bad;
  }
  B->SetName("_Button_2");
  A->SetName("BUTTON1");  // a change of case only is not a clash
  EXPECT_EQ(A->Name(), "BUTTON1");
  A->SetName("");
  EXPECT_EQ(Form.FindComponent("BUTTON1"), nullptr);
  // Moving a component to an owner that has its name fails.
  TComponent Other(nullptr);
  auto* Clash = new TWidget(&Other);
  Clash->SetName("_Button_2");
  EXPECT_THROW(Form.InsertComponent(Clash), EComponentError);
  EXPECT_EQ(Clash->Owner(), &Other);
}

TEST(ComponentTest, IndexErrorsNameTheIndex) {
  TWidget W(nullptr);
  W.Tags()->Add();
  struct TCase {
    std::function<void()> Access;
    const char* Message;
  };
  const TCase Cases[] = {
      {[&] { W.Components(0); }, "List index out of bounds (0)"},
      {[&] { W.Tags()->Items(-1); }, "List index out of bounds (-1)"},
      {[&] { W.Tags()->Items(1); }, "List index out of bounds (1)"},
  };
  for (const TCase& C : Cases) {
    try {
      C.Access();
      ADD_FAILURE() << "no error, expected " << C.Message;
    } catch (const EListError& E) {
      EXPECT_EQ(E.Message(), C.Message);
    }
  }
}

TEST(ComponentTest, DesigningStateReachesOwnedComponents) {
  TComponent Form(nullptr);
  auto* A = new TWidget(&Form);
  Form.SetDesigning(true);
  EXPECT_TRUE(A->ComponentState().Contains(csDesigning));
  auto* Later = new TWidget(&Form);
  EXPECT_TRUE(Later->ComponentState().Contains(csDesigning));
}

TEST(ComponentTest, ClassRegistry) {
  RegisterTestClasses();
  EXPECT_EQ(&FindClass("twidget"), &TWidget::ClassInfo());
  EXPECT_THROW(FindClass("TNothing"), EClassNotFound);
  EXPECT_TRUE(TWidget::ClassInfo().InheritsFrom(TComponent::ClassInfo()));
  EXPECT_FALSE(TBox::ClassInfo().InheritsFrom(TWidget::ClassInfo()));
  TComponent* Made = FindClass("TWidget").Factory(nullptr);
  EXPECT_EQ(Made->ClassName(), "TWidget");
  delete Made;
  // Abstract or owner-less classes have no factory.
  EXPECT_EQ(TPen::ClassInfo().Factory, nullptr);
}

TEST(ComponentTest, RegisteredClassesListsEachClassOnce) {
  auto Count = [](const TClassInfo& Info) {
    std::vector<const TClassInfo*> All = RegisteredClasses();
    return std::count(All.begin(), All.end(), &Info);
  };
  RegisterTestClasses();
  RegisterTestClasses();
  EXPECT_EQ(Count(TWidget::ClassInfo()), 1);
  UnRegisterClass(TWidget::ClassInfo());
  EXPECT_EQ(Count(TWidget::ClassInfo()), 0);
  RegisterTestClasses();
  EXPECT_EQ(Count(TWidget::ClassInfo()), 1);
}

TEST(ComponentTest, PropertiesByName) {
  TWidget W(nullptr);
  SetPropValue(W, "count", TValue(int64_t{9}));
  EXPECT_EQ(W.Count(), 9);
  EXPECT_EQ(std::get<int64_t>(GetPropValue(W, "Shape")), shCircle);
  EXPECT_THROW(GetPropValue(W, "Nope"), EPropertyError);
  EXPECT_THROW(SetPropValue(W, "Tags", TValue(static_cast<TObject*>(nullptr))), EPropertyError);
  // Publishing order: the parent's properties first.
  const auto& Published = PropertiesOf(W).Published();
  ASSERT_FALSE(Published.empty());
  EXPECT_EQ(Published.front()->Name, "Tag");
}

}  // namespace
}  // namespace coretest
