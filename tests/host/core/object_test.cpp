#include <gtest/gtest.h>

#include <algorithm>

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

constexpr uint32_t MsgD = 0x0403;

// Names the parts of MsgD's parameters: a count in wParam, a signed point in lParam.
struct TPointView {
  uint32_t Msg;
  intptr_t Count;
  int16_t X;
  int16_t Y;
  uint32_t Unused;
  intptr_t Result;
};
static_assert(MessageView<TPointView>);

// Layouts a handler must not be given in place of a TMessage.
struct TShortView {
  uint32_t Msg;
  intptr_t WParam;
  intptr_t Result;
};
struct TResultFirstView {
  intptr_t Result;
  uint32_t Msg;
  intptr_t WParam;
  intptr_t LParam;
};
struct TNarrowResultView {
  uint32_t Msg;
  intptr_t WParam;
  intptr_t LParam;
  int32_t Result;
};
struct TNoMsgView {
  intptr_t Number;
  intptr_t WParam;
  intptr_t LParam;
  intptr_t Result;
};
static_assert(!MessageView<TShortView> && !MessageView<TResultFirstView> &&
              !MessageView<TNarrowResultView> && !MessageView<TNoMsgView> && !MessageView<int>);

// Two levels below the class that has handlers, with one class in between that has none of
// MsgB's: "inherited" must skip it.
class TLeaf : public TDerived {
  HOST_CLASS(TLeaf, TDerived)
 public:
  using TDerived::TDerived;
  HOST_MESSAGE(MsgB, LeafB)
  HOST_MESSAGE(MsgD, LeafD, TPointView)
};
HOST_IMPLEMENT_CLASS(TLeaf)
void TLeaf::LeafB(TMessage& Message) {
  Log.push_back("leaf B");
  HOST_INHERITED_MESSAGE(Message);
}
void TLeaf::LeafD(TPointView& Message) {
  Log.push_back("leaf D " + std::to_string(Message.Count) + " at " + std::to_string(Message.X) +
                "," + std::to_string(Message.Y));
  HOST_INHERITED_MESSAGE(Message);
  Message.Result = Message.X + Message.Y;
}

TEST(ObjectTest, InheritedSkipsClassesWithoutAHandler) {
  struct TCase {
    uint32_t Msg;
    intptr_t Result;
    std::vector<std::string> Log;
  };
  const TCase Cases[] = {
      {MsgA, 11, {"derived A", "base A"}},       {MsgB, 0, {"leaf B", "base B"}},
      {MsgC, -1, {"derived C", "default 1026"}}, {0x0300, -1, {"default 768"}},
      {0xFFFFFFFF, -1, {"default 4294967295"}},  {0, -1, {"default 0"}},
  };
  for (const TCase& C : Cases) {
    TLeaf L(nullptr);
    EXPECT_EQ(L.Perform(C.Msg), C.Result) << C.Msg;
    EXPECT_EQ(L.Log, C.Log) << C.Msg;
  }
}

TEST(ObjectTest, HandlerTakesAViewOfTheMessage) {
  TLeaf L(nullptr);
  // -3 and 70 packed as the window manager packs a point: low word x, high word y.
  const intptr_t Point = static_cast<intptr_t>((uint32_t{70} << 16) | uint16_t(-3));
  EXPECT_EQ(L.Perform(MsgD, 5, Point), 67);
  // "inherited" from a view handler reaches the default handler with the same message.
  EXPECT_EQ(L.Log, (std::vector<std::string>{"leaf D 5 at -3,70", "default 1027"}));
  TDerived D(nullptr);
  EXPECT_EQ(D.Perform(MsgD, 5, Point), -1);  // an ancestor never sees a descendant's handler
}

// Tables of many handlers whose numbers crowd together (neighbours, the extremes, and numbers
// the same multiple apart), built on a parent's table: each message finds the handler nearest
// the class, inherited finds the one at most a depth deep, and numbers without a handler find
// none, as a direct scan of the handlers says.
TEST(ObjectTest, DispatchTablesFindEveryHandlerAmongMany) {
  auto Thunk = [](TObject&, TMessage&) {};
  using TOwn = std::vector<std::pair<uint32_t, uint32_t>>;  // message, depth of the owner
  std::vector<uint32_t> Numbers = {0, 1, 2, 0xFFFFFFFF, 0xFFFFFFFE, 0xBC00, 0xBC4E, 0x1000};
  for (uint32_t I = 0; I < 60; ++I) {
    Numbers.push_back(0x0400 + I);
    Numbers.push_back(I << 26);
  }
  for (size_t Count : {size_t{1}, size_t{5}, size_t{20}, Numbers.size()}) {
    TMessageTable ParentOwn, ChildOwn;
    TOwn Handlers;
    for (size_t I = 0; I < Count; ++I) {
      // Two thirds in the parent, every other in the child: some in both.
      if (I % 3 != 0) {
        ParentOwn.Add(Numbers[I], Thunk);
        Handlers.emplace_back(Numbers[I], 1);
      }
      if (I % 2 == 0) {
        ChildOwn.Add(Numbers[I], Thunk);
        Handlers.emplace_back(Numbers[I], 2);
      }
    }
    TDispatchTable Parent(nullptr, 1, &ParentOwn);
    TDispatchTable Child(&Parent, 2, &ChildOwn);
    std::vector<uint32_t> Probes = Numbers;
    for (uint32_t N : Numbers)
      Probes.push_back(N + 7);
    for (uint32_t Msg : Probes) {
      for (uint32_t MaxDepth : {0u, 1u, 2u}) {
        uint32_t Expected = 0;  // the deepest owner at most MaxDepth deep, 0 for none
        for (const auto& [HMsg, Depth] : Handlers) {
          if (HMsg == Msg && Depth <= MaxDepth)
            Expected = std::max(Expected, Depth);
        }
        const TDispatchTable::Entry* Found = Child.Find(Msg, MaxDepth);
        EXPECT_EQ(Found ? Found->Depth : 0u, Expected) << Count << " " << Msg << " " << MaxDepth;
        if (Found) {
          EXPECT_EQ(Found->Msg, Msg);
        }
      }
      const TDispatchTable::Entry* Nearest = Child.Find(Msg);
      const TDispatchTable::Entry* AtMostTwo = Child.Find(Msg, 2);
      EXPECT_EQ(Nearest, AtMostTwo) << Count << " " << Msg;
    }
  }
}

TEST(ObjectTest, ClassInformation) {
  TDerived D(nullptr);
  EXPECT_EQ(D.ClassName(), "TDerived");
  EXPECT_EQ(D.ClassType().Parent, &TBase::ClassInfo());
  EXPECT_EQ(D.ClassType().Depth, TBase::ClassInfo().Depth + 1);
  EXPECT_EQ(TObject::ClassInfo().Depth, 0u);
  EXPECT_TRUE(Is<TComponent>(&D));
  EXPECT_EQ(As<TDerived>(static_cast<TObject*>(&D)), &D);
  TBase B(nullptr);
  EXPECT_EQ(As<TDerived>(static_cast<TObject*>(&B)), nullptr);
  EXPECT_EQ(As<TDerived>(nullptr), nullptr);
}

}  // namespace
