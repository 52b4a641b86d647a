// Menus as controls know them: TMenuItem (a command, a separator or a submenu), TMenu (a tree of
// items) and TCustomPopupMenu, the kind of component a control's PopupMenu holds. The standard
// controls' TPopupMenu shows the menu.
#pragma once

#include <string>
#include <vector>

#include "host/core/component.h"
#include "host/core/events.h"
#include "host/graphics/geometry.h"

namespace host {

class TMenu;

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
  friend class TMenu;
  std::string FCaption;
  bool FEnabled = true;
  bool FChecked = false;
  bool FVisible = true;
  std::vector<TMenuItem*> FItems;
  TMenuItem* FParent = nullptr;
  TMenu* FMenu = nullptr;  // set on the root item of a menu
};

// A tree of menu items under a root item that is the menu's own (and never streamed itself).
class TMenu : public TComponent {
  HOST_CLASS(TMenu, TComponent)
 public:
  explicit TMenu(TComponent* Owner);
  ~TMenu() override;

  // The top-level items.
  TMenuItem* Items() const { return FItems; }

  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;

 private:
  TMenuItem* FItems;
};

// A menu shown on demand: by Popup, or by a right click on a control whose PopupMenu it is.
class TCustomPopupMenu : public TMenu {
  HOST_CLASS(TCustomPopupMenu, TMenu)
 public:
  using TMenu::TMenu;

  // The control whose right click shows the menu, while it is shown (nullptr otherwise).
  TComponent* PopupComponent() const { return FPopupComponent; }
  void SetPopupComponent(TComponent* Value) { FPopupComponent = Value; }
  // Whether a right click on a control that has this menu shows it.
  bool AutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }

  // Fires OnPopup, shows the menu with its top-left corner at the screen point and returns after
  // it has closed and the chosen item's Click has run.
  virtual void Popup(int X, int Y) = 0;
  // Pops the menu up for a right click on Component, when AutoPopup allows; PopupComponent names
  // Component while the menu is shown, and only then. True when the menu popped up.
  bool PopupFor(TComponent* Component, TPoint ScreenPoint);

  static void DeclareProperties(TPropertyDecl<TCustomPopupMenu>& P);

  TNotifyEvent OnPopup;

 protected:
  virtual void DoPopup();

 private:
  TComponent* FPopupComponent = nullptr;
  bool FAutoPopup = true;
};

}  // namespace host
