// JumpToURL hands the URL, unchanged, to the desktop's opener (a recording fake first on PATH).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "vxout/vxOutCommon.h"

namespace {

namespace fs = std::filesystem;

TEST(JumpToURL, OpensTheUrlThroughTheDesktopOpener) {
  char Template[] = "/tmp/vxout-jump-XXXXXX";
  const fs::path Dir = ::mkdtemp(Template);
  const fs::path Log = Dir / "opener.log";
  std::ofstream(Dir / "xdg-open") << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << Log.string()
                                  << ".part'\nmv '" << Log.string() << ".part' '" << Log.string()
                                  << "'\n";
  fs::permissions(Dir / "xdg-open", fs::perms::owner_all);
  const std::string OldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (Dir.string() + ":" + OldPath).c_str(), 1);

  const std::string Url = "https://example.org/?q=a b&x=$(id)`id`;";
  vx::JumpToURL(Url);
  for (int I = 0; I < 500 && !fs::exists(Log); ++I)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string Recorded;
  std::getline(std::ifstream(Log), Recorded);
  EXPECT_EQ(Recorded, "1|" + Url);

  // A URL nothing can open is ignored without a word.
  fs::remove(Dir / "xdg-open");
  EXPECT_NO_THROW(vx::JumpToURL("https://example.org/"));
  ::setenv("PATH", OldPath.c_str(), 1);
  fs::remove_all(Dir);
}

}  // namespace
