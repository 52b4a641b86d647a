/*
 * Runs a modal dialog that edits a list view's items in place: adding, deleting, moving, and
 * changing caption and image index. FItemIndex is the chosen item, or -1, and indexes both the
 * edited items and the dialog's rows, which ShowItems rebuilds in the same order. Changes go
 * straight into the items and are reported to the designer, so there is nothing to apply or cancel
 * at closing. FRefreshing mutes the control events while the dialog fills its own controls.
 */
#include "host/design/listitemseditor.h"

#include <charconv>
#include <string>

#include "host/core/exceptions.h"
#include "host/design/registry.h"
#include "host/windows/messages.h"

namespace host {

HOST_IMPLEMENT_CLASS(TListItemsEditor)

namespace {

// The dialog's layout: the list on the left, the buttons and edits in a column on the right.
constexpr int kMargin = 8;
constexpr int kListWidth = 200;
// The column starts at 8 + 200 + 8 = 216, which makes the client width 216 + 96 + 8 = 320.
constexpr int kColumnLeft = kMargin + kListWidth + kMargin;
constexpr int kColumnWidth = 96;
constexpr int kRowHeight = 24;
constexpr int kClientWidth = kColumnLeft + kColumnWidth + kMargin;
constexpr int kClientHeight = 248;

// The whole number the text holds, if it is one.
std::optional<int> WholeNumber(const std::string& Text) {
  int Value = 0;
  const char* End = Text.data() + Text.size();
  auto [Ptr, Error] = std::from_chars(Text.data(), End, Value);
  // The parse must use up the whole text, so "12x", "-" and an empty edit give no value, while
  // "-1" does.
  if (Text.empty() || Error != std::errc() || Ptr != End)
    return std::nullopt;
  return Value;
}

// Moves the item at From to the place To: the list keeps no order but its store's, so the item
// is copied to its new place and the old one deleted. Assign copies what every item has; the
// published properties of the item's class come after it, the events bound again to the form's
// handlers of the same names.
void MoveListItem(TListItems& Items, int From, int To, IDesigner* Designer) {
  TListItem* Old = Items.Item(From);
  Items.BeginUpdate();
  // The old item still takes up a place during the insert. Moving 1 to 2 inserts at 3, and
  // deleting the old item at 1 brings the copy down to 2. Moving 2 to 1 inserts at 1 directly.
  TListItem* Moved = Items.Insert(To > From ? To + 1 : To);
  Moved->Assign(Old);
  TComponent* Root = Designer ? Designer->Root() : nullptr;
  for (const TPropInfo* P : PropertiesOf(*Old).Published()) {
    if (P->Type->Kind == TTypeKind::Method) {
      std::string Name = P->GetMethodName(*Old);
      const TMethodInfo* Method =
          Root && !Name.empty() ? Root->ClassType().FindMethod(Name) : nullptr;
      // An event whose handler the form's class doesn't have, or that has no designer root to
      // search, isn't bound here.
      if (Method)
        P->SetMethod(*Moved, *Method, *Root);
    } else if (P->Type->Kind != TTypeKind::Class && P->Get && P->Set) {
      P->Set(*Moved, P->Get(*Old));
    }
  }
  // The index is asked for again because an insert in front of the old item has shifted it.
  Items.Delete(Old->Index());
  Items.EndUpdate();
}

}  // namespace

TListItemsEditor::TListItemsEditor(TListItems* Items, IDesigner* Designer)
    : TForm(nullptr), FItems(Items), FDesigner(Designer) {
  // Checked before any control is made, since the rest of the constructor reads the list.
  if (!FItems)
    throw EComponentError("The items editor needs a list of items");
  SetCaption("Items Editor");
  // The client size leaves out the frame, which only the window knows.
  HandleNeeded();
  SetClientWidth(kClientWidth);
  SetClientHeight(kClientHeight);
  if (HasScreen())
    SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(),
              Height());

  FList = new TListView(this);
  FList->SetName("ItemList");
  FList->SetParent(this);
  FList->SetBounds(kMargin, kMargin, kListWidth, kClientHeight - 2 * kMargin);
  FList->SetViewStyle(vsList);
  FList->SetReadOnly(true);
  FList->SetHideSelection(false);
  FList->OnSelectItem = [this](TObject* Sender, TListItem* Item, bool Selected) {
    ItemSelected(Sender, Item, Selected);
  };
  FList->OnKeyDown = [this](TObject* S, uint16_t& Key, TShiftState Shift) {
    DialogKey(S, Key, Shift);
  };

  NewButton("NewButton", "New Item", kMargin)->OnClick = [this](TObject*) { NewItem(); };
  NewButton("DeleteButton", "Delete", kMargin + kRowHeight + 4)->OnClick = [this](TObject*) {
    DeleteItem();
  };
  NewButton("UpButton", "Move Up", kMargin + 2 * (kRowHeight + 4))->OnClick = [this](TObject*) {
    MoveItem(-1);
  };
  NewButton("DownButton", "Move Down", kMargin + 3 * (kRowHeight + 4))->OnClick = [this](TObject*) {
    MoveItem(1);
  };

  // Four button rows of 28 from the margin end at 120, so the labels start at 124. The second edit
  // then ends at 207, above the OK button at 216.
  int Top = kMargin + 4 * (kRowHeight + 4) + 4;
  NewLabel("Caption", Top);
  FCaptionEdit = new TEdit(this);
  FCaptionEdit->SetName("CaptionEdit");
  FCaptionEdit->SetParent(this);
  FCaptionEdit->SetBounds(kColumnLeft, Top + 18, kColumnWidth, 21);
  FCaptionEdit->OnChange = [this](TObject* Sender) { CaptionChanged(Sender); };
  Top += 44;
  NewLabel("Image Index", Top);
  FImageIndexEdit = new TEdit(this);
  FImageIndexEdit->SetName("ImageIndexEdit");
  FImageIndexEdit->SetParent(this);
  FImageIndexEdit->SetBounds(kColumnLeft, Top + 18, kColumnWidth, 21);
  FImageIndexEdit->OnChange = [this](TObject* Sender) { ImageIndexChanged(Sender); };
  for (TEdit* E : {FCaptionEdit, FImageIndexEdit}) {
    E->OnKeyDown = [this](TObject* S, uint16_t& Key, TShiftState Shift) {
      DialogKey(S, Key, Shift);
    };
  }

  NewButton("OkButton", "OK", kClientHeight - kMargin - kRowHeight)->OnClick = [this](TObject*) {
    SetModalResult(mrOk);
  };

  // Set directly rather than through SetItemIndex, which would select a row before ShowItems has
  // made any.
  FItemIndex = FItems->Count() > 0 ? 0 : -1;
  ShowItems();
  SetActiveControl(FList);
}

TListItemsEditor::~TListItemsEditor() = default;

TPanel* TListItemsEditor::NewButton(const char* Name, const char* Caption, int Top) {
  auto* Button = new TPanel(this);
  // Two quick clicks are two clicks of a button, not a double click.
  Button->SetControlStyle(Button->ControlStyle() >> csDoubleClicks);
  Button->SetName(Name);
  Button->SetParent(this);
  Button->SetBounds(kColumnLeft, Top, kColumnWidth, kRowHeight);
  Button->SetCaption(Caption);
  return Button;
}

TPanel* TListItemsEditor::NewLabel(const char* Caption, int Top) {
  auto* Label = new TPanel(this);
  Label->SetParent(this);
  Label->SetBounds(kColumnLeft, Top, kColumnWidth, 16);
  Label->SetBevelOuter(bvNone);
  Label->SetAlignment(taLeftJustify);
  Label->SetCaption(Caption);
  return Label;
}

void TListItemsEditor::SetItemIndex(int Value) {
  // An index out of range clears the choice instead of raising an error.
  if (Value < 0 || Value >= FItems->Count())
    Value = -1;
  if (Value == FItemIndex)
    return;
  FItemIndex = Value;
  SelectRow();
}

void TListItemsEditor::NewItem() {
  FItems->Add();
  Changed();
  // The new item is taken to be the last one, and its caption edit gets the focus so that typing
  // can start at once.
  FItemIndex = FItems->Count() - 1;
  ShowItems();
  if (FCaptionEdit->CanFocus())
    FCaptionEdit->SetFocus();
}

void TListItemsEditor::DeleteItem() {
  if (FItemIndex < 0)
    return;
  FItems->Delete(FItemIndex);
  Changed();
  // The index stays put, so the following item becomes the chosen one. After deleting the last of
  // three, 2 becomes 1; after deleting a sole item it becomes -1.
  if (FItemIndex >= FItems->Count())
    FItemIndex = FItems->Count() - 1;
  ShowItems();
}

void TListItemsEditor::MoveItem(int Delta) {
  int To = FItemIndex + Delta;
  // FItemIndex needs its own test: with nothing chosen, moving down gives To = 0, which would pass
  // the range check.
  if (FItemIndex < 0 || To < 0 || To >= FItems->Count())
    return;
  MoveListItem(*FItems, FItemIndex, To, FDesigner);
  Changed();
  FItemIndex = To;
  ShowItems();
}

void TListItemsEditor::ShowItems() {
  TListItems& Rows = *FList->Items();
  // Clearing and adding rows may raise selection events, and ItemSelected would take them for the
  // user's choice and change FItemIndex.
  FRefreshing = true;
  Rows.BeginUpdate();
  Rows.Clear();
  int Top = 0;
  for (const auto& Item : *FItems) {
    TListItem* Row = Rows.Add();
    Row->SetCaption(Item->Caption());
    Row->SetPosition({0, Top});
    // Rows are stacked by their measured height, each starting where the one before it ends.
    Top += Row->DisplayRect(drBounds).Height();
  }
  Rows.EndUpdate();
  // The flag is a plain bool, not a counter, and SelectRow sets and clears it itself, so it is
  // called after this part is done.
  FRefreshing = false;
  SelectRow();
}

void TListItemsEditor::SelectRow() {
  FRefreshing = true;
  TListItems& Rows = *FList->Items();
  for (int I = 0; I < Rows.Count(); ++I) {
    // Sets both states on every row, so an earlier choice is cleared in the same pass.
    Rows.Item(I)->SetSelected(I == FItemIndex);
    Rows.Item(I)->SetFocused(I == FItemIndex);
  }
  FRefreshing = false;
  ShowChosen();
}

void TListItemsEditor::ShowChosen() {
  // Filling the edits fires their OnChange, which would otherwise write the shown values back and
  // report a change.
  FRefreshing = true;
  const bool Chosen = FItemIndex >= 0;
  TListItem* Item = Chosen ? FItems->Item(FItemIndex) : nullptr;
  FCaptionEdit->SetText(Chosen ? Item->Caption() : "");
  FImageIndexEdit->SetText(Chosen ? std::to_string(Item->ImageIndex()) : "");
  // With nothing chosen the edits are empty and disabled, as there is no item to receive the text.
  FCaptionEdit->SetEnabled(Chosen);
  FImageIndexEdit->SetEnabled(Chosen);
  FRefreshing = false;
}

// The list tells of the row that loses the choice before the one that gains it.
void TListItemsEditor::ItemSelected(TObject*, TListItem* Row, bool Selected) {
  if (FRefreshing)
    return;
  if (Selected) {
    FItemIndex = Row->Index();
  } else if (Row->Index() == FItemIndex) {
    FItemIndex = -1;
  } else {
    return;
  }
  ShowChosen();
}

void TListItemsEditor::CaptionChanged(TObject*) {
  if (FRefreshing || FItemIndex < 0)
    return;
  std::string Text = FCaptionEdit->GetText();
  FItems->Item(FItemIndex)->SetCaption(Text);
  // The row is updated by the same index, which holds because rows and items share one order. A
  // full ShowItems isn't needed for a caption.
  FList->Items()->Item(FItemIndex)->SetCaption(Text);
  Changed();
}

void TListItemsEditor::ImageIndexChanged(TObject*) {
  if (FRefreshing || FItemIndex < 0)
    return;
  std::optional<int> Value = WholeNumber(FImageIndexEdit->GetText());
  TListItem* Item = FItems->Item(FItemIndex);
  // Half-typed text, values below -1 and an unchanged number leave the item alone, and the edit
  // keeps what was typed.
  if (!Value || *Value < -1 || *Value == Item->ImageIndex())
    return;
  Item->SetImageIndex(*Value);
  Changed();
}

void TListItemsEditor::DialogKey(TObject*, uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    // Zeroing the key marks it as handled. Escape closes with mrOk like Return, because the edits
    // have already been made.
    Key = 0;
    SetModalResult(mrOk);
  }
}

void TListItemsEditor::Changed() {
  // The designer is optional; without one the items are still edited, with nobody told.
  if (FDesigner)
    FDesigner->Modified();
}

void EditListItems(TListItems* Items, IDesigner* Designer) {
  TListItemsEditor Dialog(Items, Designer);
  // Returns once the dialog is closed, and the dialog is destroyed on leaving.
  Dialog.ShowModal();
}

TPropertyAttributes TListItemsProperty::GetAttributes() {
  return TClassProperty::GetAttributes() + TPropertyAttributes{paDialog};
}

void TListItemsProperty::Edit() {
  // A value that isn't a TListItems becomes null in the cast, and the dialog's constructor then
  // throws EComponentError.
  EditListItems(dynamic_cast<TListItems*>(std::get<TObject*>(GetPropValue())), Designer());
}

void RegisterListItemsEditor(TDesignRegistry& Registry) {
  // Registered for the subobject type, since the items are a part of their component rather than a
  // reference to another one.
  Registry.RegisterPropertyEditor(*TListItems::ClassInfo().SubobjectType, nullptr, "",
                                  PropertyEditorClass<TListItemsProperty>());
}

}  // namespace host
