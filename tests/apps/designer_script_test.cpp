// vxdesign driven by a script as a user would drive it (vxdesign --headless --events): placing,
// moving, resizing, deleting, undoing and redoing, editing properties (a refused value among
// them) and saving; then vxdemo reads the saved file back to the same text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "designer_app.h"
#include "designerfixture.h"
#include "host/stdctrls/edit.h"
#include "host/stdctrls/panel.h"
#include "vxout/vxOutBar.h"

namespace designertest {
namespace {

// Where the designer shows what the script clicks, as points of the main window's client area:
// measured on a designer window of its own, which is gone before the run.
class DesignerScriptTest : public DesignerFixture {
 protected:
  // The strings hold "X Y", ready to follow "click left " or "move " in a script. The form's
  // origin stays a point because offsets are added to it later.
  struct TPlaces {
    std::string StandardTab, LibraryTab, PanelButton, EditButton, GroupBarButton;
    host::TPoint FormOrigin;  // the designed form's client origin
    std::string CaptionValue, TagValue;
  };

  // The order matters: a palette button can be measured only while its page is active, and the
  // grid's rows only while a panel is selected. The results hold for another designer as long as
  // it lays out its window the same way.
  TPlaces Measure() {
    Open();
    TPlaces P;
    designer::TPalette& Palette = Window().Palette();
    auto Where = [this](host::TPoint Screen) {
      const host::TPoint C = Window().ScreenToClient(Screen);
      return std::to_string(C.X) + " " + std::to_string(C.Y);
    };
    // Finds the class by its address among those of the active page, and its index there is also
    // the button's index. The class must be on that page, or the index runs past the last button.
    auto ButtonOf = [&](const host::TClassInfo& Class) {
      const auto& Classes = Palette.Classes();
      const auto It = std::find(Classes.begin(), Classes.end(), &Class);
      return Where(Centre(Palette.Button(static_cast<int>(It - Classes.begin()))));
    };
    P.StandardTab = Where(Centre(Palette.Tab(0)));
    P.LibraryTab = Where(Centre(Palette.Tab(1)));
    P.PanelButton = ButtonOf(host::TPanel::ClassInfo());
    P.EditButton = ButtonOf(host::TEdit::ClassInfo());
    // From here on the palette shows the second page, so the panel and edit buttons had to be
    // measured before this click.
    H.Click(Centre(Palette.Tab(1)));
    P.GroupBarButton = ButtonOf(vx::TVXGroupBar::ClassInfo());
    P.FormOrigin = Window().ScreenToClient(Form().ClientToScreen({0, 0}));
    // The new panel is selected, so the grid lists its Caption and Tag rows. The page is named
    // because the palette still shows the other one.
    EXPECT_NE(PlaceAt(host::TPanel::ClassInfo(), 16, 16, "Standard"), nullptr);
    designer::TPropertyGrid& I = Window().PropertyGrid();
    // Gives a point 8 pixels into the value column and halfway down the row, so that a click there
    // edits the value and does not land on the name.
    auto Value = [&](const std::string& Path) {
      const host::TRect R = I.RowRect(Row(Path));
      return Where(
          I.ClientToScreen({designer::TPropertyGrid::kNameWidth + 8, R.Top + R.Height() / 2}));
    };
    P.CaptionValue = Value("Caption");
    P.TagValue = Value("Tag");
    return P;
  }

  // Turns a point of the designed form into one of the main window: with the form's origin at
  // (100, 80), the point (13, 14) becomes "113 94".
  std::string OnTheForm(const TPlaces& P, int X, int Y) {
    return std::to_string(P.FormOrigin.X + X) + " " + std::to_string(P.FormOrigin.Y + Y);
  }
};

TEST_F(DesignerScriptTest, ScriptBuildsAFormThatVxdemoReadsBack) {
  const TPlaces P = Measure();
  const std::string Saved = PathOf("mail.vxf");
  auto F = [&](int X, int Y) { return OnTheForm(P, X, Y); };
  // The grid is 8 pixels wide. The panel dragged from (13, 14) to (161, 97) snaps to 16, 16, 160,
  // 96, so it is 144 by 80. The bar placed at (200, 16) is dragged 40 right and 1 down, which
  // snaps to Left = 240 and the same Top. Its corner at (360, 96) then goes to (362, 215), which
  // snaps to (360, 216). The undo keys end on an undo, so the deleted bar is back before the save.
  const std::string Script =
      "# a panel dragged out, an edit clicked into it\n"
      "click left " +
      P.StandardTab +
      "\n"
      "click left " +
      P.PanelButton +
      "\n"
      "move " +
      F(13, 14) + "\ndown left\nmove " + F(90, 60) + "\nmove " + F(161, 97) +
      "\nup left\n"
      "click left " +
      P.EditButton +
      "\n"
      "click left " +
      F(40, 40) +
      "\n"
      "# a group bar, moved right and made taller by its grab handle\n"
      "click left " +
      P.LibraryTab +
      "\n"
      "click left " +
      P.GroupBarButton +
      "\n"
      "click left " +
      F(200, 16) +
      "\n"
      "move " +
      F(210, 30) + "\ndown left\nmove " + F(230, 30) + "\nmove " + F(250, 31) +
      "\nup left\n"
      "move " +
      F(360, 96) + "\ndown left\nmove " + F(360, 150) + "\nmove " + F(362, 215) +
      "\nup left\n"
      "# deleted, undone, redone, undone\n"
      "click left " +
      F(300, 100) +
      "\nkey Delete\n"
      "keydown Ctrl\nkey Z\nkey Y\nkey Z\nkeyup Ctrl\n"
      "# the panel: one pixel right, one wider, a caption, a refused tag\n"
      "click left " +
      F(20, 20) +
      "\nkey Right\nkeydown Shift\nkey Right\nkeyup Shift\n"
      "click left " +
      P.CaptionValue +
      "\nkeydown Ctrl\nkey A\nkeyup Ctrl\ntype Inbox\n"
      "key Enter\n"
      "click left " +
      P.TagValue +
      "\nkeydown Ctrl\nkey A\nkeyup Ctrl\ntype forty\nkey Enter\n"
      "# saved under a name typed into the dialog\n"
      "keydown Ctrl\nkeydown Shift\nkey S\nkeyup Shift\nkeyup Ctrl\n"
      "keydown Ctrl\nkey A\nkeyup Ctrl\ntype " +
      Saved +
      "\nkey Enter\n"
      "dump\n";
  const std::string ScriptFile = Write("build.txt", Script);
  const std::string Dump = PathOf("dump.vxf");
  // The single quotes keep a path with spaces in one piece for the shell. Standard output goes to
  // the dump file, which then holds what the script's last command prints.
  const std::string Command = std::string("'") + VXOUT_VXDESIGN + "' --headless --events '" +
                              ScriptFile + "' > '" + Dump + "'";
  ASSERT_EQ(std::system(Command.c_str()), 0) << Command;

  const std::string Text = Read(Saved);
  // The dump comes after the save, so equal texts show that the file holds the form as it stood at
  // the end.
  EXPECT_EQ(Read(Dump), Text);
  EXPECT_EQ(CheckedText(Saved), Text);
  // The arrow keys add one pixel each to the snapped panel: Left goes from 16 to 17 and Width from
  // 144 to 145. The edit clicked at (40, 40) lies in the panel, whose corner was then at (16, 16),
  // so it is stored at 24, 24.
  for (const char* Line :
       {"  object Panel1: TPanel\n    Left = 17\n    Top = 16\n    Width = 145\n    Height = 80\n",
        "    Caption = 'Inbox'\n", "    object Edit1: TEdit\n      Left = 24\n      Top = 24\n",
        "  object VXGroupBar1: TVXGroupBar\n",
        "    Left = 240\n    Top = 16\n    Width = 120\n"
        "    Height = 200\n"}) {
    EXPECT_NE(Text.find(Line), std::string::npos) << Line << "\nnot in\n" << Text;
  }
  // The grid refused "forty", so the tag kept its value and the form's text does not mention it.
  EXPECT_EQ(Text.find("Tag"), std::string::npos);
}

// Calls the program's entry function in this process, without the fixture, so the test picks its
// own file in the system's temporary directory and removes it itself.
TEST(DesignerCommandLineTest, MalformedFileIsReportedWithItsPosition) {
  const std::string File = (std::filesystem::temp_directory_path() / "vxdesign-bad.vxf").string();
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // designer reads it.
  std::ofstream(File) << "object Form1: TForm\n  Width = \nend\n";
  std::ostringstream Out, Err;
  EXPECT_EQ(designer::Run({"--headless", File}, Out, Err), 2);
  EXPECT_EQ(Err.str(), File + ":3:1: Integer expected for property Width but 'end' found\n");
  std::filesystem::remove(File);
  // An unknown option gives 1, where a file that cannot be read as a form gives 2. This run comes
  // last because it shares Err, whose text has been compared by then.
  EXPECT_EQ(designer::Run({"--no-such-option"}, Out, Err), 1);
}

TEST(DesignerCommandLineTest, PaletteListsThePagesInRegistrationOrder) {
  std::ostringstream Out, Err;
  ASSERT_EQ(designer::Run({"--palette"}, Out, Err), 0);
  // One line for each page: its name, a colon, then each class after a space.
  std::string Want;
  for (const auto& Page : host::DesignRegistry().PalettePages()) {
    Want += Page.Name + ":";
    for (const host::TClassInfo* Class : Page.Classes)
      Want += " " + Class->Name;
    Want += "\n";
  }
  EXPECT_EQ(Out.str(), Want);
  // The names are also spelled out, because a comparison with the registry alone would pass even
  // if both lists were empty.
  EXPECT_EQ(Out.str().rfind("Standard: TPanel TEdit", 0), 0u) << Out.str();
  // The leading line break requires this page to begin a line of its own after another page.
  EXPECT_NE(Out.str().find("\nVexor Outbar: TVXGroupBar TVXVertListView"), std::string::npos);
}

}  // namespace
}  // namespace designertest
