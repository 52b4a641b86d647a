// The item store of a list view: TListItems holds the items in index order, TListItem is one
// item. Every change that the list must know of travels as a list-view request to the owning
// list (inserting, deleting, moving, changing the state), so a descendant list can intercept it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/lists.h"
#include "host/core/persistent.h"
#include "host/graphics/geometry.h"
#include "host/listview/listviewmessages.h"

namespace host {

class TCustomListView;
class TListItems;

// What changed in an item, as TCustomListView::Change and OnChange report it.
HOST_ENUM(TItemChange, ctText, ctImage, ctState)
// The rectangles of an item, in the order of the LVIR_ codes: bounds, icon cell, label, the
// part that selects the item.
HOST_ENUM(TDisplayCode, drBounds, drIcon, drLabel, drSelectBounds)

// One item. Stored in form files with Caption, ImageIndex, OverlayIndex, StateIndex and
// SubItems; the position comes from the list and is not stored. The sub-items are made on first
// use, so an item without them costs no string list.
class TListItem : public TPersistent {
  HOST_CLASS(TListItem, TPersistent)
 public:
  // Made by the list's CreateListItem; the store owns it from the insertion on.
  explicit TListItem(TListItems* Owner);
  ~TListItem() override;

  TListItems* Owner() const { return FOwner; }
  TCustomListView* ListView() const;

  const std::string& Caption() const { return FCaption; }
  void SetCaption(std::string_view Value);
  // A pointer the application keeps with the item; the list never looks at it.
  void* Data() const { return FData; }
  void SetData(void* Value) { FData = Value; }
  // Indexes into the list's image lists; -1 draws no image.
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int OverlayIndex() const { return FOverlayIndex; }
  void SetOverlayIndex(int Value);
  int StateIndex() const { return FStateIndex; }
  void SetStateIndex(int Value);
  // The strings of the further columns, made on first use.
  TStringList* SubItems();
  void SetSubItems(TStringList* Value);
  bool HasSubItems() const { return FSubItems && FSubItems->Count() > 0; }

  // The place in the store, or -1 before the insertion.
  int Index() const { return FIndex; }
  // The position in client coordinates, (0, 0) until it is set: the list does not arrange its
  // items itself. Setting it sends LVM_SETITEMPOSITION32 to the list, whose handling stores it.
  int Left() const { return Position().X; }
  void SetLeft(int Value) { SetPosition({Value, Top()}); }
  int Top() const { return Position().Y; }
  void SetTop(int Value) { SetPosition({Left(), Value}); }
  inline TPoint Position() const;
  void SetPosition(TPoint Value);
  // Selection and focus, set through LVM_SETITEMSTATE.
  bool Selected() const { return (FState & LVIS_SELECTED) != 0; }
  void SetSelected(bool Value);
  bool Focused() const { return (FState & LVIS_FOCUSED) != 0; }
  void SetFocused(bool Value);
  // The LVIS_ bits of the item.
  uint32_t State() const { return FState; }

  // The rectangle of the kind Code at the item's position, in client coordinates, as the list
  // answers LVM_GETITEMRECT.
  TRect DisplayRect(TDisplayCode Code) const;

  // Scrolls the list until the item shows whole, or with PartialOK at least in part
  // (LVM_ENSUREVISIBLE).
  void MakeVisible(bool PartialOK);

  // Starts an edit of the caption (LVM_EDITLABEL); false when none began.
  bool EditCaption();
  // Cancels the list's caption edit when it is this item's.
  void CancelEdit();
  // Removes the item from its list (LVM_DELETEITEM) and frees it.
  void Delete();
  // Copies caption, data, image, overlay and state indexes and sub-items of another item.
  void Assign(TPersistent* Source) override;

  static void DeclareProperties(TPropertyDecl<TListItem>& P);

 protected:
  // Called when the caption took a new value, before the list hears of it: a descendant drops
  // what it derived from the old caption here.
  virtual void CaptionChanged() {}

 private:
  friend class TListItems;
  friend class TCustomListView;
  // Sends LVM_SETITEMSTATE for the bits of Mask.
  void SetStateBits(uint32_t Mask, bool On);
  // Tells the list that one of the drawn fields changed.
  void Changed(TItemChange Change);

  TListItems* FOwner;
  std::string FCaption;
  void* FData = nullptr;
  std::unique_ptr<TStringList> FSubItems;
  // In client coordinates until the item is stored, in the store's content coordinates after.
  TPoint FPosition;
  int FIndex = -1;
  int FImageIndex = -1;
  int FOverlayIndex = -1;
  int FStateIndex = -1;
  uint32_t FState = 0;
};

// The items of a list view, in index order. Add and Insert make the item through the list's
// CreateListItem and send LVM_INSERTITEM; Delete sends LVM_DELETEITEM and Clear
// LVM_DELETEALLITEMS; the list's handling of those requests changes the store. An index outside
// the items raises EListError "List index out of bounds (<index>)".
class TListItems : public TItemStore {
  HOST_CLASS(TListItems, TItemStore)
 public:
  explicit TListItems(TCustomListView* Owner);
  // Frees the items without requests: the list is going away.
  ~TListItems() override;

  TCustomListView* Owner() const { return FOwner; }
  TPersistent* GetOwner() override;

  TListItem* Add() override;
  // A new item at Index (0 to Count); the items from Index on move one place up.
  TListItem* Insert(int Index);
  // Asked for several times per item in every layout pass, so kept inline.
  TListItem* Item(int Index) const {
    if (Index < 0 || Index >= Count())
      IndexError(Index);
    return FItems[static_cast<size_t>(Index)].get();
  }
  TListItem* Items(int Index) const override { return Item(Index); }
  int Count() const override { return static_cast<int>(FItems.size()); }
  void Delete(int Index);
  void Clear() override;
  // Switches the list's redraw off (WM_SETREDRAW 0) at the outermost BeginUpdate and on again
  // (WM_SETREDRAW 1) at the matching EndUpdate; an EndUpdate without a BeginUpdate does nothing.
  void BeginUpdate() override;
  void EndUpdate() override;
  int UpdateCount() const { return FUpdateCount; }
  // Counts every insertion, deletion and caption change, so that what was derived from the
  // items can tell whether it still holds.
  uint64_t ChangeStamp() const { return FChangeStamp; }
  // Replaces the items with copies of Source's.
  void Assign(TPersistent* Source) override;

  std::vector<std::unique_ptr<TListItem>>::const_iterator begin() const { return FItems.begin(); }
  std::vector<std::unique_ptr<TListItem>>::const_iterator end() const { return FItems.end(); }

 private:
  friend class TCustomListView;
  friend class TListItem;
  // The stored items that hold a state bit: how many, and the first in index order.
  struct THolders {
    int Count = 0;
    TListItem* First = nullptr;
  };
  void CheckIndex(int Index) const;
  [[noreturn]] static void IndexError(int Index);
  // The list's handling of the requests: the store's own changes. Store takes Item over.
  int Store(int Index, TListItem* Item);
  std::unique_ptr<TListItem> Unstore(int Index);
  void Renumber(size_t From);
  // Keeps the holders of the bits that changed from Old to New on a stored item.
  void StateChanged(TListItem* Item, uint32_t Old, uint32_t New);
  THolders& HoldersOf(uint32_t Bit) { return Bit == LVIS_SELECTED ? FSelected : FFocused; }
  void Gain(uint32_t Bit, TListItem* Item);
  // Item no longer holds Bit; the first holder is looked for from the index From on, before
  // which none holds it.
  void Lose(uint32_t Bit, const TListItem* Item, size_t From);
  // The content position that shows an item at the client position P, rebasing first when it
  // would not fit.
  TPoint ContentOf(TPoint P);
  // Moves the view by Delta: every stored item's client position moves by -Delta, each clamped
  // to the 32-bit range. O(1) while no item reaches the range's end; true when every item moved
  // by exactly -Delta.
  bool ShiftView(TPoint Delta);
  // Makes content and client coordinates the same again.
  void Rebase();
  void RecomputeBounds();

  TCustomListView* FOwner;
  std::vector<std::unique_ptr<TListItem>> FItems;
  int FUpdateCount = 0;
  uint64_t FChangeStamp = 0;
  // Kept at every change of a stored item's state, insertion and removal, so that asking for
  // the selection or the focus costs nothing.
  THolders FSelected;
  THolders FFocused;
  // Stored positions are kept in content coordinates (client + FShift), so that a scroll moves
  // every item by changing FShift alone. FLow and FHigh bound every stored content position
  // (they may be wider than the items), so a shift can tell cheaply that no client position
  // leaves the 32-bit range.
  int64_t FShiftX = 0;
  int64_t FShiftY = 0;
  TPoint FLow{INT32_MAX, INT32_MAX};
  TPoint FHigh{INT32_MIN, INT32_MIN};
};

inline TPoint TListItem::Position() const {
  if (FIndex < 0)
    return FPosition;
  return {static_cast<int32_t>(FPosition.X - FOwner->FShiftX),
          static_cast<int32_t>(FPosition.Y - FOwner->FShiftY)};
}

}  // namespace host
