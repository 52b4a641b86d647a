// The designer's editor of list-view items: a modal dialog that adds, deletes, reorders and
// renames the items of a list view and sets their image indexes, and the property editor that
// opens it for every TListItems property ("Items").
#pragma once

#include "host/controls/forms.h"
#include "host/design/propertyeditors.h"
#include "host/listview/listview.h"
#include "host/stdctrls/edit.h"
#include "host/stdctrls/panel.h"

namespace host {

class TDesignRegistry;

// The dialog works on the items themselves: every change shows at once in the designed list and
// is followed by the designer's Modified. Its left side lists the captions, one row per item;
// clicking a row (or the arrow keys) chooses the item that the buttons and the two edits work
// on. "New Item" adds an item after the last and puts the focus into the caption edit; "Delete"
// deletes the chosen item; "Move Up" and "Move Down" move it one place (nothing at the ends),
// the item keeping what its class publishes and its events their handlers of the form;
// the "Caption" edit renames it as one types; the "Image Index" edit sets its image index as soon
// as it holds a whole number from -1 on (other texts leave the index as it is). "OK", Enter and
// Escape close the dialog. The controls are named (ItemList, NewButton, DeleteButton,
// UpButton, DownButton, CaptionEdit, ImageIndexEdit, OkButton) so that scripts find them.
class TListItemsEditor : public TForm {
  HOST_CLASS(TListItemsEditor, TForm)
 public:
  // The dialog of Items; Designer may be nullptr. Without items: EComponentError.
  TListItemsEditor(TListItems* Items, IDesigner* Designer);
  ~TListItemsEditor() override;

  TListItems* Items() const { return FItems; }
  // The chosen item's index (-1: none). Setting it chooses that item (-1 or an index outside the
  // items: none).
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);

  // What the buttons do.
  void NewItem();
  void DeleteItem();
  void MoveItem(int Delta);

 private:
  TPanel* NewButton(const char* Name, const char* Caption, int Top);
  TPanel* NewLabel(const char* Caption, int Top);
  // Shows the items' captions in the list again, then the chosen row.
  void ShowItems();
  // Selects the chosen item's row alone, then shows the item in the edits.
  void SelectRow();
  void ShowChosen();
  void ItemSelected(TObject* Sender, TListItem* Item, bool Selected);
  void CaptionChanged(TObject* Sender);
  void ImageIndexChanged(TObject* Sender);
  void DialogKey(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void Changed();

  TListItems* FItems;
  IDesigner* FDesigner;
  TListView* FList;
  TEdit* FCaptionEdit;
  TEdit* FImageIndexEdit;
  int FItemIndex = -1;
  bool FRefreshing = false;
};

// Shows the dialog of Items modally and returns when the user has closed it.
void EditListItems(TListItems* Items, IDesigner* Designer);

// The editor of TListItems properties: "(TListItems)", read-only, with an ellipsis button whose
// Edit opens the dialog on the first object's items.
class TListItemsProperty : public TClassProperty {
 public:
  using TClassProperty::TClassProperty;
  TPropertyAttributes GetAttributes() override;
  void Edit() override;
};

// Registers TListItemsProperty for every TListItems property (DesignRegistry does it for itself).
void RegisterListItemsEditor(TDesignRegistry& Registry);

}  // namespace host
