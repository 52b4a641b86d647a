// The list view's caption editor as the user drives it: F2 begins an edit over the label with
// the caption selected, typing replaces it, Enter and a click elsewhere commit, Escape cancels;
// the notifications begin and end every edit, a refused one too; a descendant may replace the
// edit window's procedure, and the selection goes through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/graphics/text.h"
#include "host/listview/listview.h"
#include "host/windows/input.h"

namespace {

using namespace host;
using hosttest::TFormHarness;
using Strings = std::vector<std::string>;

// A descendant that logs the label-edit notifications and may put its own procedure on the
// edit window while the edit begins: that one selects the caption up to its first dot.
class TEditProbeList : public TCustomListView {
  HOST_CLASS(TEditProbeList, TCustomListView)
 public:
  using TCustomListView::TCustomListView;
  Strings Log;
  bool ReplaceEditProc = false;

 protected:
  HOST_MESSAGE(CN_NOTIFY, CNNotify, TWMNotify)
};
HOST_IMPLEMENT_CLASS(TEditProbeList)

void TEditProbeList::CNNotify(TWMNotify& Message) {
  const auto* Info = reinterpret_cast<const NMLVDISPINFO*>(Message.NMHdr);
  uint32_t Code = Message.NMHdr->code;
  if (Code == LVN_BEGINLABELEDIT) {
    bool HasEditor = Perform(LVM_GETEDITCONTROL) != 0;
    Log.push_back("begin " + std::to_string(Info->item.iItem) + (HasEditor ? " with editor" : ""));
    if (ReplaceEditProc) {
      auto Edit = reinterpret_cast<HWND>(Perform(LVM_GETEDITCONTROL));
      TWndProc Old = GetWindowProc(Edit);
      SetWindowProc(Edit, [this, Old](HWND W, uint32_t Msg, intptr_t WParam, intptr_t LParam) {
        if (Msg == EM_SETSEL) {
          Log.push_back("EM_SETSEL " + std::to_string(WParam) + "," + std::to_string(LParam));
          std::string Text = FindControl(W)->GetText();
          size_t Dot = Text.find('.');
          if (Dot != std::string::npos)
            LParam = static_cast<intptr_t>(Dot);
        }
        return CallWindowProc(Old, W, Msg, WParam, LParam);
      });
    }
  } else if (Code == LVN_ENDLABELEDIT) {
    Log.push_back("end " + std::to_string(Info->item.iItem) + " " +
                  (Info->item.pszText ? "'" + std::string(Info->item.pszText) + "'" : "none"));
  }
  HOST_INHERITED_MESSAGE(Message);
}

class ListViewLabelEditTest : public ::testing::Test {
 protected:
  ListViewLabelEditTest() {
    List->SetBounds(10, 10, 160, 200);
    List->SetParent(Form);
    Other->SetBounds(200, 10, 80, 24);
    Other->SetParent(Form);
    for (const char* Caption : {"Inbox", "report.txt"}) {
      TListItem* Item = List->Items()->Add();
      Item->SetCaption(Caption);
      Item->SetPosition({0, Item->Index() * 70});
    }
    List->OnEditing = [this](TObject*, TListItem* Item, bool& Allow) {
      List->Log.push_back("OnEditing " + Item->Caption());
      Allow = AllowEdit;
    };
    List->OnEdited = [this](TObject*, TListItem* Item, std::string& S) {
      List->Log.push_back("OnEdited " + Item->Caption() + " -> " + S);
      S += Suffix;
    };
    H.ShowForm(Form);
    H.Click(TFormHarness::At(List, 18, 18));
  }
  // The edit window of the edit under way, nullptr when there is none.
  TCustomEdit* Editor() {
    auto Edit = reinterpret_cast<HWND>(List->Perform(LVM_GETEDITCONTROL));
    return Edit ? As<TCustomEdit>(FindControl(Edit)) : nullptr;
  }
  TFormHarness H;
  TForm* Form = H.NewForm(Rect(100, 100, 400, 400));
  TEditProbeList* List = new TEditProbeList(Form);
  TEdit* Other = new TEdit(Form);
  bool AllowEdit = true;
  std::string Suffix;
};

TEST_F(ListViewLabelEditTest, F2TypingAndEnterStoreTheCaption) {
  H.Key(VK_F2);
  TCustomEdit* Edit = Editor();
  ASSERT_NE(Edit, nullptr);
  EXPECT_TRUE(List->IsEditing());
  EXPECT_EQ(GetFocus(), Edit->Handle());
  EXPECT_TRUE(IsWindowVisible(Edit->Handle()));
  EXPECT_EQ(Edit->GetText(), "Inbox");
  EXPECT_EQ(Edit->SelStart(), 0);
  EXPECT_EQ(Edit->SelLength(), 5);
  TRect Label = List->Items()->Item(0)->DisplayRect(drLabel);
  EXPECT_EQ(Edit->Left(), Label.Left);
  EXPECT_EQ(Edit->Top(), Label.Top);
  H.Type("Mail");
  Suffix = "!";
  H.Key(VK_RETURN);
  EXPECT_EQ(List->Log, (Strings{"begin 0 with editor", "OnEditing Inbox", "end 0 'Mail'",
                                "OnEdited Inbox -> Mail"}));
  EXPECT_EQ(List->Items()->Item(0)->Caption(), "Mail!");
  EXPECT_FALSE(List->IsEditing());
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(GetFocus(), List->Handle());
  H.ProcessMessages();  // the finished editor goes
  EXPECT_EQ(List->ControlCount(), 0);
}

TEST_F(ListViewLabelEditTest, EscapeCancelsAndLeavesTheCaption) {
  H.Key(VK_F2);
  H.Type("Junk");
  H.Key(VK_ESCAPE);
  EXPECT_EQ(List->Log, (Strings{"begin 0 with editor", "OnEditing Inbox", "end 0 none"}));
  EXPECT_EQ(List->Items()->Item(0)->Caption(), "Inbox");
  EXPECT_EQ(GetFocus(), List->Handle());
  // The keys reach the list again: Down moves the focus.
  H.Key(VK_DOWN);
  EXPECT_EQ(List->ItemFocused(), List->Items()->Item(1));
}

TEST_F(ListViewLabelEditTest, ClickingElsewhereCommits) {
  H.Key(VK_F2);
  H.Type("Sent");
  H.Click(TFormHarness::At(Other, 5, 5));
  EXPECT_EQ(List->Log, (Strings{"begin 0 with editor", "OnEditing Inbox", "end 0 'Sent'",
                                "OnEdited Inbox -> Sent"}));
  EXPECT_EQ(List->Items()->Item(0)->Caption(), "Sent");
  EXPECT_EQ(GetFocus(), Other->Handle());
}

TEST_F(ListViewLabelEditTest, ARefusedBeginStillEnds) {
  AllowEdit = false;
  H.Key(VK_F2);
  EXPECT_EQ(List->Log, (Strings{"begin 0 with editor", "OnEditing Inbox", "end 0 none"}));
  EXPECT_FALSE(List->IsEditing());
  EXPECT_EQ(Editor(), nullptr);
  EXPECT_EQ(GetFocus(), List->Handle());
  EXPECT_FALSE(List->Items()->Item(1)->EditCaption());
  EXPECT_EQ(List->Items()->Item(0)->Caption(), "Inbox");
}

TEST_F(ListViewLabelEditTest, TheSelectionGoesThroughAReplacedProcedure) {
  List->ReplaceEditProc = true;
  ASSERT_TRUE(List->Items()->Item(1)->EditCaption());
  TCustomEdit* Edit = Editor();
  ASSERT_NE(Edit, nullptr);
  EXPECT_EQ(List->Log, (Strings{"begin 1 with editor", "OnEditing report.txt", "EM_SETSEL 0,-1"}));
  EXPECT_EQ(Edit->SelStart(), 0);
  EXPECT_EQ(Edit->SelLength(), 6);
  H.Type("memo");
  H.Key(VK_RETURN);
  EXPECT_EQ(List->Items()->Item(1)->Caption(), "memo.txt");
}

// In the icon view the editor wraps what is typed and grows by a line height for each line; in
// the small-icon view it keeps one line.
TEST_F(ListViewLabelEditTest, TheIconViewEditorGrowsWithItsLines) {
  int LineHeight = 0;
  {
    auto DC = CreateCompatibleDC(nullptr);
    DC->SetFont(List->Font()->Desc());
    LineHeight = GetTextMetrics(DC.get()).tmHeight;
  }
  for (TViewStyle Style : {vsIcon, vsSmallIcon}) {
    SCOPED_TRACE(Style == vsIcon ? "icons" : "small icons");
    List->SetViewStyle(Style);
    TListItem* Item = List->Items()->Item(0);
    ASSERT_TRUE(Item->EditCaption());
    TCustomEdit* Edit = Editor();
    ASSERT_NE(Edit, nullptr);
    const int LabelHeight = Item->DisplayRect(drLabel).Height();
    const int Width = Edit->Width();
    int MostLines = 0;
    for (int Word = 0; Word < 12; ++Word) {
      H.Type("word ");
      const int Lines = Edit->LineCount();
      MostLines = std::max(MostLines, Lines);
      EXPECT_EQ(Edit->Height(), std::max(LabelHeight, Lines * LineHeight + 4)) << Word;
      EXPECT_EQ(Edit->Width(), Width);
    }
    if (Style == vsIcon)
      EXPECT_GE(MostLines, 3);
    else
      EXPECT_EQ(MostLines, 1);
    H.Key(VK_ESCAPE);
  }
}

// An edit ends when code cancels it, when another one begins (committing the first) and when
// its item goes.
TEST_F(ListViewLabelEditTest, CodeEndsEdits) {
  TListItem* First = List->Items()->Item(0);
  TListItem* Second = List->Items()->Item(1);
  First->EditCaption();
  H.Type("A");
  Second->CancelEdit();  // not its edit
  EXPECT_TRUE(List->IsEditing());
  Second->EditCaption();
  EXPECT_EQ(First->Caption(), "A");
  EXPECT_EQ(List->EditItem(), Second);
  Second->CancelEdit();
  EXPECT_FALSE(List->IsEditing());
  First->EditCaption();
  List->Log.clear();
  First->Delete();
  EXPECT_FALSE(List->IsEditing());
  EXPECT_EQ(List->Log, (Strings{"end 0 none"}));
  EXPECT_EQ(List->Perform(LVM_EDITLABEL, 7), 0);
  H.ProcessMessages();
  EXPECT_EQ(List->ControlCount(), 0);
}

// A list freed in the middle of an edit takes its edit window along and tells nobody.
TEST_F(ListViewLabelEditTest, AListFreedWhileEditingEndsQuietly) {
  ASSERT_TRUE(List->Items()->Item(0)->EditCaption());
  H.Key(VK_ESCAPE);  // one finished editor waits in the queue
  ASSERT_TRUE(List->Items()->Item(1)->EditCaption());
  HWND Edit = reinterpret_cast<HWND>(List->Perform(LVM_GETEDITCONTROL));
  int Edited = 0;
  List->OnEdited = [&](TObject*, TListItem*, std::string&) { ++Edited; };
  List->Free();
  H.ProcessMessages();
  EXPECT_FALSE(IsWindow(Edit));
  EXPECT_EQ(Edited, 0);
  EXPECT_EQ(Form->ControlCount(), 1);
}

}  // namespace
