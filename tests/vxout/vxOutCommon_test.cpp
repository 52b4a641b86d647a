// JumpToURL hands the text, unchanged and as one argument, to the desktop's opener (a recording
// fake first on PATH), and never starts it as a program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "vxout/vxOutCommon.h"

namespace {

namespace fs = std::filesystem;

// Writes an executable shell script.
void Script(const fs::path& P, const std::string& Body) {
  std::ofstream(P) << "#!/bin/sh\n" << Body;
  fs::permissions(P, fs::perms::owner_all);
}

class JumpToURLTest : public ::testing::Test {
 protected:
  JumpToURLTest() {
    char Template[] = "/tmp/vxout-jump-XXXXXX";
    Dir = ::mkdtemp(Template);
    fs::create_directories(Dir / "bin");
    fs::create_directories(Dir / "calls");
    // Each run of the opener leaves its arguments, each ended by a NUL, in a file of its own.
    const std::string Calls = (Dir / "calls").string();
    Script(Dir / "bin" / "xdg-open",
           "out=\"" + Calls + "/$$\"\n" +
               R"(for a in "$@"; do printf '%s\0' "$a"; done > "$out.part")"
               "\n"
               R"(mv "$out.part" "$out")"
               "\n");
    // Programs that leave a mark when they are started.
    Script(Dir / "bin" / "leave-mark", "touch '" + (Dir / "mark-from-path").string() + "'\n");
    Script(Dir / "leave mark", "touch '" + (Dir / "mark-from-file").string() + "'\n");
    const char* Old = std::getenv("PATH");
    OldPath = Old ? Old : "";
    ::setenv("PATH", ((Dir / "bin").string() + ":" + OldPath).c_str(), 1);
  }
  ~JumpToURLTest() override {
    ::setenv("PATH", OldPath.c_str(), 1);
    fs::remove_all(Dir);
  }
  // The argument lists of the opener's finished runs, sorted.
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::vector<std::string>> Out;
    for (const fs::directory_entry& E : fs::directory_iterator(Dir / "calls")) {
      if (E.path().extension() == ".part")
        continue;
      std::ifstream In(E.path(), std::ios::binary);
      std::vector<std::string> Args;
      for (std::string Arg; std::getline(In, Arg, '\0');)
        Args.push_back(Arg);
      Out.push_back(Args);
    }
    std::sort(Out.begin(), Out.end());
    return Out;
  }
  // Waits up to five seconds for N runs of the opener to finish, then a little for any more.
  std::vector<std::vector<std::string>> WaitForCalls(size_t N) const {
    for (int I = 0; I < 500 && Calls().size() < N; ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Calls();
  }
  fs::path Dir;
  std::string OldPath;
};

TEST_F(JumpToURLTest, OnlyTheDesktopOpenerIsStarted) {
  const std::string Url = "https://example.org/?q=a b&x=$(id)`id`;";
  const std::string Executable = (Dir / "leave mark").string();
  const std::string Last = "https://example.org/last";
  vx::JumpToURL(Url);
  vx::JumpToURL(Executable);    // an executable file is a document to open, not a program to run
  vx::JumpToURL("leave-mark");  // a program on PATH is neither an URL nor a file
  vx::JumpToURL("--help");      // nor is an option of the opener
  vx::JumpToURL(std::string("https://example.org/") + '\0' + "leave-mark");  // not shortened
  vx::JumpToURL(Last);
  std::vector<std::vector<std::string>> Expected = {{Url}, {Executable}, {Last}};
  std::sort(Expected.begin(), Expected.end());
  EXPECT_EQ(WaitForCalls(Expected.size()), Expected);
  EXPECT_FALSE(fs::exists(Dir / "mark-from-file"));
  EXPECT_FALSE(fs::exists(Dir / "mark-from-path"));
}

TEST_F(JumpToURLTest, AnUrlNothingCanOpenIsIgnored) {
  fs::remove(Dir / "bin" / "xdg-open");
  ::setenv("PATH", (Dir / "bin").string().c_str(), 1);
  EXPECT_NO_THROW(vx::JumpToURL("https://example.org/"));
}

}  // namespace
