#include "host/stdctrls/menus.h"

#include <algorithm>
#include <cctype>

#include "host/core/exceptions.h"
#include "menuloop.h"

namespace host {

HOST_IMPLEMENT_CLASS(TMenuItem)
HOST_IMPLEMENT_CLASS(TPopupMenu)

char GetHotkey(const std::string& Caption) {
  for (size_t I = 0; I + 1 < Caption.size(); ++I) {
    if (Caption[I] != '&')
      continue;
    if (Caption[I + 1] == '&') {
      ++I;  // a literal &
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(Caption[I + 1])));
  }
  return 0;
}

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
  for (const TMenuItem* P = this; P; P = P->FParent) {
    if (P == Item)
      throw EComponentError("A menu item cannot hold itself");
  }
  if (Item->FParent)
    Item->FParent->Remove(Item);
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
  if (FParent && FParent->FMenu)
    return FParent->FMenu;
  return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
  if (auto* Item = dynamic_cast<TMenuItem*>(Value))
    Item->Add(this);
  else if (auto* Menu = dynamic_cast<TPopupMenu*>(Value))
    Menu->Items()->Add(this);
  else if (Value)
    throw EComponentError("A menu item belongs in a menu or a menu item, not in " +
                          Value->ClassType().Name);
}

// ---- TPopupMenu

namespace {

bool ShowPopupMenu(TComponent* Menu, TControl* Control, TPoint ScreenPoint) {
  auto* Popup = dynamic_cast<TPopupMenu*>(Menu);
  if (!Popup || !Popup->AutoPopup())
    return false;
  // The control is known to the menu's handlers while the menu is up, and only then: the menu
  // keeps no reference that could outlive the control.
  Popup->SetPopupComponent(Control);
  try {
    Popup->Popup(ScreenPoint.X, ScreenPoint.Y);
  } catch (...) {
    Popup->SetPopupComponent(nullptr);
    throw;
  }
  Popup->SetPopupComponent(nullptr);
  return true;
}

}  // namespace

TPopupMenu::TPopupMenu(TComponent* Owner) : TComponent(Owner), FItems(new TMenuItem(nullptr)) {
  FItems->FMenu = this;
  // Controls show their popup menus through this module; it is known once a menu exists.
  TControl::SetPopupMenuHandler(&ShowPopupMenu);
}

TPopupMenu::~TPopupMenu() {
  delete FItems;
}

void TPopupMenu::DeclareProperties(TPropertyDecl<TPopupMenu>& P) {
  P.Boolean("AutoPopup", &TPopupMenu::AutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  P.Event("OnPopup", &TPopupMenu::OnPopup);
}

void TPopupMenu::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  FItems->GetChildren(Proc, Root);
}

void TPopupMenu::DoPopup() {
  if (OnPopup)
    OnPopup(this);
}

void TPopupMenu::Popup(int X, int Y) {
  DoPopup();
  if (TMenuItem* Chosen = RunMenuLoop(FItems, {X, Y}))
    Chosen->Click();
}

}  // namespace host
