// Objects with class information and table-driven message dispatch.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace host {

class TObject;
class TComponent;
class TPropertyTable;
struct TClassInfo;

// A message as the window manager and Perform pass it: number, two parameters, a result.
struct TMessage {
  uint32_t Msg = 0;
  intptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};

using TMessageHandler = void (*)(TObject& Self, TMessage& Message, const void* Method);

// One class's own handlers, in registration order; lookup walks the class chain.
class TMessageTable {
 public:
  struct Entry {
    uint32_t Msg;
    std::function<void(TObject&, TMessage&)> Call;
  };
  void Add(uint32_t Msg, std::function<void(TObject&, TMessage&)> Call);
  const Entry* Find(uint32_t Msg) const;

 private:
  std::vector<Entry> FEntries;
};

// Named methods of a form class, so that a form file can bind events to them by name. Each is
// stored with the type of the event it fits and a maker of a bound handler.
struct TMethodInfo {
  std::string Name;
  const std::type_info* Signature;
  // Returns a pointer to a heap std::function<Signature> bound to Self; the caller owns it.
  std::function<void*(TObject& Self)> MakeBound;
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
  TComponentFactory Factory = nullptr;  // set for components constructible from an owner
  const TMessageTable* Messages = nullptr;
  const TMethodTable* Methods = nullptr;
  const TPropertyTable* Properties = nullptr;

  bool InheritsFrom(const TClassInfo& Other) const;
  // Finds a named method along the class chain.
  const TMethodInfo* FindMethod(std::string_view Name) const;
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

template <class T>
struct TMessageRegistrar {
  TMessageRegistrar(uint32_t Msg, void (T::*Method)(TMessage&)) {
    MessageTableOf<T>().Add(Msg, [Method](TObject& Self, TMessage& Message) {
      (static_cast<T&>(Self).*Method)(Message);
    });
  }
};

template <class T, class MethodPointer>
struct TMethodRegistrar;

template <class T, class R, class... Args>
struct TMethodRegistrar<T, R (T::*)(Args...)> {
  TMethodRegistrar(const char* Name, R (T::*Method)(Args...)) {
    MethodTableOf<T>().Add(
        TMethodInfo{Name, &typeid(R(Args...)), [Method](TObject& Self) -> void* {
                      T* Target = &static_cast<T&>(Self);
                      return new std::function<R(Args...)>(
                          [Target, Method](Args... A) -> R { return (Target->*Method)(A...); });
                    }});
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

  static const TClassInfo& ClassInfo();
  virtual const TClassInfo& ClassType() const { return ClassInfo(); }
  const std::string& ClassName() const { return ClassType().Name; }
  bool InheritsFrom(const TClassInfo& Info) const { return ClassType().InheritsFrom(Info); }

  // Finds the handler of Message.Msg along the class chain, else calls DefaultHandler.
  virtual void Dispatch(TMessage& Message);
  // Called for messages no table handles.
  virtual void DefaultHandler(TMessage& Message);
  // Sends a message to this object and returns its result; controls route it through their
  // window procedure.
  intptr_t Perform(uint32_t Msg, intptr_t WParam = 0, intptr_t LParam = 0);

 protected:
  // The path Perform takes; controls override it with their window procedure.
  virtual void PerformMessage(TMessage& Message) { Dispatch(Message); }
  // Continues dispatch with the handlers of From and its ancestors: a handler's "inherited".
  void DispatchFrom(const TClassInfo& From, TMessage& Message);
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

// Declares the handler of message Number next to its method: HOST_MESSAGE(WM_SIZE, WMSize).
#define HOST_MESSAGE(Number, Method)                                                   \
  void Method(::host::TMessage& Message);                                              \
  inline static const ::host::detail::TMessageRegistrar<ThisClass> Method##Registrar_{ \
      Number, &ThisClass::Method};

// Publishes a method of a form class under its own name, so that form files can bind events to
// it: HOST_METHOD(OutBar1ExecuteItem) after the method's declaration.
#define HOST_METHOD(Method)                                                                     \
  inline static const ::host::detail::TMethodRegistrar<ThisClass, decltype(&ThisClass::Method)> \
      Method##Method_{#Method, &ThisClass::Method};

// Calls the handler the parent class chain has for Message (or DefaultHandler).
#define HOST_INHERITED_MESSAGE(Message) this->DispatchFrom(inherited::ClassInfo(), Message)
