// Popup menus: TMenuItem (a command, a separator or a submenu) and TPopupMenu, shown at a screen
// point by Popup, which returns when the menu has closed.
#pragma once

#include <string>
#include <vector>

#include "host/controls/control.h"

namespace host {

// One entry of a menu. A caption of "-" makes a separator; an item with items of its own opens
// them as a submenu. "&x" in a caption underlines x and makes it the item's key ("&&" is a
// literal &). A parent item frees the items it still holds when it is freed.
class TMenuItem : public TComponent {
  HOST_CLASS(TMenuItem, TComponent)
 public:
  explicit TMenuItem(TComponent* Owner);
  ~TMenuItem() override;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Value) { FCaption = Value; }
  // A disabled item is shown grey and cannot be chosen.
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool Value) { FEnabled = Value; }
  // A checked item shows a tick in the left margin.
  bool Checked() const { return FChecked; }
  void SetChecked(bool Value) { FChecked = Value; }
  // A hidden item takes no place in the menu.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }
  bool IsLine() const { return FCaption == "-"; }

  // ---- the items of a submenu
  int Count() const { return static_cast<int>(FItems.size()); }
  TMenuItem* Items(int Index) const;
  // Appends or inserts Item (taking it from any other parent item first).
  void Add(TMenuItem* Item) { Insert(Count(), Item); }
  void Insert(int Index, TMenuItem* Item);
  void Remove(TMenuItem* Item);
  int IndexOf(const TMenuItem* Item) const;
  TMenuItem* Parent() const { return FParent; }

  // Fires OnClick; the menu calls it for the chosen item after it has closed.
  virtual void Click();

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;

  static void DeclareProperties(TPropertyDecl<TMenuItem>& P);

  TNotifyEvent OnClick;

 private:
  friend class TPopupMenu;
  std::string FCaption;
  bool FEnabled = true;
  bool FChecked = false;
  bool FVisible = true;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  class TPopupMenu* FMenu = nullptr;  // set on the root item of a popup menu
};

// A menu shown on demand: by Popup, or by a right click on a control whose PopupMenu it is.
class TPopupMenu : public TComponent {
  HOST_CLASS(TPopupMenu, TComponent)
 public:
  explicit TPopupMenu(TComponent* Owner);
  ~TPopupMenu() override;

  // The top-level items (the root item is the menu's own and never streamed itself).
  TMenuItem* Items() const { return FItems; }
  // The control whose right click shows the menu, while it is shown (nullptr otherwise).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  // Whether a right click on a control that has this menu shows it.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }

  // Fires OnPopup, then shows the menu with its top-left corner at the screen point (moved to
  // stay on the screen) and runs a modal loop on Application()->HandleMessage, so painting and
  // timers go on. Down and Up move between items, Right and Left open and close submenus, Enter
  // or a release over an item chooses it, an item's & key chooses it, Esc closes (a submenu
  // first), and a press outside the menu closes it. Returns after the menu has closed and the
  // chosen item's Click has run. Needs the application object (InitControls).
  virtual void Popup(int X, int Y);

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  static void DeclareProperties(TPropertyDecl<TPopupMenu>& P);

  TNotifyEvent OnPopup;

 protected:
  virtual void DoPopup();

 private:
  TMenuItem* FItems;
  TComponent* FPopupComponent = nullptr;
  bool FAutoPopup = true;
};

// The upper-cased character after the single & of Caption, or 0 when it has none.
char GetHotkey(const std::string& Caption);

}  // namespace host
