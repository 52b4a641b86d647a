// Icons of documents from the freedesktop shared MIME database and icon themes.
#include <fnmatch.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "host/shell/icons.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr const char* kThemes[] = {"Adwaita", "hicolor"};
constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 96, 128, 256, 512};
constexpr const char* kContexts[] = {"mimetypes", "places"};

std::vector<fs::path> SplitDirs(const char* List, const char* Default) {
  std::string S = List && *List ? List : Default;
  std::vector<fs::path> Out;
  size_t Start = 0;
  while (Start <= S.size()) {
    size_t Colon = S.find(':', Start);
    std::string Part =
        S.substr(Start, Colon == std::string::npos ? std::string::npos : Colon - Start);
    if (!Part.empty())
      Out.emplace_back(Part);
    if (Colon == std::string::npos)
      break;
    Start = Colon + 1;
  }
  return Out;
}

// The data directories, most important first.
std::vector<fs::path> DataDirs() {
  std::vector<fs::path> Dirs;
  if (const char* Home = std::getenv("XDG_DATA_HOME"); Home && *Home)
    Dirs.emplace_back(Home);
  else if (const char* User = std::getenv("HOME"); User && *User)
    Dirs.push_back(fs::path(User) / ".local/share");
  for (const fs::path& D : SplitDirs(std::getenv("XDG_DATA_DIRS"), "/usr/local/share:/usr/share"))
    Dirs.push_back(D);
  return Dirs;
}

std::vector<std::string> Lines(const fs::path& File) {
  std::ifstream In(File);
  std::vector<std::string> Out;
  for (std::string L; std::getline(In, L);) {
    if (!L.empty() && L[0] != '#')
      Out.push_back(L);
  }
  return Out;
}

std::vector<std::string> Fields(const std::string& Line) {
  std::vector<std::string> Out;
  size_t Start = 0;
  while (true) {
    size_t Colon = Line.find(':', Start);
    Out.push_back(
        Line.substr(Start, Colon == std::string::npos ? std::string::npos : Colon - Start));
    if (Colon == std::string::npos)
      return Out;
    Start = Colon + 1;
  }
}

// The value of "Key:Value" lines of a file of the MIME database, for Key.
std::optional<std::string> Lookup(const std::string& File, const std::string& Key) {
  for (const fs::path& D : DataDirs()) {
    for (const std::string& L : Lines(D / "mime" / File)) {
      auto F = Fields(L);
      if (F.size() >= 2 && F[0] == Key)
        return F[1];
    }
  }
  return std::nullopt;
}

// One rule of the globs2 files.
struct TGlob {
  int Weight = 0;
  std::string Type;
  std::string Pattern;
  bool CaseSensitive = false;
};

bool HasFlag(const std::string& Flags, std::string_view Flag) {
  size_t Start = 0;
  while (true) {
    size_t Comma = Flags.find(',', Start);
    if (std::string_view(Flags).substr(Start, Comma - Start) == Flag)
      return true;
    if (Comma == std::string::npos)
      return false;
    Start = Comma + 1;
  }
}

// The globs of every data directory, the most important first. update-mime-database writes each
// case-sensitive glob a second time without its flag, for readers that know no flags: a glob given
// again for the same type is the same rule, case-sensitive if any of its lines says so. The
// desktop's library does not apply __NOGLOBS__ across directories either, so it is only skipped.
std::vector<TGlob> ReadGlobs() {
  std::vector<TGlob> Globs;
  std::map<std::pair<std::string, std::string>, size_t> Index;
  for (const fs::path& D : DataDirs()) {
    for (const std::string& L : Lines(D / "mime" / "globs2")) {
      auto F = Fields(L);
      if (F.size() < 3 || F[2].empty() || F[2] == "__NOGLOBS__")
        continue;
      const bool CaseSensitive = F.size() >= 4 && HasFlag(F[3], "cs");
      auto [It, New] = Index.try_emplace({F[1], F[2]}, Globs.size());
      if (!New) {
        Globs[It->second].CaseSensitive |= CaseSensitive;
        continue;
      }
      int Weight = 0;
      std::from_chars(F[0].data(), F[0].data() + F[0].size(), Weight);
      Globs.push_back({Weight, F[1], F[2], CaseSensitive});
    }
  }
  return Globs;
}

// Literal names ("Makefile") come before suffixes ("*.tar.gz"), and those before other globs
// ("*.so.[0-9]*"), whatever the weights; then the higher weight, the longer pattern, and a
// case-sensitive glob before a case-insensitive one. Equal ones keep the order of the files.
std::tuple<int, int, size_t, bool> Precedence(const TGlob& G) {
  auto Wild = [](char C) { return C == '*' || C == '?' || C == '['; };
  const std::string& P = G.Pattern;
  const bool WildTail = std::any_of(P.begin() + 1, P.end(), Wild);
  const int Kind = !WildTail && !Wild(P[0]) ? 2 : !WildTail && P[0] == '*' ? 1 : 0;
  return {Kind, G.Weight, P.size(), G.CaseSensitive};
}

std::vector<std::string> IconNames(const std::string& Type) {
  std::vector<std::string> Names;
  if (auto Own = Lookup("icons", Type))
    Names.push_back(*Own);
  std::string Dashed = Type;
  std::replace(Dashed.begin(), Dashed.end(), '/', '-');
  Names.push_back(Dashed);
  if (auto Generic = Lookup("generic-icons", Type))
    Names.push_back(*Generic);
  if (Type == "inode/directory")
    Names.push_back("folder");
  Names.push_back(Type.starts_with("text/") ? "text-x-generic" : "application-x-generic");
  return Names;
}

std::string ReadFile(const fs::path& P) {
  std::ifstream In(P, std::ios::binary);
  return {std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
}

// The PNG pictures of an icon name in the first theme that has any, one per size.
std::vector<TIconImage> ThemePictures(const std::string& Name) {
  for (const char* Theme : kThemes) {
    std::vector<TIconImage> Images;
    for (const fs::path& D : DataDirs()) {
      for (int Side : kSizes) {
        for (const char* Context : kContexts) {
          fs::path P = D / "icons" / Theme / (std::to_string(Side) + "x" + std::to_string(Side)) /
                       Context / (Name + ".png");
          std::error_code E;
          if (!fs::is_regular_file(P, E))
            continue;
          std::string Data = ReadFile(P);
          if (!Data.empty())
            Images.push_back({Side, Side, 32, std::move(Data)});
        }
      }
    }
    if (!Images.empty())
      return Images;
  }
  return {};
}

}  // namespace

std::string MimeTypeOfFile(const std::string& FileName) {
  std::error_code E;
  if (fs::is_directory(FileName, E))
    return "inode/directory";
  const std::string Base = fs::path(FileName).filename().string();
  const std::vector<TGlob> Globs = ReadGlobs();
  const TGlob* Best = nullptr;
  for (const TGlob& G : Globs) {
    if (fnmatch(G.Pattern.c_str(), Base.c_str(), G.CaseSensitive ? 0 : FNM_CASEFOLD) != 0)
      continue;
    if (!Best || Precedence(G) > Precedence(*Best))
      Best = &G;
  }
  if (Best)
    return Best->Type;
  if (fs::is_regular_file(FileName, E) && ::access(FileName.c_str(), X_OK) == 0)
    return "application/x-executable";
  return "application/octet-stream";
}

std::unique_ptr<TBitmap> ExtractAssociatedIcon(const std::string& FileName, int Size) {
  if (Size < 1 || Size > 256)
    throw EInvalidIcon("Icon size " + std::to_string(Size) + " is outside 1 to 256");
  for (const std::string& Name : IconNames(MimeTypeOfFile(FileName))) {
    std::vector<TIconImage> Images = ThemePictures(Name);
    if (Images.empty())
      continue;
    try {
      return DecodeIcon(Images, Size);
    } catch (const EInvalidIcon&) {
      // A broken picture in the theme: try the next name.
    }
  }
  return nullptr;
}

}  // namespace host
