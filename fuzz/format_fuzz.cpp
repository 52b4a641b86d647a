// Uses arbitrary bytes as a Format pattern over arguments of every kind. Format must fill the
// pattern or raise EConvertError, never read past its arguments or crash.
#include <cstdint>
#include <limits>
#include <string_view>

#include "host/core/exceptions.h"
#include "host/core/format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  std::string_view Pattern(reinterpret_cast<const char*>(Data), Size);
  static int Target = 0;
  try {
    host::Format(Pattern, {42, -7, int64_t{-1}, UINT64_MAX, "Größe", 3.5, -1e300,
                           std::numeric_limits<double>::quiet_NaN(), 'c', true, &Target, 4});
  } catch (const host::EConvertError&) {
  }
  return 0;
}
