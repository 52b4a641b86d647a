/*
 * Drives the demo program inside the test process: demo::Run gets an argument list and two string
 * streams, and the tests compare its exit status and what it wrote. Forms and event scripts are
 * written to the temporary directory first and handed over by path, so parsing, display, script
 * playback and error reporting run together. Status 0 means success, 1 a wrong command line, and 2
 * a form, script, class name or colour scheme that was refused. A run clears both streams, so its
 * output has to be checked or copied before the next one. Screenshots are read back from disk and
 * compared by pixel or by signature.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "demo_app.h"
#include "host/graphics/codecs.h"
#include "host/graphics/surface.h"
#include "host/graphics/theme.h"

namespace {

// gtest builds a new fixture for each test, so the streams start empty; the files written to the
// temporary directory stay behind and can still be there in a later session.
class DemoTest : public ::testing::Test {
 protected:
  // The path depends on the test's name alone, so a second call within one test replaces the first
  // form. Run the first form before writing the next.
  std::string Write(const std::string& Text) {
    std::string Path = ::testing::TempDir() + "/demo_check_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".vxf";
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before its path is handed to a run. Binary mode keeps line ends and odd bytes as given.
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
  }
  // Has a prefix and an extension of its own, so one test can hold a form and a script at the same
  // time. Like Write, it overwrites the script of an earlier call in the same test.
  std::string WriteScript(const std::string& Text) {
    std::string Path = ::testing::TempDir() + "/demo_script_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    std::ofstream(Path, std::ios::binary) << Text;
    return Path;
  }
  int Run(const std::vector<std::string>& Args) {
    Out.str("");
    Err.str("");
    return demo::Run(Args, Out, Err);
  }
  // Hold the text of the latest run. They are printed after a failed expectation too, since Err
  // usually tells why a status was not the expected one.
  std::ostringstream Out, Err;
};

TEST_F(DemoTest, PrintsTheFormAsTheWriterWritesIt) {
  // Values at their defaults are dropped, the rest is normalised.
  std::string File =
      Write("object  Main : TComponent\n Tag = $10\n object A: tcomponent Tag=0 end\nend");
  // $10 is hexadecimal and comes out as 16, the Tag=0 of A disappears, and tcomponent takes the
  // class's own spelling. A's end moves to a line of its own, indented by two spaces for the one
  // level.
  EXPECT_EQ(Run({"--check", File}), 0);
  EXPECT_EQ(Out.str(), "object Main: TComponent\n  Tag = 16\n  object A: TComponent\n  end\nend\n");
  EXPECT_EQ(Err.str(), "");
}

TEST_F(DemoTest, ChecksAFormWhoseControlsNeedTheScreenWhileTheyAreRead) {
  std::string File = Write(
      "object Main: TForm\n  object Header: TVXOutHeader\n    Caption = 'Inbox'\n  end\nend\n");
  // Reading the form is the step under test, so the status matters most; the output is searched
  // just for the nested object's line, which leaves room for further properties.
  EXPECT_EQ(Run({"--check", File}), 0) << Err.str();
  EXPECT_NE(Out.str().find("  object Header: TVXOutHeader\n"), std::string::npos) << Out.str();
}

TEST_F(DemoTest, ReportsErrorsWithFileLineAndColumn) {
  std::string File = Write("object Main: TComponent\n  Tag = 'x'\nend\n");
  EXPECT_EQ(Run({"--check", File}), 2);
  // Line and column count from 1. In "  Tag = 'x'" the opening quote is the ninth character, so
  // the place is that of the value and not of the property name.
  EXPECT_EQ(Err.str(), File + ":2:9: Integer expected for property Tag but string found\n");
  EXPECT_EQ(Out.str(), "");
}

TEST_F(DemoTest, ReportsAFileThatCannotBeRead) {
  std::string Missing = ::testing::TempDir() + "/no_such_form.vxf";
  // A file of this name left in the temporary directory would make the run succeed.
  std::remove(Missing.c_str());
  EXPECT_EQ(Run({"--check", Missing}), 2);
  // rfind with position 0 can match at the very start only, which makes it a test for a prefix.
  // The rest of the message is left open.
  EXPECT_EQ(Err.str().rfind(Missing + ": Cannot open file", 0), 0u) << Err.str();
}

TEST_F(DemoTest, SurvivesBinaryGarbage) {
  // The length is passed because the text begins with a zero byte: built from the pointer alone,
  // the string would end there and be empty.
  std::string Junk("\x00\xff\x01object\x00'\xc3", 11);
  EXPECT_EQ(Run({"--check", Write(Junk)}), 2);
  EXPECT_NE(Err.str().find(":1:1: "), std::string::npos) << Err.str();
}

TEST_F(DemoTest, UsageErrors) {
  EXPECT_EQ(Run({"--check"}), 1);
  EXPECT_EQ(Run({"--bogus"}), 1);
  EXPECT_NE(Err.str().find("unknown argument --bogus"), std::string::npos);
  for (const char* Option : {"--check", "--form", "--events", "--screenshot"}) {
    // The option stands last, so no argument is left to serve as its FILE. That is a usage error,
    // status 1, and the message names the option concerned.
    EXPECT_EQ(Run({"--headless", Option}), 1) << Option;
    EXPECT_EQ(Err.str().rfind(std::string("vxdemo: the FILE of ") + Option + " is missing\n", 0),
              0u)
        << Err.str();
  }
}

TEST_F(DemoTest, HelpListsTheOptionsTheScriptCommandsAndTheScale) {
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(Err.str(), "");
  const std::string Help = Out.str();
  // Each entry is looked for anywhere in the text, so the help may be reordered or reworded around
  // them; renaming an option, a script command or its arguments breaks the test.
  for (const char* Word : {"--form FILE",  "--events FILE", "--screenshot FILE",
                           "--dump",       "--trace",       "--headless",
                           "--check FILE", "move X Y",      "click BUTTON X Y",
                           "dblclick X Y", "down BUTTON",   "up BUTTON",
                           "key KEY",      "keydown KEY",   "keyup KEY",
                           "type TEXT",    "wait MS",       "shot FILE",
                           "dump",         "activate",      "deactivate",
                           "show NAME",    "hide NAME",     "shortcut LIST FILE",
                           "VXOUT_SCALE"}) {
    EXPECT_NE(Help.find(Word), std::string::npos) << Word << " not in\n" << Help;
  }
}

// Errors that only show once the form is shown or pictured are form errors too: status 2 and
// the file they come from, never status 1 without a place.
TEST_F(DemoTest, FormErrorsWhileShowingNameTheFile) {
  std::string Huge = Write("object Main: TForm\n  Width = 32000\n  Height = 32000\nend\n");
  EXPECT_EQ(Run({"--headless", "--form", Huge}), 2);
  // The form parses well and fails once its window is made, so there is no line or column to give:
  // the message has the path and then the reason.
  EXPECT_EQ(Err.str(), Huge + ": A top-level window of 32000 x 32000 pixels is too large\n");

  // Goes to the same path as the form above, which has been run by now.
  std::string Empty = Write("object Main: TForm\n  Width = 0\n  Height = 0\nend\n");
  std::string Shot = ::testing::TempDir() + "/demo_empty_shot.png";
  EXPECT_EQ(Run({"--headless", "--form", Empty, "--screenshot", Shot}), 2);
  // Here the message starts with the picture's path, not the form's, because writing the
  // screenshot is what failed.
  EXPECT_EQ(Err.str(), Shot +
                           ": the client area of Main is empty (0 x 0), there is no picture to "
                           "write\n");
}

TEST_F(DemoTest, AFailedShotNamesTheScriptLine) {
  std::string Script = WriteScript("move 1 1\nshot /nonexistent-dir/x.png\n");
  EXPECT_EQ(Run({"--headless", "--events", Script}), 2);
  EXPECT_EQ(Err.str(), Script +
                           ":2: Cannot create file \"/nonexistent-dir/x.png\": No such file or "
                           "directory\n");
}

TEST_F(DemoTest, ScriptErrorsShowControlCharactersAsCodes) {
  std::string Script = WriteScript("move 1 1\nred\x1b[31m\x7f 1\n");
  EXPECT_EQ(Run({"--headless", "--events", Script}), 2);
  // The command name ends at the space, so it includes both control characters. 0x1b is written as
  // #27 and 0x7f as #127, which keeps the escape sequence from acting on a terminal that shows the
  // message.
  EXPECT_EQ(Err.str(), Script + ":2: unknown command 'red#27[31m#127'\n");
}

TEST_F(DemoTest, TypeSendsCharactersNotBytes) {
  // ActiveControl gives the edit the focus, so the typed text lands there without a click.
  std::string Form = Write(
      "object Main: TForm\n  Width = 200\n  Height = 100\n  ActiveControl = E\n"
      "  object E: TEdit\n    Width = 100\n    Height = 21\n  end\nend\n");
  // The text has 7 characters but 12 bytes in UTF-8: ü and ß take two each and the emoji four.
  // Typing byte by byte would leave other text in the dump.
  std::string Script = WriteScript("type Grüße 😀\ndump\n");
  EXPECT_EQ(Run({"--headless", "--form", Form, "--events", Script}), 0) << Err.str();
  EXPECT_NE(Out.str().find("Text = 'Grüße 😀'\n"), std::string::npos) << Out.str();

  // 0xc3 opens a two-byte sequence, and the bracket after it cannot continue one, so the text is
  // refused as a whole with status 2.
  std::string Broken = WriteScript("type a\xc3(\n");
  EXPECT_EQ(Run({"--headless", "--form", Form, "--events", Broken}), 2);
  EXPECT_EQ(Err.str(), Broken + ":1: the text to type is not UTF-8\n");
}

TEST_F(DemoTest, ShowsTheBuiltInFormWithoutArguments) {
  // With no form and no script the run still comes to an end by itself; otherwise this call would
  // not return.
  EXPECT_EQ(Run({}), 0);
  EXPECT_NE(Out.str().find("MainForm (TDemoMainForm, "), std::string::npos) << Out.str();
}

TEST_F(DemoTest, PlaysAScriptAgainstTheFormWithTraceAndDump) {
  // Left and Top are set so that the window's place does not depend on a default.
  std::string Form = Write(
      "object Main: TForm\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 150\n"
      "  Caption = 'T'\nend\n");
  std::string Script = ::testing::TempDir() + "/demo_script.txt";
  // The comment and the blank line must be skipped without an error. The script's 10 12 comes back
  // as 10, 12 in the mouse events, so script positions count from the form's client area.
  std::ofstream(Script) << "# a comment\n\nclick left 10 12\nkey Enter\ntype a\nwait 10\ndump\n";
  EXPECT_EQ(Run({"--form", Form, "--events", Script, "--trace"}), 0) << Err.str();
  std::string Output = Out.str();
  // The shift state has ssLeft at the press and is empty at the release, when the button is up
  // again. Enter arrives as key code 13, and the typed a as character 97.
  for (const char* Line :
       {"Main.OnMouseDown(Main, mbLeft, [ssLeft], 10, 12)\n",
        "Main.OnMouseUp(Main, mbLeft, [], 10, 12)\n", "Main.OnKeyDown(Main, 13, [])\n",
        "Main.OnKeyPress(Main, #97)\n", "object Main: TForm\n"}) {
    EXPECT_NE(Output.find(Line), std::string::npos) << Line << " not in\n" << Output;
  }
  // Events come in the order they fire.
  EXPECT_LT(Output.find("OnMouseDown"), Output.find("OnMouseUp"));
  // The dump is the script's last command, so its text has to follow the trace of the key pressed
  // earlier.
  EXPECT_LT(Output.find("OnKeyDown"), Output.find("object Main"));
}

TEST_F(DemoTest, TheScriptGoesOnWhileAPopupMenuIsOpen) {
  std::string Form = Write(
      "object Main: TForm\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 150\n"
      "  PopupMenu = Menu1\n"
      "  object Menu1: TPopupMenu\n"
      "    object Open1: TMenuItem\n      Caption = '&Open'\n    end\n"
      "    object Save1: TMenuItem\n      Caption = '&Save'\n    end\n"
      "  end\nend\n");
  std::string Script = ::testing::TempDir() + "/demo_menu_script.txt";
  // The right click opens the menu; the keys after it play inside the menu's loop.
  std::ofstream(Script) << "click right 20 20\nkey Down\nkey Down\nkey Enter\ntype x\n";
  EXPECT_EQ(Run({"--form", Form, "--events", Script, "--trace"}), 0) << Err.str();
  const std::string Output = Out.str();
  // The first Down selects Open1 and the second Save1, so Enter must choose Save1 and leave Open1
  // without a click.
  EXPECT_NE(Output.find("Save1.OnClick(Save1)"), std::string::npos) << Output;
  EXPECT_EQ(Output.find("Open1.OnClick"), std::string::npos) << Output;
  // The menu had the keys; the form has them again once it closed.
  EXPECT_EQ(Output.find("Main.OnKeyDown"), std::string::npos) << Output;
  // 120 is the code of x. It is typed after Enter has closed the menu, so it must reach the form,
  // and later in the trace than the menu item's click.
  EXPECT_NE(Output.find("Main.OnKeyPress(Main, #120)"), std::string::npos) << Output;
  EXPECT_LT(Output.find("Save1.OnClick"), Output.find("Main.OnKeyPress"));

  // A script that ends with the menu open is an error, not a hang.
  std::ofstream(Script) << "click right 20 20\nkey Down\n";
  // Nothing in this script closes the menu. The run has to notice that no command is left and
  // leave the menu's loop with status 2.
  EXPECT_EQ(Run({"--form", Form, "--events", Script}), 2);
  EXPECT_NE(Err.str().find("the script ended while a menu or a modal form was still open"),
            std::string::npos)
      << Err.str();
}

TEST_F(DemoTest, AScriptMayEndWithTheCommandThatClosesAChildsPopupMenu) {
  // The menu belongs to the panel, which covers 10 to 110 on both axes. The right click at 20, 20
  // therefore hits the child and not the form.
  std::string Form = Write(
      "object Main: TForm\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 150\n"
      "  object Panel1: TPanel\n    Left = 10\n    Top = 10\n    Width = 100\n"
      "    Height = 100\n    PopupMenu = Menu1\n  end\n"
      "  object Menu1: TPopupMenu\n"
      "    object Open1: TMenuItem\n      Caption = '&Open'\n    end\n"
      "  end\nend\n");
  std::string Script = ::testing::TempDir() + "/demo_child_menu_script.txt";
  // Each closing command is the script's last: the menu's loop must see it closed.
  const std::pair<const char*, bool> Closes[] = {
      {"key Escape\n", false}, {"key o\n", true}, {"click left 150 120\n", false}};
  // Chosen tells whether Open1 must have been clicked: the key o is the letter marked in '&Open'
  // and picks it, while Escape and a click at 150, 120, outside the panel, close the menu without
  // a choice.
  for (auto [Close, Chosen] : Closes) {
    SCOPED_TRACE(Close);
    std::ofstream(Script) << "click right 20 20\n" << Close;
    EXPECT_EQ(Run({"--form", Form, "--events", Script, "--trace"}), 0) << Err.str();
    // Shows that the menu did open. Without this, the two cases that expect no choice would also
    // pass if the right click had done nothing.
    EXPECT_NE(Out.str().find("Menu1.OnPopup(Menu1)"), std::string::npos) << Out.str();
    EXPECT_EQ(Out.str().find("Open1.OnClick(Open1)") != std::string::npos, Chosen) << Out.str();
  }
}

TEST_F(DemoTest, ScriptErrorsNameTheLine) {
  std::string Script = ::testing::TempDir() + "/demo_bad_script.txt";
  std::ofstream(Script) << "move 1 2\nclick left x 3\n";
  EXPECT_EQ(Run({"--events", Script}), 2);
  EXPECT_EQ(Err.str(), Script + ":2: coordinate expected, not 'x'\n");
  std::ofstream(Script) << "key Hyper\n";
  EXPECT_EQ(Run({"--events", Script}), 2);
  EXPECT_EQ(Err.str(), Script + ":1: unknown key 'Hyper'\n");
}

TEST_F(DemoTest, ShotsArePngsOfTheClientArea) {
  std::string Shot = ::testing::TempDir() + "/demo_shot.png";
  // Makes sure that the bytes checked below come from this run and not from an earlier picture.
  std::remove(Shot.c_str());
  EXPECT_EQ(Run({"--screenshot", Shot}), 0) << Err.str();
  std::ifstream File(Shot, std::ios::binary);
  std::string Head(8, '\0');
  File.read(Head.data(), 8);
  // These eight bytes open every PNG file. If no file was written, Head keeps its zero bytes and
  // the comparison fails.
  EXPECT_EQ(Head, "\x89PNG\r\n\x1a\n");
}

// A group bar whose pages hold ordinary controls (the demo's first main form).
const std::string PagesForm = VXOUT_TEST_DATA_DIR "/pages.vxf";

TEST_F(DemoTest, APagesFormOpensAGroupOnAClick) {
  // The Calendar button sits below the Mail group's page, near the bar's bottom.
  std::string Script = ::testing::TempDir() + "/demo_pages_script.txt";
  std::ofstream(Script) << "click left 90 370\nwait 300\ndump\n";
  EXPECT_EQ(Run({"--headless", "--form", PagesForm, "--events", Script, "--trace"}), 0)
      << Err.str();
  std::string Output = Out.str();
  EXPECT_NE(Output.find("OutBar1.OnChanging(OutBar1, CalendarGroup, True)\n"), std::string::npos)
      << Output;
  EXPECT_NE(Output.find("OutBar1.OnChange(OutBar1)\n"), std::string::npos) << Output;
  // Groups count from 0, so 1 is the second one. The dump proves that the click changed the bar's
  // state and did not merely fire the two events.
  EXPECT_NE(Output.find("ActiveGroupIndex = 1\n"), std::string::npos) << Output;
}

// A script shows and hides the form's controls by name and adds shortcuts to its item lists, as
// a program would; a name that is not there, or not of that kind, fails on its line.
TEST_F(DemoTest, AScriptShowsHidesAndAddsShortcutsByName) {
  std::string Form = Write(
      "object Main: TForm\n  Width = 200\n  Height = 150\n"
      "  object Files: TVXVertListView\n    Width = 100\n    Height = 100\n  end\n"
      "  object Note: TPanel\n    Left = 110\n  end\nend\n");
  // Files is hidden and shown again, so it must end up visible, while Note stays hidden. Both have
  // to hold in the one dump at the end.
  std::string Script =
      WriteScript("hide Files\nshow Files\nhide Note\nshortcut Files /tmp/a-report.txt\ndump\n");
  EXPECT_EQ(Run({"--headless", "--form", Form, "--events", Script, "--trace"}), 0) << Err.str();
  const std::string Output = Out.str();
  const size_t Note = Output.find("object Note: TPanel\n");
  // Stops the test here, since the searches below start at this position.
  ASSERT_NE(Note, std::string::npos) << Output;
  EXPECT_NE(Output.find("Visible = False\n", Note), std::string::npos) << Output;
  // The first hidden control in the whole output is the one found from Note onwards, so nothing
  // before it is hidden. Files stands ahead of Note in the form, which makes this the proof that
  // show undid hide.
  EXPECT_EQ(Output.find("Visible = False\n"), Output.find("Visible = False\n", Note)) << Output;
  EXPECT_NE(Output.find("Files.OnInsert(Files, TVXVertListItem)\n"), std::string::npos) << Output;
  // The shortcut takes its caption from the last part of the path, /tmp/a-report.txt giving
  // a-report.txt.
  EXPECT_NE(Output.find("Caption = 'a-report.txt'\n"), std::string::npos) << Output;

  // Covers a name that is missing, a control that exists but is a panel and no item list, and two
  // commands with too few arguments.
  const struct {
    const char* Line;
    const char* Error;
  } Cases[] = {
      {"hide Nothing", "Main has no control named Nothing"},
      {"shortcut Note /tmp/x.txt", "Main has no item list named Note"},
      {"show", "show takes 1 argument"},
      {"shortcut Files", "shortcut takes 2 arguments"},
  };
  for (const auto& C : Cases) {
    // The leading move is valid, so the expected line number is 2 in each case.
    std::string Bad = WriteScript(std::string("move 1 1\n") + C.Line + "\n");
    EXPECT_EQ(Run({"--headless", "--form", Form, "--events", Bad}), 2) << C.Line;
    EXPECT_EQ(Err.str(), Bad + ":2: " + C.Error + "\n");
  }
}

TEST_F(DemoTest, AScriptHoldsAScrollArrowAndStepsATransparentBar) {
  std::string Form = Write(
      "object Main: TForm\n  Width = 200\n  Height = 150\n"
      "  object Arrow: TVXScrollButton\n    Left = 8\n    Top = 8\n  end\n"
      "  object Bar: TVXTranspScrollBar\n    Left = 40\n    Top = 8\n    Position = 50\n"
      "    Transparent = True\n  end\nend\n");
  // Held 250 ms: a select at the press and at 100 and 200 ms. Then a click on the bar's down
  // arrow (its last 17 pixels) and a press on the form, which neither control hears.
  std::string Script = WriteScript(
      "move 16 16\ndown left\nwait 250\nup left\nclick left 48 100\nclick left 150 100\n"
      "dump\n");
  EXPECT_EQ(Run({"--headless", "--form", Form, "--events", Script, "--trace"}), 0) << Err.str();
  std::string Output = Out.str();
  // Counts how often a line occurs, going on one character past each hit. Exact counts matter
  // here, because one repeat too many is as wrong as one too few.
  auto Count = [&](const std::string& Line) {
    int N = 0;
    for (size_t At = Output.find(Line); At != std::string::npos; At = Output.find(Line, At + 1))
      ++N;
    return N;
  };
  // The button is released at 250 ms, before a further repeat at 300 ms could fire.
  EXPECT_EQ(Count("Arrow.OnSelect(Arrow)\n"), 3) << Output;
  EXPECT_EQ(Count("Bar.OnChange(Bar)\n"), 1) << Output;
  // One step down takes Position from 50 to 51. The click at 150, 100 lies beside the bar and adds
  // nothing.
  EXPECT_NE(Output.find("    Position = 51\n"), std::string::npos) << Output;
}

// A user's session with an item list: a hover, a click, a double click and a right click on
// the first item, then a press held on the down arrow. The trace has the events in the order the
// user caused them; the screenshot after the hover shows the hot frame around the item's icon.
TEST_F(DemoTest, AScriptHoversClicksAndScrollsAnItemList) {
  // Form text for six items, enough to leave something to scroll to. Its last line break is cut
  // off when it is joined in, so that the closing > directly follows the last end.
  std::string Items;
  for (const char* Caption : {"Inbox", "Contacts", "Tasks", "Notes", "Journal", "Drafts"})
    Items += std::string("      item\n        Caption = '") + Caption + "'\n      end\n";
  std::string Form = Write(
      "object Main: TForm\n  Width = 220\n  Height = 200\n"
      "  object Icons: TImageList\n    Width = 32\n    Height = 32\n  end\n"
      "  object ListMenu: TPopupMenu\n"
      "    object OpenItem: TMenuItem\n      Caption = '&Open'\n    end\n  end\n"
      "  object List: TVXVertListView\n    Width = 150\n    Height = 150\n"
      "    LargeImages = Icons\n    PopupMenu = ListMenu\n    Items = <\n" +
      Items.substr(0, Items.size() - 1) + ">\n  end\nend\n");
  // The first item's icon cell is framed on the form's client columns 58 and 92 and rows 8 and
  // 42; the down arrow stands 5 pixels inside the list's bottom right corner. The arrow repeats
  // every 200 ms: held 450 ms it steps at the press and at 200 and 400 ms.
  std::string Dir = ::testing::TempDir();
  // The cold picture is taken before the pointer moves, as the hover would already change it. The
  // waits keep the single click, the double click and the right click apart, and Escape closes the
  // menu so that the commands after it reach the list again.
  std::string Script = WriteScript("shot " + Dir + "/demo_list_cold.png\nmove 75 20\nshot " + Dir +
                                   "/demo_list_hot.png\n"
                                   "click left 75 20\nwait 600\ndblclick 75 20\nwait 600\n"
                                   "click right 75 20\nkey Escape\n"
                                   "move 135 135\ndown left\nwait 450\nup left\n");
  ASSERT_EQ(Run({"--headless", "--form", Form, "--events", Script, "--trace"}), 0) << Err.str();
  const std::string Output = Out.str();
  // One full click gives these three events in this order; the steps below use them for the single
  // click and again for the double click.
  const std::string Click =
      "List.OnExecuteItem(List, TVXVertListItem, False)\n"
      "List.OnButtonClick(List, TVXVertListItem)\n"
      "List.OnClick(List)\n";
  // Lines within a step must follow each other directly. The list reports positions in its own
  // coordinates, so the script's 75, 20 arrives as 73, 18. The form's OnDestroy right after the
  // third pair of scroll events shows that no fourth step was made.
  const std::string Steps[] = {
      "List.OnSelectItem(List, TVXVertListItem, True)\n" + Click,
      // The second press of the double click is a press and a click of its own.
      "List.OnDblClick(List)\nList.OnMouseDown(List, mbLeft, [ssLeft, ssDouble], 73, 18)\n" + Click,
      "List.OnPopupMenu(List, TVXVertListItem, ListMenu)\nListMenu.OnPopup(ListMenu)\n",
      "List.OnBeforeScroll(List)\nList.OnAfterScroll(List)\n"
      "List.OnBeforeScroll(List)\nList.OnAfterScroll(List)\n"
      "List.OnBeforeScroll(List)\nList.OnAfterScroll(List)\n"
      "Main.OnDestroy(Main)\n",
  };
  size_t At = 0;
  for (const std::string& Step : Steps) {
    // Each search starts where the previous match ended, so the steps must come in this order,
    // while other trace lines may stand between them.
    size_t Found = Output.find(Step, At);
    ASSERT_NE(Found, std::string::npos) << Step << "not after " << At << " in\n" << Output;
    At = Found + Step.size();
  }
  auto Read = [](const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Data;
    Data << In.rdbuf();
    return host::ReadPng(Data.str()).Picture;
  };
  host::TSurface Cold = Read(Dir + "/demo_list_cold.png"), Hot = Read(Dir + "/demo_list_hot.png");
  // The raised frame: silver at the top left, black at the bottom right, on the list's white.
  const struct {
    // One point on each side of the frame: left, top, right and bottom. Each lies between the
    // corners, where two colours would meet.
    int X, Y;
    host::TColor Color;
  } Frame[] = {{58, 20, host::clSilver},
               {75, 8, host::clSilver},
               {92, 20, host::clBlack},
               {75, 42, host::clBlack}};
  for (const auto& P : Frame) {
    SCOPED_TRACE(testing::Message() << P.X << ", " << P.Y);
    // The same points must be white before the hover, otherwise a frame drawn all the time would
    // pass.
    EXPECT_EQ(host::PixelToColor(Cold.Pixel(P.X, P.Y)), host::clWhite);
    EXPECT_EQ(host::PixelToColor(Hot.Pixel(P.X, P.Y)), P.Color);
  }
}

TEST_F(DemoTest, AFrameIsThePictureAPresentShowed) {
  // The click opens the Calendar group with a slide: its third present is neither the picture
  // before the click nor the one after it.
  std::string Dir = ::testing::TempDir();
  // The frame command comes before the click because it asks for a present still to come. After
  // the click, the slide's presents would be over.
  std::string Script =
      WriteScript("shot " + Dir + "/demo_before.png\nframe 3 " + Dir +
                  "/demo_frame.png\nclick left 90 370\nshot " + Dir + "/demo_after.png\n");
  ASSERT_EQ(Run({"--headless", "--form", PagesForm, "--events", Script}), 0) << Err.str();
  auto Read = [](const std::string& File) {
    std::ifstream In(File, std::ios::binary);
    std::ostringstream Data;
    Data << In.rdbuf();
    return host::ReadPng(Data.str()).Picture;
  };
  host::TSurface Before = Read(Dir + "/demo_before.png"), Frame = Read(Dir + "/demo_frame.png"),
                 After = Read(Dir + "/demo_after.png");
  // Differs walks the first picture's size and reads the second at the same positions, so Frame
  // must be as large as Before.
  ASSERT_EQ(Frame.Width(), Before.Width());
  ASSERT_EQ(Frame.Height(), Before.Height());
  // True at the first pixel that is not equal; the pictures are compared exactly, without a
  // tolerance.
  auto Differs = [](const host::TSurface& A, const host::TSurface& B) {
    for (int Y = 0; Y < A.Height(); ++Y) {
      for (int X = 0; X < A.Width(); ++X) {
        if (A.Pixel(X, Y) != B.Pixel(X, Y))
          return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(Differs(Frame, Before));
  EXPECT_TRUE(Differs(Frame, After));
}

TEST_F(DemoTest, AFrameNeverPresentedIsAnError) {
  std::string Script =
      WriteScript("frame 1000 " + ::testing::TempDir() + "/demo_never.png\nclick left 90 370\n");
  EXPECT_EQ(Run({"--headless", "--form", PagesForm, "--events", Script}), 2);
  EXPECT_EQ(Err.str(), Script + ":1: " + ::testing::TempDir() +
                           "/demo_never.png: the script ended before present 1000 of the frame\n");
  std::ofstream(Script) << "frame next x.png\n";
  EXPECT_EQ(Run({"--headless", "--events", Script}), 2);
  EXPECT_EQ(Err.str(), Script + ":1: present number expected, not 'next'\n");
}

// The reference tables come from the class registry and the property tables, as the form reader
// and writer see them.
TEST_F(DemoTest, ListsEveryRegisteredClassSorted) {
  ASSERT_EQ(Run({"--classes"}), 0) << Err.str();
  std::vector<std::string> Names;
  std::istringstream Lines(Out.str());
  for (std::string Line; std::getline(Lines, Line);)
    Names.push_back(Line);
  // Sorted by plain string comparison, as std::string orders its characters, so upper case comes
  // before lower case.
  EXPECT_TRUE(std::is_sorted(Names.begin(), Names.end()));
  // Finds duplicates, which works because equal names are neighbours in a sorted list.
  EXPECT_EQ(std::adjacent_find(Names.begin(), Names.end()), Names.end());
  // From the form classes, the bar unit and the panel unit.
  for (const char* Name : {"TForm", "TVXGroupBar", "TVXVertListItem", "TVXOutHeader",
                           "TVXSplitterPanel", "TVXHotButton"}) {
    // The whole line must equal the name, so the listing may have nothing beside it.
    EXPECT_EQ(std::count(Names.begin(), Names.end(), Name), 1) << Name;
  }
}

TEST_F(DemoTest, DescribesAClassFromItsPropertyTable) {
  // The class is asked for in lower case and must be found all the same, while the answer uses its
  // registered spelling.
  ASSERT_EQ(Run({"--describe", "tvxgroupbar"}), 0) << Err.str();
  const std::string& Text = Out.str();
  // The text opens with the class and its ancestors, nearest first.
  EXPECT_EQ(Text.rfind("TVXGroupBar < TCustomVXGroupBar < ", 0), 0u) << Text;
  for (const char* Row : {
           // A declared default, then one that is always written all the same.
           "| HotTrack | Boolean | False | when not the default |\n",
           "| HotColor | TColor | clNavy | when not the default |\n",
           // Inherited from the control, and a subobject.
           "| Align | TAlign |",
           "| Font | TFont |   | its own properties, by the class's rule |\n",
           "| OnChange | void (TObject*) |\n",
           // Handler arguments as the headers spell them.
           "| OnGroupCaptionChanging | void (TObject*, TVXOutBarGroup*, const string&, bool&) |\n",
           "| OnMouseMove | void (TObject*, TShiftState, int, int) |\n",
       }) {
    EXPECT_NE(Text.find(Row), std::string::npos) << Row << "\nin\n" << Text;
  }
  // Properties a descendant leaves protected are not published.
  EXPECT_EQ(Text.find("| Caption |"), std::string::npos);
}

TEST_F(DemoTest, DescribeRefusesAnUnknownClass) {
  // A name that is given but unknown is status 2; leaving the name out, as further down, is status
  // 1.
  EXPECT_EQ(Run({"--describe", "TNoSuchBar"}), 2);
  EXPECT_EQ(Err.str(), "vxdemo: no class TNoSuchBar is registered (vxdemo --classes lists them)\n");
  EXPECT_EQ(Out.str(), "");
  EXPECT_EQ(Run({"--describe"}), 1);
  EXPECT_EQ(Err.str().rfind("vxdemo: the CLASS of --describe is missing\n", 0), 0u) << Err.str();
}

// VXOUT_COLORS for the life of a test, put back as it was after it; nullptr unsets it.
class TColorsVariable {
 public:
  // The old value is copied before Set changes the variable, since the pointer from getenv may not
  // survive that.
  explicit TColorsVariable(const char* Value) {
    if (const char* Old = std::getenv("VXOUT_COLORS"))
      FSaved = Old;
    Set(Value);
  }
  ~TColorsVariable() { Set(FSaved ? FSaved->c_str() : nullptr); }
  // A copy would put the old value back a second time, perhaps in the middle of another test.
  TColorsVariable(const TColorsVariable&) = delete;
  TColorsVariable& operator=(const TColorsVariable&) = delete;

 private:
  static void Set(const char* Value) {
    if (Value)
      setenv("VXOUT_COLORS", Value, 1);
    else
      unsetenv("VXOUT_COLORS");
  }
  // Empty when the variable was not set, which is different from a variable set to an empty
  // string; the destructor restores either state.
  std::optional<std::string> FSaved;
};

// The form's face in the screenshot tells which scheme the run showed it in; afterwards the
// caller's scheme is back.
TEST_F(DemoTest, TheColourSchemeComesFromTheOptionElseTheVariableElseIsModern) {
  std::string Form = Write("object Main: TForm\n  Width = 60\n  Height = 40\nend\n");
  std::string Shot = ::testing::TempDir() + "/demo_scheme_shot.png";
  const host::TColor Classic = host::RGB(192, 192, 192);
  const host::TColor Modern = host::RGB(240, 240, 240);
  struct TCase {
    const char* Variable;
    std::vector<std::string> Options;
    host::TColor Face;
  };
  // The option wins over the variable, and the variable over the default. An empty variable counts
  // as unset, and a bogus one does no harm when the option is given, because its value is then not
  // used.
  const TCase Cases[] = {
      {nullptr, {}, Modern},
      {"", {}, Modern},
      {nullptr, {"--colors", "classic"}, Classic},
      {nullptr, {"--colors", "modern"}, Modern},
      {"classic", {}, Classic},
      {"modern", {}, Modern},
      {"classic", {"--colors", "modern"}, Modern},
      {"modern", {"--colors", "classic"}, Classic},
      {"bogus", {"--colors", "classic"}, Classic},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string("VXOUT_COLORS=") + (C.Variable ? C.Variable : "(unset)") + " " +
                 (C.Options.empty() ? "" : C.Options[1]));
    // Lives for one round of the loop, so the next case starts from the caller's environment
    // again.
    TColorsVariable Variable(C.Variable);
    std::vector<std::string> Args = {"--headless", "--form", Form, "--screenshot", Shot};
    Args.insert(Args.end(), C.Options.begin(), C.Options.end());
    std::remove(Shot.c_str());
    ASSERT_EQ(Run(Args), 0) << Err.str();
    std::ifstream File(Shot, std::ios::binary);
    std::stringstream Bytes;
    Bytes << File.rdbuf();
    host::TDecodedImage Picture = host::ReadPng(Bytes.str());
    // Row 5, column 5 lies on the bare form, which has no controls. The mask leaves the three
    // colour bytes, so the top byte does not take part in the comparison.
    EXPECT_EQ(host::PixelToColor(Picture.Picture.Row(5)[5]) & 0xFFFFFF, C.Face);
    // The test process itself is in the classic scheme, so a run shown in the modern one must have
    // switched back before returning.
    EXPECT_EQ(host::ColorScheme(), host::TColorScheme::Classic);
  }
}

TEST_F(DemoTest, AnUnknownColourSchemeIsAnErrorWithStatus2) {
  {
    // Unsets the variable so that the errors can come from the option alone. The inner block ends
    // its life before the second value is set.
    TColorsVariable Variable(nullptr);
    EXPECT_EQ(Run({"--headless", "--colors", "dark"}), 2);
    EXPECT_EQ(Err.str(),
              "vxdemo: --colors: unknown colour scheme 'dark', expected classic or "
              "modern\n");
    // Scheme names are case-sensitive, and an empty option value is refused, unlike an empty
    // variable, which falls back to the default.
    EXPECT_EQ(Run({"--headless", "--colors", "Classic"}), 2);
    EXPECT_EQ(Run({"--headless", "--colors", ""}), 2);
    EXPECT_EQ(Run({"--headless", "--colors"}), 1);
    EXPECT_EQ(Err.str().rfind("vxdemo: the SCHEME of --colors is missing\n", 0), 0u) << Err.str();
  }
  TColorsVariable Variable("high\tcontrast");
  EXPECT_EQ(Run({"--headless"}), 2);
  // The message names the variable as the source, and the tab in its value is written as #9.
  EXPECT_EQ(Err.str(),
            "vxdemo: VXOUT_COLORS: unknown colour scheme 'high#9contrast', expected classic or "
            "modern\n");
  // Refused runs must leave the caller's scheme as it was too.
  EXPECT_EQ(host::ColorScheme(), host::TColorScheme::Classic);
}

}  // namespace
