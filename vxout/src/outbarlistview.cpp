/*
 * Implements the list view that sits in a group and by default takes its look from the bar two
 * levels up. Each inherited setting has a flag and three ways in: the plain setter ends
 * inheritance when the value differs, the Update method pushes a value without touching the flag,
 * and turning the flag on pulls the bar's current value. Image lists have no flag: the list's own
 * reference wins and the bar's list fills in. Item events are passed to the bar's handlers too,
 * some before and some after the list's own handling.
 */
#include "host/core/properties.h"
#include "imagelistref.h"
#include "vxout/outbar.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXOutBarVertListView)

TVXOutBarVertListView::TVXOutBarVertListView(TComponent* Owner) : TVXVertListView(Owner) {
  SetBorderStyle(bsNone);
}

void TVXOutBarVertListView::DeclareProperties(TPropertyDecl<TVXOutBarVertListView>& P) {
  using L = TVXOutBarVertListView;
  // The flags default to true, so a form stores a flag just for a setting that has left
  // inheritance.
  P.Boolean("ParentBackground", &L::ParentBackground, &L::SetParentBackground).Default(true);
  P.Boolean("ParentBackgroundMode", &L::ParentBackgroundMode, &L::SetParentBackgroundMode)
      .Default(true);
  P.Boolean("ParentDragEnabled", &L::ParentDragEnabled, &L::SetParentDragEnabled).Default(true);
  P.Boolean("ParentDragPlaceColor", &L::ParentDragPlaceColor, &L::SetParentDragPlaceColor)
      .Default(true);
  P.Boolean("ParentGradientBeginColor", &L::ParentGradientBeginColor,
            &L::SetParentGradientBeginColor)
      .Default(true);
  P.Boolean("ParentGradientEndColor", &L::ParentGradientEndColor, &L::SetParentGradientEndColor)
      .Default(true);
  P.Boolean("ParentHighlightColor", &L::ParentHighlightColor, &L::SetParentHighlightColor)
      .Default(true);
  P.Boolean("ParentHighlightFontColor", &L::ParentHighlightFontColor,
            &L::SetParentHighlightFontColor)
      .Default(true);
  P.Boolean("ParentHighlightSelection", &L::ParentHighlightSelection,
            &L::SetParentHighlightSelection)
      .Default(true);
  P.Boolean("ParentSelectionType", &L::ParentSelectionType, &L::SetParentSelectionType)
      .Default(true);
  P.Boolean("ParentSunkSelected", &L::ParentSunkSelected, &L::SetParentSunkSelected).Default(true);
  P.Boolean("ParentUseDblClick", &L::ParentUseDblClick, &L::SetParentUseDblClick).Default(true);
  P.Boolean("ParentWrapLineCount", &L::ParentWrapLineCount, &L::SetParentWrapLineCount)
      .Default(true);
  // Over the list's own references: what reads back may be nil while the bar's list shows.
  P.Component("LargeImages", &L::LargeImagesList, &L::SetLargeImagesList);
  P.Component("SmallImages", &L::SmallImagesList, &L::SetSmallImagesList);
}

// Null when the list is outside a group, the group is detached or its bar is of another class. The
// callers then go on with the list's own behaviour.
TVXOutBar* TVXOutBarVertListView::GetOutBar() const {
  auto* Group = As<TVXOutBarGroup>(Parent());
  return Group ? As<TVXOutBar>(Group->OutBar()) : nullptr;
}

// ---- inheritance

template <class Read>
void TVXOutBarVertListView::SetFlag(bool& Flag, bool Value, Read ReadFromBar) {
  // Turning a flag off keeps the value currently shown. Turning it on without a bar sets the flag
  // alone, and no value is read.
  if (Value == Flag)
    return;
  Flag = Value;
  if (Value) {
    if (TVXOutBar* Bar = GetOutBar())
      ReadFromBar(*Bar);
  }
}

// Pictures are compared by pointer, so assigning the one already in use leaves inheritance on.
void TVXOutBarVertListView::SetBackground(TBitmap* Value) {
  // Any picture but the list's own ends inheritance.
  if (Value != Background())
    FParentBackground = false;
  TVXVertListView::SetBackground(Value);
}

// The twelve value settings share one shape: the own setter, the push, the flag writer.
#define VX_INHERITED_SETTING(Name, Type)                                         \
  void TVXOutBarVertListView::Set##Name(Type Value) {                            \
    if (Value != Name())                                                         \
      FParent##Name = false;                                                     \
    TVXVertListView::Set##Name(Value);                                           \
  }                                                                              \
  void TVXOutBarVertListView::Update##Name(Type Value) {                         \
    TVXVertListView::Set##Name(Value);                                           \
  }                                                                              \
  void TVXOutBarVertListView::SetParent##Name(bool Value) {                      \
    SetFlag(FParent##Name, Value,                                                \
            [this](TVXOutBar& Bar) { TVXVertListView::Set##Name(Bar.Name()); }); \
  }

// The generated pull and push call the base setter, because the override would clear the flag
// again. Suppose a list inherits a WrapLineCount of 2: setting 2 keeps the flag, setting 3 clears
// it, and going back to 2 does not restore it. For that, SetParentWrapLineCount(true) is needed.
VX_INHERITED_SETTING(BackgroundMode, TBackgroundModeGlobal)
VX_INHERITED_SETTING(GradientBeginColor, TColor)
VX_INHERITED_SETTING(GradientEndColor, TColor)
VX_INHERITED_SETTING(DragEnabled, bool)
VX_INHERITED_SETTING(DragPlaceColor, TColor)
VX_INHERITED_SETTING(SelectionType, TSelectionType)
VX_INHERITED_SETTING(SunkSelected, bool)
VX_INHERITED_SETTING(HighlightColor, TColor)
VX_INHERITED_SETTING(HighlightFontColor, TColor)
VX_INHERITED_SETTING(HighlightSelection, bool)
VX_INHERITED_SETTING(UseDblClick, bool)
VX_INHERITED_SETTING(WrapLineCount, int)

#undef VX_INHERITED_SETTING

void TVXOutBarVertListView::UpdateBackground(TBitmap* Value) {
  // Goes past the override so that FParentBackground survives. The flag is not tested here, so it
  // is up to the caller to push to inheriting lists only.
  TVXVertListView::SetBackground(Value);
}

void TVXOutBarVertListView::SetParentBackground(bool Value) {
  SetFlag(FParentBackground, Value,
          [this](TVXOutBar& Bar) { TVXVertListView::SetBackground(Bar.Background()); });
}

// ---- image lists

void TVXOutBarVertListView::InitImages() {
  // The two sizes are resolved separately, so a list may use its own large images with the bar's
  // small ones. With neither an own reference nor a bar, the current images stay.
  TVXOutBar* Bar = GetOutBar();
  if (FLargeImages)
    SetLargeImages(FLargeImages);
  else if (Bar)
    SetLargeImages(Bar->LargeImages());
  if (FSmallImages)
    SetSmallImages(FSmallImages);
  else if (Bar)
    SetSmallImages(Bar->SmallImages());
}

void TVXOutBarVertListView::SetLargeImagesList(TCustomImageList* Value) {
  // The reference being changed goes first and its sibling second; the small setter passes them
  // the other way round. Images are resolved again when the helper returns true.
  if (detail::SetImageListRef(*this, FLargeImages, FSmallImages, Value))
    InitImages();
}

void TVXOutBarVertListView::SetSmallImagesList(TCustomImageList* Value) {
  if (detail::SetImageListRef(*this, FSmallImages, FLargeImages, Value))
    InitImages();
}

void TVXOutBarVertListView::Notification(TComponent* Component, TOperation Operation) {
  TVXVertListView::Notification(Component, Operation);
  if (Operation != opRemove || !Component)
    return;
  // One image list may serve both sizes, so both references are tested. Going through the setters
  // lets the bar's images take the place of the lost ones.
  if (Component == FLargeImages)
    SetLargeImagesList(nullptr);
  if (Component == FSmallImages)
    SetSmallImagesList(nullptr);
}

// ---- item events

void TVXOutBarVertListView::DoButtonClick(TListItem* Item) {
  // The list's own handling comes first here, unlike in DoExecuteItem, where the bar is asked
  // first.
  TVXVertListView::DoButtonClick(Item);
  if (TVXOutBar* Bar = GetOutBar(); Bar && Bar->OnButtonClick)
    Bar->OnButtonClick(this, Item);
}

bool TVXOutBarVertListView::DoExecuteItem(TVXVertListItem* Item) {
  // A bar handler that leaves Processed false lets the list execute the item itself; one that sets
  // it to true suppresses that.
  bool Processed = false;
  if (TVXOutBar* Bar = GetOutBar(); Bar && Bar->OnExecuteItem)
    Bar->OnExecuteItem(this, Item, Processed);
  if (!Processed)
    Processed = TVXVertListView::DoExecuteItem(Item);
  return Processed;
}

TPopupMenu* TVXOutBarVertListView::DoPopupMenu(TListItem* Item) {
  TVXOutBar* Bar = GetOutBar();
  if (!Bar || !Bar->OnPopupMenu)
    return TVXVertListView::DoPopupMenu(Item);
  // The bar's handler starts from the list's own popup menu. When there is such a handler, the
  // inherited lookup is skipped altogether.
  TPopupMenu* Menu = As<TPopupMenu>(PopupMenu());
  Bar->OnPopupMenu(this, Item, Menu);
  return Menu;
}

void TVXOutBarVertListView::SelectedItemChanged() {
  // The list's group is passed along so that the bar knows where the new selection was made.
  if (TVXOutBar* Bar = GetOutBar())
    Bar->ClearAllSelected(As<TVXOutBarGroup>(Parent()));
}

void TVXOutBarVertListView::WMRButtonDown(TWMMouse& Message) {
  // A caption edit still open in the bar is cancelled before the click gets its normal handling.
  if (TVXOutBar* Bar = GetOutBar())
    Bar->CancelEdit();
  HOST_INHERITED_MESSAGE(Message);
}

}  // namespace vx
