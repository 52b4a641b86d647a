#include "host/shell/shellexecute.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace host {

namespace fs = std::filesystem;

std::vector<std::string> SplitCommandLine(std::string_view S) {
  std::vector<std::string> Args;
  size_t I = 0;
  auto Blank = [](char C) { return C == ' ' || C == '\t' || C == '\n' || C == '\r'; };
  while (true) {
    while (I < S.size() && Blank(S[I]))
      ++I;
    if (I >= S.size())
      break;
    std::string Arg;
    bool Quoted = false;
    while (I < S.size() && (Quoted || !Blank(S[I]))) {
      if (S[I] == '\\') {
        size_t Run = 0;
        while (I < S.size() && S[I] == '\\') {
          ++Run;
          ++I;
        }
        if (I < S.size() && S[I] == '"') {
          Arg.append(Run / 2, '\\');
          if (Run % 2 == 1) {
            Arg += '"';
            ++I;
          }
        } else {
          Arg.append(Run, '\\');
        }
        continue;
      }
      if (S[I] == '"') {
        if (Quoted && I + 1 < S.size() && S[I + 1] == '"') {
          Arg += '"';
          I += 2;
          continue;
        }
        Quoted = !Quoted;
        ++I;
        continue;
      }
      Arg += S[I++];
    }
    Args.push_back(std::move(Arg));
  }
  return Args;
}

namespace {

bool IsExecutableFile(const fs::path& P) {
  struct stat St {};
  return ::stat(P.c_str(), &St) == 0 && S_ISREG(St.st_mode) && ::access(P.c_str(), X_OK) == 0;
}

// The executable of that name in a directory of PATH, as an absolute path: a relative directory
// of PATH (or an empty one, the current directory) means the application's, and the started
// process changes to another before it runs the program.
std::optional<fs::path> FindOnPath(std::string_view Name) {
  const char* Path = std::getenv("PATH");
  if (!Path)
    return std::nullopt;
  std::string_view Dirs = Path;
  while (true) {
    size_t Colon = Dirs.find(':');
    std::string_view Dir = Dirs.substr(0, Colon);
    fs::path Candidate = fs::path(Dir.empty() ? "." : std::string(Dir)) / std::string(Name);
    if (IsExecutableFile(Candidate))
      return fs::absolute(Candidate);
    if (Colon == std::string_view::npos)
      return std::nullopt;
    Dirs.remove_prefix(Colon + 1);
  }
}

// "mailto:x", "https://..." : a scheme of letters, digits, + - . before the first colon.
bool IsUrl(std::string_view S) {
  size_t Colon = S.find(':');
  if (Colon == std::string_view::npos || Colon < 2)  // "C:" style names are not URLs
    return false;
  for (size_t I = 0; I < Colon; ++I) {
    char C = S[I];
    bool Ok = (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') ||
              (I > 0 && ((C >= '0' && C <= '9') || C == '+' || C == '-' || C == '.'));
    if (!Ok)
      return false;
  }
  return true;
}

// Starts Program with Args (Args[0] is the name it sees) in Directory, detached: an intermediate
// child starts it in a session of its own and exits at once, so the program becomes the init
// process's child and is reaped there. A close-on-exec pipe reports whether exec succeeded.
intptr_t Spawn(const fs::path& Program, const std::vector<std::string>& Args,
               const std::string& Directory) {
  // Everything the children need is prepared before fork: after it only async-signal-safe calls.
  std::vector<char*> Argv;
  for (const std::string& A : Args)
    Argv.push_back(const_cast<char*>(A.c_str()));
  Argv.push_back(nullptr);
  const std::string ProgramPath = Program.string();
  int Pipe[2];
  if (::pipe2(Pipe, O_CLOEXEC) != 0)
    return SE_ERR_OOM;
  pid_t Child = ::fork();
  if (Child < 0) {
    ::close(Pipe[0]);
    ::close(Pipe[1]);
    return SE_ERR_OOM;
  }
  if (Child == 0) {
    ::close(Pipe[0]);
    pid_t Grandchild = ::fork();
    if (Grandchild != 0) {
      if (Grandchild < 0) {
        int E = errno;
        (void)!::write(Pipe[1], &E, sizeof E);
      }
      ::_exit(0);
    }
    ::setsid();
    int Null = ::open("/dev/null", O_RDONLY);
    if (Null >= 0) {
      ::dup2(Null, STDIN_FILENO);
      ::close(Null);
    }
    if (!Directory.empty() && ::chdir(Directory.c_str()) != 0) {
      int E = errno;
      (void)!::write(Pipe[1], &E, sizeof E);
      ::_exit(127);
    }
    ::execv(ProgramPath.c_str(), Argv.data());
    int E = errno;
    (void)!::write(Pipe[1], &E, sizeof E);
    ::_exit(127);
  }
  ::close(Pipe[1]);
  int Status = 0;
  while (::waitpid(Child, &Status, 0) < 0 && errno == EINTR) {
  }
  int E = 0;
  ssize_t N;
  while ((N = ::read(Pipe[0], &E, sizeof E)) < 0 && errno == EINTR) {
  }
  ::close(Pipe[0]);
  if (N <= 0)
    return 42;  // exec succeeded: the pipe closed without a word
  if (E == ENOENT || E == ENOTDIR)
    return Directory.empty() ? SE_ERR_FNF : SE_ERR_PNF;
  if (E == EACCES || E == EPERM)
    return SE_ERR_ACCESSDENIED;
  return SE_ERR_OOM;
}

// Hands Name to the desktop's opener: an existing file (Full is its path) as an absolute path, so
// that the opener cannot take it for one of its options, an URL as it stands.
intptr_t OpenWithOpener(const std::string& Name, const fs::path& Full, const std::string& Dir) {
  std::string Target;
  if (fs::exists(Full))
    Target = Full.lexically_normal().string();
  else if (IsUrl(Name))
    Target = Name;
  else
    return SE_ERR_FNF;
  std::optional<fs::path> Opener = FindOnPath("xdg-open");
  if (!Opener)
    return SE_ERR_NOASSOC;
  return Spawn(*Opener, {"xdg-open", Target}, Dir);
}

// A NUL would end the text where the system reads it, so a name checked here would not be the
// one used: such a text names nothing.
bool HasNul(std::string_view S) {
  return S.find('\0') != std::string_view::npos;
}

intptr_t Execute(std::string_view Verb, std::string_view File, std::string_view Parameters,
                 std::string_view Directory) {
  if (!Verb.empty() && Verb != "open")
    return SE_ERR_NOASSOC;
  if (File.empty() || HasNul(File) || HasNul(Parameters))
    return SE_ERR_FNF;
  const std::string Dir(Directory);
  if (HasNul(Dir) || (!Dir.empty() && !fs::is_directory(Dir)))
    return SE_ERR_PNF;
  const fs::path Base = Dir.empty() ? fs::current_path() : fs::absolute(Dir);
  const std::string Name(File);
  const fs::path Full = fs::path(Name).is_absolute() ? fs::path(Name) : Base / Name;

  std::optional<fs::path> Program;
  if (IsExecutableFile(Full))
    Program = Full;
  else if (Name.find('/') == std::string::npos && !fs::exists(Full))
    Program = FindOnPath(Name);
  if (Program) {
    std::vector<std::string> Args = SplitCommandLine(Parameters);
    Args.insert(Args.begin(), Name);
    return Spawn(*Program, Args, Dir);
  }
  return OpenWithOpener(Name, Full, Dir);
}

}  // namespace

intptr_t ShellExecute(HWND, std::string_view Verb, std::string_view File,
                      std::string_view Parameters, std::string_view Directory, int) {
  try {
    return Execute(Verb, File, Parameters, Directory);
  } catch (const std::exception&) {
    // The file system refused a query (a path too long, a directory gone): nothing started.
    return SE_ERR_FNF;
  }
}

intptr_t OpenDocument(std::string_view Target) {
  try {
    if (Target.empty() || HasNul(Target))
      return SE_ERR_FNF;
    const std::string Name(Target);
    return OpenWithOpener(Name, fs::absolute(Name), "");
  } catch (const std::exception&) {
    return SE_ERR_FNF;
  }
}

}  // namespace host
