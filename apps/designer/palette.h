// The component palette: a tab for each page registered with the designer and, under the tabs,
// the active page's components as buttons with their palette bitmaps and their class names as
// hints, after an arrow that chooses none. Pages and classes are read from the registry.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/controls/wincontrol.h"
#include "host/core/object.h"

namespace designer {

class TPaletteButton;

class TPalette : public host::TCustomControl {
 public:
  static constexpr int kTabHeight = 20;
  static constexpr int kButtonSize = 28;
  static constexpr int kHeight = kTabHeight + 2 + kButtonSize + 2;
  // Tabs are at least this wide, so that short page names still make targets easy to hit.
  static constexpr int kMinTabWidth = 96;

  explicit TPalette(host::TComponent* Owner);

  // Reads the pages and classes of the designer's registry again.
  void Reload();
  int PageCount() const { return static_cast<int>(FPages.size()); }
  const std::string& PageName(int Index) const { return FPages.at(static_cast<size_t>(Index)); }
  int ActivePage() const { return FActivePage; }
  void SetActivePage(int Index);
  // The classes of the active page, in registration order.
  const std::vector<const host::TClassInfo*>& Classes() const { return FClasses; }
  // The page tab of Index and the button of the active page's class of Index (-1: the arrow),
  // as controls of the palette.
  host::TControl* Tab(int Index) const;
  host::TControl* Button(int Index) const;

  // The chosen class (nullptr: the arrow). Choosing fires OnChoose.
  const host::TClassInfo* Chosen() const { return FChosen; }
  void Choose(const host::TClassInfo* Class);
  std::function<void(const host::TClassInfo* Class)> OnChoose;

 protected:
  void Paint() override;

 private:
  void ShowPage();

  std::vector<std::string> FPages;
  std::vector<TPaletteButton*> FTabs;
  std::vector<TPaletteButton*> FButtons;  // the arrow first, then the page's classes
  std::vector<const host::TClassInfo*> FClasses;
  int FActivePage = -1;
  const host::TClassInfo* FChosen = nullptr;
};

}  // namespace designer
