// Reads arbitrary bytes as a form file of the library's classes and of test components with every
// kind of property. Whatever reads must write back, read again and settle on one text; anything
// else must fail with EReadError, never crash, hang or leak.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/test_components.h"
#include "library_classes.h"

namespace {

// What the writer makes of Text, which must read.
std::string RoundTrip(std::string_view Text) {
  host::TComponent* Root = host::ReadComponentText(Text);
  std::string Written = host::WriteComponentText(*Root);
  Root->Free();
  return Written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Registered = (fuzzing::StartLibrary(), coretest::RegisterTestClasses(), true);
  (void)Registered;
  std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  host::TComponent* Root = nullptr;
  try {
    Root = host::ReadComponentText(Text);
  } catch (const host::EReadError&) {
    return 0;
  }
  std::string First = host::WriteComponentText(*Root);
  Root->Free();
  std::string Second = RoundTrip(First);
  // What was written reads back as the same form: no value is lost on the way.
  if (Second != First)
    std::abort();
  return 0;
}
