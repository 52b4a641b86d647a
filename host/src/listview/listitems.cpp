/*
 * Keeps the items of a list view: their order, their positions, and which of them are selected or
 * focused. A position or state change of a stored item goes out as a list-view request through the
 * control's Perform, and the control's handlers come back here to Store, Unstore, ContentOf and
 * StateChanged. An item with a negative index is not stored, so its setters write its own fields
 * and Store takes them up later. Stored positions are content coordinates, a 64-bit shift away
 * from the client ones, so a scroll normally changes the shift and no item.
 */
#include "host/listview/listitems.h"

#include <algorithm>

#include "host/core/exceptions.h"
#include "host/core/format.h"
#include "host/core/resstrings.h"
#include "host/listview/listview.h"

namespace host {

HOST_IMPLEMENT_CLASS(TListItem)
HOST_IMPLEMENT_CLASS(TListItems)

namespace {
// The state bits whose holders the store keeps.
constexpr uint32_t kHeldBits[] = {LVIS_SELECTED, LVIS_FOCUSED};
}  // namespace

// ---- TListItem ----

TListItem::TListItem(TListItems* Owner) : FOwner(Owner) {}

TListItem::~TListItem() = default;

TCustomListView* TListItem::ListView() const {
  return FOwner ? FOwner->Owner() : nullptr;
}

void TListItem::DeclareProperties(TPropertyDecl<TListItem>& P) {
  P.String("Caption", &TListItem::Caption, &TListItem::SetCaption);
  P.Integer("ImageIndex", &TListItem::ImageIndex, &TListItem::SetImageIndex).Default(-1);
  P.Integer("OverlayIndex", &TListItem::OverlayIndex, &TListItem::SetOverlayIndex).Default(-1);
  P.Integer("StateIndex", &TListItem::StateIndex, &TListItem::SetStateIndex).Default(-1);
  P.Object("SubItems", &TListItem::SubItems, &TListItem::SetSubItems)
      .Stored(&TListItem::HasSubItems);
}

// An unstored item changes silently: it has no index to report, and its owner may be null.
void TListItem::Changed(TItemChange Change) {
  if (FIndex >= 0)
    ListView()->NotifyItem(LVN_ITEMCHANGED, this, Change == ctText ? LVIF_TEXT : LVIF_IMAGE);
}

void TListItem::SetCaption(std::string_view Value) {
  if (Value == FCaption)
    return;
  FCaption = Value;
  // The stamp moves before CaptionChanged and the notification, so code that they run already sees
  // the new value.
  if (FOwner)
    ++FOwner->FChangeStamp;
  CaptionChanged();
  Changed(ctText);
}

void TListItem::SetImageIndex(int Value) {
  if (Value == FImageIndex)
    return;
  FImageIndex = Value;
  Changed(ctImage);
}

void TListItem::SetOverlayIndex(int Value) {
  if (Value == FOverlayIndex)
    return;
  FOverlayIndex = Value;
  Changed(ctImage);
}

void TListItem::SetStateIndex(int Value) {
  if (Value == FStateIndex)
    return;
  FStateIndex = Value;
  Changed(ctImage);
}

// Creates the list on first use. SetSubItems(nullptr) therefore tests FSubItems itself, as going
// through here would create a list just to clear it.
TStringList* TListItem::SubItems() {
  if (!FSubItems)
    FSubItems = std::make_unique<TStringList>();
  return FSubItems.get();
}

void TListItem::SetSubItems(TStringList* Value) {
  if (Value)
    SubItems()->Assign(*Value);
  else if (FSubItems)
    FSubItems->Clear();
}

void TListItem::SetPosition(TPoint Value) {
  // An unstored item keeps the client position as given; Store turns it into content coordinates.
  if (FIndex < 0) {
    FPosition = Value;
    return;
  }
  ListView()->Perform(LVM_SETITEMPOSITION32, FIndex, reinterpret_cast<intptr_t>(&Value));
}

void TListItem::SetSelected(bool Value) {
  SetStateBits(LVIS_SELECTED, Value);
}

void TListItem::SetFocused(bool Value) {
  SetStateBits(LVIS_FOCUSED, Value);
}

void TListItem::SetStateBits(uint32_t Mask, bool On) {
  // Before storing, the bits change without a notification or the one-holder rule. Store counts
  // them afterwards, which is how several items can come to hold the same bit.
  if (FIndex < 0) {
    FState = On ? FState | Mask : FState & ~Mask;
    return;
  }
  LVITEM Item;
  Item.mask = LVIF_STATE;
  Item.iItem = FIndex;
  Item.state = On ? Mask : 0;
  Item.stateMask = Mask;
  ListView()->Perform(LVM_SETITEMSTATE, FIndex, reinterpret_cast<intptr_t>(&Item));
}

void TListItem::MakeVisible(bool PartialOK) {
  if (FIndex >= 0)
    ListView()->Perform(LVM_ENSUREVISIBLE, FIndex, PartialOK ? 1 : 0);
}

bool TListItem::EditCaption() {
  return FIndex >= 0 && ListView()->Perform(LVM_EDITLABEL, FIndex) != 0;
}

// The index -1 ends the edit without committing. The test against EditItem keeps one item from
// cancelling the edit of another.
void TListItem::CancelEdit() {
  if (FIndex >= 0 && ListView()->EditItem() == this)
    ListView()->Perform(LVM_EDITLABEL, -1);
}

TRect TListItem::DisplayRect(TDisplayCode Code) const {
  TRect R;
  // The request reads the wanted part from Left and then overwrites the rectangle with its answer.
  R.Left = Code;
  if (FIndex >= 0)
    ListView()->Perform(LVM_GETITEMRECT, FIndex, reinterpret_cast<intptr_t>(&R));
  return R;
}

// The list's own handling destroys the item during this call, so the caller must not touch it
// afterwards. An unstored item has index -1, which CheckIndex answers with EListError.
void TListItem::Delete() {
  FOwner->Delete(FIndex);
}

void TListItem::Assign(TPersistent* Source) {
  auto* Other = As<TListItem>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  SetCaption(Other->FCaption);
  SetData(Other->FData);
  SetImageIndex(Other->FImageIndex);
  SetOverlayIndex(Other->FOverlayIndex);
  SetStateIndex(Other->FStateIndex);
  // Passes the raw pointer, not SubItems(), so that copying creates no list in the source.
  SetSubItems(Other->FSubItems.get());
}

// ---- TListItems ----

TListItems::TListItems(TCustomListView* Owner) : FOwner(Owner) {}

TListItems::~TListItems() = default;

TPersistent* TListItems::GetOwner() {
  return FOwner;
}

void TListItems::IndexError(int Index) {
  throw EListError(Format(SListIndexError, {Index}));
}

void TListItems::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    IndexError(Index);
}

TListItem* TListItems::Add() {
  return Insert(Count());
}

TListItem* TListItems::Insert(int Index) {
  // Index may equal Count(), which appends; CheckIndex would reject that.
  if (Index < 0 || Index > Count())
    IndexError(Index);
  std::unique_ptr<TListItem> Item = FOwner->CreateListItem();
  Item->FOwner = this;
  TListItem* Raw = Item.get();
  LVITEM Request;
  Request.mask = LVIF_PARAM;
  Request.iItem = Index;
  Request.lParam = reinterpret_cast<intptr_t>(Raw);
  // The list's handling stores the item; a descendant that answers the request itself without
  // that handling leaves it unstored, and it is freed here.
  try {
    FOwner->Perform(LVM_INSERTITEM, 0, reinterpret_cast<intptr_t>(&Request));
  } catch (...) {
    // An exception can come after Store, for instance from an insert handler. The store then owns
    // the item already, and a second owner here would free it twice.
    if (Raw->FIndex >= 0)
      Item.release();
    throw;
  }
  if (Raw->FIndex < 0)
    throw EListError("The list refused to insert an item at " + std::to_string(Index));
  Item.release();
  return Raw;
}

void TListItems::Delete(int Index) {
  CheckIndex(Index);
  FOwner->Perform(LVM_DELETEITEM, Index);
}

void TListItems::Clear() {
  if (FItems.empty())
    return;
  FOwner->Perform(LVM_DELETEALLITEMS);
}

void TListItems::BeginUpdate() {
  // Calls nest: only the outermost BeginUpdate turns redrawing off, and the matching EndUpdate
  // turns it on again.
  if (FUpdateCount++ == 0)
    FOwner->Perform(WM_SETREDRAW, 0);
}

void TListItems::EndUpdate() {
  if (FUpdateCount == 0)
    return;
  if (--FUpdateCount == 0)
    FOwner->Perform(WM_SETREDRAW, 1);
}

void TListItems::Assign(TPersistent* Source) {
  auto* Other = As<TListItems>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  // Assigning the list to itself would clear the source before it is copied.
  if (Other == this)
    return;
  BeginUpdate();
  try {
    Clear();
    for (const auto& Item : Other->FItems)
      Add()->Assign(Item.get());
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

int TListItems::Store(int Index, TListItem* Item) {
  // Clamps instead of failing: with five items, -3 stores at 0 and 99 stores at 5.
  size_t At = std::min(static_cast<size_t>(std::max(Index, 0)), FItems.size());
  // Converted before the item joins FItems, because ContentOf may rebase and rewrite the positions
  // of the items there.
  const TPoint Content = ContentOf(Item->FPosition);
  FItems.emplace(FItems.begin() + static_cast<std::ptrdiff_t>(At), Item);
  Item->FPosition = Content;
  ++FChangeStamp;
  // Must come before Gain, which compares indices to find the first holder.
  Renumber(At);
  for (uint32_t Bit : kHeldBits) {
    if (Item->FState & Bit)
      Gain(Bit, Item);
  }
  return static_cast<int>(At);
}

std::unique_ptr<TListItem> TListItems::Unstore(int Index) {
  auto At = FItems.begin() + Index;
  std::unique_ptr<TListItem> Item = std::move(*At);
  // Back to client coordinates while the item still has its index and the shift still applies.
  Item->FPosition = Item->Position();
  FItems.erase(At);
  ++FChangeStamp;
  Item->FIndex = -1;
  Renumber(static_cast<size_t>(Index));
  for (uint32_t Bit : kHeldBits) {
    // After the erase the following item sits at Index, so the search for the next holder starts
    // there.
    if (Item->FState & Bit)
      Lose(Bit, Item.get(), static_cast<size_t>(Index));
  }
  if (FItems.empty())
    Rebase();
  return Item;
}

namespace {
bool FitsInt32(int64_t V) {
  return V >= INT32_MIN && V <= INT32_MAX;
}
}  // namespace

TPoint TListItems::ContentOf(TPoint P) {
  // The sum is taken in 64 bits. If it leaves the 32-bit range, rebasing makes the shift zero, and
  // P then fits as it is.
  if (!FitsInt32(P.X + FShiftX) || !FitsInt32(P.Y + FShiftY))
    Rebase();
  const TPoint Content{static_cast<int32_t>(P.X + FShiftX), static_cast<int32_t>(P.Y + FShiftY)};
  // The bounds only widen here. Removing or moving an item may leave them too wide, which at worst
  // sends ShiftView down its slow path early.
  FLow = {std::min(FLow.X, Content.X), std::min(FLow.Y, Content.Y)};
  FHigh = {std::max(FHigh.X, Content.X), std::max(FHigh.Y, Content.Y)};
  return Content;
}

bool TListItems::ShiftView(TPoint Delta) {
  const int64_t X = FShiftX + Delta.X;
  const int64_t Y = FShiftY + Delta.Y;
  // A content position of 120 under a shift of 130 shows at -10. Checking the two extremes covers
  // each item between them.
  if (FItems.empty() || (FitsInt32(FLow.X - X) && FitsInt32(FHigh.X - X) && FitsInt32(FLow.Y - Y) &&
                         FitsInt32(FHigh.Y - Y))) {
    FShiftX = X;
    FShiftY = Y;
    return true;
  }
  // Slow path: the shift is folded into the items and clamped. A position of -2000000000 moved by
  // 200000000 stops at -2147483648, and the result is false.
  bool Exact = true;
  auto Move = [&Exact](int64_t V) {
    int64_t Clamped = std::clamp<int64_t>(V, INT32_MIN, INT32_MAX);
    Exact = Exact && Clamped == V;
    return static_cast<int32_t>(Clamped);
  };
  for (const auto& Item : FItems)
    Item->FPosition = {Move(int64_t{Item->FPosition.X} - X), Move(int64_t{Item->FPosition.Y} - Y)};
  FShiftX = 0;
  FShiftY = 0;
  RecomputeBounds();
  return Exact;
}

void TListItems::Rebase() {
  // Position() still needs the old shift, so the shift is zeroed only after this loop.
  for (const auto& Item : FItems)
    Item->FPosition = Item->Position();
  FShiftX = 0;
  FShiftY = 0;
  RecomputeBounds();
}

void TListItems::RecomputeBounds() {
  // Reversed extremes, so that the first position taken in becomes both low and high.
  FLow = {INT32_MAX, INT32_MAX};
  FHigh = {INT32_MIN, INT32_MIN};
  for (const auto& Item : FItems) {
    FLow = {std::min(FLow.X, Item->FPosition.X), std::min(FLow.Y, Item->FPosition.Y)};
    FHigh = {std::max(FHigh.X, Item->FPosition.X), std::max(FHigh.Y, Item->FPosition.Y)};
  }
}

void TListItems::StateChanged(TListItem* Item, uint32_t Old, uint32_t New) {
  for (uint32_t Bit : kHeldBits) {
    if (!((Old ^ New) & Bit))
      continue;
    if (New & Bit)
      Gain(Bit, Item);
    else
      Lose(Bit, Item, static_cast<size_t>(Item->FIndex));
  }
}

void TListItems::Gain(uint32_t Bit, TListItem* Item) {
  THolders& Holders = HoldersOf(Bit);
  ++Holders.Count;
  if (!Holders.First || Item->FIndex < Holders.First->FIndex)
    Holders.First = Item;
}

// The item must have lost the bit or left FItems by now, or the search would find it again.
// Nothing before From can hold the bit, since the item was the first holder.
void TListItems::Lose(uint32_t Bit, const TListItem* Item, size_t From) {
  THolders& Holders = HoldersOf(Bit);
  --Holders.Count;
  if (Holders.First != Item)
    return;
  Holders.First = nullptr;
  // Only when several items hold the bit (items stored with it) is there one to look for.
  for (size_t I = From; Holders.Count > 0 && I < FItems.size(); ++I) {
    if (FItems[I]->FState & Bit) {
      Holders.First = FItems[I].get();
      return;
    }
  }
}

void TListItems::Renumber(size_t From) {
  for (size_t I = From; I < FItems.size(); ++I)
    FItems[I]->FIndex = static_cast<int>(I);
}

}  // namespace host
