// The vertical item list's item model: shortcut items with the icons of programs (the peicon
// seeds, fuzz/make_peicon_corpus.py describes their pictures) and of documents (a private MIME
// database and icon theme), copies of items, emptying the store, the caption editor placed over
// the caption in both views as the user opens and types into it, and the internal change an
// edit counts as.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/core/streams.h"
#include "host/graphics/codecs.h"
#include "host/graphics/imagelist.h"
#include "host/graphics/text.h"
#include "host/stdctrls/edit.h"
#include "host/windows/input.h"
#include "host/windows/window.h"
#include "vxout/vxOutBar.h"

namespace {

using namespace host;
using namespace vx;
namespace fs = std::filesystem;

const fs::path kPeIcons = fs::path(__FILE__).parent_path() / "../../fuzz/corpus/peicon";

class VertListItemsTest : public ::testing::Test {
 protected:
  VertListItemsTest() {
    InitVxOutBar();
    List = new TVXVertListView(Form);
    List->SetParent(Form);
    // A sunken client edge of 2 pixels leaves a client area of 100 x 200.
    List->SetBounds(10, 10, 104, 204);
    H.ShowForm(Form);
  }

  TListItem* Add(const std::string& Caption) {
    TListItem* Item = List->Items()->Add();
    Item->SetCaption(Caption);
    return Item;
  }
  int LineHeight() {
    auto DC = CreateCompatibleDC(nullptr);
    DC->SetFont(List->Font()->Desc());
    return GetTextMetrics(DC.get()).tmHeight;
  }
  // The caption editor of the edit under way, nullptr when there is none.
  HWND EditWindow() { return reinterpret_cast<HWND>(List->Perform(LVM_GETEDITCONTROL)); }
  // The editor's window rectangle in the list's client coordinates.
  TRect EditorRect(HWND Edit) {
    return MapWindowRect(nullptr, List->Handle(), GetWindowRect(Edit));
  }

  hosttest::TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TVXVertListView* List = nullptr;
};

// ---- shortcut items

// A private desktop: MIME globs and an icon theme in a temporary directory, found through the
// XDG variables, and a copy of the icon program under a name in capitals.
class VertListShortcutTest : public VertListItemsTest {
 protected:
  VertListShortcutTest() {
    char Template[] = "/tmp/vxout-shortcut-XXXXXX";
    Dir = ::mkdtemp(Template);
    Keep("XDG_DATA_HOME", OldHome);
    Keep("XDG_DATA_DIRS", OldDirs);
    ::setenv("XDG_DATA_HOME", (Dir / "home").string().c_str(), 1);
    ::setenv("XDG_DATA_DIRS", (Dir / "system").string().c_str(), 1);
    WriteFile("system/mime/globs2", "50:text/plain:*.txt\n");
    Square("system/icons/hicolor/32x32/mimetypes/text-plain.png", 32, 0x00FFFF00);
    Square("system/icons/hicolor/16x16/mimetypes/text-plain.png", 16, 0x0000FFFF);
    fs::copy_file(kPeIcons / "icons.exe", Dir / "MAIL.EXE");
    fs::copy_file(kPeIcons / "plain.exe", Dir / "plain.exe");
    WriteFile("notes.txt", "notes\n");
    WriteFile("data.unknownext", "?\n");
    Large.SetSize(32, 32);
    Small.SetSize(16, 16);
  }
  ~VertListShortcutTest() override {
    Put("XDG_DATA_HOME", OldHome);
    Put("XDG_DATA_DIRS", OldDirs);
    fs::remove_all(Dir);
  }
  static void Keep(const char* Name, std::optional<std::string>& Into) {
    if (const char* V = std::getenv(Name))
      Into = V;
  }
  static void Put(const char* Name, const std::optional<std::string>& Value) {
    if (Value)
      ::setenv(Name, Value->c_str(), 1);
    else
      ::unsetenv(Name);
  }
  void WriteFile(const std::string& Rel, const std::string& Text) {
    fs::create_directories((Dir / Rel).parent_path());
    std::ofstream(Dir / Rel, std::ios::binary) << Text;
  }
  // A square PNG of one opaque colour (0xRRGGBB).
  void Square(const std::string& Rel, int Side, uint32_t Rgb) {
    TSurface S(Side, Side, 0xFF000000u | Rgb);
    TMemoryStream Out;
    WritePng(Out, S, true);
    WriteFile(Rel, std::string(Out.Data()));
  }
  std::string Path(const std::string& Name) { return (Dir / Name).string(); }
  // A picture of one colour added to an image list, so that it holds one image more.
  static void AddFiller(TImageList& Images) {
    TBitmap Picture(Images.Width(), Images.Height());
    Picture.Canvas().Brush().SetColor(clGray);
    Picture.Canvas().FillRect(Rect(0, 0, Images.Width(), Images.Height()));
    Images.Add(&Picture, nullptr);
  }
  static TColor ImageColor(const TImageList& Images, int Index, int X, int Y) {
    TBitmap B;
    Images.GetBitmap(Index, &B);
    return PixelToColor(B.Surface().Row(Y)[X]);
  }

  fs::path Dir;
  std::optional<std::string> OldHome, OldDirs;
  TImageList Large{nullptr};
  TImageList Small{nullptr};
};

// The program's own first icon, found whatever the case of ".exe", in both sizes; the item
// shows its large picture in the icon cell.
TEST_F(VertListShortcutTest, AProgramGivesItsOwnIcons) {
  List->SetLargeImages(&Large);
  List->SetSmallImages(&Small);
  TVXVertListItem* Item = List->AddShortcut("Mail", Path("MAIL.EXE"), "--new");
  ASSERT_EQ(List->Items()->Count(), 1);
  EXPECT_EQ(List->Items()->Item(0), Item);
  EXPECT_EQ(Item->Caption(), "Mail");
  EXPECT_EQ(Item->FileName(), Path("MAIL.EXE"));
  EXPECT_EQ(Item->Parameters(), "--new");
  ASSERT_EQ(Large.Count(), 1);
  ASSERT_EQ(Small.Count(), 1);
  EXPECT_EQ(Item->ImageIndex(), 0);
  // The 32-bit picture's left half is red; the 4-bit one is green.
  EXPECT_EQ(ImageColor(Large, 0, 8, 20), clRed);
  EXPECT_EQ(ImageColor(Small, 0, 8, 8), clLime);
  H.ProcessMessages();
  TRect Icon = Item->DisplayRect(drIcon);
  TPoint Image{(Icon.Left + Icon.Right - 32) / 2, (Icon.Top + Icon.Bottom - 32) / 2};
  EXPECT_EQ(H.Pixel(H.At(List, Image.X + 8, Image.Y + 20)), clRed);
}

// Image lists of other sizes get the program's icons scaled to their size, not cut.
TEST_F(VertListShortcutTest, AProgramsIconsFitListsOfOtherSizes) {
  Large.SetSize(48, 48);
  Small.SetSize(24, 20);
  List->SetLargeImages(&Large);
  List->SetSmallImages(&Small);
  TVXVertListItem* Item = List->AddShortcut("Mail", Path("MAIL.EXE"), "");
  EXPECT_EQ(Item->ImageIndex(), 0);
  ASSERT_EQ(Large.Count(), 1);
  // The 32-bit picture: red on the left, blue on the right, both halves of the list's width.
  EXPECT_EQ(ImageColor(Large, 0, 12, 30), clRed);
  EXPECT_EQ(ImageColor(Large, 0, 40, 40), clBlue);
  // The 4-bit picture: green but for its clear top-left quarter of a quarter.
  ASSERT_EQ(Small.Count(), 1);
  EXPECT_EQ(ImageColor(Small, 0, 20, 16), clLime);
}

// A document takes the desktop's icon for its type, in each list's size.
TEST_F(VertListShortcutTest, ADocumentGivesItsAssociatedIcon) {
  List->SetLargeImages(&Large);
  List->SetSmallImages(&Small);
  TVXVertListItem* Item = List->AddShortcut("Notes", Path("notes.txt"), "");
  ASSERT_EQ(Large.Count(), 1);
  ASSERT_EQ(Small.Count(), 1);
  EXPECT_EQ(Item->ImageIndex(), 0);
  EXPECT_EQ(ImageColor(Large, 0, 16, 16), clYellow);
  EXPECT_EQ(ImageColor(Small, 0, 8, 8), clAqua);
  EXPECT_EQ(Item->FileName(), Path("notes.txt"));
}

// The image index is the small list's when both are assigned, the one list's otherwise; a file
// without an icon still gets its item, with image index -1 and no image added.
TEST_F(VertListShortcutTest, TheIndexKeptAndFilesWithoutIcons) {
  struct Case {
    const char* What;
    const char* File;
    bool UseLarge, UseSmall;
    int LargeFillers, SmallFillers;
    int Index, LargeCount, SmallCount;
  } Cases[] = {
      {"equal lengths", "MAIL.EXE", true, true, 2, 2, 2, 3, 3},
      {"large one longer", "MAIL.EXE", true, true, 1, 0, 0, 2, 1},
      {"large one longer, a document", "notes.txt", true, true, 1, 0, 0, 2, 1},
      {"large only", "notes.txt", true, false, 3, 0, 3, 4, 0},
      {"small only", "MAIL.EXE", false, true, 0, 1, 1, 0, 2},
      {"no image lists", "MAIL.EXE", false, false, 0, 0, -1, 0, 0},
      {"a program without icons", "plain.exe", true, true, 1, 1, -1, 1, 1},
      {"a missing program", "gone.exe", true, true, 0, 0, -1, 0, 0},
      {"a document of no known type", "data.unknownext", true, true, 0, 1, -1, 0, 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.What);
    List->Items()->Clear();
    Large.Clear();
    Small.Clear();
    for (int I = 0; I < C.LargeFillers; ++I)
      AddFiller(Large);
    for (int I = 0; I < C.SmallFillers; ++I)
      AddFiller(Small);
    List->SetLargeImages(C.UseLarge ? &Large : nullptr);
    List->SetSmallImages(C.UseSmall ? &Small : nullptr);
    TVXVertListItem* Item = List->AddShortcut("Item", Path(C.File), "p");
    ASSERT_EQ(List->Items()->Count(), 1);
    EXPECT_EQ(Item->Caption(), "Item");
    EXPECT_EQ(Item->FileName(), Path(C.File));
    EXPECT_EQ(Item->ImageIndex(), C.Index);
    EXPECT_EQ(Large.Count(), C.LargeCount);
    EXPECT_EQ(Small.Count(), C.SmallCount);
  }
}

// ---- copies

TEST_F(VertListItemsTest, AssignItemCopiesTheItemButNotTheShortcut) {
  auto* Source = static_cast<TVXVertListItem*>(Add("Inbox"));
  int Data = 0;
  Source->SetData(&Data);
  Source->SetImageIndex(3);
  Source->SetOverlayIndex(1);
  Source->SetStateIndex(2);
  Source->SubItems()->Add("12 unread");
  Source->SubItems()->Add("local");
  Source->SetFileName("/usr/bin/mail");
  Source->SetParameters("-i");
  int SourceClicks = 0;
  Source->OnClick() = [&](TObject*) { ++SourceClicks; };
  auto* Dest = static_cast<TVXVertListItem*>(Add("Old"));
  Dest->SetFileName("/home/me/old.txt");
  List->AssignItem(Dest, Source);
  EXPECT_EQ(Dest->Caption(), "Inbox");
  EXPECT_EQ(Dest->Data(), &Data);
  EXPECT_EQ(Dest->ImageIndex(), 3);
  EXPECT_EQ(Dest->OverlayIndex(), 1);
  EXPECT_EQ(Dest->StateIndex(), 2);
  ASSERT_EQ(Dest->SubItems()->Count(), 2);
  EXPECT_EQ(Dest->SubItems()->Strings(1), "local");
  EXPECT_EQ(Dest->FileName(), "/home/me/old.txt");
  EXPECT_EQ(Dest->Parameters(), "");
  EXPECT_FALSE(Dest->HasOnClick());
  Dest->DoClick();
  EXPECT_EQ(SourceClicks, 0);
  // The copy is laid out in the column with its new caption.
  EXPECT_EQ(Dest->DisplayRect(drBounds).Top,
            Source->DisplayRect(drBounds).Bottom + 2 * List->ItemPadding() + 10);
}

// ---- emptying the store

// After Clear the view is back at the top: items added next start in view.
TEST_F(VertListItemsTest, ClearScrollsBackToTheTop) {
  for (int I = 0; I < 12; ++I)
    Add("Item " + std::to_string(I));
  List->Items()->Item(11)->MakeVisible(false);
  ASSERT_GT(List->Origin().Y, 0);
  List->Items()->Clear();
  EXPECT_EQ(List->Origin(), (TPoint{0, 0}));
  TListItem* Item = Add("Fresh");
  EXPECT_EQ(Item->DisplayRect(drBounds).Top, 5);
  EXPECT_TRUE(List->IsVisible(Item, false));
}

// Neither freeing a list nor freeing its form in the middle of an edit passes deletions to the
// host (not even emptying the store) or commits the edit.
TEST_F(VertListItemsTest, DestroyingNeverDeletesThroughTheHost) {
  for (bool FreeTheForm : {false, true}) {
    SCOPED_TRACE(FreeTheForm ? "form freed" : "list freed");
    auto* Other = new TForm(nullptr);
    Other->SetBoundsRect(Rect(500, 100, 700, 400));
    auto* L = new TVXVertListView(Other);
    L->SetParent(Other);
    H.ShowForm(Other);
    for (const char* Caption : {"Inbox", "Sent", "Drafts"})
      L->Items()->Add()->SetCaption(Caption);
    int Deletions = 0, Edits = 0;
    L->OnDeletion = [&](TObject*, TListItem*) { ++Deletions; };
    L->OnEdited = [&](TObject*, TListItem*, std::string&) { ++Edits; };
    ASSERT_TRUE(L->Items()->Item(1)->EditCaption());
    HWND Edit = reinterpret_cast<HWND>(L->Perform(LVM_GETEDITCONTROL));
    ASSERT_NE(Edit, nullptr);
    if (FreeTheForm) {
      Other->Free();
    } else {
      // A neighbour freed with the same owner may still empty the list.
      L->Destroying();
      L->Items()->Clear();
      EXPECT_EQ(L->Items()->Count(), 3);
      L->Free();
    }
    H.ProcessMessages();
    EXPECT_FALSE(IsWindow(Edit));
    EXPECT_EQ(Deletions, 0);
    EXPECT_EQ(Edits, 0);
    if (!FreeTheForm)
      Other->Free();
  }
}

// ---- the caption editor

// F2 and EditCaption open the editor across the list's width, 10 px in from each side, 2 px
// above the caption and one line high; in small icons it starts 3 px right of the label and
// reaches to 10 px before the right side. Enter stores the typed caption.
TEST_F(VertListItemsTest, TheEditorStandsOverTheCaptionInBothViews) {
  for (TViewStyle Style : {vsIcon, vsSmallIcon}) {
    for (bool ByKey : {true, false}) {
      SCOPED_TRACE(std::string(Style == vsIcon ? "large" : "small") + (ByKey ? ", F2" : ", code"));
      List->Items()->Clear();
      List->SetViewStyle(Style);
      Add("Inbox");
      TListItem* Item = Add("Sent items");
      Add("Drafts");
      TRect Label = Item->DisplayRect(drLabel);
      if (ByKey) {
        List->SetFocus();
        Item->SetFocused(true);
        H.Key(VK_F2);
      } else {
        ASSERT_TRUE(Item->EditCaption());
      }
      HWND Edit = EditWindow();
      ASSERT_NE(Edit, nullptr);
      ASSERT_EQ(List->EditItem(), Item);
      TRect R = EditorRect(Edit);
      if (Style == vsIcon)
        EXPECT_EQ(R, Rect(10, Label.Top - 2, 90, Label.Top - 2 + LineHeight() + 4));
      else
        EXPECT_EQ(R, Rect(Label.Left + 3, Label.Top, 90, Label.Top + LineHeight() + 4));
      H.Type("Outbox");
      H.Key(VK_RETURN);
      EXPECT_FALSE(List->IsEditing());
      EXPECT_EQ(Item->Caption(), "Outbox");
      // Given back its own procedure, the finished editor goes where it is told.
      if (IsWindow(Edit)) {
        SetWindowPos(Edit, nullptr, 1, 2, 30, 20, SWP_NOZORDER | SWP_NOACTIVATE);
        EXPECT_EQ(EditorRect(Edit), Rect(1, 2, 31, 22));
      }
      H.ProcessMessages();
    }
  }
}

// A list narrower than the two margins gives the editor its whole width; an editor that would
// reach below the client area stops at its bottom.
TEST_F(VertListItemsTest, TheEditorStaysInsideTheClientArea) {
  TListItem* Item = Add("Inbox");
  TRect Label = Item->DisplayRect(drLabel);
  // The client bottom 3 px below the caption's top: the editor starts 2 px above it.
  List->SetHeight(Label.Top + 3 + 4);
  ASSERT_EQ(List->ClientHeight(), Label.Top + 3);
  ASSERT_TRUE(Item->EditCaption());
  EXPECT_EQ(EditorRect(EditWindow()), Rect(10, Label.Top - 2, 90, Label.Top + 3));
  H.Key(VK_ESCAPE);
  List->SetWidth(18 + 4);
  ASSERT_TRUE(Item->EditCaption());
  TRect R = EditorRect(EditWindow());
  EXPECT_EQ(R.Left, 0);
  EXPECT_EQ(R.Right, 18);
  EXPECT_LE(R.Bottom, List->ClientHeight());
  H.Key(VK_ESCAPE);
  EXPECT_EQ(Item->Caption(), "Inbox");
}

// In large icons the editor wraps what is typed and grows down by one line height for each new
// line, keeping its sides, until it reaches the client bottom, where it stops.
TEST_F(VertListItemsTest, TheLargeIconEditorGrowsWithItsLinesToTheClientBottom) {
  List->SetHeight(100 + 4);
  TListItem* Item = Add("Inbox");
  const int Top = Item->DisplayRect(drLabel).Top - 2;
  const int Bottom = List->ClientHeight();
  ASSERT_TRUE(Item->EditCaption());
  HWND Edit = EditWindow();
  int MostLines = 0;
  for (int Word = 0; Word < 40 && Top + MostLines * LineHeight() + 4 <= Bottom; ++Word) {
    H.Type("word ");
    const auto Lines = static_cast<int>(SendMessage(Edit, EM_GETLINECOUNT));
    MostLines = std::max(MostLines, Lines);
    EXPECT_EQ(EditorRect(Edit), Rect(10, Top, 90, std::min(Top + Lines * LineHeight() + 4, Bottom)))
        << Word;
  }
  EXPECT_GE(MostLines, 3);
  EXPECT_EQ(EditorRect(Edit).Bottom, Bottom);
  H.Key(VK_RETURN);
  EXPECT_EQ(Item->Caption().substr(0, 10), "word word ");
}

// Scrolling ends the edit under way without storing what was typed.
TEST_F(VertListItemsTest, ScrollingEndsTheEdit) {
  for (int I = 0; I < 8; ++I)
    Add("Item " + std::to_string(I));
  TListItem* Item = List->Items()->Item(1);
  ASSERT_TRUE(Item->EditCaption());
  H.Type("Renamed");
  List->Scroll(0, 20);
  EXPECT_FALSE(List->IsEditing());
  EXPECT_EQ(EditWindow(), nullptr);
  EXPECT_EQ(Item->Caption(), "Item 1");
  EXPECT_EQ(List->Origin().Y, 20);
}

// An edit counts as an internal change from its begin to its end, and the request that starts
// one counts as one around the host's handling: items inserted meanwhile are not laid out.
TEST_F(VertListItemsTest, InsertionsDuringAnEditAreNotLaidOut) {
  Add("Inbox");
  Add("Sent");
  ASSERT_TRUE(List->Items()->Item(0)->EditCaption());
  TListItem* During = List->Items()->Add();
  EXPECT_EQ(During->Position(), (TPoint{0, 0}));
  // Starting the next edit ends this one first; its OnEdited runs inside that request.
  // (The caption stored after it lays out again; the insertion itself must not.)
  std::optional<TPoint> InsertedAt;
  List->OnEdited = [&](TObject*, TListItem*, std::string&) {
    InsertedAt = List->Items()->Add()->Position();
  };
  H.Type("Mail");
  ASSERT_TRUE(List->Items()->Item(1)->EditCaption());
  EXPECT_EQ(InsertedAt, (TPoint{0, 0}));
  List->OnEdited = nullptr;
  H.Key(VK_RETURN);
  // A refused edit ends too, and the count with it.
  List->OnEditing = [](TObject*, TListItem*, bool& Allow) { Allow = false; };
  EXPECT_FALSE(List->Items()->Item(0)->EditCaption());
  // Once the edits are over, an insertion lays every item out again.
  TListItem* After = Add("After");
  int Y = 5;
  for (int I = 0; I < List->Items()->Count(); ++I) {
    TRect B = List->Items()->Item(I)->DisplayRect(drBounds);
    EXPECT_EQ(B.Top, Y) << "item " << I;
    Y += B.Height() + 10;
  }
  EXPECT_NE(After->Position(), (TPoint{0, 0}));
}

}  // namespace
