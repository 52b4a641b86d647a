// TVXVertListView: the item list that shows its items in one vertical column. It places every
// item itself (ReAlignItems) and answers the item rectangle request with its own model: in the
// large-icon view an item's caption sits centred beneath its image, wrapped over at most
// WrapLineCount lines inside side margins of 10 pixels.
#pragma once

#include <memory>
#include <utility>

#include "host/graphics/dc.h"
#include "vxout/listviewex.h"
#include "vxout/vertlistcolumn.h"
#include "vxout/vertlistitem.h"

namespace vx {

// stStandard: the frame hugs the image; stExpanded: the frame is a band across the full width.
HOST_ENUM(TSelectionType, stStandard, stExpanded)

class TVXVertListView : public TCustomVXListViewEx {
  HOST_CLASS(TVXVertListView, TCustomVXListViewEx)
 public:
  explicit TVXVertListView(host::TComponent* Owner);
  ~TVXVertListView() override;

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

 protected:
  // No scroll bars, icons aligned left and none of the host's label wrapping: the list places
  // and wraps everything itself.
  void CreateParams(host::TCreateParams& Params) override;
  // Every item of the list is a TVXVertListItem.
  std::unique_ptr<host::TListItem> CreateListItem() override;
  // Small icons: the host's geometry. Large icons: the icon cell is the host's; bounds and
  // label reach down over the caption block, the caption measured in the list's width.
  HOST_MESSAGE(host::LVM_GETITEMRECT, LVMGetItemRect)
  // The item under the client point: its icon cell or label, or with stExpanded the band of
  // the item across the whole width (reaching into the gaps while dragging is off).
  HOST_MESSAGE(host::LVM_HITTEST, LVMHitTest)
  // Size and style changes (the view style among them) lay the items out again.
  HOST_MESSAGE(host::WM_SIZE, WMSize)
  HOST_MESSAGE(host::WM_STYLECHANGED, WMStyleChanged)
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
  // DrawText's measure of Item's caption for the caption block in R (DT_CALCRECT), from the
  // item's kept measure while the font and the width are those it was taken with.
  void MeasureCaption(const host::TListItem& Item, host::TRect& R);
  // The measuring context in the list's font; a new font gets a new FFontStamp.
  host::HDC MeasureDC();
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
  TVertListColumn FColumn;
  host::TPoint FOrigin;
  int FItemPadding = 0;
  int FWrapLineCount = 1;
  TSelectionType FSelectionType = stStandard;
  bool FDragEnabled = false;
};

}  // namespace vx
