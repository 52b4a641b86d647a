// Published properties: one table per class, declared once, chained to the parent class's table.
// Form files, the designer's property list and tests all go through these tables.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/core/events.h"
#include "host/core/eventtrace.h"
#include "host/core/object.h"
#include "host/core/typeinfo.h"

namespace host {

// A property value as the tables pass it: ordinals (integers, booleans, enumerations, sets,
// colours) as int64_t, floats as double, strings, and objects (subobjects, components).
using TValue = std::variant<std::monostate, int64_t, double, std::string, TObject*>;

struct TPropInfo {
  std::string Name;
  const TTypeInfo* Type = nullptr;
  std::function<TValue(TObject&)> Get;
  std::function<void(TObject&, const TValue&)> Set;  // empty for read-only properties
  // The value that is not written to a form file. Strings and floats without an explicit
  // default are not written when empty or zero; other ordinals without one are always written.
  std::optional<TValue> Default;
  bool AlwaysStored = false;             // written even when equal to the default
  std::function<bool(TObject&)> Stored;  // empty: stored
  // Events: the bound method's name, and binding a handler made from a form's method.
  std::function<std::string(TObject&)> GetMethodName;
  std::function<void(TObject&, const TMethodInfo&, TObject& Target)> SetMethod;
  // Events: puts a handler in front of the current one that first reports the arguments of
  // every call, formatted as "(Sender, 3, True)" (for tracing tools).
  std::function<void(TObject&, std::function<void(const std::string& Arguments)> Report)> WrapEvent;

  bool IsReadOnly() const { return !Set && !SetMethod; }
  // Whether a form file gets this property's value for Instance.
  bool ShouldWrite(TObject& Instance) const;
};

class TPropertyTable {
 public:
  explicit TPropertyTable(const TPropertyTable* Parent) : FParent(Parent) {}
  TPropertyTable(const TPropertyTable&) = delete;
  TPropertyTable& operator=(const TPropertyTable&) = delete;

  // Published properties in writing order: the parent's first, then this class's own.
  const std::vector<const TPropInfo*>& Published() const { return FPublished; }
  // A published property by name (case-insensitive).
  const TPropInfo* Find(std::string_view Name) const;
  // A declared property by name, published or not, along the class chain.
  const TPropInfo* FindDeclared(std::string_view Name) const;

  // Used while a class's table is being built.
  TPropInfo& Declare(TPropInfo Info, bool Publish);
  void SetPublished(TPropInfo& Info, bool Publish);
  void Finish();

 private:
  const TPropertyTable* FParent;
  std::vector<std::unique_ptr<TPropInfo>> FDeclared;
  std::vector<std::pair<TPropInfo*, bool>> FOwnPublished;
  std::vector<const TPropInfo*> FPublished;
};

const TTypeInfo& MethodTypeOf(const std::type_info& Signature, const char* Name);

namespace detail {

template <class C, class G>
decltype(auto) ReadMember(C& Obj, G Getter) {
  if constexpr (std::is_member_function_pointer_v<G>) {
    return (Obj.*Getter)();
  } else {
    return (Obj.*Getter);
  }
}

template <class C, class S, class V>
void WriteMember(C& Obj, S Setter, V&& Value) {
  if constexpr (std::is_member_function_pointer_v<S>) {
    (Obj.*Setter)(std::forward<V>(Value));
  } else {
    Obj.*Setter = std::forward<V>(Value);
  }
}

template <class T>
TValue ToValue(const T& V) {
  if constexpr (std::is_same_v<T, bool>) {
    return int64_t{V ? 1 : 0};
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return static_cast<int64_t>(V);
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<double>(V);
  } else if constexpr (std::is_convertible_v<T, std::string_view>) {
    return std::string(std::string_view(V));
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<TObject*>(V);
  } else {
    return static_cast<int64_t>(V.Bits());  // TSet
  }
}

template <class T>
T FromValue(const TValue& V) {
  if constexpr (std::is_same_v<T, bool>) {
    return std::get<int64_t>(V) != 0;
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    return static_cast<T>(std::get<int64_t>(V));
  } else if constexpr (std::is_floating_point_v<T>) {
    return static_cast<T>(std::get<double>(V));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::get<std::string>(V);
  } else if constexpr (std::is_pointer_v<T>) {
    return static_cast<T>(std::get<TObject*>(V));
  } else {
    return T::FromBits(static_cast<uint64_t>(std::get<int64_t>(V)));  // TSet
  }
}

template <class C, class G>
using MemberType = std::remove_cvref_t<decltype(ReadMember(std::declval<C&>(), std::declval<G>()))>;

// An event's argument as a trace describes it.
template <class T>
TEventArgument DescribeArgument(const T& Value) {
  using V = std::remove_cvref_t<T>;
  TEventArgument A;
  if constexpr (std::is_same_v<V, bool>) {
    A.Kind = TEventArgument::Boolean;
    A.Ordinal = Value ? 1 : 0;
  } else if constexpr (std::is_same_v<V, char>) {
    A.Kind = TEventArgument::Char;
    A.Ordinal = static_cast<unsigned char>(Value);
  } else if constexpr (std::is_enum_v<V>) {
    A.Kind = TEventArgument::Enumeration;
    A.Ordinal = static_cast<int64_t>(Value);
    if constexpr (requires { HostTypeInfo(static_cast<V*>(nullptr)); })
      A.Type = &HostTypeInfo(static_cast<V*>(nullptr));
  } else if constexpr (std::is_floating_point_v<V>) {
    A.Kind = TEventArgument::Float;
    A.Real = Value;
  } else if constexpr (std::is_arithmetic_v<V>) {
    A.Kind = TEventArgument::Integer;
    A.Ordinal = static_cast<int64_t>(Value);
  } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
    A.Kind = TEventArgument::String;
    A.Text = std::string_view(Value);
  } else if constexpr (std::is_pointer_v<V> &&
                       std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<V>>>) {
    A.Kind = TEventArgument::Object;
    A.Instance = Value;
  } else if constexpr (std::is_pointer_v<V>) {
    A.Kind = TEventArgument::Pointer;
    A.Ordinal = Value ? 1 : 0;
  } else if constexpr (requires { Value.Bits(); }) {
    A.Kind = TEventArgument::Set;
    A.Ordinal = static_cast<int64_t>(Value.Bits());
    using E = typename V::TElement;
    if constexpr (requires { HostTypeInfo(static_cast<E*>(nullptr)); })
      A.Type = &HostTypeInfo(static_cast<V*>(nullptr));
  }
  return A;
}

// A handler that reports the arguments of every call, then calls Inner (if any).
template <class R, class... Args>
std::function<R(Args...)> TracingHandler(std::function<R(Args...)> Inner,
                                         std::function<void(const std::string&)> Report) {
  return [Inner = std::move(Inner), Report = std::move(Report)](Args... A) -> R {
    const TEventArgument Described[] = {DescribeArgument(A)..., TEventArgument{}};
    Report(FormatEventArguments(std::span(Described, sizeof...(Args))));
    if (Inner)
      return Inner(A...);
    if constexpr (!std::is_void_v<R>)
      return R();
  };
}

}  // namespace detail

// A declared property, for adjusting its default, stored rule and range.
template <class C>
class TPropRef {
 public:
  TPropRef(TPropertyTable& Table, TPropInfo& Info) : FTable(Table), FInfo(Info) {}
  template <class T>
  TPropRef& Default(const T& Value) {
    FInfo.Default = detail::ToValue(Value);
    return *this;
  }
  // No value is skipped: the property is always written.
  TPropRef& AlwaysStored() {
    FInfo.AlwaysStored = true;
    return *this;
  }
  TPropRef& Stored(bool Value) {
    FInfo.Stored = [Value](TObject&) { return Value; };
    return *this;
  }
  TPropRef& Stored(bool (C::*Rule)() const) {
    FInfo.Stored = [Rule](TObject& O) { return (static_cast<C&>(O).*Rule)(); };
    return *this;
  }
  // The range of an integer property; form values outside it are rejected.
  TPropRef& Range(int64_t Min, int64_t Max);
  // Gives the property a type of its own (same kind), so an editor can be attached to it.
  TPropRef& OfType(const TTypeInfo& Type) {
    FInfo.Type = &Type;
    return *this;
  }
  // Declared for descendants to publish; not streamed on this class.
  TPropRef& Protected() {
    FTable.SetPublished(FInfo, false);
    return *this;
  }

 private:
  TPropertyTable& FTable;
  TPropInfo& FInfo;
};

// The declaration interface a class's DeclareProperties receives. Getters and setters are member
// functions or data members of C (or of its ancestors); a null setter makes a read-only property.
template <class C>
class TPropertyDecl {
 public:
  explicit TPropertyDecl(TPropertyTable& Table) : FTable(Table) {}

  template <class G, class S>
  TPropRef<C> Integer(const char* Name, G Getter, S Setter) {
    return Add(Name, IntegerType(), Getter, Setter);
  }
  template <class G, class S>
  TPropRef<C> Boolean(const char* Name, G Getter, S Setter) {
    return Add(Name, BooleanType(), Getter, Setter);
  }
  template <class G, class S>
  TPropRef<C> Color(const char* Name, G Getter, S Setter) {
    return Add(Name, ColorType(), Getter, Setter);
  }
  template <class G, class S>
  TPropRef<C> Float(const char* Name, G Getter, S Setter) {
    return Add(Name, FloatType(), Getter, Setter);
  }
  template <class G, class S>
  TPropRef<C> String(const char* Name, G Getter, S Setter) {
    return Add(Name, StringType(), Getter, Setter);
  }
  // An enumeration or a TSet of one; the type information comes from HOST_ENUM.
  template <class G, class S>
  TPropRef<C> Enum(const char* Name, G Getter, S Setter) {
    return Add(Name, TypeInfoOf<detail::MemberType<C, G>>(), Getter, Setter);
  }
  template <class G, class S>
  TPropRef<C> Set(const char* Name, G Getter, S Setter) {
    return Add(Name, TypeInfoOf<detail::MemberType<C, G>>(), Getter, Setter);
  }
  // A subobject the instance owns (a font, a bitmap, a collection): written as dotted names.
  // The setter, if any, receives the object to copy from.
  template <class G, class S = std::nullptr_t>
  TPropRef<C> Object(const char* Name, G Getter, S Setter = nullptr) {
    return Add(Name, ClassTypesOf<Pointee<G>>().Subobject, Getter, Setter);
  }
  // A reference to another component, written as its name and resolved after reading.
  template <class G, class S>
  TPropRef<C> Component(const char* Name, G Getter, S Setter) {
    return Add(Name, ClassTypesOf<Pointee<G>>().Reference, Getter, Setter);
  }
  // An event stored in a TEvent data member.
  template <class Sig, class Owner>
  TPropRef<C> Event(const char* Name, TEvent<Sig> Owner::*Field) {
    return EventImpl<Sig>(
        Name, [Field](C& Obj) -> const TEvent<Sig>& { return Obj.*Field; },
        [Field](C& Obj, TEvent<Sig> E) { Obj.*Field = std::move(E); });
  }
  // An event read and written through accessors (forwarded to an inner control, say).
  template <class Sig, class G, class S>
  TPropRef<C> Event(const char* Name, G Getter, S Setter) {
    return EventImpl<Sig>(
        Name, [Getter](C& Obj) -> TEvent<Sig> { return detail::ReadMember(Obj, Getter); },
        [Setter](C& Obj, TEvent<Sig> E) { detail::WriteMember(Obj, Setter, std::move(E)); });
  }
  // Publishes a property an ancestor declared (protected), optionally with a new default.
  TPropRef<C> Publish(const char* Name);

 private:
  // The class an object property's getter points to.
  template <class G>
  using Pointee = std::remove_cv_t<std::remove_pointer_t<detail::MemberType<C, G>>>;

  template <class G, class S>
  TPropRef<C> Add(const char* Name, const TTypeInfo& Type, G Getter, S Setter) {
    using T = detail::MemberType<C, G>;
    TPropInfo P;
    P.Name = Name;
    P.Type = &Type;
    P.Get = [Getter](TObject& O) {
      return detail::ToValue<T>(detail::ReadMember(static_cast<C&>(O), Getter));
    };
    if constexpr (!std::is_same_v<S, std::nullptr_t>) {
      P.Set = [Setter](TObject& O, const TValue& V) {
        detail::WriteMember(static_cast<C&>(O), Setter, detail::FromValue<T>(V));
      };
    }
    return TPropRef<C>(FTable, FTable.Declare(std::move(P), true));
  }

  template <class Sig, class G, class S>
  TPropRef<C> EventImpl(const char* Name, G Get, S Set) {
    TPropInfo P;
    P.Name = Name;
    P.Type = &MethodTypeOf(typeid(Sig), Name);
    P.GetMethodName = [Get](TObject& O) { return Get(static_cast<C&>(O)).MethodName(); };
    P.WrapEvent = [Get, Set](TObject& O, std::function<void(const std::string&)> Report) {
      C& Obj = static_cast<C&>(O);
      TEvent<Sig> Old = Get(Obj);
      Set(Obj, TEvent<Sig>::Named(detail::TracingHandler(Old.Function(), std::move(Report)),
                                  Old.MethodName()));
    };
    P.SetMethod = [Set](TObject& O, const TMethodInfo& Method, TObject& Target) {
      Set(static_cast<C&>(O), TEvent<Sig>::Named(Method.Bind<Sig>(Target), Method.Name));
    };
    return TPropRef<C>(FTable, FTable.Declare(std::move(P), true));
  }

  TPropertyTable& FTable;
};

template <class C>
TPropRef<C>& TPropRef<C>::Range(int64_t Min, int64_t Max) {
  FInfo.Type = &RangedType(*FInfo.Type, Min, Max);
  return *this;
}

template <class C>
TPropRef<C> TPropertyDecl<C>::Publish(const char* Name) {
  const TPropInfo* Inherited = FTable.FindDeclared(Name);
  if (!Inherited)
    throw std::logic_error(std::string("No property ") + Name + " to publish");
  return TPropRef<C>(FTable, FTable.Declare(*Inherited, true));
}

// The properties of an instance's class.
const TPropertyTable& PropertiesOf(const TObject& Instance);
// Reads and writes a published property by name; unknown names raise EPropertyError.
TValue GetPropValue(TObject& Instance, std::string_view Name);
void SetPropValue(TObject& Instance, std::string_view Name, const TValue& Value);

namespace detail {

template <class T>
concept HasOwnProperties = requires {
  { &T::DeclareProperties } -> std::same_as<void (*)(TPropertyDecl<T>&)>;
};

template <class T>
const TClassInfo& BuildClassInfo(const char* Name, const TClassInfo* Parent) {
  static TPropertyTable Table(Parent ? Parent->Properties : nullptr);
  static TClassInfo Info;
  Info.Name = Name;
  Info.Parent = Parent;
  Info.Depth = Parent ? Parent->Depth + 1 : 0;
  Info.SubobjectType = &ClassTypesOf<T>().Subobject;
  Info.ReferenceType = &ClassTypesOf<T>().Reference;
  Info.Factory = FactoryOf<T>();
  Info.Messages = &MessageTableOf<T>();
  Info.Methods = &MethodTableOf<T>();
  if constexpr (HasOwnProperties<T>) {
    TPropertyDecl<T> Decl(Table);
    T::DeclareProperties(Decl);
  }
  Table.Finish();
  Info.Properties = &Table;
  return Info;
}

}  // namespace detail
}  // namespace host
