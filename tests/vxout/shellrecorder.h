// A recording opener and a recording program first on PATH, for tests of what the desktop shell
// is asked to open: each run leaves its arguments, each ended by a NUL, in a file of its own
// under calls/.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace vxtest {

class TShellRecorder {
 public:
  TShellRecorder() {
    char Template[] = "/tmp/vxout-execute-XXXXXX";
    Dir = ::mkdtemp(Template);
    std::filesystem::create_directories(Dir / "bin");
    std::filesystem::create_directories(Dir / "calls");
    Recorder(Dir / "bin" / "xdg-open", "opener");
    Recorder(Dir / "record args", "program");
    const char* Old = std::getenv("PATH");
    FOldPath = Old ? Old : "";
    ::setenv("PATH", ((Dir / "bin").string() + ":" + FOldPath).c_str(), 1);
  }
  ~TShellRecorder() {
    ::setenv("PATH", FOldPath.c_str(), 1);
    std::filesystem::remove_all(Dir);
  }
  TShellRecorder(const TShellRecorder&) = delete;
  TShellRecorder& operator=(const TShellRecorder&) = delete;

  // Who ran with which arguments, sorted, after waiting up to five seconds for N runs.
  std::vector<std::vector<std::string>> WaitForCalls(size_t N) const {
    for (int I = 0; I < 500 && Calls().size() < N; ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return Calls();
  }

  std::filesystem::path Dir;

 private:
  void Recorder(const std::filesystem::path& Script, const std::string& Who) {
    const std::string Out = (Dir / "calls").string() + "/" + Who + "-$$";
    std::ofstream(Script) << "#!/bin/sh\n"
                          << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"" << Out
                          << ".part\"\n"
                          << "mv \"" << Out << ".part\" \"" << Out << "\"\n";
    std::filesystem::permissions(Script, std::filesystem::perms::owner_all);
  }
  std::vector<std::vector<std::string>> Calls() const {
    std::vector<std::vector<std::string>> Out;
    for (const auto& E : std::filesystem::directory_iterator(Dir / "calls")) {
      if (E.path().extension() == ".part")
        continue;
      std::ifstream In(E.path(), std::ios::binary);
      std::string Name = E.path().filename().string();
      std::vector<std::string> Args{Name.substr(0, Name.find('-'))};
      for (std::string Arg; std::getline(In, Arg, '\0');)
        Args.push_back(Arg);
      Out.push_back(Args);
    }
    std::sort(Out.begin(), Out.end());
    return Out;
  }

  std::string FOldPath;
};

}  // namespace vxtest
