/*
 * Builds the type descriptions that properties point to: enumerations, sets, ranged copies, class
 * types and the basic kinds. The shared ones are static and handed out by reference, so they keep
 * one address for the whole run. Derived types made at run time are stored in mutex-guarded static
 * containers for the same reason.
 */
#include "host/core/typeinfo.h"

#include <cctype>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "host/core/colors.h"
#include "host/core/sysutils.h"

namespace host {

std::optional<int64_t> TTypeInfo::EnumValue(std::string_view Ident) const {
  for (size_t I = 0; I < EnumNames.size(); ++I) {
    // The ordinal is the name's place in the list, so names must stand in the order of the
    // enumeration's values, which run from 0 without gaps.
    if (SameText(EnumNames[I], Ident))
      return static_cast<int64_t>(I);
  }
  return std::nullopt;
}

std::string_view TTypeInfo::EnumName(int64_t Ordinal) const {
  if (Ordinal < 0 || Ordinal >= static_cast<int64_t>(EnumNames.size()))
    return {};
  // The view points into EnumNames and lives no longer than this type object. An ordinal out of
  // range gave an empty view above.
  return EnumNames[static_cast<size_t>(Ordinal)];
}

TTypeInfo MakeEnumType(const char* Name, const char* ValueList) {
  TTypeInfo Info;
  Info.Kind = TTypeKind::Enumeration;
  Info.Name = Name;
  std::string Current;
  for (const char* P = ValueList;; ++P) {
    // The terminating zero closes the last name as a comma would. Blanks are dropped and empty
    // entries skipped: "a, b,,c" gives a, b, c with MaxValue 2.
    if (*P == ',' || *P == 0) {
      if (!Current.empty())
        Info.EnumNames.push_back(Current);
      Current.clear();
      if (*P == 0)
        break;
    } else if (!std::isspace(static_cast<unsigned char>(*P))) {
      Current += *P;
    }
  }
  Info.MinValue = 0;
  Info.MaxValue = static_cast<int64_t>(Info.EnumNames.size()) - 1;
  return Info;
}

const TTypeInfo& MakeSetType(const TTypeInfo& Element) {
  static std::mutex Lock;
  static std::map<const TTypeInfo*, std::unique_ptr<TTypeInfo>> Sets;
  std::lock_guard Guard(Lock);
  // Keyed by the element type's address, so asking twice gives the same set type. The element must
  // outlive it, as ElementType keeps the pointer.
  auto& Slot = Sets[&Element];
  if (!Slot) {
    Slot = std::make_unique<TTypeInfo>();
    Slot->Kind = TTypeKind::Set;
    Slot->Name = "set of " + Element.Name;
    Slot->ElementType = &Element;
  }
  return *Slot;
}

const TTypeInfo& RangedType(const TTypeInfo& Base, int64_t Min, int64_t Max) {
  static std::mutex Lock;
  static std::vector<std::unique_ptr<TTypeInfo>> Types;
  std::lock_guard Guard(Lock);
  // Each call adds a new copy, even for equal bounds, so two results can't be compared by address.
  // The copy keeps the base's kind, name and conversions.
  Types.push_back(std::make_unique<TTypeInfo>(Base));
  Types.back()->MinValue = Min;
  Types.back()->MaxValue = Max;
  return *Types.back();
}

namespace {
TTypeInfo MakeKind(TTypeKind Kind, const char* Name) {
  TTypeInfo Info;
  Info.Kind = Kind;
  Info.Name = Name;
  return Info;
}
}  // namespace

detail::TClassTypes detail::MakeClassTypes(const char* Name, const TClassInfo& (*ClassType)()) {
  TClassTypes Types;
  Types.Subobject = MakeKind(TTypeKind::Class, Name);
  // The function is stored, not called, so the class info isn't needed while these types are being
  // made.
  Types.Subobject.ClassType = ClassType;
  Types.Reference = MakeKind(TTypeKind::Component, Name);
  Types.Reference.ClassType = ClassType;
  return Types;
}

const TTypeInfo& IntegerType() {
  static const TTypeInfo Info = MakeKind(TTypeKind::Integer, "Integer");
  return Info;
}

const TTypeInfo& BooleanType() {
  static const TTypeInfo Info = [] {
    TTypeInfo I = MakeKind(TTypeKind::Boolean, "Boolean");
    I.EnumNames = {"False", "True"};
    I.MinValue = 0;
    I.MaxValue = 1;
    return I;
  }();
  return Info;
}

const TTypeInfo& FloatType() {
  static const TTypeInfo Info = MakeKind(TTypeKind::Float, "Double");
  return Info;
}

const TTypeInfo& StringType() {
  static const TTypeInfo Info = MakeKind(TTypeKind::String, "string");
  return Info;
}

const TTypeInfo& ColorType() {
  static const TTypeInfo Info = [] {
    TTypeInfo I = MakeKind(TTypeKind::Integer, "TColor");
    // A color stays an integer to code that switches on the kind; these two functions add its
    // conversion to and from names.
    I.ToIdent = [](int64_t V) { return ColorToIdent(static_cast<TColor>(V)); };
    I.FromIdent = [](std::string_view S) -> std::optional<int64_t> {
      if (auto C = IdentToColor(S))
        return *C;
      return std::nullopt;
    };
    return I;
  }();
  return Info;
}

}  // namespace host
