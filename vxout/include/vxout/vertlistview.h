// TVXVertListView: the item list that shows its items in one vertical column. It places every
// item itself (ReAlignItems) and answers the item rectangle request with its own model: in the
// large-icon view an item's caption sits centred beneath its image, wrapped over at most
// WrapLineCount lines inside side margins of 10 pixels.
//
// A layout pass runs after: Loaded; a size change (WM_SIZE) and a style change (WM_STYLECHANGED,
// the view style among them); a font change (CM_FONTCHANGED) unless loading; an image list set
// (LVM_SETIMAGELIST); a WrapLineCount change; the arrange request; ensure-visible while redraw is
// off; an item change (Change) while redraw is on; an insertion (LVM_INSERTITEM) while redraw is
// on and no internal change runs; a deletion (LVM_DELETEITEM); redraw switched back on for the
// last time (WM_SETREDRAW). So items are inserted or changed without a pass only in LVMInsertItem
// (redraw off or an internal change running) and Change (redraw off), and WMSetRedraw ends the
// redraw-off case with a pass. A scroll (LVMScroll) moves every item alike; a position set from
// outside (TListItem::SetPosition, LVM_SETITEMPOSITION32) moves one item without a pass.
#pragma once

#include <memory>

#include "host/core/events.h"
#include "host/graphics/dc.h"
#include "vxout/listviewex.h"
#include "vxout/vertlistitem.h"

namespace vx {

// stStandard: the frame hugs the image; stExpanded: the frame is a band across the full width.
HOST_ENUM(TSelectionType, stStandard, stExpanded)

class TVXVertListView : public TCustomVXListViewEx {
  HOST_CLASS(TVXVertListView, TCustomVXListViewEx)
 public:
  explicit TVXVertListView(host::TComponent* Owner);
  ~TVXVertListView() override;

  // The inherited loading, then a layout pass.
  void Loaded() override;

  // The layout pass: the items stand in index order in one column from content y 5, each one
  // pitch (bounds height + 2 x padding + 10) below the one before; large icons are centred
  // across the width, small icons have their bounds' left edge at x 7. Does nothing while the
  // list has no width.
  void ReAlignItems();
  // Whether Item's bounds stand inside the client area below the top margin with 5 px to spare
  // at the bottom, or, with Partial, merely end inside it. An item standing at the top margin
  // that is too tall for the list counts as visible.
  bool IsVisible(host::TListItem* Item, bool Partial);
  // The first item whose bounds top lies below the client top edge, or nullptr.
  host::TListItem* GetTopItem();
  // The frame rectangle of Item, drawn around the hot and the selected item.
  host::TRect GrowItemRect(host::TListItem* Item);
  // Shrinks an icon cell to the view's image plus a one-pixel border around it.
  void NormalDisplayRect(host::TRect& R);
  // Cancels a caption edit under way (LVM_EDITLABEL with -1); nothing without one.
  void CancelEdit();

  host::TViewStyle GetViewStyle() const { return ViewStyle(); }
  // Only the two icon views; any other fails with "Invalid view style". A change scrolls back
  // to the top.
  void SetViewStyle(host::TViewStyle Value) override;
  // The largest number of caption lines in the large-icon view; below 1 fails with "Invalid
  // property value". A change lays the items out again.
  int WrapLineCount() const { return FWrapLineCount; }
  virtual void SetWrapLineCount(int Value);
  TSelectionType SelectionType() const { return FSelectionType; }
  void SetSelectionType(TSelectionType Value) { FSelectionType = Value; }
  bool DragEnabled() const { return FDragEnabled; }
  void SetDragEnabled(bool Value) { FDragEnabled = Value; }

  // The scroll offset: content y lies at client y - Origin().Y.
  host::TPoint Origin() const { return FOrigin; }
  // Item position top minus bounds top of the last item laid out.
  int ItemPadding() const { return FItemPadding; }

  // Before and after every scroll request, with the list as Sender.
  host::TNotifyEvent OnBeforeScroll;
  host::TNotifyEvent OnAfterScroll;

 protected:
  // No scroll bars, icons aligned left and none of the host's label wrapping: the list places
  // and wraps everything itself.
  void CreateParams(host::TCreateParams& Params) override;
  // Every item of the list is a TVXVertListItem.
  std::unique_ptr<host::TListItem> CreateListItem() override;
  // The inherited handling (OnChange), then a layout pass unless redraw is off.
  void Change(host::TListItem* Item, host::TItemChange Kind) override;
  // Fire OnBeforeScroll and OnAfterScroll.
  virtual void DoBeforeScroll();
  virtual void DoAfterScroll();
  // Small icons: the host's geometry. Large icons: the icon cell is the host's; bounds and
  // label reach down over the caption block, the caption measured in the list's width.
  HOST_MESSAGE(host::LVM_GETITEMRECT, LVMGetItemRect)
  // The item under the client point: its icon cell or label, or with stExpanded the band of
  // the item across the whole width (reaching into the gaps while dragging is off).
  HOST_MESSAGE(host::LVM_HITTEST, LVMHitTest)
  // Size and style changes (the view style among them) lay the items out again.
  HOST_MESSAGE(host::WM_SIZE, WMSize)
  HOST_MESSAGE(host::WM_STYLECHANGED, WMStyleChanged)
  // The scroll offset, Origin(); result 1.
  HOST_MESSAGE(host::LVM_GETORIGIN, LVMGetOrigin)
  // Scrolls an item that IsVisible (with the partial flag) denies into view: one above the top
  // margin until its bounds top is at 5, one below by its overshoot rounded up to whole pitches
  // of the item. Does nothing while the list has no height; lays out first while redraw is off.
  HOST_MESSAGE(host::LVM_ENSUREVISIBLE, LVMEnsureVisible)
  // A layout pass, whatever the code; result 1.
  HOST_MESSAGE(host::LVM_ARRANGE, LVMArrange)
  // DoBeforeScroll, cancels a caption edit, moves every item by (-dx, -dy) and the origin by
  // (dx, dy), result 1, DoAfterScroll. The amounts are not checked, only held inside the 32-bit
  // range.
  HOST_MESSAGE(host::LVM_SCROLL, LVMScroll)
  // The host stores the item, then a layout pass unless redraw is off or an internal change runs.
  HOST_MESSAGE(host::LVM_INSERTITEM, LVMInsertItem)
  // Ignored while the list is being destroyed. Otherwise the host deletes the item, a layout
  // pass runs, and when the last item then stands above the top margin it is made visible, so
  // that deleting never leaves the list scrolled past its end.
  HOST_MESSAGE(host::LVM_DELETEITEM, LVMDeleteItem)
  HOST_MESSAGE(host::LVM_SETIMAGELIST, LVMSetImageList)
  // After the host: off raises the redraw lock, on lowers it (never below 0), and a layout pass
  // runs when it is 0. BeginUpdate and EndUpdate of the items go through here.
  HOST_MESSAGE(host::WM_SETREDRAW, WMSetRedraw)
  HOST_MESSAGE(host::CM_FONTCHANGED, CMFontChanged)

  // Raised while the list changes items itself (a caption edit, a click), so that its
  // insertions do not lay out.
  int FInternalChangeCount = 0;

 private:
  // Extends R down over the caption of Item, measured from the top T: at most WrapLineCount
  // lines, centred between the side margins; R's sides are held inside the margins and then
  // widened to the caption's.
  void CaptionBlock(const host::TListItem& Item, host::TRect& R, int T);
  host::HDC MeasureDC();
  // The item's bounds height + 2 x padding + the item gap.
  int Pitch(const host::TRect& Bounds) const;
  bool IsDestroying() const;

  std::unique_ptr<host::TDeviceContext> FMeasureDC;
  host::TPoint FOrigin;
  int FItemPadding = 0;
  int FWrapLineCount = 1;
  // Nesting of redraw switched off; layout passes wait for it to come back to 0.
  int FRedrawLockCount = 0;
  // Set by the destructor.
  bool FDestroying = false;
  TSelectionType FSelectionType = stStandard;
  bool FDragEnabled = false;
};

}  // namespace vx
