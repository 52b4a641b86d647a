// TVXVertListView: the item list that shows its items in one vertical column. It places every
// item itself (ReAlignItems) and answers the item rectangle request with its own model: in the
// large-icon view an item's caption sits centred beneath its image, wrapped over at most
// WrapLineCount lines inside side margins of 10 pixels.
//
// A layout pass runs after: Loaded; a size change (WM_SIZE) and a style change (WM_STYLECHANGED,
// the view style among them); a font change (CM_FONTCHANGED) unless loading; an image list set
// (LVM_SETIMAGELIST); a WrapLineCount change; the arrange request; ensure-visible while redraw is
// off; an item change (Change) while redraw is on; an insertion (LVM_INSERTITEM) while redraw is
// on and no internal change runs; a deletion (LVM_DELETEITEM) and emptying the store
// (LVM_DELETEALLITEMS); redraw switched back on for the last time (WM_SETREDRAW). So items are
// inserted or changed without a pass only in LVMInsertItem (redraw off or an internal change
// running) and Change (redraw off), and WMSetRedraw ends the redraw-off case with a pass. A scroll
// (LVMScroll) moves every item alike; a position set from outside (TListItem::SetPosition,
// LVM_SETITEMPOSITION32) moves one item without a pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "host/controls/timer.h"
#include "host/core/events.h"
#include "host/graphics/dc.h"
#include "host/stdctrls/menus.h"
#include "host/windows/cursors.h"
#include "host/windows/window.h"
#include "vxout/listviewex.h"
#include "vxout/scrollbutton.h"
#include "vxout/vertlistcolumn.h"
#include "vxout/vertlistitem.h"
#include "vxout/vxoutconst.h"

namespace vx {

// stStandard: the frame hugs the image; stExpanded: the frame is a band across the full width.
HOST_ENUM(TSelectionType, stStandard, stExpanded)

// The item events of the list (the Outlook bar forwards them).
using TVXButtonClickEvent = host::TEvent<void(host::TObject* Sender, host::TListItem* Item)>;
using TExecuteItemEvent =
    host::TEvent<void(host::TObject* Sender, TVXVertListItem* Item, bool& Processed)>;
using TPopupMenuEvent =
    host::TEvent<void(host::TObject* Sender, host::TListItem* Item, host::TPopupMenu*& PopupMenu)>;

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
  // list has no width. A pass whose inputs (the items, width, font, view style, WrapLineCount,
  // image size, list style) are those of the last completed pass, with the items moved since
  // only by scrolls, keeps the positions and only places the arrows: a resize that changes
  // only the height costs no pass over the items.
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

  // ---- item model and caption editing (vertlistview_items.cpp)
  // Adds an item at the end for FileName, with Parameters and Caption. Its icons come from the
  // program itself when the name ends in ".exe" (any case), else from the desktop's icon for the
  // document; each found icon is appended to LargeImages and to SmallImages where assigned, and
  // the item's image index is the last list's index (the small one's when both are). Without an
  // icon the item keeps image index -1 and the image lists stay as they were.
  TVXVertListItem* AddShortcut(const std::string& Caption, const std::string& FileName,
                               const std::string& Parameters);
  // Copies Source's caption, data, image, overlay and state indexes and sub-items into Dest;
  // FileName, Parameters and OnClick stay Dest's own.
  void AssignItem(host::TListItem* Dest, host::TListItem* Source);
  // The list's procedure for the host's caption editor while an edit runs: it places the editor
  // over the edited caption (WM_WINDOWPOSCHANGING) and, from the first text selection on, sizes
  // it to its lines; every other message goes to the editor's own procedure.
  void EditWndProc(host::TMessage& Message);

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
  // Items may be dragged out of and dropped into this list. Switching it off cancels a running
  // drag; the hot and selected frames are repainted.
  bool DragEnabled() const { return FDragEnabled; }
  virtual void SetDragEnabled(bool Value);
  // The colour of the drop mark; a change redraws the mark of a drag this list runs.
  host::TColor DragPlaceColor() const { return FDragPlaceColor; }
  virtual void SetDragPlaceColor(host::TColor Value);
  // As a drop target: the gap where the mark stands and a dropped item goes (0 before the first
  // item, the item count after the last), -1 while no drag rests over a gap of this list.
  int DragPlace() const { return FDragPlace; }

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

  // ---- scrolling (vertlistview_scroll.cpp)
  // One item down: by the pitch of the top item (GetTopItem), so that the item after it comes
  // to stand where the top item stood. Nothing without a top item.
  void ScrollDown();
  // One item up: by the pitch of the item before the top item, but never above the content's
  // start. Nothing without an item before the top item.
  void ScrollUp();
  // Whether the list has items and its first (last) item is not fully visible.
  bool IsScrollUp();
  bool IsScrollDown();
  // Shows the up arrow 5 px inside the top right corner exactly while IsScrollUp, the down
  // arrow 5 px inside the bottom right corner exactly while IsScrollDown, each only while the
  // list is as high as both arrows and 10 px; never at design time. After every layout pass and
  // every scroll.
  void UpdateScroll();
  // Scrolls one item every Button->Frequency() ms in Button's direction (the down button's or
  // the up button's) while that way can still scroll, repainting at once and then replaying
  // the mouse move of Source at (X, Y), this list's client point, so that a drag follows the
  // items that moved under it. A request in the direction already running changes nothing.
  void InitScrollTimer(host::TWinControl* Source, int X, int Y, TCustomVXScrollButton* Button);

  // ---- mouse, keyboard and selection (vertlistview_mouse.cpp)
  // The host's selected item. Setting another one makes it the selected and the focused item
  // in one state change; nullptr clears the selection.
  host::TListItem* GetSelectedItem() const { return Selected(); }
  void SetSelectedItem(host::TListItem* Value);
  // False: every click on an item executes it; True: only a double click on the hot item does.
  bool UseDblClick() const { return FUseDblClick; }
  virtual void SetUseDblClick(bool Value);
  // An item was clicked (after its own OnClick).
  TVXButtonClickEvent OnButtonClick;
  // An item is executed; setting Processed keeps the shell from opening its file.
  TExecuteItemEvent OnExecuteItem;
  // The context menu is requested for the hot item (nullptr over empty space); the handler may
  // replace the menu, also with nullptr.
  TPopupMenuEvent OnPopupMenu;

 protected:
  // No scroll bars, icons aligned left and none of the host's label wrapping: the list places
  // and wraps everything itself. Its painting clips its children, the scroll arrows.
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
  // (dx, dy), takes the item under the cursor as the hot item, places the arrows (UpdateScroll),
  // result 1, DoAfterScroll. The amounts are not checked, only held inside the 32-bit range.
  HOST_MESSAGE(host::LVM_SCROLL, LVMScroll)
  // The host stores the item, then a layout pass unless redraw is off or an internal change runs.
  HOST_MESSAGE(host::LVM_INSERTITEM, LVMInsertItem)
  // Ignored while the list is being destroyed. Otherwise the host deletes the item, a layout
  // pass runs, and when the last item then stands above the top margin it is made visible, so
  // that deleting never leaves the list scrolled past its end.
  HOST_MESSAGE(host::LVM_DELETEITEM, LVMDeleteItem)
  HOST_MESSAGE(host::LVM_SETIMAGELIST, LVMSetImageList)
  // The host empties the store and the view goes back to the top, so that items added next
  // start in view. Ignored while the list is being destroyed.
  HOST_MESSAGE(host::LVM_DELETEALLITEMS, LVMDeleteAllItems)
  // The host starts (or with -1 ends) a caption edit, counted as an internal change.
  HOST_MESSAGE(host::LVM_EDITLABEL, LVMEditLabel)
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
  // A system Color is given to the host again in the new colours.
  HOST_MESSAGE(host::CM_SYSCOLORCHANGE, CMSysColorChange)
  // The list paints its whole background itself in every pass: no erase at all.
  HOST_MESSAGE(host::WM_ERASEBKGND, WMEraseBkGnd)
  // Custom draw: every item is drawn by ReDrawItem instead of the host, the frames at the end of
  // the pass. Other notifications go to the host.
  HOST_MESSAGE(host::CN_NOTIFY, CNNotify, host::TWMNotify)
  // The state the paint pass reads besides the hot item: whether the left button is down on
  // the list, and whether an item drag runs. The setters only store; the caller asks for the
  // repaint.
  bool MouseIsDown() const { return FMouseDown; }
  void SetMouseIsDown(bool Value) { FMouseDown = Value; }
  bool ItemDragging() const { return FDragging; }
  void SetItemDragging(bool Value) { FDragging = Value; }
  // The paint cycle looks only at the items of the column that meet R, while the last layout
  // pass stands.
  std::pair<int, int> ItemsMeeting(const host::TRect& R) override;
  // The column follows the moves of items made by anything but the layout pass.
  HOST_MESSAGE(host::LVM_SETITEMPOSITION32, LVMSetItemPosition32)

  // ---- scrolling (vertlistview_scroll.cpp)
  // The arrows: hidden, 200 ms repeat, their own automatic size, the list their parent, not
  // shown in the designer; the up style scrolls up, every other style down.
  std::unique_ptr<TVXScrollButton> CreateScrollButton(TVXScrollButtonStyle Style);
  TVXScrollButton* UpButton() const { return FUpButton.get(); }
  TVXScrollButton* DownButton() const { return FDownButton.get(); }
  void OnDownButton(host::TObject* Sender);
  void OnUpButton(host::TObject* Sender);
  // A step of the automatic scrolling.
  void OnScrollTimer(host::TObject* Sender);
  // The source's mouse move at the remembered point, in the source's client coordinates.
  void NotifyDrag();
  // A freed drag source is not told any more.
  void Notification(host::TComponent* Component, host::TOperation Operation) override;

  // ---- mouse, keyboard and selection (vertlistview_mouse.cpp)
  // A click on Item: with UseDblClick off the item is executed (DoExecuteItem) first; then the
  // item's own OnClick fires with the list as Sender, then OnButtonClick.
  virtual void DoButtonClick(host::TListItem* Item);
  // OnExecuteItem may handle Item by setting Processed; otherwise an item with a FileName has
  // its file opened by the desktop shell ("open", with its Parameters). Returns Processed; the
  // shell's outcome is not examined.
  virtual bool DoExecuteItem(TVXVertListItem* Item);
  // The context menu for Item (nullptr allowed): PopupMenu, unless OnPopupMenu replaces it
  // (also with nullptr).
  virtual host::TPopupMenu* DoPopupMenu(host::TListItem* Item);
  // Called at every notification that an item became selected; does nothing here.
  virtual void SelectedItemChanged();
  // The right click's menu: DoPopupMenu of the hot item.
  host::TCustomPopupMenu* GetPopupMenu() override;
  // The navigation keys (0x21 to 0x28: Page Up, Page Down, End, Home and the arrows) are
  // refused, unseen by OnKeyDown and the host, unless SunkSelected is set or a caption is
  // edited; then the host moves the selection, which the selection notification follows.
  void KeyDown(uint16_t& Key, host::TShiftState Shift) override;
  // After OnMouseMove: the drag begins once the pressed item has moved more than 5 px either
  // way (ProcessBeginDrag); then the hot item follows the cursor.
  void MouseMove(host::TShiftState Shift, int X, int Y) override;
  // ---- drag and drop (vertlistview_drag.cpp)
  // The press on an item that may become a drag: remembers the point, captures the mouse and
  // repaints the pressed frame.
  void ProcessTryDrag(host::TShiftState Shift, int X, int Y);
  // The drag start, from the first move more than 5 px away from the press on an item: the drag
  // runs from now on (the release ends it instead of clicking), copies when Shift holds Ctrl
  // (DragCursor 101, else 100), withdraws the click registered at the press and installs the
  // keyboard hook that watches Ctrl and Esc. It starts also with DragEnabled off; such a drag
  // ends at the release without a drop.
  virtual void ProcessBeginDrag(host::TShiftState Shift, int X, int Y);
  // A move of a running drag (X, Y in this list's client coordinates): the control left and the
  // windowed control under the cursor are told (NotifyControl), and the cursor shows DragCursor
  // when the latter accepts, else the no-drop cursor.
  void ProcessDragOver(host::TShiftState Shift, int X, int Y);
  // The release that ends a drag: an accepted target gets the drop (DragDrop, then DoEndDrag
  // with it), else DoEndDrag runs with no target and the mark under the cursor goes; the cursor
  // shown at the start comes back.
  void ProcessEndDrag(host::TShiftState Shift, int X, int Y);
  // Ends a drag without a drop (Esc, a right press, cancel mode, the capture lost, the
  // application deactivated, dragging switched off, the destructor) through a release at
  // (0, 0), so that the real release that follows does nothing; without a drag it only
  // forgets the press.
  void ProcessCancelDrag();
  // Calls Control's drag-over handling with this list as source at (X, Y), this list's client
  // point; whether it accepts. False for nullptr.
  bool NotifyControl(host::TWinControl* Control, int X, int Y);
  // Copy while Ctrl is down now, else move; the cursor follows at once over an accepting target.
  void UpdateDragCursor();
  // Shows the screen's cursor of that number unless it is shown already. (Named apart from the
  // control's Cursor property.)
  void ShowDragCursor(host::TCursor Cursor);
  // The keyboard hook of a running drag; one list owns it at a time.
  void SetHook();
  void RemoveHook();
  // The host's end of drag (OnEndDrag), then the automatic scrolling stops and, on a
  // TVXVertListView target, the pressed item is inserted at the target's drop place (a copy,
  // or moved out of this list), both lists laid out again.
  void DoEndDrag(host::TObject* Target, int X, int Y) override;
  // As a target, for this list's own drags, those of other lists and the host's drag manager:
  // OnDragOver may refuse; a list source is refused with DragEnabled off; a point within 10 px
  // of the top or bottom edge starts the automatic scrolling that way; the drop mark moves to
  // the gap under the point, and only a gap accepts.
  void DragOver(host::TObject* Source, int X, int Y, host::TDragState State, bool& Accept) override;
  // The mark goes, then OnDragDrop; the drop place stays for the DoEndDrag of a list source,
  // and is forgotten for any other source.
  void DragDrop(host::TObject* Source, int X, int Y) override;
  // The drag image of the host's drags is hidden while the list draws its mark on the screen.
  HOST_MESSAGE(host::CM_DRAG, CMDrag, host::TCMDrag)
  // The gap at the client point: 0 before the first item (and in an empty list), the item count
  // after the last item when that one is fully visible; -1 over an item, outside the list, or
  // below a last item that is not fully visible.
  int GetDragPlace(int X, int Y);
  // Draws (or with Erase, paints the background over) the mark of the drop place; nothing
  // without one. X and Y are not used.
  void DrawDragPlace(int X, int Y, bool Erase);
  // One filled triangle of the mark on the line Y, its point 8 px from X; with LowerOnly or
  // UpperOnly only the half below or above the line.
  void DrawTriangle(int X, int Y, bool PointsLeft, bool LowerOnly, bool UpperOnly,
                    host::TColor Color);
  // The rows the triangles of the mark on line Y reach, top and bottom.
  std::pair<int, int> GetTriangleTopBottom(int Y);
  // The drop mark over the finished picture.
  void LastPaint() override;
  // Fires OnMouseDown, unless the control has csNoStdEvents, with Button, the message's key
  // state plus Extra, and the message's point.
  void DoMouseDown(const host::TWMMouse& Message, host::TMouseButton Button,
                   host::TShiftState Extra);

  // The item under the cursor, drawn with the hot frame. SetHotItem repaints the old and the new
  // hot item's frame areas and runs the 10 ms check timer exactly while there is one; the timer
  // clears it once the cursor is outside the list and no window holds the capture.
  host::TListItem* HotItem() const { return FHotItem; }
  void SetHotItem(host::TListItem* Value);
  // The hot item becomes the item at the client point: none over a visible child control (the
  // scroll buttons) or beside the items. Nothing at design time.
  void UpdateHotItem(int X, int Y);
  void UpdateHotItemByCursor();

  // A left press on an item presses it: focus, capture, the sunken hot frame. Over empty space
  // only the focus and the events change. The host's own press handling runs only while a
  // caption is edited.
  HOST_MESSAGE(host::WM_LBUTTONDOWN, WMLButtonDown, host::TWMMouse)
  // The release after a press on an item selects it (as an internal change), clicks it
  // (DoButtonClick) whether it was selected or not, and makes it visible; the release that ends
  // a drag, or follows a cancelled one, clicks nothing.
  HOST_MESSAGE(host::WM_LBUTTONUP, WMLButtonUp, host::TWMMouse)
  // With UseDblClick and a hot item the second press executes it and fires OnDblClick, nothing
  // else; otherwise it is a press, then OnDblClick and a mouse-down event with ssDouble.
  HOST_MESSAGE(host::WM_LBUTTONDBLCLK, WMLButtonDblClk, host::TWMMouse)
  // A right press cancels a drag and the left press, re-evaluates the hot item and selects
  // nothing; its release asks for the context menu (GetPopupMenu).
  HOST_MESSAGE(host::WM_RBUTTONDOWN, WMRButtonDown, host::TWMMouse)
  HOST_MESSAGE(host::WM_RBUTTONDBLCLK, WMRButtonDblClk, host::TWMMouse)
  // The mouse left the list itself: no hot item.
  HOST_MESSAGE(host::CM_MOUSELEAVE, CMMouseLeave)
  // Cancel mode, and the capture taken by another window, cancel a drag and the press and clear
  // the hot item; the application's deactivation cancels a drag.
  HOST_MESSAGE(host::WM_CANCELMODE, WMCancelMode)
  HOST_MESSAGE(host::WM_CAPTURECHANGED, WMCaptureChanged)
  HOST_MESSAGE(host::WM_ACTIVATEAPP, WMActivateApp)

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
  // Whether the items stand where a layout pass now would put them: the column stands and
  // they have moved only by the scrolls since it was laid out.
  bool LayoutCurrent();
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
  // FOrigin when the column was laid out.
  host::TPoint FLayoutOrigin;
  int FItemPadding = 0;
  int FWrapLineCount = 1;
  // Nesting of redraw switched off; layout passes wait for it to come back to 0.
  int FRedrawLockCount = 0;
  // Set by the destructor.
  bool FDestroying = false;

  // ---- caption editing (vertlistview_items.cpp)
  // From the painting's CN_NOTIFY: takes the editor over at LVN_BEGINLABELEDIT and gives it
  // back at LVN_ENDLABELEDIT, both before the host's handling; other codes pass.
  void TrackLabelEdit(const host::TWMNotify& Message);
  void BeginLabelEdit(host::TListItem* Item);
  void EndLabelEdit();
  void PlaceEditor(host::WINDOWPOS& Pos);

  host::HWND FEditHandle = nullptr;
  host::TListItem* FEditItem = nullptr;
  int FEditLeft = 0;
  int FEditTop = 0;
  // Set at the editor's first text selection: from then on its height follows its lines.
  bool FEditSized = false;
  host::TWndProc FOldEditWndProc;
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

  // ---- scrolling (vertlistview_scroll.cpp)
  std::unique_ptr<TVXScrollButton> FDownButton;
  std::unique_ptr<TVXScrollButton> FUpButton;
  host::TTimer* FScrollTimer = nullptr;
  bool FAutoScrollDown = false;
  host::TWinControl* FAutoScrollSource = nullptr;
  host::TPoint FAutoScrollPos;

  // ---- mouse, keyboard and selection (vertlistview_mouse.cpp)
  // The hot item's check: stopped, every 10 ms while it runs.
  void CreateCheckMouseTimer();
  void OnCheckMouse(host::TObject* Sender);
  // A host selection notification: clicks and frames for selections the list did not make
  // itself.
  void ItemStateChanged(const host::NMLISTVIEW& Info);
  // An item leaves the store: no reference to it stays behind.
  void ForgetItem(host::TListItem* Item);
  host::TPoint CursorPos();

  std::unique_ptr<host::TTimer> FCheckMouseTimer;
  host::TListItem* FPressedItem = nullptr;
  host::TListItem* FLastSelected = nullptr;
  host::TPoint FMouseDownPos;
  bool FDragCancelled = false;
  bool FUseDblClick = false;

  // ---- drag and drop (vertlistview_drag.cpp)
  // The mark's line: the client row of the drop place, and the half height of its triangles.
  int DragPlaceY();
  int TriangleHalf() const;
  // Erases the mark and forgets the drop place.
  void ClearDragPlace();
  // The windowed control under a running drag, followed until it is freed.
  void SetDragTarget(host::TWinControl* Value);

  bool FDragCopy = false;
  bool FDropAccepted = false;
  host::TWinControl* FDragTarget = nullptr;
  host::HCURSOR FSavedCursor = nullptr;
  int32_t FDragPlace = -1;
  host::TColor FDragPlaceColor = host::clBlack;
};

}  // namespace vx
