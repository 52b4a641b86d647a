// A program that uses the installed library the way an application would: it writes to a
// memory stream, reads back more than there is and reports the exception it gets.
#include <cstdio>
#include <string>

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
  } catch (const host::Exception& E) {
    std::printf("consumer: wrote %lld bytes; reading more failed: %s\n",
                static_cast<long long>(Stream.Size()), E.what());
    return 0;
  }
  std::printf("consumer: a short read went unnoticed\n");
  return 1;
}
