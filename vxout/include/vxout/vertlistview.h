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

#include <functional>
#include <memory>
#include <utility>

#include "host/core/events.h"
#include "host/graphics/dc.h"
#include "vxout/listviewex.h"
#include "vxout/vertlistcolumn.h"
#include "vxout/vertlistitem.h"
#include "vxout/vxoutconst.h"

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
  // Repaints the frame areas of the hot and (with SunkSelected) the selected item under the old
  // type and again under the new one.
  virtual void SetSelectionType(TSelectionType Value);
  bool DragEnabled() const { return FDragEnabled; }
  void SetDragEnabled(bool Value) { FDragEnabled = Value; }

  // The scroll offset: content y lies at client y - Origin().Y.
  host::TPoint Origin() const { return FOrigin; }
  const TVXVersion& Version() const { return FVersion; }

  static void DeclareProperties(host::TPropertyDecl<TVXVertListView>& P);
  // Item position top minus bounds top of the last item laid out.
  int ItemPadding() const { return FItemPadding; }

  // ---- painting (vertlistview_paint.cpp)
  // Draws Item's image (of the view's image list, centred in its icon cell; none for an image
  // index outside the list) and its caption: in large icons centred and wrapped, starting at
  // x 10 at the least; in small icons on one line, 3 px right of the label. No caption pixel
  // reaches x ClientWidth - 10. A highlighted item of stExpanded takes HighlightFontColor.
  void ReDrawItem(host::TListItem* Item);
  // The frame one pixel outside the half-open GrowItemRect of Item: TopLeft on the left column
  // and the top row, BottomRight on the right column and the bottom row. With
  // HighlightSelection the inside is filled with HighlightColor and the item drawn over it.
  void DrawSelectedFrame(host::TListItem* Item, host::TColor TopLeft, host::TColor BottomRight);
  // Draws Item's frame now (nothing for nullptr), sunken or raised; a raised frame is not drawn
  // on the selected item while SunkSelected keeps it sunken. Outside a paint pass it draws
  // straight on the window.
  void SelectItemImmediatly(host::TListItem* Item, bool Sunken);
  // Repaint requests for the frame area of an item, each of which repaints the whole list.
  // Unused has no effect. DeselectItem leaves the selected item alone while SunkSelected keeps
  // its frame, unless Force.
  void SelectItem(host::TListItem* Item, bool Unused = false);
  void DeselectItem(host::TListItem* Item, bool Force = false);
  // The hot item's frame area, and the selected item's while SunkSelected.
  void SelectItems();
  void DeselectItems();
  void UpdateSelected();

  // Fills the hot frame (and the sunken selected frame) with HighlightColor and draws its light
  // edges white instead of silver.
  bool HighlightSelection() const { return FHighlightSelection; }
  virtual void SetHighlightSelection(bool Value);
  host::TColor HighlightColor() const { return FHighlightColor; }
  virtual void SetHighlightColor(host::TColor Value);
  // The caption colour of a highlighted item in stExpanded.
  host::TColor HighlightFontColor() const { return FHighlightFontColor; }
  virtual void SetHighlightFontColor(host::TColor Value);
  // The selected item keeps a sunken frame.
  bool SunkSelected() const { return FSunkSelected; }
  virtual void SetSunkSelected(bool Value);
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

  // ---- painting (vertlistview_paint.cpp)
  // The host's background and text background colours follow Color from window creation on.
  void CreateWnd() override;
  void SetBkColor();
  HOST_MESSAGE(host::CM_COLORCHANGED, CMColorChanged)
  // The list paints its whole background itself in every pass: no erase at all.
  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkGnd)
  // Custom draw: every item is drawn by ReDrawItem instead of the host, the frames at the end of
  // the pass. Other notifications go to the host.
  HOST_MESSAGE(host::CN_NOTIFY, CNNotify, host::TWMNotify)
  // The state the paint pass reads, kept by the mouse handling: the item under the cursor,
  // whether the left button is down on the list, and whether an item drag runs. The setters
  // only store; the caller asks for the repaint.
  host::TListItem* HotItem() const { return FHotItem; }
  void SetHotItem(host::TListItem* Value) { FHotItem = Value; }
  bool MouseIsDown() const { return FMouseDown; }
  void SetMouseIsDown(bool Value) { FMouseDown = Value; }
  bool ItemDragging() const { return FDragging; }
  void SetItemDragging(bool Value) { FDragging = Value; }
  // Makes the item under the cursor the hot item, after a change of HighlightSelection. Nothing
  // yet: the mouse handling that tracks the cursor fills it in.
  virtual void UpdateHotItemByCursor();
  // The paint cycle looks only at the items of the column that meet R, while the last layout
  // pass stands.
  std::pair<int, int> ItemsMeeting(const host::TRect& R) override;
  // The column follows the moves of items made by anything but the layout pass.
  HOST_MESSAGE(host::LVM_SETITEMPOSITION32, LVMSetItemPosition32)

 private:
  // Extends R down over the caption of Item, measured from the top T: at most WrapLineCount
  // lines, centred between the side margins; R's sides are held inside the margins and then
  // widened to the caption's.
  void CaptionBlock(const host::TListItem& Item, host::TRect& R, int T);
  // DrawText's measure of Item's caption for the caption block in R (DT_CALCRECT) on DC (from
  // MeasureDC), from the item's kept measure while the font and the width are those it was
  // taken with.
  void MeasureCaption(host::HDC DC, const host::TListItem& Item, host::TRect& R);
  // The measuring context in the list's font; a new font gets a new FFontStamp and its line
  // height in FLineHeight.
  host::HDC MeasureDC();
  // The item's bounds height + 2 x padding + the item gap.
  int Pitch(const host::TRect& Bounds) const;
  bool IsDestroying() const;
  // The column of the last layout pass: its key now, whether it stands for the items as they
  // are, and the items whose bounds, Above higher and Below lower, may reach into the client
  // rows [Top, Bottom), as the index range [First, Last) (all items when no column stands).
  // The searches start from it: an item outside lies wholly above or below those rows, since
  // its icon cell and label lie within its bounds' rows.
  TColumnKey ColumnKey();
  bool ColumnCurrent();
  // FromColumn, when given, tells whether the range came from the column.
  std::pair<int, int> ItemsAcross(int Top, int Bottom, int Above, int Below,
                                  bool* FromColumn = nullptr);
  // Starts recording the column of a layout pass.
  void BeginColumn();
  // Item's icon cell and label for the hit test; while the column stands (FromColumn) the icon
  // cell comes from the column and the label is kept with the item.
  void HitRects(host::TListItem& Item, bool FromColumn, host::TRect& Icon, host::TRect& Label);

  std::unique_ptr<host::TDeviceContext> FMeasureDC;
  uint32_t FFontStamp = 0;
  int FLineHeight = 0;
  TVertListColumn FColumn;
  host::TPoint FOrigin;
  int FItemPadding = 0;
  int FWrapLineCount = 1;
  // Nesting of redraw switched off; layout passes wait for it to come back to 0.
  int FRedrawLockCount = 0;
  // Set by the destructor.
  bool FDestroying = false;
  TSelectionType FSelectionType = stStandard;
  bool FDragEnabled = true;
  TVXVersion FVersion;

  // ---- painting (vertlistview_paint.cpp)
  // Runs Draw on the canvas: as it is during a paint pass, else on the window's context.
  void DrawOnCanvas(const std::function<void()>& Draw);

  host::TListItem* FHotItem = nullptr;
  bool FMouseDown = false;
  bool FDragging = false;
  bool FHighlightSelection = false;
  host::TColor FHighlightColor = host::clBtnFace;
  host::TColor FHighlightFontColor = host::clBlack;
  bool FSunkSelected = false;
};

}  // namespace vx
