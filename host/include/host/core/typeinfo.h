// Run-time type information of published property types: enumerations with their value names,
// sets, integer ranges, colours, strings, subobjects, component references and events.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "host/core/object.h"

namespace host {

enum class TTypeKind {
  Integer,
  Boolean,
  Enumeration,
  Set,
  Float,
  String,
  Class,
  Component,
  Method
};

struct TTypeInfo {
  TTypeKind Kind = TTypeKind::Integer;
  std::string Name;
  int64_t MinValue = std::numeric_limits<int32_t>::min();  // Integer
  int64_t MaxValue = std::numeric_limits<int32_t>::max();
  std::vector<std::string> EnumNames;      // Enumeration, in ordinal order
  const TTypeInfo* ElementType = nullptr;  // Set
  // Integer types whose values may be written as names (colours, cursors).
  std::optional<std::string_view> (*ToIdent)(int64_t Value) = nullptr;
  std::optional<int64_t> (*FromIdent)(std::string_view Ident) = nullptr;
  const TClassInfo& (*ClassType)() = nullptr;  // Class, Component: the declared class
  const std::type_info* Signature = nullptr;   // Method: the handler's function type

  // Enumeration: the ordinal of a value name (case-insensitive), if it is one.
  std::optional<int64_t> EnumValue(std::string_view Ident) const;
  // Enumeration: the value name of an ordinal ("" when out of range).
  std::string_view EnumName(int64_t Ordinal) const;
};

// Makes an enumeration type from the text of its value list, "alNone, alTop, alBottom".
TTypeInfo MakeEnumType(const char* Name, const char* ValueList);

// Type information of the built-in kinds.
const TTypeInfo& IntegerType();
const TTypeInfo& BooleanType();
const TTypeInfo& FloatType();
const TTypeInfo& StringType();
const TTypeInfo& ColorType();

// A bit set over an enumeration of at most 64 values; the published form of "set of TEnum".
template <class E>
class TSet {
 public:
  using TElement = E;
  constexpr TSet() = default;
  constexpr TSet(std::initializer_list<E> Items) {
    for (E Item : Items)
      FBits |= Bit(Item);
  }
  static constexpr TSet FromBits(uint64_t Bits) {
    TSet S;
    S.FBits = Bits;
    return S;
  }
  constexpr uint64_t Bits() const { return FBits; }
  constexpr bool Contains(E Item) const { return (FBits & Bit(Item)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr TSet& operator<<(E Item) {
    FBits |= Bit(Item);
    return *this;
  }
  constexpr TSet& operator>>(E Item) {
    FBits &= ~Bit(Item);
    return *this;
  }
  constexpr TSet operator+(TSet Other) const { return FromBits(FBits | Other.FBits); }
  constexpr TSet operator-(TSet Other) const { return FromBits(FBits & ~Other.FBits); }
  constexpr TSet operator*(TSet Other) const { return FromBits(FBits & Other.FBits); }
  constexpr bool operator==(const TSet&) const = default;

 private:
  static constexpr uint64_t Bit(E Item) { return uint64_t{1} << static_cast<unsigned>(Item); }
  uint64_t FBits = 0;
};

const TTypeInfo& MakeSetType(const TTypeInfo& Element);
// An integer type like Base whose values must lie in Min..Max; kept for the program's life.
const TTypeInfo& RangedType(const TTypeInfo& Base, int64_t Min, int64_t Max);

namespace detail {
struct TClassTypes {
  TTypeInfo Subobject;
  TTypeInfo Reference;
};
TClassTypes MakeClassTypes(const char* Name, const TClassInfo& (*ClassType)());
}  // namespace detail

// The type records of class T (held in its class information as well): built without building
// T's class information, so that a class may declare a property of its own type.
template <class T>
const detail::TClassTypes& ClassTypesOf() {
  static const detail::TClassTypes Types = detail::MakeClassTypes(T::HostClassName, &T::ClassInfo);
  return Types;
}

// The type information of an enumeration is found through HostTypeInfo(E*), declared next to the
// enumeration by HOST_ENUM so that argument-dependent lookup finds it from any namespace.
template <class E>
const TTypeInfo& TypeInfoOf() {
  return HostTypeInfo(static_cast<E*>(nullptr));
}

template <class E>
const TTypeInfo& HostTypeInfo(TSet<E>*) {
  static const TTypeInfo& Info = MakeSetType(TypeInfoOf<E>());
  return Info;
}

}  // namespace host

// Declares an enumeration with published value names: HOST_ENUM(TAlign, alNone, alTop, ...).
#define HOST_ENUM(Name, ...)                                                         \
  enum Name : uint8_t { __VA_ARGS__ };                                               \
  inline const ::host::TTypeInfo& HostTypeInfo(Name*) {                              \
    static const ::host::TTypeInfo Info = ::host::MakeEnumType(#Name, #__VA_ARGS__); \
    return Info;                                                                     \
  }
