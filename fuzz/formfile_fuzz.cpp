// Reads arbitrary bytes as a form file of components with every kind of property. Whatever reads
// must write back and read again to the same text; anything else must fail with EReadError, never
// crash, hang or leak.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/test_components.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static const bool Registered = (coretest::RegisterTestClasses(), true);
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
  host::TComponent* Again = host::ReadComponentText(First);  // what was written must read
  std::string Second = host::WriteComponentText(*Again);
  Again->Free();
  if (First != Second)
    std::abort();
  return 0;
}
