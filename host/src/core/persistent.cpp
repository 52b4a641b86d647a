/*
 * Copies persistent objects into one another and keeps ordered collections whose items link and
 * unlink themselves. An item's constructor appends it to its collection and its destructor calls
 * Unlink, so deleting an item is what takes it off the list. Notices go through
 * TCollection::Changed, which stays silent while FUpdateCount is above zero.
 */
#include "host/core/persistent.h"

#include <algorithm>

#include "host/core/exceptions.h"
#include "host/core/resstrings.h"

namespace host {

HOST_IMPLEMENT_CLASS(TPersistent)
HOST_IMPLEMENT_CLASS(TItemStore)
HOST_IMPLEMENT_CLASS(TCollectionItem)
HOST_IMPLEMENT_CLASS(TCollection)

void TPersistent::Assign(TPersistent* Source) {
  if (Source) {
    // The source decides how it is copied. A source class that doesn't override AssignTo ends in
    // the EConvertError thrown there, so an unsupported pair fails loudly.
    Source->AssignTo(this);
  } else {
    throw EConvertError("Cannot assign nil to a " + ClassName());
  }
}

void TPersistent::AssignTo(TPersistent* Dest) {
  throw EConvertError("Cannot assign a " + ClassName() + " to a " + Dest->ClassName());
}

void TPersistent::DefineProperties(TFiler&) {}

TCollectionItem::TCollectionItem(TCollection* Collection) : FCollection(Collection) {
  if (FCollection)
    FCollection->FItems.push_back(this);
}

TCollectionItem::~TCollectionItem() {
  if (FCollection)
    FCollection->Unlink(this);
}

int TCollectionItem::Index() const {
  if (!FCollection)
    return -1;
  auto& Items = FCollection->FItems;
  return static_cast<int>(std::find(Items.begin(), Items.end(), this) - Items.begin());
}

void TCollectionItem::SetIndex(int Value) {
  int Current = Index();
  if (Current < 0 || Value == Current)
    return;
  auto& Items = FCollection->FItems;
  // Clamped before the erase: with three items, 9 becomes 2, and inserting at 2 among the
  // remaining two puts the item last.
  Value = std::clamp(Value, 0, static_cast<int>(Items.size()) - 1);
  Items.erase(Items.begin() + Current);
  Items.insert(Items.begin() + Value, this);
  Changed(true);
}

TPersistent* TCollectionItem::GetOwner() {
  return FCollection;
}

void TCollectionItem::Changed(bool AllItems) {
  if (FCollection)
    FCollection->Changed(AllItems ? nullptr : this);
}

TCollection::TCollection(const TClassInfo& ItemClass, TItemMaker Maker, TPersistent* Owner)
    : FItemClass(ItemClass), FMaker(std::move(Maker)), FOwner(Owner) {}

TCollection::~TCollection() {
  // Clear raises this to 2 and lowers it back to 1, so its EndUpdate doesn't reach zero.
  FUpdateCount = 1;  // no change notices while dying
  Clear();
}

TCollectionItem* TCollection::Add() {
  TCollectionItem* Item = FMaker(this);
  // An item built with this collection has already appended itself; the test keeps it from being
  // listed twice.
  if (Item->FCollection != this) {
    // Items made without this collection are adopted here.
    Item->FCollection = this;
    FItems.push_back(Item);
  }
  Changed(nullptr);
  return Item;
}

TCollectionItem* TCollection::Insert(int Index) {
  TCollectionItem* Item = Add();
  Item->SetIndex(Index);
  return Item;
}

void TCollection::Delete(int Index) {
  delete Items(Index);
}

void TCollection::Clear() {
  if (FItems.empty())
    return;
  BeginUpdate();
  // The deleted item's destructor erases it from FItems through Unlink, which is what ends the
  // loop.
  while (!FItems.empty())
    delete FItems.back();
  EndUpdate();
}

TCollectionItem* TCollection::Items(int Index) const {
  if (Index < 0 || Index >= Count()) {
    throw EListError(Format(SListIndexError, {Index}));
  }
  return FItems[static_cast<size_t>(Index)];
}

void TCollection::BeginUpdate() {
  ++FUpdateCount;
}

void TCollection::EndUpdate() {
  if (--FUpdateCount == 0)
    Changed(nullptr);
}

void TCollection::Assign(TPersistent* Source) {
  auto* Other = As<TCollection>(Source);
  if (!Other) {
    TPersistent::Assign(Source);
    return;
  }
  BeginUpdate();
  try {
    Clear();
    for (TCollectionItem* Item : Other->FItems)
      Add()->Assign(Item);
  } catch (...) {
    // The count must come back down on failure too, or the collection would stay silent from then
    // on.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TCollection::Update(TCollectionItem*) {}

void TCollection::Changed(TCollectionItem* Item) {
  if (FUpdateCount > 0)
    return;
  Update(Item);
  if (OnChange)
    OnChange(this);
}

void TCollection::Unlink(TCollectionItem* Item) {
  std::erase(FItems, Item);
  Changed(nullptr);
}

}  // namespace host
