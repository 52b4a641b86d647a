// The Outlook bar: a group bar whose every group holds one item list filling it. The bar carries
// one set of appearance and behaviour settings for all its lists and pushes each down to the
// lists that still inherit it (a list given its own value stops inheriting that setting); it
// also hears the item events of all its lists and can keep one selection across all groups.
#pragma once

#include <memory>

#include "host/graphics/graphic.h"
#include "host/graphics/imagelist.h"
#include "vxout/groupbar.h"
#include "vxout/vertlistview.h"

namespace vx {

class TVXOutBar;

// The item list of an Outlook bar's group. Each of the thirteen inherited settings has a
// Parent flag: true, the list follows the bar's value; a value of the list's own that differs
// from the current one clears it; setting it true again re-reads the bar's value.
class TVXOutBarVertListView : public TVXVertListView {
  HOST_CLASS(TVXOutBarVertListView, TVXVertListView)
 public:
  explicit TVXOutBarVertListView(host::TComponent* Owner);

  // The bar of the group this list sits in, looked up at every use; nullptr elsewhere.
  TVXOutBar* GetOutBar() const;

  // ---- the inherited settings (the setters clear the flag when the value differs)
  void SetBackground(host::TBitmap* Value) override;
  void SetBackgroundMode(TBackgroundModeGlobal Value) override;
  void SetGradientBeginColor(host::TColor Value) override;
  void SetGradientEndColor(host::TColor Value) override;
  void SetDragEnabled(bool Value) override;
  void SetDragPlaceColor(host::TColor Value) override;
  void SetSelectionType(TSelectionType Value) override;
  void SetSunkSelected(bool Value) override;
  void SetHighlightColor(host::TColor Value) override;
  void SetHighlightFontColor(host::TColor Value) override;
  void SetHighlightSelection(bool Value) override;
  void SetUseDblClick(bool Value) override;
  void SetWrapLineCount(int Value) override;

  // ---- the pushes from the bar: the base setter, the flag untouched
  void UpdateBackground(host::TBitmap* Value);
  void UpdateBackgroundMode(TBackgroundModeGlobal Value);
  void UpdateDragEnabled(bool Value);
  void UpdateDragPlaceColor(host::TColor Value);
  void UpdateGradientBeginColor(host::TColor Value);
  void UpdateGradientEndColor(host::TColor Value);
  void UpdateHighlightColor(host::TColor Value);
  void UpdateHighlightFontColor(host::TColor Value);
  void UpdateHighlightSelection(bool Value);
  void UpdateSelectionType(TSelectionType Value);
  void UpdateSunkSelected(bool Value);
  void UpdateUseDblClick(bool Value);
  void UpdateWrapLineCount(int Value);

  // ---- the inheritance flags (published, default true)
  bool ParentBackground() const { return FParentBackground; }
  void SetParentBackground(bool Value);
  bool ParentBackgroundMode() const { return FParentBackgroundMode; }
  void SetParentBackgroundMode(bool Value);
  bool ParentDragEnabled() const { return FParentDragEnabled; }
  void SetParentDragEnabled(bool Value);
  bool ParentDragPlaceColor() const { return FParentDragPlaceColor; }
  void SetParentDragPlaceColor(bool Value);
  bool ParentGradientBeginColor() const { return FParentGradientBeginColor; }
  void SetParentGradientBeginColor(bool Value);
  bool ParentGradientEndColor() const { return FParentGradientEndColor; }
  void SetParentGradientEndColor(bool Value);
  bool ParentHighlightColor() const { return FParentHighlightColor; }
  void SetParentHighlightColor(bool Value);
  bool ParentHighlightFontColor() const { return FParentHighlightFontColor; }
  void SetParentHighlightFontColor(bool Value);
  bool ParentHighlightSelection() const { return FParentHighlightSelection; }
  void SetParentHighlightSelection(bool Value);
  bool ParentSelectionType() const { return FParentSelectionType; }
  void SetParentSelectionType(bool Value);
  bool ParentSunkSelected() const { return FParentSunkSelected; }
  void SetParentSunkSelected(bool Value);
  bool ParentUseDblClick() const { return FParentUseDblClick; }
  void SetParentUseDblClick(bool Value);
  bool ParentWrapLineCount() const { return FParentWrapLineCount; }
  void SetParentWrapLineCount(bool Value);

  // ---- image lists
  // The list's own image lists (published as LargeImages and SmallImages); nullptr while it
  // shows the bar's.
  host::TCustomImageList* LargeImagesList() const { return FLargeImages; }
  void SetLargeImagesList(host::TCustomImageList* Value);
  host::TCustomImageList* SmallImagesList() const { return FSmallImages; }
  void SetSmallImagesList(host::TCustomImageList* Value);
  // The host's image lists become the list's own, else those of the bar whose group holds it;
  // a list outside a bar's group keeps what it shows.
  void InitImages();

  static void DeclareProperties(host::TPropertyDecl<TVXOutBarVertListView>& P);

 protected:
  // The base class's handling, then the bar's OnButtonClick with this list as Sender.
  void DoButtonClick(host::TListItem* Item) override;
  // The bar's OnExecuteItem first; unless it set Processed, the list's own execution.
  bool DoExecuteItem(TVXVertListItem* Item) override;
  // The bar's OnPopupMenu, given the list's PopupMenu, answers in place of the list's; without
  // a bar or a handler the list's own answer.
  host::TPopupMenu* DoPopupMenu(host::TListItem* Item) override;
  // Keeps the bar's one selection across groups.
  void SelectedItemChanged() override;
  // An own image list removed falls back to the bar's.
  void Notification(host::TComponent* Component, host::TOperation Operation) override;
  // Closes the bar's caption editor first.
  HOST_MESSAGE(host::WM_RBUTTONDOWN, WMRButtonDown, host::TWMMouse)

 private:
  // The flag rule: a flag turned true re-reads the bar's value through the base setter.
  template <class Read>
  void SetFlag(bool& Flag, bool Value, Read ReadFromBar);

  host::TCustomImageList* FLargeImages = nullptr;
  host::TCustomImageList* FSmallImages = nullptr;
  bool FParentBackground = true;
  bool FParentBackgroundMode = true;
  bool FParentDragEnabled = true;
  bool FParentDragPlaceColor = true;
  bool FParentGradientBeginColor = true;
  bool FParentGradientEndColor = true;
  bool FParentHighlightColor = true;
  bool FParentHighlightFontColor = true;
  bool FParentHighlightSelection = true;
  bool FParentSelectionType = true;
  bool FParentSunkSelected = true;
  bool FParentUseDblClick = true;
  bool FParentWrapLineCount = true;
};

// The Outlook bar.
class TVXOutBar : public TVXGroupBar {
  HOST_CLASS(TVXOutBar, TVXGroupBar)
 public:
  explicit TVXOutBar(host::TComponent* Owner);
  ~TVXOutBar() override;

  // The inherited group, then its item list: owned by the bar's owner, given the bar's
  // SunkSelected, DragEnabled and SelectionType through its own setters, filling the group.
  TVXOutBarGroup* NewGroup() override;
  // The active group's item list, or nullptr.
  TVXVertListView* GetActiveListView() const;
  // With OneSelected, clears the selection of every group's list but Group's (the last group's
  // when Group is nullptr).
  void ClearAllSelected(TVXOutBarGroup* Group);

  // ---- the settings passed to the lists (a change reaches every list that inherits it)
  host::TBitmap* Background() const { return FBackground.get(); }
  // Copies another bitmap's picture into the bar's and pushes the given one to the lists.
  void SetBackground(host::TBitmap* Value);
  TBackgroundModeGlobal BackgroundMode() const { return FBackgroundMode; }
  void SetBackgroundMode(TBackgroundModeGlobal Value);
  bool DragEnabled() const { return FDragEnabled; }
  void SetDragEnabled(bool Value);
  host::TColor DragPlaceColor() const { return FDragPlaceColor; }
  void SetDragPlaceColor(host::TColor Value);
  host::TColor GradientBeginColor() const { return FGradientBeginColor; }
  void SetGradientBeginColor(host::TColor Value);
  host::TColor GradientEndColor() const { return FGradientEndColor; }
  void SetGradientEndColor(host::TColor Value);
  host::TColor HighlightColor() const { return FHighlightColor; }
  void SetHighlightColor(host::TColor Value);
  host::TColor HighlightFontColor() const { return FHighlightFontColor; }
  void SetHighlightFontColor(host::TColor Value);
  bool HighlightSelection() const { return FHighlightSelection; }
  void SetHighlightSelection(bool Value);
  TSelectionType SelectionType() const { return FSelectionType; }
  void SetSelectionType(TSelectionType Value);
  bool SunkSelected() const { return FSunkSelected; }
  void SetSunkSelected(bool Value);
  bool UseDblClick() const { return FUseDblClick; }
  void SetUseDblClick(bool Value);
  int WrapLineCount() const { return FWrapLineCount; }
  void SetWrapLineCount(int Value);
  host::TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImagesList(host::TCustomImageList* Value);
  host::TCustomImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImagesList(host::TCustomImageList* Value);
  bool OneSelected() const { return FOneSelected; }
  // Stored as given; true keeps only the active group's selection.
  void SetOneSelected(bool Value);

  // The item events of every list, with the list as Sender.
  TVXButtonClickEvent OnButtonClick;
  TExecuteItemEvent OnExecuteItem;
  TPopupMenuEvent OnPopupMenu;

  static void DeclareProperties(host::TPropertyDecl<TVXOutBar>& P);

 protected:
  // The bar's bitmap changed (assigned, drawn on, loaded): the lists that inherit it get it.
  void OnBkChange(host::TObject* Sender);
  // A removed image list component is let go through its writer.
  void Notification(host::TComponent* Component, host::TOperation Operation) override;

 private:
  // Calls Push with every group's item list that is an Outlook list.
  template <class F>
  void ForEachList(F Push);
  // InitImages of every Outlook list in every group.
  void InitAllImages();

  std::unique_ptr<host::TBitmap> FBackground;
  TBackgroundModeGlobal FBackgroundMode = bkmNone;
  bool FDragEnabled = true;
  host::TColor FDragPlaceColor = host::clBlack;
  host::TColor FGradientBeginColor = host::clBlue;
  host::TColor FGradientEndColor = host::clBlack;
  host::TColor FHighlightColor = host::clBtnFace;
  host::TColor FHighlightFontColor = host::clBlack;
  bool FHighlightSelection = false;
  TSelectionType FSelectionType = stStandard;
  bool FSunkSelected = false;
  bool FUseDblClick = false;
  int FWrapLineCount = 1;
  host::TCustomImageList* FLargeImages = nullptr;
  host::TCustomImageList* FSmallImages = nullptr;
  bool FOneSelected = false;
};

}  // namespace vx
