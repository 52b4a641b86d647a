// The list view control: TCustomListView owns its items (TListItems) and answers the list-view
// requests that the item store sends it; TListView publishes it. A descendant changes the
// list's behaviour by handling those requests itself (HOST_MESSAGE) around the list's own
// handling, and makes items of its own class through CreateListItem.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/controls/controlmessages.h"
#include "host/controls/wincontrol.h"
#include "host/graphics/imagelist.h"
#include "host/listview/listitems.h"
#include "host/listview/listviewmessages.h"
#include "host/stdctrls/edit.h"

namespace host {

// The platform's four views; the window style's LVS_TYPEMASK part.
HOST_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
HOST_ENUM(TIconArrangement, iaTop, iaLeft)
// What Arrange asks for; each sends its LVA_ code (arAlignBottom LVA_ALIGNBOTTOM, arAlignLeft
// LVA_ALIGNLEFT, arAlignRight LVA_ALIGNRIGHT, arAlignTop LVA_ALIGNTOP, arDefault LVA_DEFAULT,
// arSnapToGrid LVA_SNAPTOGRID).
HOST_ENUM(TListArrangement, arAlignBottom, arAlignLeft, arAlignRight, arAlignTop, arDefault,
          arSnapToGrid)

using TLVChangeEvent = TEvent<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent =
    TEvent<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVDeletedEvent = TEvent<void(TObject* Sender, TListItem* Item)>;
using TLVEditingEvent = TEvent<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = TEvent<void(TObject* Sender, TListItem* Item, std::string& S)>;
using TLVSelectItemEvent = TEvent<void(TObject* Sender, TListItem* Item, bool Selected)>;

// How the icon views place and label their items; each change restyles the list's window.
class TIconOptions : public TPersistent {
  HOST_CLASS(TIconOptions, TPersistent)
 public:
  explicit TIconOptions(TCustomListView* Owner) : FOwner(Owner) {}

  // iaLeft gives LVS_ALIGNLEFT.
  TIconArrangement Arrangement() const { return FArrangement; }
  void SetArrangement(TIconArrangement Value);
  // LVS_AUTOARRANGE.
  bool AutoArrange() const { return FAutoArrange; }
  void SetAutoArrange(bool Value);
  // Captions wrap under large icons; off gives LVS_NOLABELWRAP.
  bool WrapText() const { return FWrapText; }
  void SetWrapText(bool Value);

  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override;
  static void DeclareProperties(TPropertyDecl<TIconOptions>& P);

 private:
  TCustomListView* FOwner;
  TIconArrangement FArrangement = iaTop;
  bool FAutoArrange = false;
  bool FWrapText = true;
};

// The geometry of an item at its position P = (X, Y), in client pixels. (W, H) is the image size
// of the view's image list (LargeImages in the large-icon view, SmallImages in the others), or
// 32 x 32 and 16 x 16 when it is not assigned; L is the font's line height and T the caption's
// measured text (with no prefix processing).
// - Large icons: the icon cell is (X, Y, X + W + 4, Y + H + 4), the image drawn at (X + 2, Y + 2).
//   The label lies right under the cell, centred on it (left edge X + (cell width - label
//   width) div 2): T's width + 4 wide and T's height + 2 high, where T is laid out word-wrapped
//   (and broken inside words) in a width of max(cell width, 72) - 4, or on one line when the
//   window has LVS_NOLABELWRAP; an empty caption has one line's height L.
// - Small icons (and the list and report views): one row of height R = max(H, L) + 2; the icon
//   cell is (X, Y, X + W + 4, Y + R), the label (cell right, Y, cell right + T's width + 4, Y + R)
//   with T on one line.
// - The bounds and the select bounds are the union of the icon cell and the label.
// So every rectangle keeps its offset from the position while the caption, the font and the
// image list stay.
//
// Positions are client coordinates. The list has no scroll bars; scrolling (LVM_SCROLL) moves
// every item's position by (-dx, -dy) and the view origin by (dx, dy), so content point (x, y)
// shows at client (x - origin X, y - origin Y). The origin starts at (0, 0).
//
// Arranging (LVM_ARRANGE, icon views only) puts the items on a grid laid from the content's
// top-left corner. Its columns are as wide as the widest item's bounds (in the large-icon view at
// least 72) + 4, its rows as high as the tallest item's bounds + 4. In its cell an item's bounds
// top lies 2 below the row's top; in the large-icon view its icon cell is centred in the column,
// in the small-icon view its bounds' left edge lies 2 right of the column's left. LVA_ALIGNTOP
// (and LVA_DEFAULT without LVS_ALIGNLEFT) fills rows left to right, as many columns to a row as
// the client width holds (at least one); LVA_ALIGNLEFT (and LVA_DEFAULT with LVS_ALIGNLEFT) fills
// columns top to bottom, as many rows to a column as the client height holds. LVA_SNAPTOGRID
// moves each item into the cell that holds its bounds' centre (the first row or column for a
// centre before the grid's start). LVA_ALIGNRIGHT and LVA_ALIGNBOTTOM arrange nothing.
class TCustomListView : public TCustomControl {
  HOST_CLASS(TCustomListView, TCustomControl)
 public:
  explicit TCustomListView(TComponent* Owner);
  ~TCustomListView() override;

  TListItems* Items() const { return FListItems.get(); }
  // Replaces the items with copies of Value's.
  void SetItems(TListItems* Value);
  // The image lists of the large-icon and the small-icon view: references, dropped when the
  // image list is removed. Setting one sends LVM_SETIMAGELIST (LVSIL_NORMAL, LVSIL_SMALL).
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  TCustomImageList* SmallImages() const { return FSmallImages; }
  void SetSmallImages(TCustomImageList* Value);
  // The view; a change restyles the window, which sends WM_STYLECHANGED. Writers that a
  // descendant must check are virtual.
  TViewStyle ViewStyle() const { return FViewStyle; }
  virtual void SetViewStyle(TViewStyle Value);
  // Without it the list lets the user edit captions (LVS_EDITLABELS).
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Whether the selection is hidden while the list has no focus (off: LVS_SHOWSELALWAYS).
  bool HideSelection() const { return FHideSelection; }
  void SetHideSelection(bool Value);
  TIconOptions* IconOptions() const { return FIconOptions.get(); }
  void SetIconOptions(TIconOptions* Value);

  // The item whose icon cell or label holds the client point, through LVM_HITTEST; nullptr
  // where there is none.
  TListItem* GetItemAt(int X, int Y);
  // The image size the current view lays its items out with.
  TSize ViewImageSize() const;
  // Scrolls the content by DX and DY pixels (LVM_SCROLL); a positive DY shows items further down.
  void Scroll(int DX, int DY);
  // Places the items as Code asks (LVM_ARRANGE).
  void Arrange(TListArrangement Code);
  // The content point at the client's top-left corner (LVM_GETORIGIN).
  TPoint ViewOrigin();

  // Whether a caption edit is under way, and its item.
  bool IsEditing() const { return FEditItem != nullptr; }
  TListItem* EditItem() const { return FEditItem; }

  // The first selected item in index order, and the first focused one; nullptr when there is
  // none. The store keeps both as its items change, so asking costs nothing (a paint pass asks
  // for every item it draws).
  TListItem* Selected() const;
  TListItem* ItemFocused() const;

  static void DeclareProperties(TPropertyDecl<TCustomListView>& P);

  // The events come from the list's handling of its own notifications (CN_NOTIFY), so they
  // follow what the parent saw of them.
  // Fired by Change after an item's caption, image or state changed (LVN_ITEMCHANGED).
  TLVChangeEvent OnChange;
  // Before an item's state changes (LVN_ITEMCHANGING); clearing AllowChange refuses it.
  TLVChangingEvent OnChanging;
  // After an item gained or lost the selection, following OnChange.
  TLVSelectItemEvent OnSelectItem;
  // Before a caption edit begins (LVN_BEGINLABELEDIT); clearing AllowEdit refuses it.
  TLVEditingEvent OnEditing;
  // When a caption edit is committed (LVN_ENDLABELEDIT with a text), with the text, which the
  // handler may change; the item's caption becomes S.
  TLVEditedEvent OnEdited;
  // After the list's handling of LVM_INSERTITEM stored the item (LVN_INSERTITEM).
  TLVDeletedEvent OnInsert;
  // Before the list's handling of LVM_DELETEITEM (or LVM_DELETEALLITEMS) frees the item
  // (LVN_DELETEITEM).
  TLVDeletedEvent OnDeletion;

 protected:
  // Makes a new item for the store. A descendant returns its own item class.
  virtual std::unique_ptr<TListItem> CreateListItem();
  // An item's caption, image or state changed; the base repaints and fires OnChange.
  virtual void Change(TListItem* Item, TItemChange Kind);
  // Adds the view and option styles (LVS_) and CS_DBLCLKS to the base's.
  void CreateParams(TCreateParams& Params) override;
  // The window's background colour (LVM_SETBKCOLOR) starts as Color and follows its changes.
  // A new window draws: redraw is on.
  void CreateWnd() override;
  void Notification(TComponent* Component, TOperation Operation) override;
  // The paint cycle: NM_CUSTOMDRAW at the pre-paint stage, then for each item that meets the
  // clip box its item stages as the answers ask, the default drawing of the items the answers do
  // not skip (the image of the view's image list in the icon cell, the caption in the label, on
  // clHighlight in clHighlightText while the item shows as selected), and the post-paint stage.
  void Paint() override;
  // The index range [First, Last) of the items that may meet the client rectangle R: the paint
  // cycle looks only at those. All items here; a descendant that knows where its items stand
  // narrows the range, leaving out only items that do not meet R.
  virtual std::pair<int, int> ItemsMeeting(const TRect& R);
  // The window's style, or the one CreateParams would give while there is no window.
  uint32_t ListStyle();
  // While one lives, the repaints that changes of the items ask for are held, and its end
  // repaints once if any was asked for: a pass that moves every item repaints once, not once
  // per item. Holds nest.
  class TRepaintHold {
   public:
    explicit TRepaintHold(TCustomListView& List) : FList(List) { ++FList.FRepaintHolds; }
    ~TRepaintHold();
    TRepaintHold(const TRepaintHold&) = delete;
    TRepaintHold& operator=(const TRepaintHold&) = delete;

   private:
    TCustomListView& FList;
  };
  // After OnKeyDown, the keys of the platform's list: the arrows move the focus and the
  // selection to the nearest item in their direction, Page Up and Page Down to the farthest
  // item within a client height above or below (the nearest one when none is that close), Home
  // and End to the first and the last item; F2 edits the focused item's caption (LVM_EDITLABEL)
  // unless the list is ReadOnly. A key the list uses goes no further.
  void KeyDown(uint16_t& Key, TShiftState Shift) override;

  // The list's own handling of the requests. A descendant's handler of the same message runs
  // first and reaches these through HOST_INHERITED_MESSAGE.
  HOST_MESSAGE(LVM_INSERTITEM, LVMInsertItem)
  HOST_MESSAGE(LVM_DELETEITEM, LVMDeleteItem)
  HOST_MESSAGE(LVM_DELETEALLITEMS, LVMDeleteAllItems)
  HOST_MESSAGE(LVM_GETITEMCOUNT, LVMGetItemCount)
  HOST_MESSAGE(LVM_SETITEMPOSITION32, LVMSetItemPosition32)
  HOST_MESSAGE(LVM_GETITEMPOSITION, LVMGetItemPosition)
  HOST_MESSAGE(LVM_SETITEMSTATE, LVMSetItemState)
  HOST_MESSAGE(LVM_SETIMAGELIST, LVMSetImageList)
  HOST_MESSAGE(LVM_GETBKCOLOR, LVMGetBkColor)
  HOST_MESSAGE(LVM_SETBKCOLOR, LVMSetBkColor)
  HOST_MESSAGE(LVM_GETTEXTBKCOLOR, LVMGetTextBkColor)
  HOST_MESSAGE(LVM_SETTEXTBKCOLOR, LVMSetTextBkColor)
  // Erases with the background colour of LVM_SETBKCOLOR rather than Color.
  HOST_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd, TWMEraseBkgnd)
  HOST_MESSAGE(CM_COLORCHANGED, CMColorChanged)
  // LVM_SETBKCOLOR holds an RGB value: a system Color is given again in the new colours.
  HOST_MESSAGE(CM_SYSCOLORCHANGE, CMSysColorChange)
  HOST_MESSAGE(LVM_GETITEMRECT, LVMGetItemRect)
  // The record of an LVM_HITTEST request, reset to "no item" (the answer -1); nullptr when the
  // request carries none.
  static LVHITTESTINFO* StartHitTest(TMessage& Message);
  HOST_MESSAGE(LVM_HITTEST, LVMHitTest)
  // The view origin, (0, 0) until the list scrolls.
  HOST_MESSAGE(LVM_GETORIGIN, LVMGetOrigin)
  // Scrolls (LVM_SCROLL) by the least amounts that show the item's bounds whole, or with the
  // partial flag at least in part; an item larger than the client area shows its top-left part.
  HOST_MESSAGE(LVM_ENSUREVISIBLE, LVMEnsureVisible)
  // The grid arrangement above.
  HOST_MESSAGE(LVM_ARRANGE, LVMArrange)
  // Ends a caption edit under way (its editor would be left behind), moves the items and the
  // origin and repaints.
  HOST_MESSAGE(LVM_SCROLL, LVMScroll)
  // P moved by Sign x the scroll request's (dx, dy), each coordinate held inside the 32-bit
  // range, so that no amount overflows.
  static TPoint Scrolled(TPoint P, const TMessage& Scroll, int Sign);
  // Moves the view by Delta: every item's client position moves by -Delta (each clamped to the
  // 32-bit range) at a cost that does not grow with the items, with one repaint. True when every
  // item moved by exactly -Delta.
  bool ShiftView(TPoint Delta);
  // After the window's own handling, switching redraw on repaints the whole list.
  HOST_MESSAGE(WM_SETREDRAW, WMSetRedraw)
  // A selection that hides without the focus shows and hides with it.
  HOST_MESSAGE(WM_SETFOCUS, WMSetFocus)
  HOST_MESSAGE(WM_KILLFOCUS, WMKillFocus)
  // The list's notifications coming back from the parent: they raise the events.
  HOST_MESSAGE(CN_NOTIFY, CNNotify, TWMNotify)
  // The caption editor. LVM_EDITLABEL makes a new edit window over the item's label
  // (LVM_GETITEMRECT, LVIR_LABEL) holding the caption, and asks with LVN_BEGINLABELEDIT, during
  // which LVM_GETEDITCONTROL gives the window, so that a descendant may replace its procedure.
  // A refused begin ends at once with LVN_ENDLABELEDIT without a text. Otherwise the edit window
  // gets the focus and its whole text is selected with EM_SETSEL sent to its procedure. Enter
  // and the edit window losing the focus commit the text, Escape cancels; either way
  // LVN_ENDLABELEDIT tells it, and a key ending the edit gives the focus back to the list. In
  // the icon view the edit window wraps its text and, after every change, asks to be as high as
  // its lines (but no lower than the label) through a move-and-size request.
  HOST_MESSAGE(LVM_EDITLABEL, LVMEditLabel)
  HOST_MESSAGE(LVM_GETEDITCONTROL, LVMGetEditControl)
  // Frees the edit windows of finished edits, which may not go inside their own procedure.
  HOST_MESSAGE(CM_RELEASE, CMRelease)
  // A click on an item selects and focuses it; one beside the items clears the selection.
  HOST_MESSAGE(WM_LBUTTONDOWN, WMLButtonDown, TWMMouse)

 private:
  friend class TListItem;
  friend class TListItems;
  friend class TIconOptions;
  // Puts the LVS_ part of CreateParams' style on the window and sends WM_STYLECHANGED.
  void UpdateStyle();
  // Repaints the whole list after a change of its items. While redraw is off the window would
  // take no repaint anyway (switching it on repaints everything), so none is asked for.
  void InvalidateItems();
  void SetImageList(TCustomImageList*& Field, TChangeLink& Link, uint32_t Which,
                    TCustomImageList* Value);
  void ImageListChange(TObject* Sender);
  // The rectangle of the kind Code of Item at its position (the geometry above).
  TRect ItemRect(const TListItem& Item, int32_t Code);
  TRect LabelRect(const TListItem& Item, const TRect& Icon);
  // A context for measuring captions in the list's font, without a window.
  HDC MeasureDC();
  // Sends a notification to the parent (WM_NOTIFY), which reflects it back as CN_NOTIFY; without
  // a parent window it comes straight to the list. Returns the answer.
  intptr_t Notify(NMHDR& Header);
  // An NMLISTVIEW notification about Item.
  intptr_t NotifyItem(uint32_t Code, TListItem* Item, uint32_t Changed = 0, uint32_t OldState = 0,
                      uint32_t NewState = 0);
  // The item that Key moves the focus to from the focused item, or nullptr.
  TListItem* NavigationTarget(uint16_t Key);
  // Changes the bits of Mask of Item to those of State, asking first with LVN_ITEMCHANGING.
  // Returns false when the change was refused.
  bool ChangeState(TListItem* Item, uint32_t Mask, uint32_t State);
  // Moves every item by the arrangement Code (an LVA_ code); false for a code the list does not
  // arrange by.
  bool ArrangeItems(uint32_t Code);

  // The default drawing of an item, its caption in the colours of the item pre-paint stage.
  void DrawItem(TListItem& Item, uint32_t TextColor, uint32_t TextBkColor);
  // Whether the selection shows on Item: it is selected, and the list is focused or shows the
  // selection always.
  bool ShowsSelected(const TListItem& Item);

  // The label editor's handling of its notifications and of the edit window's messages.
  void CNLabelEdit(TWMNotify& Message);
  void EditorMessage(TMessage& Message, const std::function<void(TMessage&)>& Inner);
  intptr_t NotifyLabelEdit(uint32_t Code, TListItem* Item, const char* Text);
  // Ends the edit under way: commits the editor's text or cancels, and hides the editor.
  void EndEdit(bool Commit, bool Refocus);
  void FitEditor();
  void RetireEditor();

  std::unique_ptr<TListItems> FListItems;
  std::unique_ptr<TEdit> FEditor;
  std::vector<std::unique_ptr<TEdit>> FRetiredEditors;
  TListItem* FEditItem = nullptr;
  std::unique_ptr<TIconOptions> FIconOptions;
  std::unique_ptr<TDeviceContext> FMeasureDC;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FSmallImages = nullptr;
  TChangeLink FLargeChangeLink;
  TChangeLink FSmallChangeLink;
  TPoint FViewOrigin;
  TViewStyle FViewStyle = vsIcon;
  // The window's colours of LVM_SETBKCOLOR and LVM_SETTEXTBKCOLOR.
  TColor FBkColor = clNone;
  TColor FTextBkColor = clNone;
  bool FReadOnly = false;
  bool FHideSelection = true;
  // WM_SETREDRAW switched the window's redraw off.
  bool FRedrawOff = false;
  int FRepaintHolds = 0;
  bool FRepaintHeld = false;
};

// The published list view.
class TListView : public TCustomListView {
  HOST_CLASS(TListView, TCustomListView)
 public:
  using TCustomListView::TCustomListView;
  static void DeclareProperties(TPropertyDecl<TListView>& P);
};

// Registers TListView for form files. Registering twice is harmless.
void RegisterListViewControls();

}  // namespace host
