// Icons of documents: the MIME type from a private shared MIME database's globs, and its icon
// from private Adwaita and hicolor themes, both found through $XDG_DATA_HOME and $XDG_DATA_DIRS.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/core/streams.h"
#include "host/graphics/codecs.h"
#include "host/shell/icons.h"

namespace {

using namespace host;
namespace fs = std::filesystem;

class AssociatedIconTest : public ::testing::Test {
 protected:
  AssociatedIconTest() {
    char Template[] = "/tmp/vxout-mime-XXXXXX";
    Dir = ::mkdtemp(Template);
    Save("XDG_DATA_HOME", OldHome);
    Save("XDG_DATA_DIRS", OldDirs);
    ::setenv("XDG_DATA_HOME", (Dir / "home").string().c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (Dir / "system").string().c_str(), 1);
    Write("system/mime/globs2",
          "# comment\n50:text/plain:*.txt\n50:text/x-readme:README*\n"
          "60:text/x-special:*.special.txt\n50:application/x-cs:*.CS:cs\n"
          "50:text/x-any-q:*.q\n50:text/x-lower-q:*.q:cs\n");
    Write("system/mime/generic-icons", "text/x-readme:text-x-generic\n");
    Write("system/mime/icons", "text/x-special:special-own\n");
    Picture("system/icons/hicolor/32x32/mimetypes/text-plain.png", 32, 0x00FF0000);
    Picture("system/icons/Adwaita/16x16/mimetypes/text-plain.png", 16, 0x0000FF00);
    Picture("system/icons/hicolor/48x48/mimetypes/text-x-generic.png", 48, 0x000000FF);
    Picture("system/icons/Adwaita/32x32/places/folder.png", 32, 0x00FFFF00);
    Picture("system/icons/Adwaita/32x32/mimetypes/special-own.png", 32, 0x00FF00FF);
  }
  ~AssociatedIconTest() override {
    Restore("XDG_DATA_HOME", OldHome);
    Restore("XDG_DATA_DIRS", OldDirs);
    fs::remove_all(Dir);
  }
  static void Save(const char* Name, std::optional<std::string>& Into) {
    if (const char* V = std::getenv(Name))
      Into = V;
  }
  static void Restore(const char* Name, const std::optional<std::string>& Value) {
    if (Value)
      ::setenv(Name, Value->c_str(), 1);
    else
      ::unsetenv(Name);
  }
  void Write(const std::string& Rel, const std::string& Text) {
    fs::create_directories((Dir / Rel).parent_path());
    std::ofstream(Dir / Rel) << Text;
  }
  // A square PNG of one opaque colour (0xRRGGBB).
  void Picture(const std::string& Rel, int Side, uint32_t Rgb) {
    TSurface S(Side, Side, 0xFF000000u | Rgb);
    TMemoryStream Out;
    WritePng(Out, S, true);
    Write(Rel, std::string(Out.Data()));
  }
  std::string File(const std::string& Name) { return (Dir / Name).string(); }
  static uint32_t Rgb(const TBitmap& B) {
    return B.Surface().Row(B.Height() / 2)[B.Width() / 2] & 0xFFFFFF;
  }

  fs::path Dir;
  std::optional<std::string> OldHome, OldDirs;
};

TEST_F(AssociatedIconTest, MimeTypesFromTheGlobs) {
  fs::create_directory(Dir / "a folder");
  struct Case {
    const char* Name;
    const char* Type;
  };
  const Case Cases[] = {
      {"notes.txt", "text/plain"},
      {"NOTES.TXT", "text/plain"},          // globs are case-insensitive by default
      {"a.special.txt", "text/x-special"},  // the higher weight wins
      {"README.md", "text/x-readme"},
      {"prog.CS", "application/x-cs"},
      {"prog.cs", "application/octet-stream"},  // a case-sensitive glob
      // Two types with the same pattern, one case-sensitive: the desktop's library finds both
      // equally likely; the case-sensitive one is the more specific.
      {"a.q", "text/x-lower-q"},
      {"a.Q", "text/x-any-q"},
      {"a folder", "inode/directory"},
      {"data.unknownext", "application/octet-stream"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(MimeTypeOfFile(File(C.Name)), C.Type) << C.Name;
  Write("run-me", "#!/bin/sh\n");
  fs::permissions(Dir / "run-me", fs::perms::owner_all);
  EXPECT_EQ(MimeTypeOfFile(File("run-me")), "application/x-executable");
}

// The desktop's answers: update-mime-database 2.2 made a database (mime.cache and these globs2
// files) from one package of rules in each directory, and GLib 2.74's g_content_type_guess gave
// the types of these names, most of them taken from this machine's files. The tool writes the
// lines of one weight in no fixed order; here the C++ globs come before the C ones, as in this
// machine's database.
constexpr const char* kSystemGlobs = R"(# written by update-mime-database
80:text/html:*.htm
80:text/html:*.html
60:application/x-sharedlib:*.so.[0-9]*
60:text/x-python3:*.py
50:text/x-maven+xml:pom.xml
50:text/x-makefile:makefile
50:text/x-chdr:*.h
50:application/x-q-any:*.q
50:application/x-q-lower:*.q:cs
50:application/x-q-lower:*.q
50:application/x-compressed-tar:*.tgz
50:text/plain:*.txt
50:text/x-c++src:*.c++
50:text/x-c++src:*.C:cs
50:text/x-c++src:*.C
50:text/x-c++src:*.cpp
50:text/x-c++src:*.cc
50:text/x-csrc:*.c:cs
50:text/x-csrc:*.c
50:application/x-troff-man:*.[1-9]
50:application/x-core:core:cs
50:application/x-core:core
50:application/x-sharedlib:*.so
50:text/x-cmake:*.cmake
50:text/x-makefile:gnumakefile
50:text/x-c++hdr:*.hpp
50:video/mpeg:[0-9][0-9][0-9].vdr
50:text/x-copying:copying
50:text/x-log:*.log
50:text/x-changelog:changelog
50:text/x-c++hdr:*.hh
50:application/x-trash:*%
50:text/markdown:*.md
50:application/x-trash:*~
50:application/x-compressed-tar:*.tar.gz
50:text/x-scons:sconscript.*
50:video/mpeg:*.mpg
50:text/x-cmake:cmakelists.txt
50:text/plain:*,v
50:text/troff:*.tr
50:text/x-meson:meson.build
50:text/x-automake:*.am
50:application/xml:*.xml
50:image/png:*.png
50:application/gzip:*.gz
50:text/markdown:*.markdown
50:text/x-scons:sconstruct
50:application/x-trash:*.bak
50:text/x-makefile:*.mk
50:application/x-perl:*.pl
50:application/x-trash:*.old
50:application/x-desktop:*.desktop
10:text/x-readme:readme*
10:application/x-lowlog:notes.log
10:application/x-perl:*.t
10:text/x-makefile:makefile.*
)";
constexpr const char* kHomeGlobs = R"(0:text/x-log:__NOGLOBS__
50:text/x-log:*.journal
50:text/x-mine:*.txt
50:text/x-mine:*.mine
)";

TEST_F(AssociatedIconTest, MimeTypesAsTheDesktopGivesThem) {
  Write("system/mime/globs2", kSystemGlobs);
  Write("home/mime/globs2", kHomeGlobs);
  struct Case {
    const char* Name;
    const char* Type;
  };
  const Case Cases[] = {
      {"01_compress_easy.c", "text/x-csrc"},
      {"x.c", "text/x-csrc"},  // *.C is case-sensitive, and so is its repeat without the flag
      {"X.c", "text/x-csrc"},
      {"x.C", "text/x-c++src"},
      {".c", "text/x-csrc"},
      {"main.cc", "text/x-c++src"},
      {"README.C++", "text/x-c++src"},
      {"CMakeCXXCompilerABI.cpp", "text/x-c++src"},
      {"assoc_container.hpp", "text/x-c++hdr"},
      {"AArch64TargetParser.h", "text/x-chdr"},
      {"core", "application/x-core"},
      {"Core", "application/octet-stream"},  // so is core
      {"CORE", "application/octet-stream"},
      {"core.txt", "text/x-mine"},
      {"Makefile", "text/x-makefile"},
      {"MAKEFILE", "text/x-makefile"},
      {"GNUmakefile", "text/x-makefile"},
      {"Makefile.global", "text/x-makefile"},
      {"makefile.am", "text/x-automake"},
      {"README", "text/x-readme"},
      {"ReadMe", "text/x-readme"},
      {"README.Debian", "text/x-readme"},
      {"README.md", "text/markdown"},
      {"01_feature_request.md", "text/markdown"},
      {"00_README.txt", "text/x-mine"},
      {"CMakeLists.txt", "text/x-cmake"},  // a literal before the home directory's suffix
      {"cmakelists.TXT", "text/x-cmake"},
      {"ADSP-C.cmake", "text/x-cmake"},
      {"ChangeLog", "text/x-changelog"},
      {"CHANGELOG", "text/x-changelog"},
      {"COPYING", "text/x-copying"},
      {"00FAQ.gz", "application/gzip"},
      {"failed_tests-hotspot.tar.gz", "application/x-compressed-tar"},
      {"FOO.TAR.GZ", "application/x-compressed-tar"},
      {"ANSI_X3.110.so", "application/x-sharedlib"},
      {"libc.so.6", "application/x-sharedlib"},
      {"ld.so.8.gz", "application/gzip"},  // a suffix before a heavier glob
      {"libstdc++.so.6.0.30-gdb.py", "text/x-python3"},
      {"30-systemd-environment-d-generator.8.gz", "application/gzip"},
      {"1.0.1", "application/x-troff-man"},
      {"LS.1", "application/x-troff-man"},
      {"AFSDB.py", "text/x-python3"},
      {"SConscript.py", "text/x-python3"},
      {"SConscript.x", "text/x-scons"},
      {"sconstruct", "text/x-scons"},
      {"0804.blogspot.com.xml", "application/xml"},
      {"pom.xml", "text/x-maven+xml"},
      {"POM.XML", "text/x-maven+xml"},
      {"meson.build", "text/x-meson"},
      {"0README.html", "text/html"},
      {"index.HTML", "text/html"},
      {"Logo.png", "image/png"},
      {"catalog.old", "application/x-trash"},
      {"x~", "application/x-trash"},
      {".bashrc~", "application/x-trash"},
      {"RCS,v", "text/plain"},
      {"123.vdr", "video/mpeg"},
      {"1234.vdr", "application/octet-stream"},
      {"001_packages.t", "application/x-perl"},
      {"0.pl", "application/x-perl"},
      {"java.desktop", "application/x-desktop"},
      {"notes.log", "application/x-lowlog"},  // a literal name before a heavier suffix
      {"NOTES.LOG", "application/x-lowlog"},
      {"pybench.log", "text/x-log"},  // __NOGLOBS__ holds only in its own directory
      {"a.journal", "text/x-log"},
      {"x.mine", "text/x-mine"},
      {".bashrc", "application/octet-stream"},
      {".OwlBot.yaml", "application/octet-stream"},
      {"noext", "application/octet-stream"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(MimeTypeOfFile(File(C.Name)), C.Type) << C.Name;
}

TEST_F(AssociatedIconTest, IconsComeFromTheThemesAtTheNearestSize) {
  // Adwaita first: its 16 px text-plain, grown to 32, wins over hicolor's exact 32 px.
  auto Large = ExtractAssociatedIcon(File("notes.txt"), 32);
  ASSERT_TRUE(Large);
  EXPECT_EQ(Large->Width(), 32);
  EXPECT_EQ(Large->AlphaFormat(), afDefined);
  EXPECT_EQ(Rgb(*Large), 0x00FF00u);
  // The generic icon of the type, scaled down from 48 px, in hicolor.
  auto Readme = ExtractAssociatedIcon(File("README"), 16);
  ASSERT_TRUE(Readme);
  EXPECT_EQ(Readme->Width(), 16);
  EXPECT_EQ(Rgb(*Readme), 0x0000FFu);
  // The database's own icon name comes first; folders use the places context.
  EXPECT_EQ(Rgb(*ExtractAssociatedIcon(File("x.special.txt"))), 0xFF00FFu);
  fs::create_directory(Dir / "sub");
  EXPECT_EQ(Rgb(*ExtractAssociatedIcon(File("sub"))), 0xFFFF00u);
}

TEST_F(AssociatedIconTest, NoIconAndBadSizes) {
  EXPECT_EQ(ExtractAssociatedIcon(File("thing.unknownext")), nullptr);
  EXPECT_THROW(ExtractAssociatedIcon(File("notes.txt"), 0), EInvalidIcon);
  // A broken picture is passed over for the next name (text-x-generic for text types).
  Write("system/icons/Adwaita/16x16/mimetypes/text-plain.png", "not a png");
  Write("system/icons/hicolor/32x32/mimetypes/text-plain.png", "not a png");
  auto Icon = ExtractAssociatedIcon(File("notes.txt"));
  ASSERT_TRUE(Icon);
  EXPECT_EQ(Rgb(*Icon), 0x0000FFu);
}

}  // namespace
