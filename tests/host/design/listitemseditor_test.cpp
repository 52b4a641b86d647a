// The list-view items editor, opened the way a designer opens it (the "Items" property editor's
// Edit) and driven by scripted input while its modal loop waits: adding, deleting, reordering,
// renaming and setting image indexes, with the designer told of each change.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/controls/formharness.h"
#include "host/design/designfixture.h"
#include "host/design/listitemseditor.h"
#include "host/design/registry.h"
#include "host/graphics/theme.h"
#include "host/windows/backend.h"

namespace {

using namespace host;
using namespace designtest;

class ItemsEditorTest : public ::testing::Test {
 protected:
  ItemsEditorTest() {
    List = new TListView(Form);
    List->SetName("ListView1");
    List->SetParent(Form);
    List->SetBounds(10, 10, 150, 150);
    const std::pair<const char*, int> Items[] = {{"Inbox", 0}, {"Sent", 1}, {"Drafts", 2}};
    for (auto [Caption, Image] : Items) {
      TListItem* Item = List->Items()->Add();
      Item->SetCaption(Caption);
      Item->SetImageIndex(Image);
    }
    H.ShowForm(Form);
    H.Backend().SetWaitHandler([this](std::optional<uint64_t>) {
      if (Steps.empty())
        throw std::runtime_error("the items editor is still open after the last step");
      auto Step = std::move(Steps.front());
      Steps.pop_front();
      Step();
    });
  }
  ~ItemsEditorTest() override { H.Backend().SetWaitHandler({}); }

  // The dialog on the screen, while it is open.
  static TListItemsEditor* Dialog() {
    for (int I = 0; I < Screen().FormCount(); ++I) {
      if (auto* D = dynamic_cast<TListItemsEditor*>(Screen().Forms(I)); D && D->Visible())
        return D;
    }
    throw std::runtime_error("the items editor is not open");
  }
  static TControl* Part(const char* Name) {
    auto* C = dynamic_cast<TControl*>(Dialog()->FindComponent(Name));
    if (!C)
      throw std::runtime_error(std::string("the items editor has no ") + Name);
    return C;
  }
  static void ClickAt(TPoint P) {
    InputMouseMove(P);
    InputMouseButton(TRawButton::Left, true, P);
    InputMouseButton(TRawButton::Left, false, P);
  }
  static TRect RowRect(int Row) {
    auto* Rows = static_cast<TListView*>(Part("ItemList"));
    return Rows->Items()->Item(Row)->DisplayRect(drLabel);
  }

  // Steps the dialog's loop plays, one each time it waits for input.
  void Click(const char* Name) {
    Steps.push_back([=] { ClickAt(Part(Name)->ClientToScreen({10, 8})); });
  }
  void ClickRow(int Row) {
    Steps.push_back([=] {
      TRect R = RowRect(Row);
      ClickAt(Part("ItemList")->ClientToScreen({R.Left + 4, R.Top + R.Height() / 2}));
    });
  }
  // Replaces the text of the edit with the focus, as Ctrl+A and typing do.
  void Type(std::string Text) {
    Steps.push_back([=] {
      InputKey(VK_CONTROL, true);
      InputKey('A', true);
      InputKey('A', false);
      InputKey(VK_CONTROL, false);
      for (char C : Text)
        InputChar(static_cast<char32_t>(C));
    });
  }
  void Key(int VirtualKey) {
    Steps.push_back([=] {
      InputKey(VirtualKey, true);
      InputKey(VirtualKey, false);
    });
  }
  void Check(std::function<void()> Look) { Steps.push_back(std::move(Look)); }

  // Opens the editor as the designer does, through the list's class-typed property editors.
  void EditItems() {
    int Opened = 0;
    GetComponentProperties({List}, tkClasses, &Designer, [&](std::unique_ptr<TPropertyEditor> E) {
      if (E->GetName() == "Items") {
        EXPECT_TRUE(E->GetAttributes().Contains(paDialog));
        E->Edit();
        ++Opened;
      }
    });
    EXPECT_EQ(Opened, 1);
    EXPECT_TRUE(Steps.empty()) << "the editor closed before the last step";
  }

  std::vector<std::string> Captions() const {
    std::vector<std::string> Result;
    for (const auto& Item : *List->Items())
      Result.push_back(Item->Caption() + ":" + std::to_string(Item->ImageIndex()));
    return Result;
  }

  hosttest::TFormHarness H;
  TGaugeForm* Form = H.NewForm<TGaugeForm>(Rect(100, 100, 400, 300));
  TLoggingDesigner Designer{*Form};
  TListView* List;
  std::deque<std::function<void()>> Steps;
};

using TCaptions = std::vector<std::string>;

TEST_F(ItemsEditorTest, NewItemsAreAddedAtTheEndAndNamedByTyping) {
  Click("NewButton");
  Type("Junk");  // the caption edit has the focus after New Item
  Click("ImageIndexEdit");
  Type("7");
  Check([&] {
    // The designed list shows the change while the dialog is still open.
    EXPECT_EQ(Captions(), (TCaptions{"Inbox:0", "Sent:1", "Drafts:2", "Junk:7"}));
  });
  Click("OkButton");
  EditItems();
  EXPECT_EQ(Captions(), (TCaptions{"Inbox:0", "Sent:1", "Drafts:2", "Junk:7"}));
  // The new item, four letters of caption and one image index: six changes.
  EXPECT_EQ(Designer.ModifiedCount(), 6);
}

TEST_F(ItemsEditorTest, TheChosenRowIsDeletedRenamedAndGivenAnImage) {
  ClickRow(0);
  Key(VK_DOWN);
  Click("DeleteButton");  // "Sent"; "Drafts" takes its row and is chosen
  Click("CaptionEdit");
  Type("Outbox");
  Click("ImageIndexEdit");
  Type("-1");
  Click("OkButton");
  EditItems();
  EXPECT_EQ(Captions(), (TCaptions{"Inbox:0", "Outbox:-1"}));
}

TEST_F(ItemsEditorTest, ImageIndexesThatAreNoWholeNumberAreLeftAlone) {
  ClickRow(0);
  Click("ImageIndexEdit");
  Type("x");
  Type("-2");
  Type("");
  Check([&] { EXPECT_EQ(Designer.ModifiedCount(), 0); });
  Type("12");
  Click("OkButton");
  EditItems();
  EXPECT_EQ(Captions(), (TCaptions{"Inbox:12", "Sent:1", "Drafts:2"}));
}

TEST_F(ItemsEditorTest, MovingStopsAtTheEndsAndTheHighlightFollows) {
  ClickRow(2);
  Click("UpButton");
  Click("UpButton");
  Click("UpButton");  // at the top already: nothing
  Check([&] {
    EXPECT_EQ(Captions(), (TCaptions{"Drafts:2", "Inbox:0", "Sent:1"}));
    // The user sees the moved item's row chosen, now at the top.
    TRect Top = RowRect(0), Last = RowRect(2);
    TPoint AtTop = Part("ItemList")->ClientToScreen({Top.Left + 1, Top.Top + 1});
    TPoint AtLast = Part("ItemList")->ClientToScreen({Last.Left + 1, Last.Top + 1});
    EXPECT_EQ(H.Pixel(AtTop), ColorToRGB(clHighlight));
    EXPECT_NE(H.Pixel(AtLast), ColorToRGB(clHighlight));
  });
  ClickRow(1);
  Click("DownButton");
  Click("DownButton");  // at the bottom already: nothing
  Key(VK_ESCAPE);
  EditItems();
  EXPECT_EQ(Captions(), (TCaptions{"Drafts:2", "Sent:1", "Inbox:0"}));
  EXPECT_EQ(Designer.ModifiedCount(), 3);
}

// A list whose items carry a published note and an event of their own.
class TNoteItem : public TListItem {
  HOST_CLASS(TNoteItem, TListItem)
 public:
  using TListItem::TListItem;
  std::string FNote;
  TNotifyEvent OnOpen;
  static void DeclareProperties(TPropertyDecl<TNoteItem>& P) {
    P.String("Note", &TNoteItem::FNote, &TNoteItem::FNote);
    P.Event("OnOpen", &TNoteItem::OnOpen);
  }
};
HOST_IMPLEMENT_CLASS(TNoteItem)

class TNoteList : public TListView {
  HOST_CLASS(TNoteList, TListView)
 public:
  using TListView::TListView;

 protected:
  std::unique_ptr<TListItem> CreateListItem() override {
    return std::make_unique<TNoteItem>(Items());
  }
};
HOST_IMPLEMENT_CLASS(TNoteList)

TEST_F(ItemsEditorTest, AMovedItemKeepsWhatItsOwnClassPublishes) {
  auto* Notes = new TNoteList(Form);
  Notes->SetParent(Form);
  Notes->SetBounds(170, 10, 100, 100);
  for (const char* Note : {"first", "second"}) {
    auto* Item = static_cast<TNoteItem*>(Notes->Items()->Add());
    Item->SetCaption(Note);
    Item->FNote = Note;
  }
  const TPropInfo* OnOpen = PropertiesOf(*Notes->Items()->Item(1)).Find("OnOpen");
  ASSERT_NE(OnOpen, nullptr);
  OnOpen->SetMethod(*Notes->Items()->Item(1), *Form->ClassType().FindMethod("Gauge1Change"), *Form);
  ClickRow(1);
  Click("UpButton");
  Click("OkButton");
  List = Notes;
  EditItems();
  auto* Moved = dynamic_cast<TNoteItem*>(Notes->Items()->Item(0));
  ASSERT_NE(Moved, nullptr);
  EXPECT_EQ(Moved->Caption(), "second");
  EXPECT_EQ(Moved->FNote, "second");
  EXPECT_EQ(Moved->OnOpen.MethodName(), "Gauge1Change");
  ASSERT_TRUE(Moved->OnOpen);
  Moved->OnOpen(Notes);
  EXPECT_EQ(Form->Changes, (std::vector<TObject*>{Notes}));
  EXPECT_EQ(static_cast<TNoteItem*>(Notes->Items()->Item(1))->FNote, "first");
}

TEST_F(ItemsEditorTest, EnterAndEscapeCloseIt) {
  for (int K : {VK_RETURN, VK_ESCAPE}) {
    Key(K);
    EditItems();
  }
  Click("CaptionEdit");
  Key(VK_RETURN);
  EditItems();
  EXPECT_EQ(Captions(), (TCaptions{"Inbox:0", "Sent:1", "Drafts:2"}));
  EXPECT_EQ(Designer.ModifiedCount(), 0);
}

TEST_F(ItemsEditorTest, AnEmptyListCanBeFilled) {
  List->Items()->Clear();
  Click("DeleteButton");  // nothing chosen: nothing to delete
  Click("UpButton");
  Click("NewButton");
  Type("A");
  Click("NewButton");
  Type("B");
  Click("UpButton");
  Click("OkButton");
  EditItems();
  EXPECT_EQ(Captions(), (TCaptions{"B:-1", "A:-1"}));
}

}  // namespace
