/*
 * Keeps menu items as a tree: a parent item holds its children in a list and deletes them when it
 * goes, and a menu owns one root item whose children are its entries. Insert and Remove change the
 * list and the child's parent link together, so the two agree. SetParentComponent and
 * GetParentComponent let the menu stand in for its root item. A popup menu records the component
 * it serves for the length of one Popup call.
 */
#include "host/controls/menus.h"

#include <algorithm>

#include "host/core/exceptions.h"

namespace host {

HOST_IMPLEMENT_CLASS(TMenuItem)
HOST_IMPLEMENT_CLASS(TMenu)
HOST_IMPLEMENT_CLASS(TCustomPopupMenu)

// ---- TMenuItem

TMenuItem::TMenuItem(TComponent* Owner) : TComponent(Owner) {}

TMenuItem::~TMenuItem() {
  // Children free themselves from this list as they go.
  while (!FItems.empty())
    delete FItems.back();
  if (FParent)
    FParent->Remove(this);
}

void TMenuItem::DeclareProperties(TPropertyDecl<TMenuItem>& P) {
  P.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
  P.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
  P.Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
  P.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
  P.Event("OnClick", &TMenuItem::OnClick);
}

TMenuItem* TMenuItem::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("Menu index out of bounds (" + std::to_string(Index) + ")");
  return FItems[Index];
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
  if (!Item)
    throw EComponentError("Cannot insert a nil menu item");
  // Walks up from this item to the root, so an item can go neither into itself nor into one of its
  // own descendants; a loop would keep this walk from ending.
  for (const TMenuItem* P = this; P; P = P->FParent) {
    if (P == Item)
      throw EComponentError("A menu item cannot hold itself");
  }
  if (Item->FParent)
    Item->FParent->Remove(Item);
  // Clamped only after the item has left its old parent, which may be this one: moving the first
  // of 3 items to index 3 leaves 2 in the list, so the index becomes 2, the end.
  Index = std::clamp(Index, 0, Count());
  FItems.insert(FItems.begin() + Index, Item);
  Item->FParent = this;
}

void TMenuItem::Remove(TMenuItem* Item) {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  if (It == FItems.end())
    return;
  FItems.erase(It);
  Item->FParent = nullptr;
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

void TMenuItem::Click() {
  if (OnClick)
    OnClick(this);
}

void TMenuItem::GetChildren(const TGetChildProc& Proc, TComponent*) {
  for (TMenuItem* Item : FItems)
    Proc(Item);
}

TComponent* TMenuItem::GetParentComponent() const {
  // The root item carries FMenu, so a top entry answers with the menu; a deeper item answers with
  // its parent item, and a detached one with null.
  if (FParent && FParent->FMenu)
    return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (auto* Item = As<TMenuItem>(Value))
    Item->Add(this);
  else if (auto* Menu = As<TMenu>(Value))
    Menu->Items()->Add(this);
  else if (Value)
    throw EComponentError("A menu item belongs in a menu or a menu item, not in " +
                          Value->ClassType().Name);
}

// ---- TMenu

TMenu::TMenu(TComponent* Owner) : TComponent(Owner), FItems(new TMenuItem(nullptr)) {
  FItems->FMenu = this;
}

TMenu::~TMenu() {
  delete FItems;
}

void TMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  FItems->GetChildren(Proc, Root);
}

// ---- TCustomPopupMenu

void TCustomPopupMenu::DeclareProperties(TPropertyDecl<TCustomPopupMenu>& P) {
  P.Boolean("AutoPopup", &TCustomPopupMenu::AutoPopup, &TCustomPopupMenu::SetAutoPopup)
      .Default(true)
      .Protected();
  P.Event("OnPopup", &TCustomPopupMenu::OnPopup).Protected();
}

void TCustomPopupMenu::DoPopup() {
  if (OnPopup)
    OnPopup(this);
}

bool TCustomPopupMenu::PopupFor(TComponent* Component, TPoint ScreenPoint) {
  if (!FAutoPopup)
    return false;
  // The menu keeps no reference that could outlive the component.
  SetPopupComponent(Component);
  try {
    Popup(ScreenPoint.X, ScreenPoint.Y);
  } catch (...) {
    SetPopupComponent(nullptr);
    throw;
  }
  SetPopupComponent(nullptr);
  return true;
}

}  // namespace host
