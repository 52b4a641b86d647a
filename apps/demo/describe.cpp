/*
 * Prints the registered classes, or one class's published members as Markdown tables, all read
 * from the type information at run time. DescribeClass splits the members into properties and
 * events by the kind of their type, sorts both lists and builds the rows from small helpers for
 * type, default, storage rule and handler arguments. The helpers return plain text, and Cell makes
 * it fit for a table, so they need not know about Markdown.
 */
#include "describe.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/persistent.h"
#include "host/core/properties.h"
#include "host/core/sysutils.h"

namespace demo {
namespace {

// A value as a form file writes it.
std::string FormatValue(const host::TTypeInfo& Type, const host::TValue& V) {
  // V must hold the C++ type that belongs to the kind: int64_t for integers, booleans,
  // enumerations and sets, double for floats, std::string for strings.
  switch (Type.Kind) {
    case host::TTypeKind::Integer: {
      int64_t I = std::get<int64_t>(V);
      // An integer type may have names for some of its values; a value without one is written as a
      // number.
      std::optional<std::string_view> Ident = Type.ToIdent ? Type.ToIdent(I) : std::nullopt;
      return Ident ? std::string(*Ident) : std::to_string(I);
    }
    case host::TTypeKind::Boolean:
    case host::TTypeKind::Enumeration: {
      int64_t I = std::get<int64_t>(V);
      std::string_view N = Type.EnumName(I);
      // A value outside the named ones is still shown, as its number.
      return N.empty() ? std::to_string(I) : std::string(N);
    }
    case host::TTypeKind::Set: {
      uint64_t Bits = static_cast<uint64_t>(std::get<int64_t>(V));
      std::string Text;
      for (size_t I = 0; I < Type.ElementType->EnumNames.size() && I < 64; ++I) {
        if (Bits & (uint64_t{1} << I))
          Text += (Text.empty() ? "" : ", ") + Type.ElementType->EnumNames[I];
      }
      return '[' + Text + ']';
    }
    case host::TTypeKind::Float: {
      std::ostringstream Text;
      Text << std::get<double>(V);
      return Text.str();
    }
    case host::TTypeKind::String:
      return '\'' + std::get<std::string>(V) + '\'';
    default:
      return "";
  }
}

// An integer with narrowed limits shows them, as in "Integer 1..100". The full range is left out,
// and a type with a name of its own keeps that name.
std::string TypeName(const host::TTypeInfo& Type) {
  if (Type.Kind == host::TTypeKind::Integer && Type.Name == "Integer" &&
      (Type.MinValue != host::IntegerType().MinValue ||
       Type.MaxValue != host::IntegerType().MaxValue))
    return "Integer " + std::to_string(Type.MinValue) + ".." + std::to_string(Type.MaxValue);
  if (Type.Kind == host::TTypeKind::Component)
    return "reference to " + Type.Name;
  return Type.Name;
}

// A declared default comes first. Strings and floats without one show '' and 0, matching the "when
// not empty" and "when not 0" of StoredRule; other kinds leave the cell blank.
std::string DefaultOf(const host::TPropInfo& P) {
  if (P.Default)
    return FormatValue(*P.Type, *P.Default);
  switch (P.Type->Kind) {
    case host::TTypeKind::String:
      return "''";
    case host::TTypeKind::Float:
      return "0";
    default:
      return "";
  }
}

bool IsCollection(const host::TTypeInfo& Type) {
  return Type.ClassType && Type.ClassType().InheritsFrom(host::TItemStore::ClassInfo());
}

// When a form file holds the property's value.
std::string StoredRule(const host::TPropInfo& P) {
  // The class's rule is asked first, whatever the kind of the property.
  const std::string Rule = P.Stored ? ", by the class's rule" : "";
  // Tested before the plain rule, so that both facts are kept: "its own properties, by the class's
  // rule".
  if (P.Type->Kind == host::TTypeKind::Class)
    return (IsCollection(*P.Type) ? "its items, when there are any" : "its own properties") + Rule;
  // From here the first match wins, so the order matters: a class's rule hides the rest, and a
  // read-only property is never called "always" stored.
  if (P.Stored)
    return "by the class's rule";
  if (P.IsReadOnly())
    return "read-only";
  // No reference is nothing to write, whatever else the declaration says.
  if (P.Type->Kind == host::TTypeKind::Component)
    return "when set";
  if (P.AlwaysStored)
    return "always";
  if (P.Default)
    return "when not the default";
  switch (P.Type->Kind) {
    case host::TTypeKind::String:
      return "when not empty";
    case host::TTypeKind::Float:
      return "when not 0";
    default:
      return "always";
  }
}

// The handler's parameter list, "(TObject* Sender, int)" style, from its function type.
std::string HandlerArguments(const host::TTypeInfo& Type) {
  if (!Type.Signature)
    return "";
  int Status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> Demangled(
      abi::__cxa_demangle(Type.Signature->name(), nullptr, nullptr, &Status), std::free);
  // A name that cannot be demangled is shown raw rather than dropped.
  std::string Text = Status == 0 && Demangled ? Demangled.get() : Type.Signature->name();
  // Names as the headers spell them: without namespaces, and by their aliases.
  static const std::pair<std::string, std::string> Spellings[] = {
      {"host::", ""},
      {"vx::", ""},
      {"std::__cxx11::", ""},
      {"std::", ""},
      {"basic_string<char, char_traits<char>, allocator<char> > const&", "const string&"},
      {"basic_string<char, char_traits<char>, allocator<char> >", "string"},
      {"TSet<TShiftStateFlag>", "TShiftState"},
  };
  // The order of the table counts. With the namespaces gone first, a string argument is
  // "basic_string<char, char_traits<char>, allocator<char> > const&", which the longer pattern
  // turns into "const string&"; the shorter one, if tried first, would leave "string const&".
  for (const auto& [From, To] : Spellings) {
    // The search goes on behind the inserted text, so a replacement is not itself searched again.
    for (size_t At = Text.find(From); At != std::string::npos; At = Text.find(From, At + To.size()))
      Text.replace(At, From.size(), To);
  }
  return Text;
}

// Markdown cells must not hold a bare bar.
std::string Cell(const std::string& Text) {
  // "a|b" becomes "a\|b", and empty text becomes a space so that the cell is still there.
  std::string Out;
  for (char C : Text)
    Out += C == '|' ? std::string("\\|") : std::string(1, C);
  return Out.empty() ? " " : Out;
}

}  // namespace

void ListClasses(std::ostream& Out) {
  std::vector<std::string> Names;
  for (const host::TClassInfo* C : host::RegisteredClasses())
    Names.push_back(C->Name);
  // Compared by bytes, so capitals sort before small letters; DescribeClass ignores case instead.
  std::sort(Names.begin(), Names.end());
  for (const std::string& Name : Names)
    Out << Name << '\n';
}

void DescribeClass(const host::TClassInfo& Class, std::ostream& Out) {
  Out << Class.Name;
  // Gives a line such as "TChild < TParent < TBase", from the class up to its root.
  for (const host::TClassInfo* A = Class.Parent; A; A = A->Parent)
    Out << " < " << A->Name;
  Out << "\n\n";
  std::vector<const host::TPropInfo*> Properties, Events;
  // The property table may be null; both lists then stay empty and the sentences below take the
  // place of the tables.
  if (Class.Properties) {
    for (const host::TPropInfo* P : Class.Properties->Published())
      (P->Type->Kind == host::TTypeKind::Method ? Events : Properties).push_back(P);
  }
  // Sorted by name, as a reader looks them up.
  for (auto* List : {&Properties, &Events}) {
    std::sort(List->begin(), List->end(), [](const host::TPropInfo* A, const host::TPropInfo* B) {
      return host::LowerCase(A->Name) < host::LowerCase(B->Name);
    });
  }
  if (Properties.empty()) {
    Out << "No published properties.\n";
  } else {
    Out << "| Property | Type | Default | Stored in a form file |\n"
           "| --- | --- | --- | --- |\n";
    for (const host::TPropInfo* P : Properties) {
      Out << "| " << Cell(P->Name) << " | " << Cell(TypeName(*P->Type)) << " | "
          << Cell(DefaultOf(*P)) << " | " << Cell(StoredRule(*P)) << " |\n";
    }
  }
  Out << '\n';
  if (Events.empty()) {
    Out << "No published events.\n";
  } else {
    Out << "| Event | Handler |\n"
           "| --- | --- |\n";
    for (const host::TPropInfo* P : Events)
      Out << "| " << Cell(P->Name) << " | " << Cell(HandlerArguments(*P->Type)) << " |\n";
  }
}

}  // namespace demo
