// A program that uses the installed library the way an application would: it writes to a
// memory stream, reads back more than there is and reports the exception it gets; then it
// opens the headless backend and reports its screen.
#include <cstdio>
#include <string>

#include <host/backend/headless.h>
#include <host/core/exceptions.h>
#include <host/core/streams.h>

int main() {
  host::TMemoryStream Stream;
  const std::string Text = "vxout";
  Stream.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
  Stream.SetPosition(0);
  char Buffer[16] = {};
  try {
    Stream.ReadBuffer(Buffer, sizeof(Buffer));
    std::printf("consumer: a short read went unnoticed\n");
    return 1;
  } catch (const host::Exception& E) {
    std::printf("consumer: wrote %lld bytes; reading more failed: %s\n",
                static_cast<long long>(Stream.Size()), E.what());
  }
  host::THeadlessBackend Backend;
  std::printf("consumer: headless screen %d x %d\n", Backend.ScreenSize().cx,
              Backend.ScreenSize().cy);
  return 0;
}
