/*
 * Renders event arguments and object names as short text for tracing. FormatEventArguments joins
 * the results of FormatArgument, which chooses the notation by kind and hands objects to
 * TraceName.
 */
#include "host/core/eventtrace.h"

#include "host/core/component.h"

namespace host {

namespace {
std::string FormatArgument(const TEventArgument& A) {
  switch (A.Kind) {
    case TEventArgument::Pointer:
      // Only nil or not nil is shown, so the text does not vary with addresses.
      return A.Ordinal ? "ptr" : "nil";
    case TEventArgument::Boolean:
      return A.Ordinal ? "True" : "False";
    case TEventArgument::Char:
      return "#" + std::to_string(A.Ordinal);
    case TEventArgument::Integer:
      return std::to_string(A.Ordinal);
    case TEventArgument::Float:
      return std::to_string(A.Real);
    case TEventArgument::String:
      return "'" + std::string(A.Text) + "'";
    case TEventArgument::Object:
      return TraceName(A.Instance);
    case TEventArgument::Enumeration: {
      // Without type information or a name for the value, its number is printed.
      std::string_view Name = A.Type ? A.Type->EnumName(A.Ordinal) : std::string_view();
      return Name.empty() ? std::to_string(A.Ordinal) : std::string(Name);
    }
    case TEventArgument::Set: {
      std::string S = "[";
      const TTypeInfo* Element = A.Type ? A.Type->ElementType : nullptr;
      for (size_t I = 0; Element && I < Element->EnumNames.size() && I < 64; ++I) {
        if (static_cast<uint64_t>(A.Ordinal) & (uint64_t{1} << I))
          S += (S.size() > 1 ? ", " : "") + Element->EnumNames[I];
      }
      return S + "]";
    }
    case TEventArgument::Other:
      break;
  }
  return "?";
}
}  // namespace

std::string FormatEventArguments(std::span<const TEventArgument> Arguments) {
  std::string S = "(";
  // A size above 1 means something follows the bracket; an empty list gives "()".
  for (const TEventArgument& A : Arguments)
    S += (S.size() > 1 ? ", " : "") + FormatArgument(A);
  return S + ")";
}

std::string TraceName(const TObject* Object) {
  if (!Object)
    return "nil";
  auto* C = As<TComponent>(const_cast<TObject*>(Object));
  if (C && !C->Name().empty())
    return C->Name();
  return Object->ClassName();
}

}  // namespace host
