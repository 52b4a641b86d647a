// ShellExecute and OpenDocument: command-line splitting, programs started with exact arguments,
// documents and URLs handed to a fake xdg-open first on PATH, failures, and no zombie left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/shell/shellexecute.h"

namespace {

using namespace host;
namespace fs = std::filesystem;

// Each row pairs one line with the exact arguments it must split into. Blanks separate arguments
// only outside quotes, and quotes join to adjoining text, so x"y z"w is one argument, xy zw. The
// row of shell operators shows that they and single quotes are ordinary characters.
TEST(SplitCommandLine, FollowsThePlatformsQuotingRules) {
  struct Case {
    const char* Line;
    std::vector<std::string> Args;
  };
  const Case Cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"a b  c", {"a", "b", "c"}},
      {R"("a b" c)", {"a b", "c"}},
      {R"(x"y z"w)", {"xy zw"}},
      {R"("")", {""}},
      {R"("say ""hi""")", {R"(say "hi")"}},
      {R"(a\\b)", {R"(a\\b)"}},
      {R"(\"quoted\")", {R"("quoted")"}},
      {R"("a\\" b)", {R"(a\)", "b"}},
      {R"("a\\\" b")", {R"(a\" b)"}},
      {R"(; | $(rm -rf x) `id` -n 'single')",
       {";", "|", "$(rm", "-rf", "x)", "`id`", "-n", "'single'"}},
      {R"("unterminated quote)", {"unterminated quote"}},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(SplitCommandLine(C.Line), C.Args) << C.Line;
}

// A temporary directory with a recorder script: it writes its arguments, each ended by a NUL,
// to a log, renaming it into place so that a reader never sees half of it.
class ShellExecuteTest : public ::testing::Test {
 protected:
  // The fake opener's directory goes in front of the old PATH, so it hides an installed xdg-open
  // while the scripts can still find mv.
  ShellExecuteTest() {
    // mkdtemp fills in the X's in place, so this must be a writable array.
    char Template[] = "/tmp/vxout-shell-XXXXXX";
    Dir = ::mkdtemp(Template);
    fs::create_directory(Dir / "bin");
    WriteRecorder(Dir / "bin" / "xdg-open", Dir / "opener.log");
    // The value is copied before setenv runs, because setenv may invalidate the pointer getenv
    // returned.
    const char* Old = std::getenv("PATH");
    OldPath = Old ? Old : "";
    ::setenv("PATH", ((Dir / "bin").string() + ":" + OldPath).c_str(), 1);
  }
  ~ShellExecuteTest() override {
    ::setenv("PATH", OldPath.c_str(), 1);
    fs::remove_all(Dir);
  }
  // Ending each argument with a NUL keeps blanks and line breaks inside it intact. A call without
  // arguments still creates the log, empty.
  static void WriteRecorder(const fs::path& Script, const fs::path& Log) {
    // The temporary stream closes at the end of this statement. A script still open for writing
    // could fail to start with "text file busy".
    std::ofstream(Script) << "#!/bin/sh\n"
                          << "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" << Log.string()
                          << ".part'\n"
                          << "mv '" << Log.string() << ".part' '" << Log.string() << "'\n";
    fs::permissions(Script, fs::perms::owner_all);
  }
  // The arguments the recorder wrote to Log, waiting up to five seconds for it.
  static std::vector<std::string> Recorded(const fs::path& Log) {
    for (int I = 0; I < 500 && !fs::exists(Log); ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the wait ran out, the open fails and the result is empty, so a test expecting arguments
    // fails instead of hanging.
    std::ifstream In(Log, std::ios::binary);
    std::vector<std::string> Args;
    std::string Arg;
    while (std::getline(In, Arg, '\0'))
      Args.push_back(Arg);
    return Args;
  }
  // waitpid gives -1 with ECHILD only if the process has no children at all: a running child would
  // give 0 and a zombie its process id. Clearing errno first keeps a stale ECHILD from passing the
  // check.
  static void ExpectNoChildLeft() {
    errno = 0;
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
  }
  fs::path Dir;
  std::string OldPath;
};

// Had a shell read this name, $(touch pwned) would leave a file behind. It has no slash, so it is
// still a valid single file name.
const char* const kNastyName = "my file; rm -rf | $(touch pwned) `id` \"q\" 'a'.txt";

TEST_F(ShellExecuteTest, DocumentGoesToTheOpenerAsOneExactArgument) {
  const fs::path Doc = Dir / kNastyName;
  std::ofstream(Doc) << "text";
  // Results above 32 mean success; the SE_ERR_ codes lie below that.
  EXPECT_GT(ShellExecute(nullptr, "open", Doc.string(), "", "", SW_SHOWNORMAL), 32);
  ExpectNoChildLeft();
  // Waiting for the log comes first, so the checks for pwned run after the opener did its work.
  // They look in both the test directory and the current one.
  EXPECT_EQ(Recorded(Dir / "opener.log"), std::vector<std::string>{Doc.string()});
  EXPECT_FALSE(fs::exists(Dir / "pwned"));
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(ShellExecuteTest, RelativeDocumentWithALeadingDashIsMadeAbsolute) {
  // An absolute path cannot be taken for an option of the opener.
  std::ofstream(Dir / "-v") << "x";
  EXPECT_GT(ShellExecute(nullptr, "", "-v", "", Dir.string(), SW_SHOW), 32);
  EXPECT_EQ(Recorded(Dir / "opener.log"), std::vector<std::string>{(Dir / "-v").string()});
}

TEST_F(ShellExecuteTest, UrlGoesToTheOpenerAsItStands) {
  const std::string Url = "https://example.org/a b?x=$(y)&z=`w`;|";
  EXPECT_GT(ShellExecute(nullptr, "", Url, "", "", SW_SHOW), 32);
  EXPECT_EQ(Recorded(Dir / "opener.log"), std::vector<std::string>{Url});
}

TEST_F(ShellExecuteTest, ProgramGetsItsParametersSplitAndUninterpreted) {
  const fs::path Program = Dir / "a program; $(x)";
  WriteRecorder(Program, Dir / "program.log");
  const std::string Params = R"(-n "two words" ; | $(touch pwned) `id` 'single' "q""q")";
  EXPECT_GT(ShellExecute(nullptr, "open", Program.string(), Params, "", SW_SHOWNORMAL), 32);
  ExpectNoChildLeft();
  // The blank inside $(touch pwned) splits it in two, and the doubled quote in "q""q" becomes one
  // literal quote.
  const std::vector<std::string> Expected = {"-n",     "two words", ";",        "|",   "$(touch",
                                             "pwned)", "`id`",      "'single'", "q\"q"};
  EXPECT_EQ(Recorded(Dir / "program.log"), Expected);
  EXPECT_FALSE(fs::exists(Dir / "pwned"));
  EXPECT_FALSE(fs::exists(Dir / "opener.log"));  // a program is not handed to the opener
}

TEST_F(ShellExecuteTest, ProgramFoundOnPathRunsInTheGivenDirectory) {
  fs::create_directory(Dir / "work dir");
  // This script logs its working directory instead of its arguments, with the same rename into
  // place.
  std::ofstream(Dir / "bin" / "where")
      << "#!/bin/sh\npwd > '" << (Dir / "where.log").string() << ".part'\nmv '"
      << (Dir / "where.log").string() << ".part' '" << (Dir / "where.log").string() << "'\n";
  fs::permissions(Dir / "bin" / "where", fs::perms::owner_all);
  EXPECT_GT(ShellExecute(nullptr, "", "where", "", (Dir / "work dir").string(), SW_SHOW), 32);
  for (int I = 0; I < 500 && !fs::exists(Dir / "where.log"); ++I)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string Line;
  std::getline(std::ifstream(Dir / "where.log"), Line);
  // canonical resolves symbolic links, so a temporary directory reached through one still matches
  // the physical path.
  EXPECT_EQ(fs::path(Line), fs::canonical(Dir / "work dir"));
}

TEST_F(ShellExecuteTest, ProgramFromARelativePathEntryIsTheOneFound) {
  // PATH names "bin" relative to the application's directory; the started process works in
  // another directory that has a "bin/where" of its own, which must not be the one run.
  fs::create_directories(Dir / "work" / "bin");
  // Both scripts have the same name but separate logs, so the log that appears tells which one
  // ran.
  WriteRecorder(Dir / "bin" / "where", Dir / "found.log");
  WriteRecorder(Dir / "work" / "bin" / "where", Dir / "other.log");
  const fs::path OldCwd = fs::current_path();
  fs::current_path(Dir);
  ::setenv("PATH", ("bin:" + OldPath).c_str(), 1);
  // The result is kept and checked later, so that the process-wide current directory is restored
  // first.
  const intptr_t Result = ShellExecute(nullptr, "", "where", "x", (Dir / "work").string(), SW_SHOW);
  fs::current_path(OldCwd);
  EXPECT_GT(Result, 32);
  EXPECT_EQ(Recorded(Dir / "found.log"), std::vector<std::string>{"x"});
  EXPECT_FALSE(fs::exists(Dir / "other.log"));
}

TEST_F(ShellExecuteTest, FailuresStartNothing) {
  struct Case {
    const char* Name;
    const char* Verb;
    std::string File;
    std::string Parameters;
    std::string Directory;
    intptr_t Result;
  };
  std::ofstream(Dir / "doc.txt") << "x";
  const fs::path Program = Dir / "prog";
  WriteRecorder(Program, Dir / "program.log");
  // A string literal passed as a C string would end at the NUL, so it is built by length.
  const std::string Nul(1, '\0');
  // In the NUL rows the part before the NUL names something that exists: cut there, the name would
  // start prog and the directory would be accepted.
  const Case Cases[] = {
      {"missing file", "open", (Dir / "nothing here").string(), "", "", SE_ERR_FNF},
      {"empty name", "open", "", "", "", SE_ERR_FNF},
      {"unknown verb", "print", (Dir / "doc.txt").string(), "", "", SE_ERR_NOASSOC},
      {"missing directory", "open", "doc.txt", "", (Dir / "gone").string(), SE_ERR_PNF},
      // The system would read each of these only up to the NUL.
      {"NUL in a document name", "open", Program.string() + Nul + ".txt", "", "", SE_ERR_FNF},
      {"NUL in a parameter", "open", Program.string(), "a" + Nul + "b", "", SE_ERR_FNF},
      {"NUL in the directory", "open", "prog", "", Dir.string() + Nul + "x", SE_ERR_PNF},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(ShellExecute(nullptr, C.Verb, C.File, C.Parameters, C.Directory, SW_SHOW), C.Result)
        << C.Name;
  }
  // Absence cannot be waited for, so a wrongly started process gets a moment to write its log.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(Dir / "opener.log"));
  EXPECT_FALSE(fs::exists(Dir / "program.log"));
  ExpectNoChildLeft();
}

// OpenDocument hands its text to the opener or to nothing: never to the program it names.
TEST_F(ShellExecuteTest, OpenDocumentNeverStartsAProgram) {
  const fs::path Program = Dir / "prog; $(x)";
  WriteRecorder(Program, Dir / "program.log");
  // It shares program.log with the other program, so one check at the end covers both.
  WriteRecorder(Dir / "bin" / "on-path", Dir / "program.log");
  for (const std::string& Target :
       {std::string("mailto:someone@example.org?subject=a b;$(x)"), Program.string()}) {
    // Without this, Recorded would return at once with the previous round's log.
    fs::remove(Dir / "opener.log");
    EXPECT_GT(OpenDocument(Target), 32) << Target;
    EXPECT_EQ(Recorded(Dir / "opener.log"), std::vector<std::string>{Target});
  }
  fs::remove(Dir / "opener.log");
  // Each of these must be refused before the opener starts. The third starts as a std::string so
  // that the NUL and the text after it are kept.
  const std::string Refused[] = {
      "on-path",                                               // a program on PATH
      "--help",                                                // an option of the opener
      std::string("https://example.org/") + '\0' + "on-path",  // read up to the NUL
      "",
  };
  for (const std::string& Target : Refused)
    EXPECT_EQ(OpenDocument(Target), SE_ERR_FNF) << Target;
  ExpectNoChildLeft();
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(Dir / "opener.log"));
  EXPECT_FALSE(fs::exists(Dir / "program.log"));
}

TEST_F(ShellExecuteTest, NoOpenerInstalledIsAFailure) {
  // Removing the fake is not enough: PATH is also cut down to this one directory, so that an
  // installed xdg-open is not found. The document exists, so the failure is SE_ERR_NOASSOC, not
  // SE_ERR_FNF.
  fs::remove(Dir / "bin" / "xdg-open");
  ::setenv("PATH", (Dir / "bin").string().c_str(), 1);
  std::ofstream(Dir / "doc.txt") << "x";
  EXPECT_EQ(ShellExecute(nullptr, "open", (Dir / "doc.txt").string(), "", "", SW_SHOW),
            SE_ERR_NOASSOC);
}

}  // namespace
