// vxdemo's built-in form as a user drives it with a headless script: the Outlook bar's typical
// event (another group opened with a slide, its list painted, an item hot and executed, the header
// bar following), an item dragged onto another group's button, the folder panel unpinned and
// pinned back, both splitters dragged and a shortcut opening its file. What is asserted is what
// the user sees: the pictures of the shots and frames, the trace of events in the order they
// fired and the form as a dump writes it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "demo_app.h"
#include "demoicons.h"
#include "host/graphics/codecs.h"
#include "host/graphics/resources.h"
#include "host/graphics/surface.h"

namespace {

namespace fs = std::filesystem;
using demo::TDemoIcon;

// An environment variable set for the life of a test and put back after it.
class TVariable {
 public:
  TVariable(const char* Name, const std::string& Value) : FName(Name) {
    if (const char* Old = std::getenv(Name))
      FSaved = Old;
    setenv(Name, Value.c_str(), 1);
  }
  ~TVariable() {
    if (FSaved)
      setenv(FName, FSaved->c_str(), 1);
    else
      unsetenv(FName);
  }
  TVariable(const TVariable&) = delete;
  TVariable& operator=(const TVariable&) = delete;

 private:
  const char* FName;
  std::optional<std::string> FSaved;
};

std::string Slurp(const fs::path& File) {
  std::ifstream In(File, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

struct TPlace {
  int X = -1, Y = -1;
  bool Found() const { return X >= 0; }
};

// Where the opaque pixels of a demo picture stand in Shot within the columns [Left, Right), the
// top-most place first; none when it is not shown there.
TPlace FindIcon(const host::TSurface& Shot, TDemoIcon Icon, int Size, int Left, int Right) {
  demo::RegisterDemoIcons();
  const host::TSurface& Image = host::Resources().Picture(demo::DemoIconName(Icon, Size)).Image;
  auto Rgb = [](host::TPixel P) { return host::PixelToColor(P) & 0xFFFFFF; };
  for (int Y = 0; Y + Size <= Shot.Height(); ++Y) {
    for (int X = Left; X + Size <= Right; ++X) {
      bool Match = true;
      for (int J = 0; J < Size && Match; ++J) {
        for (int I = 0; I < Size && Match; ++I) {
          const host::TPixel P = Image.Pixel(I, J);
          Match = host::PixelAlpha(P) != 255 || Rgb(P) == Rgb(Shot.Pixel(X + I, Y + J));
        }
      }
      if (Match)
        return {X, Y};
    }
  }
  return {};
}

bool SameArea(const host::TSurface& A, const host::TSurface& B, int Left, int Right) {
  for (int Y = 0; Y < A.Height(); ++Y) {
    for (int X = Left; X < Right; ++X) {
      if (A.Pixel(X, Y) != B.Pixel(X, Y))
        return false;
    }
  }
  return true;
}

// The value of Property in the block of object Name of a dump ("" when it is not written).
std::string ValueOf(const std::string& Dump, const std::string& Name, const std::string& Property) {
  const size_t Start = Dump.find("object " + Name + ": ");
  if (Start == std::string::npos)
    return "(no " + Name + ")";
  const size_t LineStart = Dump.rfind('\n', Start) + 1;
  const std::string Indent(Start - LineStart, ' ');
  const size_t End = Dump.find("\n" + Indent + "end\n", Start);
  const std::string Key = "\n" + Indent + "  " + Property + " = ";
  const size_t At = Dump.find(Key, Start);
  if (At == std::string::npos || At > End)
    return "";
  const size_t From = At + Key.size();
  return Dump.substr(From, Dump.find('\n', From) - From);
}

// Whether object Inner's block lies inside object Outer's.
bool Inside(const std::string& Dump, const std::string& Inner, const std::string& Outer) {
  const size_t Start = Dump.find("object " + Outer + ": ");
  const size_t At = Dump.find("object " + Inner + ": ");
  if (Start == std::string::npos || At == std::string::npos || At < Start)
    return false;
  const size_t LineStart = Dump.rfind('\n', Start) + 1;
  const std::string Indent(Start - LineStart, ' ');
  return At < Dump.find("\n" + Indent + "end\n", Start);
}

class MainFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::path(::testing::TempDir()) /
          ("mainform_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    // The demo's files go to a folder of the test's own.
    Temp.emplace("TMPDIR", Dir.string());
  }
  void TearDown() override {
    Temp.reset();
    fs::remove_all(Dir);
  }

  // Plays Script against the built-in form, headless and traced; shots go to Dir.
  void Play(const std::string& Script) {
    const fs::path File = Dir / "script.txt";
    std::ofstream(File, std::ios::binary) << Script;
    Out.str("");
    Err.str("");
    const fs::path Here = fs::current_path();
    fs::current_path(Dir);
    const int Status = demo::Run({"--headless", "--events", File.string(), "--trace"}, Out, Err);
    fs::current_path(Here);
    ASSERT_EQ(Status, 0) << Err.str();
    Output = Out.str();
    Dumps.clear();
    const std::string Head = "object MainForm: TDemoMainForm\n";
    // Each dump runs from its form's head to the form's end at the line's start.
    for (size_t At = Output.find(Head); At != std::string::npos; At = Output.find(Head, At + 1)) {
      const size_t End = Output.find("\nend\n", At);
      Dumps.push_back(Output.substr(At, End == std::string::npos ? End : End + 5 - At));
    }
  }
  host::TSurface Shot(const std::string& Name) { return host::ReadPng(Slurp(Dir / Name)).Picture; }
  // Where Text stands in the output, at or after From; npos when it is not there.
  size_t Traced(const std::string& Text, size_t From = 0) { return Output.find(Text, From); }

  fs::path Dir;
  std::optional<TVariable> Temp;
  std::ostringstream Out, Err;
  std::string Output;
  std::vector<std::string> Dumps;
};

// The form's client points the scripts use: the bar fills the left 180 columns, its buttons are
// 23 pixels high, the Calendar button below the Mail group's page while Mail is open.
constexpr int BarRight = 180;
const char* const CalendarButton = "90 432";

TEST_F(MainFormTest, TheTypicalEventOpensAGroupPaintsItsListAndExecutesAnItem) {
  // The Journal item of the Calendar group, its icon under the point (90, 128) once the group is
  // open.
  Play(std::string("shot before.png\nframe 3 slide.png\nclick left ") + CalendarButton +
       "\nshot opened.png\ndump\nmove 90 128\nshot hot.png\nclick left 90 128\ndump\n");
  const host::TSurface Before = Shot("before.png"), Slide = Shot("slide.png"),
                       Opened = Shot("opened.png"), Hot = Shot("hot.png");

  // The switch: asked, then done, and a frame of the slide between the two pictures in the bar
  // while the content beside it stays as it was.
  const size_t Changing = Traced("OutBar1.OnChanging(OutBar1, CalendarGroup, True)\n");
  ASSERT_NE(Changing, std::string::npos) << Output;
  EXPECT_NE(Traced("OutBar1.OnChange(OutBar1)\n", Changing), std::string::npos) << Output;
  EXPECT_FALSE(SameArea(Slide, Before, 0, BarRight));
  EXPECT_FALSE(SameArea(Slide, Opened, 0, BarRight));
  EXPECT_TRUE(SameArea(Slide, Before, BarRight + 10, Before.Width()));

  // The open list paints its items' pictures at their places; Mail's are gone.
  EXPECT_TRUE(FindIcon(Before, TDemoIcon::Inbox, 32, 0, BarRight).Found());
  EXPECT_FALSE(FindIcon(Before, TDemoIcon::Journal, 32, 0, BarRight).Found());
  EXPECT_FALSE(FindIcon(Opened, TDemoIcon::Inbox, 32, 0, BarRight).Found());
  const TPlace Calendar = FindIcon(Opened, TDemoIcon::Calendar, 32, 0, BarRight);
  const TPlace Journal = FindIcon(Opened, TDemoIcon::Journal, 32, 0, BarRight);
  ASSERT_TRUE(Calendar.Found() && Journal.Found());
  EXPECT_LT(Calendar.Y, Journal.Y);
  ASSERT_TRUE(Journal.X <= 90 && 90 < Journal.X + 32 && Journal.Y <= 128 && 128 < Journal.Y + 32)
      << "the script's point is not on the Journal icon at " << Journal.X << ", " << Journal.Y;

  // Hot: the transparent part of the icon's cell filled with the list's pale blue, inside a raised
  // frame around it: white at the top and left, black at the bottom and right.
  const host::TColor Fill = 0xF7E4CC;
  auto Rgb = [](const host::TSurface& S, int X, int Y) {
    return host::PixelToColor(S.Pixel(X, Y)) & 0xFFFFFF;
  };
  auto Filled = [&](const host::TSurface& S) {
    int N = 0;
    for (int Y = Journal.Y; Y < Journal.Y + 32; ++Y) {
      for (int X = Journal.X; X < Journal.X + 32; ++X)
        N += Rgb(S, X, Y) == Fill;
    }
    return N;
  };
  EXPECT_EQ(Filled(Opened), 0);
  EXPECT_GT(Filled(Hot), 32 * 4);
  const int MidX = Journal.X + 16, MidY = Journal.Y + 16;
  EXPECT_EQ(Rgb(Hot, Journal.X - 1, MidY), host::clWhite);
  EXPECT_EQ(Rgb(Hot, MidX, Journal.Y - 1), host::clWhite);
  EXPECT_EQ(Rgb(Hot, Journal.X + 33, MidY), host::clBlack);
  EXPECT_EQ(Rgb(Hot, MidX, Journal.Y + 33), host::clBlack);
  EXPECT_EQ(Rgb(Opened, Journal.X + 33, MidY), host::clWhite);

  // The click: the bar is offered the item first, then the list; then the click events of the
  // list and of the bar.
  const std::string Click =
      "CalendarList.OnSelectItem(CalendarList, TVXVertListItem, True)\n"
      "OutBar1.OnExecuteItem(CalendarList, TVXVertListItem, False)\n"
      "CalendarList.OnExecuteItem(CalendarList, TVXVertListItem, False)\n"
      "CalendarList.OnButtonClick(CalendarList, TVXVertListItem)\n"
      "OutBar1.OnButtonClick(CalendarList, TVXVertListItem)\n";
  EXPECT_NE(Traced(Click, Changing), std::string::npos) << Output;

  // The header bar follows: the open group, then the executed item with its group.
  ASSERT_EQ(Dumps.size(), 2u);
  EXPECT_EQ(ValueOf(Dumps[0], "Header", "Caption"), "'Calendar'");
  EXPECT_EQ(ValueOf(Dumps[0], "Header", "RightCaption"), "''");
  EXPECT_EQ(ValueOf(Dumps[1], "Header", "Caption"), "'Journal'");
  EXPECT_EQ(ValueOf(Dumps[1], "Header", "RightCaption"), "'Calendar'");
  EXPECT_EQ(ValueOf(Dumps[1], "OutBar1", "ActiveGroupIndex"), "1");
}

// The rows in [Top, Bottom) of the bar's column that the drop mark, a line in the drag place
// colour (black) across the list, covers.
std::vector<int> MarkRows(const host::TSurface& Shot, int Top, int Bottom) {
  std::vector<int> Rows;
  for (int Y = Top; Y < Bottom; ++Y) {
    int Black = 0;
    for (int X = 0; X < BarRight; ++X)
      Black += (host::PixelToColor(Shot.Pixel(X, Y)) & 0xFFFFFF) == host::clBlack;
    if (Black >= BarRight * 3 / 4)
      Rows.push_back(Y);
  }
  return Rows;
}

TEST_F(MainFormTest, AnItemDraggedOntoAnotherGroupsButtonOpensItAndDropsAtTheMark) {
  // Inbox's icon, past the drag threshold, onto the Calendar button: the group opens once the
  // drag has rested there 500 ms. Then into the gap between Calendar and Journal, and released.
  Play(std::string("move 90 45\ndown left\nmove 90 60\nmove ") + CalendarButton +
       "\nwait 400\ndump\nwait 200\ndump\nmove 90 98\nmove 90 108\nshot mark.png\nup left\n"
       "shot dropped.png\ndump\n");
  ASSERT_EQ(Dumps.size(), 3u) << Output;
  const size_t Rested = Output.find(Dumps[0]) + Dumps[0].size();
  const size_t Opens = Traced("OutBar1.OnChanging(OutBar1, CalendarGroup, True)\n");
  EXPECT_TRUE(Opens >= Rested && Opens < Output.find(Dumps[1])) << Output;
  EXPECT_EQ(ValueOf(Dumps[0], "OutBar1", "ActiveGroupIndex"), "0");
  EXPECT_EQ(ValueOf(Dumps[1], "OutBar1", "ActiveGroupIndex"), "1");

  const host::TSurface Mark = Shot("mark.png"), Dropped = Shot("dropped.png");
  const TPlace Calendar = FindIcon(Mark, TDemoIcon::Calendar, 32, 0, BarRight);
  const TPlace Journal = FindIcon(Mark, TDemoIcon::Journal, 32, 0, BarRight);
  ASSERT_TRUE(Calendar.Found() && Journal.Found());
  // The mark between the two items; nothing of it is left after the drop.
  EXPECT_FALSE(MarkRows(Mark, Calendar.Y + 32, Journal.Y).empty()) << "no drop mark";
  EXPECT_TRUE(MarkRows(Dropped, Calendar.Y + 32, Dropped.Height()).empty());

  // The item moved: the target inserted it before the source let it go, and it stands between
  // the two, in the pictures and in the list's items.
  const size_t Inserted = Traced("CalendarList.OnInsert(CalendarList, TVXVertListItem)\n");
  ASSERT_NE(Inserted, std::string::npos) << Output;
  EXPECT_NE(Traced("MailList.OnDeletion(MailList, TVXVertListItem)\n", Inserted), std::string::npos)
      << Output;
  const TPlace Inbox = FindIcon(Dropped, TDemoIcon::Inbox, 32, 0, BarRight);
  ASSERT_TRUE(Inbox.Found());
  EXPECT_GT(Inbox.Y, FindIcon(Dropped, TDemoIcon::Calendar, 32, 0, BarRight).Y);
  EXPECT_LT(Inbox.Y, FindIcon(Dropped, TDemoIcon::Journal, 32, 0, BarRight).Y);
  const std::string& Last = Dumps[2];
  const size_t List = Last.find("object CalendarList: ");
  const size_t A = Last.find("Caption = 'Calendar'", List),
               B = Last.find("Caption = 'Inbox'", List), C = Last.find("Caption = 'Journal'", List);
  EXPECT_TRUE(A < B && B < C) << Last.substr(List, 600);
  const size_t Mail = Last.find("object MailList: ");
  EXPECT_EQ(Last.substr(Mail, List - Mail).find("'Inbox'"), std::string::npos);
}

TEST_F(MainFormTest, TheFolderPanelUnpinsIntoADropDownAndPinsBack) {
  // The pin at the right of the folder panel's header; the header bar's caption at its left; the
  // pin of the hanging panel, which hangs 4 pixels further left and 5 lower inside its frame.
  Play(
      "shot pinned.png\ndump\nclick left 325 40\nshot unpinned.png\ndump\nclick left 215 14\n"
      "shot dropped.png\nclick left 325 44\nshot back.png\ndump\n");
  ASSERT_EQ(Dumps.size(), 3u) << Output;
  // The folder list's Journal, which no other list of the content shows.
  auto Folder = [&](const char* Name) {
    return FindIcon(Shot(Name), TDemoIcon::Journal, 16, BarRight, Shot(Name).Width());
  };
  const TPlace Pinned = Folder("pinned.png");
  ASSERT_TRUE(Pinned.Found());
  EXPECT_TRUE(Inside(Dumps[0], "FolderPanel", "ContentPane"));
  EXPECT_EQ(ValueOf(Dumps[0], "MailSplitter", "Left"), "150");
  EXPECT_EQ(ValueOf(Dumps[0], "Header", "ButtonInCaption"), "");

  // Unpinned: out of its place, the messages take the room, the caption is a drop-down button.
  EXPECT_FALSE(Folder("unpinned.png").Found());
  EXPECT_EQ(ValueOf(Dumps[1], "MailSplitter", "Left"), "0");
  EXPECT_EQ(ValueOf(Dumps[1], "Header", "ButtonInCaption"), "True");

  // Dropped down below the header bar, over the messages.
  const TPlace Dropped = Folder("dropped.png");
  ASSERT_TRUE(Dropped.Found());
  EXPECT_GT(Dropped.Y, Pinned.Y);
  EXPECT_NE(Traced("Header.OnDropHeaderPanel(Header, ?)\n"), std::string::npos) << Output;

  // Pinned back: in its place as before.
  const TPlace Back = Folder("back.png");
  EXPECT_EQ(Back.X, Pinned.X);
  EXPECT_EQ(Back.Y, Pinned.Y);
  EXPECT_TRUE(Inside(Dumps[2], "FolderPanel", "ContentPane"));
  EXPECT_EQ(ValueOf(Dumps[2], "FolderPanel", "Align"), "alLeft");
  EXPECT_EQ(ValueOf(Dumps[2], "FolderPanel", "Width"), "150");
  EXPECT_EQ(ValueOf(Dumps[2], "MailSplitter", "Left"), "150");
  EXPECT_EQ(ValueOf(Dumps[2], "Header", "ButtonInCaption"), "");
}

TEST_F(MainFormTest, BothSplittersDrag) {
  // The bar between the Outlook bar and the content (columns 180 to 183), then the one between
  // the messages and the preview (rows 200 to 203), each grabbed 2 pixels into it. The bars'
  // leading edges follow to column 238 and row 258; the panes before them end one pixel short,
  // at the node's inner bevel.
  Play(
      "move 182 300\ndown left\nmove 200 300\nmove 240 300\nup left\nshot wide.png\n"
      "move 500 202\ndown left\nmove 500 230\nmove 500 260\nup left\ndump\n");
  ASSERT_EQ(Dumps.size(), 1u) << Output;
  EXPECT_EQ(ValueOf(Dumps[0], "NavPane", "Width"), "237");
  EXPECT_EQ(ValueOf(Dumps[0], "OutBar1", "Width"), "237");
  EXPECT_EQ(ValueOf(Dumps[0], "MessagesPane", "Height"), "227");
  // The bar's items are centred in its new width.
  const TPlace Inbox = FindIcon(Shot("wide.png"), TDemoIcon::Inbox, 32, 0, 237);
  ASSERT_TRUE(Inbox.Found());
  EXPECT_EQ(Inbox.X, (237 - 32) / 2);
}

TEST_F(MainFormTest, TheShortcutsOpenTheDemosFilesThroughTheDesktopOpener) {
  // The opener the shell runs writes down its argument and opens nothing.
  const fs::path Bin = Dir / "bin", Opened = Dir / "opened";
  fs::create_directories(Bin);
  {
    std::ofstream Opener(Bin / "xdg-open");
    Opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >>'" << Opened.string() << "'\n";
  }
  fs::permissions(Bin / "xdg-open", fs::perms::owner_all);
  TVariable Path("PATH", Bin.string() + ":" + std::getenv("PATH"));
  // The Shortcuts button at the bar's bottom; its two items, the folder and the text file.
  Play("click left 90 522\nclick left 40 150\nwait 600\nclick left 40 178\n");
  const std::string Execute =
      "OutBar1.OnExecuteItem(ShortcutsList, TVXVertListItem, False)\n"
      "ShortcutsList.OnExecuteItem(ShortcutsList, TVXVertListItem, False)\n";
  const size_t First = Traced(Execute);
  ASSERT_NE(First, std::string::npos) << Output;
  EXPECT_NE(Traced(Execute, First + 1), std::string::npos) << Output;

  const fs::path Folder = Dir / "vxdemo";
  const std::set<std::string> Expected = {Folder.string(), (Folder / "Read me.txt").string()};
  // The openers run apart from the demo, in any order: their records are awaited, within bounds.
  auto Recorded = [&] {
    std::set<std::string> Lines;
    std::istringstream In(Slurp(Opened));
    for (std::string Line; std::getline(In, Line);)
      Lines.insert(Line);
    return Lines;
  };
  for (int I = 0; I < 200 && Recorded() != Expected; ++I)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(Recorded(), Expected);
  EXPECT_NE(Slurp(Folder / "Read me.txt").find("vxdemo"), std::string::npos);
}

// Without a place for the demo's files the built-in form does not load: status 2 and what went
// wrong, at the end of the form as the reader reports a failed loading, never a crash.
TEST_F(MainFormTest, NoPlaceForTheDemosFilesIsAFormError) {
  const fs::path File = Dir / "plain-file";
  std::ofstream(File) << "x";
  fs::create_directories(Dir / "taken");
  std::ofstream(Dir / "taken" / "vxdemo") << "x";
  const struct {
    fs::path Temp;
    std::string Error;
  } Cases[] = {
      {File, "Error loading MainForm: No temporary directory for the demo's files: "},
      {Dir / "taken", "Error loading MainForm: Cannot make " + (Dir / "taken" / "vxdemo").string()},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Temp.string());
    TVariable Temp("TMPDIR", C.Temp.string());
    Err.str("");
    EXPECT_EQ(demo::Run({"--headless"}, Out, Err), 2);
    EXPECT_EQ(Err.str().rfind("(built-in form):", 0), 0u) << Err.str();
    EXPECT_NE(Err.str().find(C.Error), std::string::npos) << Err.str();
  }
}

// The form's dump read back as a form file makes the same form: the pictures and the shortcuts
// that code adds are not added a second time.
TEST_F(MainFormTest, ItsDumpReadsBackToTheSameForm) {
  Out.str("");
  ASSERT_EQ(demo::Run({"--headless", "--dump"}, Out, Err), 0) << Err.str();
  const std::string First = Out.str();
  const fs::path File = Dir / "dump.vxf";
  std::ofstream(File, std::ios::binary) << First;
  Out.str("");
  ASSERT_EQ(demo::Run({"--headless", "--form", File.string(), "--dump"}, Out, Err), 0) << Err.str();
  EXPECT_EQ(Out.str(), First);
}

}  // namespace
