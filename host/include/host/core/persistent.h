// Objects that can be copied (Assign) and streamed, and collections of such objects.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/events.h"
#include "host/core/object.h"
#include "host/core/properties.h"

namespace host {

class TFiler;

class TPersistent : public TObject {
  HOST_CLASS(TPersistent, TObject)
 public:
  // Copies Source into this object; when this class does not know Source, Source's AssignTo is
  // asked, and failing that EConvertError names both classes.
  virtual void Assign(TPersistent* Source);
  // Declares properties stored in form files beside the published ones (binary data, lists).
  virtual void DefineProperties(TFiler& Filer);
  // The object that owns this one, for naming paths in messages.
  virtual TPersistent* GetOwner() { return nullptr; }

 protected:
  virtual void AssignTo(TPersistent* Dest);
};

// Items that form files store as "< item ... end >", each a persistent object with published
// properties: the reader clears the store and adds the items in order inside one update, the
// writer walks them by index. TCollection is the general store; a store with a protocol of its
// own (the items of a list view) implements this directly.
class TItemStore : public TPersistent {
  HOST_CLASS(TItemStore, TPersistent)
 public:
  virtual int Count() const = 0;
  // The item at Index; outside 0 .. Count - 1 EListError.
  virtual TPersistent* Items(int Index) const = 0;
  // Appends a new item with its default values and returns it.
  virtual TPersistent* Add() = 0;
  virtual void Clear() = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
};

class TCollection;

// An element of a collection; its published properties are stored inside "< item ... end >".
class TCollectionItem : public TPersistent {
  HOST_CLASS(TCollectionItem, TPersistent)
 public:
  explicit TCollectionItem(TCollection* Collection);
  ~TCollectionItem() override;

  TCollection* Collection() const { return FCollection; }
  int Index() const;
  void SetIndex(int Value);
  TPersistent* GetOwner() override;

 protected:
  // Tells the collection that this item changed (AllItems when the change affects all).
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
};

class TCollection : public TItemStore {
  HOST_CLASS(TCollection, TItemStore)
 public:
  using TItemMaker = std::function<TCollectionItem*(TCollection*)>;
  template <class Item>
  static TItemMaker MakerOf() {
    return [](TCollection* C) -> TCollectionItem* { return new Item(C); };
  }

  TCollection(const TClassInfo& ItemClass, TItemMaker Maker, TPersistent* Owner = nullptr);
  ~TCollection() override;

  TCollectionItem* Add() override;
  TCollectionItem* Insert(int Index);
  void Delete(int Index);
  void Clear() override;
  int Count() const override { return static_cast<int>(FItems.size()); }
  TCollectionItem* Items(int Index) const override;
  const TClassInfo& ItemClass() const { return FItemClass; }
  void BeginUpdate() override;
  void EndUpdate() override;
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override { return FOwner; }

  TNotifyEvent OnChange;

 protected:
  // Called after items change; Item is the changed item, or nullptr when all may have.
  virtual void Update(TCollectionItem* Item);

 private:
  friend class TCollectionItem;
  void Changed(TCollectionItem* Item);
  void Unlink(TCollectionItem* Item);

  const TClassInfo& FItemClass;
  TItemMaker FMaker;
  TPersistent* FOwner;
  std::vector<TCollectionItem*> FItems;
  int FUpdateCount = 0;
};

}  // namespace host
