// Objects with class information and table-driven message dispatch.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace host {

class TObject;
class TComponent;
class TPropertyTable;
struct TClassInfo;
struct TTypeInfo;

// A message as the window manager and Perform pass it: number, two parameters, a result.
struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

namespace detail {
template <class V>
constexpr bool IsLaidOutLikeMessage() {
  if constexpr (std::is_standard_layout_v<V> && requires {
                  V::Msg;
                  V::Result;
                }) {
    return std::is_same_v<decltype(V::Msg), uint32_t> &&
           std::is_same_v<decltype(V::Result), intptr_t> && sizeof(V) == sizeof(TMessage) &&
           alignof(V) == alignof(TMessage) && offsetof(V, Msg) == offsetof(TMessage, Msg) &&
           offsetof(V, Result) == offsetof(TMessage, Result);
  } else {
    return false;
  }
}
}  // namespace detail

// A message view: a struct laid out like TMessage that names the parts of its parameters
// (TWMSize's Width and Height, say), so that a handler reads them without casting.
template <class V>
concept MessageView = detail::IsLaidOutLikeMessage<V>();

// A handler as the tables hold it: a plain function that calls the method on Self.
using TMessageThunk = void (*)(TObject& Self, TMessage& Message);

// One class's own handlers, as their declarations register them.
class TMessageTable {
 public:
  struct Entry {
    uint32_t Msg;
    TMessageThunk Call;
  };
  // A second handler of the same message in one class replaces the first.
  void Add(uint32_t Msg, TMessageThunk Call);
  const std::vector<Entry>& Entries() const { return FEntries; }

 private:
  std::vector<Entry> FEntries;
};

// Every handler of a class and its ancestors in one array, sorted by message number and, within
// one message, from the most derived class up; Depth is the owning class's distance from TObject.
class TDispatchTable {
 public:
  struct Entry {
    uint32_t Msg;
    uint32_t Depth;
    TMessageThunk Call;
  };
  TDispatchTable(const TDispatchTable* Parent, uint32_t Depth, const TMessageTable* Own);
  // The handler of Msg nearest the class, and the one owned by a class at most MaxDepth deep.
  // Inline, as every message sent and every "inherited" looks one up.
  const Entry* Find(uint32_t Msg) const { return FirstOf(Msg); }
  const Entry* Find(uint32_t Msg, uint32_t MaxDepth) const {
    const Entry* E = FirstOf(Msg);
    if (!E)
      return nullptr;
    for (const Entry* End = FEntries.data() + FEntries.size(); E != End && E->Msg == Msg; ++E) {
      if (E->Depth <= MaxDepth)
        return E;
    }
    return nullptr;
  }

 private:
  // Where the entries of one message start in FEntries: an open-addressed hash of the message
  // numbers, so that a message is found in about one probe however many handlers the chain has.
  struct Slot {
    uint32_t Msg = 0;
    uint32_t First = kNoEntry;
  };
  static constexpr uint32_t kNoEntry = UINT32_MAX;
  size_t SlotOf(uint32_t Msg) const { return (Msg * 0x9E3779B1u) >> FShift; }
  const Entry* FirstOf(uint32_t Msg) const {
    const size_t Mask = FSlots.size() - 1;
    for (size_t At = SlotOf(Msg);; At = (At + 1) & Mask) {
      const Slot& S = FSlots[At];
      if (S.First == kNoEntry)
        return nullptr;
      if (S.Msg == Msg)
        return &FEntries[S.First];
    }
  }
  std::vector<Entry> FEntries;
  std::vector<Slot> FSlots;
  uint32_t FShift = 32;
};

namespace detail {
// Makes handlers of one signature from a method; TMethodInfo::Bind finds it by that signature.
class TMethodBinderBase {
 public:
  virtual ~TMethodBinderBase() = default;
};
template <class Sig>
class TMethodBinder;
template <class R, class... Args>
class TMethodBinder<R(Args...)> : public TMethodBinderBase {
 public:
  virtual std::function<R(Args...)> Bind(TObject& Self) const = 0;
};
}  // namespace detail

// Named methods of a form class, so that a form file can bind events to them by name. Each is
// stored with the type of the event it fits and a maker of bound handlers.
struct TMethodInfo {
  std::string Name;
  const std::type_info* Signature;
  std::shared_ptr<const detail::TMethodBinderBase> Binder;

  // A handler that calls the method on Self. Fails with EPropertyError when the method does not
  // have the signature Sig or Self is not of the method's class.
  template <class Sig>
  std::function<Sig> Bind(TObject& Self) const {
    auto* Typed = dynamic_cast<const detail::TMethodBinder<Sig>*>(Binder.get());
    if (!Typed)
      SignatureMismatch();
    return Typed->Bind(Self);
  }

 private:
  [[noreturn]] void SignatureMismatch() const;
};

class TMethodTable {
 public:
  void Add(TMethodInfo Info);
  const TMethodInfo* Find(std::string_view Name) const;
  const std::vector<TMethodInfo>& Items() const { return FItems; }

 private:
  std::vector<TMethodInfo> FItems;
};

using TComponentFactory = TComponent* (*)(TComponent* Owner);

// Class information: one per class, built on first use and chained to the parent class.
struct TClassInfo {
  std::string Name;
  const TClassInfo* Parent = nullptr;
  TComponentFactory Factory = nullptr;      // set for components constructible from an owner
  const TMessageTable* Messages = nullptr;  // this class's own handlers
  const TMethodTable* Methods = nullptr;
  const TPropertyTable* Properties = nullptr;
  uint32_t Depth = 0;  // the number of ancestors
  // The property types "subobject of this class" and "reference to a component of this class",
  // one of each for every class, so that property editors can be registered by type.
  const TTypeInfo* SubobjectType = nullptr;
  const TTypeInfo* ReferenceType = nullptr;

  bool InheritsFrom(const TClassInfo& Other) const;
  // Finds a named method along the class chain.
  const TMethodInfo* FindMethod(std::string_view Name) const;
  // The handlers of this class and its ancestors, merged on first use: handlers register while
  // the program starts, before any message is dispatched.
  const TDispatchTable& DispatchTable() const {
    const TDispatchTable* Table = FDispatchTable.load(std::memory_order_acquire);
    return Table ? *Table : BuildDispatchTable();
  }

 private:
  const TDispatchTable& BuildDispatchTable() const;
  mutable std::atomic<const TDispatchTable*> FDispatchTable = nullptr;
  mutable std::unique_ptr<const TDispatchTable> FOwnedDispatchTable;
};

namespace detail {
// Tables of one class, filled by the registrars next to each handler before class info is built.
template <class T>
TMessageTable& MessageTableOf() {
  static TMessageTable Table;
  return Table;
}
template <class T>
TMethodTable& MethodTableOf() {
  static TMethodTable Table;
  return Table;
}

// The handler of HOST_MESSAGE(Number, Method, View): the view defaults to TMessage.
template <class View = TMessage>
using TMessageViewOr = View;

template <MessageView View>
View& ViewOf(TMessage& Message) {
  return reinterpret_cast<View&>(Message);
}
inline TMessage& MessageOf(TMessage& Message) {
  return Message;
}
template <MessageView View>
TMessage& MessageOf(View& Message) {
  return reinterpret_cast<TMessage&>(Message);
}

template <class T, class View, void (T::*Method)(View&)>
void CallHandler(TObject& Self, TMessage& Message) {
  (static_cast<T&>(Self).*Method)(ViewOf<View>(Message));
}

template <class T, class View, void (T::*Method)(View&)>
struct TMessageRegistrar {
  static_assert(MessageView<View>, "a message handler takes TMessage or a view laid out like it");
  explicit TMessageRegistrar(uint32_t Msg) {
    MessageTableOf<T>().Add(Msg, &CallHandler<T, View, Method>);
  }
};

template <class T, class MethodPointer>
struct TMethodRegistrar;

// Fails with EPropertyError unless Self is of class Class, whose method Method is to be bound.
void CheckMethodTarget(const TObject& Self, const TClassInfo& Class, const char* Method);

template <class T, class R, class... Args>
class TMethodBinderOf final : public TMethodBinder<R(Args...)> {
 public:
  using TMethod = R (T::*)(Args...);
  explicit TMethodBinderOf(const char* Name, TMethod Method) : FName(Name), FMethod(Method) {}
  std::function<R(Args...)> Bind(TObject& Self) const override {
    CheckMethodTarget(Self, T::ClassInfo(), FName);
    return [Target = &static_cast<T&>(Self), Method = FMethod](Args... A) -> R {
      return (Target->*Method)(A...);
    };
  }

 private:
  const char* FName;
  TMethod FMethod;
};

template <class T, class R, class... Args>
struct TMethodRegistrar<T, R (T::*)(Args...)> {
  TMethodRegistrar(const char* Name, R (T::*Method)(Args...)) {
    MethodTableOf<T>().Add(TMethodInfo{
        Name, &typeid(R(Args...)), std::make_shared<TMethodBinderOf<T, R, Args...>>(Name, Method)});
  }
};

template <class T>
TComponentFactory FactoryOf() {
  if constexpr (std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>) {
    return [](TComponent* Owner) -> TComponent* { return new T(Owner); };
  } else {
    return nullptr;
  }
}

// Builds the class information of T once; the property table comes from T's own
// DeclareProperties when T declares one.
template <class T>
const TClassInfo& BuildClassInfo(const char* Name, const TClassInfo* Parent);
}  // namespace detail

// The root of every class that has class information and receives messages.
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  static constexpr const char* HostClassName = "TObject";
  static const TClassInfo& ClassInfo();
  virtual const TClassInfo& ClassType() const { return ClassInfo(); }
  const std::string& ClassName() const { return ClassType().Name; }
  bool InheritsFrom(const TClassInfo& Info) const { return ClassType().InheritsFrom(Info); }

  // Calls the handler of Message.Msg nearest this object's class, else DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  // Called for messages no table handles.
  virtual void DefaultHandler(TMessage& Message);
  // Sends a message to this object and returns its result; controls route it through their
  // window procedure.
  intptr_t Perform(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0) {
    TMessage Message{Msg, WParam, LParam, 0};
    PerformMessage(Message);
    return Message.Result;
  }

 protected:
  // The path Perform takes; controls override it with their window procedure.
  virtual void PerformMessage(TMessage& Message) { Dispatch(Message); }
  // Continues dispatch with the handlers of From and its ancestors: a handler's "inherited".
  // From is this object's class or one of its ancestors.
  void DispatchFrom(const TClassInfo& From, TMessage& Message) {
    if (const TDispatchTable::Entry* E = ClassType().DispatchTable().Find(Message.Msg, From.Depth))
      E->Call(*this, Message);
    else
      DefaultHandler(Message);
  }
};

template <class T>
const TClassInfo& ClassInfoOf() {
  return T::ClassInfo();
}

// The checked downcast of the class library: nullptr when Obj is not a T.
template <class T>
T* As(TObject* Obj) {
  return Obj && Obj->InheritsFrom(T::ClassInfo()) ? static_cast<T*>(Obj) : nullptr;
}
template <class T>
bool Is(const TObject* Obj) {
  return Obj && Obj->InheritsFrom(T::ClassInfo());
}

}  // namespace host

// Declares class information in a class body; HOST_IMPLEMENT_CLASS in the source defines it.
#define HOST_CLASS(Class, Parent)                        \
 public:                                                 \
  using inherited = Parent;                              \
  using ThisClass = Class;                               \
  static constexpr const char* HostClassName = #Class;   \
  static const ::host::TClassInfo& ClassInfo();          \
  const ::host::TClassInfo& ClassType() const override { \
    return ClassInfo();                                  \
  }                                                      \
                                                         \
 private:

#define HOST_IMPLEMENT_CLASS(Class)                                                    \
  const ::host::TClassInfo& Class::ClassInfo() {                                       \
    static const ::host::TClassInfo& Info =                                            \
        ::host::detail::BuildClassInfo<Class>(#Class, &Class::inherited::ClassInfo()); \
    return Info;                                                                       \
  }

// Declares the handler of message Number next to its method: HOST_MESSAGE(WM_SIZE, WMSize)
// takes a TMessage&, HOST_MESSAGE(WM_SIZE, WMSize, TWMSize) a view of it.
#define HOST_MESSAGE(Number, Method, ...)                                         \
  void Method(::host::detail::TMessageViewOr<__VA_ARGS__>& Message);              \
  inline static const ::host::detail::TMessageRegistrar<                          \
      ThisClass, ::host::detail::TMessageViewOr<__VA_ARGS__>, &ThisClass::Method> \
      Method##Registrar_{Number};

// Publishes a method of a form class under its own name, so that form files can bind events to
// it: HOST_METHOD(OutBar1ExecuteItem) after the method's declaration.
#define HOST_METHOD(Method)                                                                     \
  inline static const ::host::detail::TMethodRegistrar<ThisClass, decltype(&ThisClass::Method)> \
      Method##Method_{#Method, &ThisClass::Method};

// Calls the handler the parent class chain has for Message (or DefaultHandler).
#define HOST_INHERITED_MESSAGE(Message) \
  this->DispatchFrom(inherited::ClassInfo(), ::host::detail::MessageOf(Message))
