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
          "60:text/x-special:*.special.txt\n50:application/x-cs:*.CS:cs\n");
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
      {"a folder", "inode/directory"},
      {"data.unknownext", "application/octet-stream"},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(MimeTypeOfFile(File(C.Name)), C.Type) << C.Name;
  Write("run-me", "#!/bin/sh\n");
  fs::permissions(Dir / "run-me", fs::perms::owner_all);
  EXPECT_EQ(MimeTypeOfFile(File("run-me")), "application/x-executable");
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
