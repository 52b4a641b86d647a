#include <gtest/gtest.h>

#include "host/core/component.h"

namespace {

using namespace host;

constexpr uint32_t MsgA = 0x0400;
constexpr uint32_t MsgB = 0x0401;
constexpr uint32_t MsgC = 0x0402;

class TBase : public TComponent {
  HOST_CLASS(TBase, TComponent)
 public:
  using TComponent::TComponent;
  std::vector<std::string> Log;
  HOST_MESSAGE(MsgA, BaseA)
  HOST_MESSAGE(MsgB, BaseB)
  void DefaultHandler(TMessage& Message) override {
    Log.push_back("default " + std::to_string(Message.Msg));
    Message.Result = -1;
  }
};
HOST_IMPLEMENT_CLASS(TBase)
void TBase::BaseA(TMessage& Message) {
  Log.push_back("base A");
  Message.Result = 1;
}
void TBase::BaseB(TMessage&) {
  Log.push_back("base B");
}

class TDerived : public TBase {
  HOST_CLASS(TDerived, TBase)
 public:
  using TBase::TBase;
  HOST_MESSAGE(MsgA, DerivedA)
  HOST_MESSAGE(MsgC, DerivedC)
};
HOST_IMPLEMENT_CLASS(TDerived)
void TDerived::DerivedA(TMessage& Message) {
  Log.push_back("derived A");
  HOST_INHERITED_MESSAGE(Message);
  Message.Result += 10;
}
void TDerived::DerivedC(TMessage& Message) {
  Log.push_back("derived C");
  HOST_INHERITED_MESSAGE(Message);
}

TEST(ObjectTest, DispatchWalksTheClassChain) {
  TDerived D(nullptr);
  EXPECT_EQ(D.Perform(MsgA), 11);  // derived handler, then the base's through "inherited"
  EXPECT_EQ(D.Perform(MsgB), 0);   // only the base handles it
  EXPECT_EQ(D.Perform(MsgC), -1);  // the base has none, so "inherited" reaches the default
  EXPECT_EQ(D.Perform(0x0500), -1);
  EXPECT_EQ(D.Log, (std::vector<std::string>{"derived A", "base A", "base B", "derived C",
                                             "default 1026", "default 1280"}));
  TBase B(nullptr);
  EXPECT_EQ(B.Perform(MsgA), 1);
  EXPECT_EQ(B.Log, (std::vector<std::string>{"base A"}));
}

TEST(ObjectTest, ClassInformation) {
  TDerived D(nullptr);
  EXPECT_EQ(D.ClassName(), "TDerived");
  EXPECT_EQ(D.ClassType().Parent, &TBase::ClassInfo());
  EXPECT_TRUE(Is<TComponent>(&D));
  EXPECT_EQ(As<TDerived>(static_cast<TObject*>(&D)), &D);
  TBase B(nullptr);
  EXPECT_EQ(As<TDerived>(static_cast<TObject*>(&B)), nullptr);
  EXPECT_EQ(As<TDerived>(nullptr), nullptr);
}

}  // namespace
