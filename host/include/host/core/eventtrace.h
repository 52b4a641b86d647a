// Tracing of events, for tools that show what a form does as it runs: the arguments of an event
// call described as values, and the text "(Sender, 3, True)" a trace prints for them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/core/typeinfo.h"

namespace host {

// One argument of an event call; it refers to the argument and lives only during the call.
struct TEventArgument {
  enum TKind : uint8_t {
    Other,    // a value no property type describes
    Pointer,  // Ordinal is 0 for null
    Boolean,
    Char,  // Ordinal is the byte
    Integer,
    Float,
    String,
    Object,
    Enumeration,  // Ordinal, with its Type's value names
    Set,          // Ordinal holds the bits, Type the set type
  };
  TKind Kind = Other;
  int64_t Ordinal = 0;
  double Real = 0;  // Float
  std::string_view Text;
  const TObject* Instance = nullptr;
  const TTypeInfo* Type = nullptr;
};

// "(Sender, 3, True, 'text', [akLeft, akTop], #13, nil)": objects by component name, else class.
std::string FormatEventArguments(std::span<const TEventArgument> Arguments);
// The name of an object for traces: a component's name, else its class; "nil" for none.
std::string TraceName(const TObject* Object);

}  // namespace host
