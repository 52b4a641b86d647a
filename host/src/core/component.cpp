/*
 * Implements the ownership tree of components, with its name lookup, removal notices and state
 * flags, and a registry of classes by name. An owner destroys what it owns, and a component that
 * dies first takes itself out of its owner. Insert and Remove keep the component list, the FOwner
 * links and the lower-cased name index in step, while SetName updates the index on a rename.
 * Components outside the same tree can learn of each other's end through FreeNotification, which
 * links both sides. The registry is separate shared state behind its own mutex.
 */
#include "host/core/component.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>

#include "host/core/exceptions.h"
#include "host/core/filer.h"
#include "host/core/resstrings.h"
#include "host/core/sysutils.h"

namespace host {

HOST_IMPLEMENT_CLASS(TComponent)

bool IsValidIdent(std::string_view Name) {
  if (Name.empty())
    return false;
  // The cast matters because std::isalpha is undefined for negative values other than EOF, which a
  // plain char may hold.
  auto Alpha = [](char C) { return std::isalpha(static_cast<unsigned char>(C)) || C == '_'; };
  if (!Alpha(Name[0]))
    return false;
  return std::all_of(Name.begin() + 1, Name.end(), [&](char C) {
    return Alpha(C) || std::isdigit(static_cast<unsigned char>(C));
  });
}

void TComponent::DeclareProperties(TPropertyDecl<TComponent>& P) {
  // The name is written as the block's header, not as a property; Tag is published.
  P.Integer("Tag", &TComponent::FTag, &TComponent::FTag).Default(0);
}

TComponent::TComponent(TComponent* Owner) {
  if (Owner)
    Owner->InsertComponent(this);
}

TComponent::~TComponent() {
  Destroying();
  // Everyone that asked hears of the removal while this component is still in its owner's list.
  while (!FFreeNotifies.empty()) {
    // Both ends of the link are dropped before the call, so the receiver no longer holds this
    // component in its list, and the loop rereads the list each time in case the receiver changed
    // it.
    TComponent* Other = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    std::erase(Other->FFreeNotifies, this);
    Other->Notification(this, opRemove);
  }
  DestroyComponents();
  if (FOwner)
    FOwner->RemoveComponent(this);
}

// BeforeDestruction runs ahead of delete, while the derived parts of the object still exist. The
// destructor calls Destroying again, which then returns at once.
void TComponent::Free() {
  Destroying();
  BeforeDestruction();
  delete this;
}

TComponent* TComponent::Components(int Index) const {
  if (Index < 0 || Index >= ComponentCount()) {
    throw EListError(Format(SListIndexError, {Index}));
  }
  return FComponents[static_cast<size_t>(Index)];
}

int TComponent::ComponentIndex() const {
  if (!FOwner)
    return -1;
  auto& List = FOwner->FComponents;
  return static_cast<int>(std::find(List.begin(), List.end(), this) - List.begin());
}

TComponent* TComponent::FindComponent(std::string_view Name) const {
  if (Name.empty())
    return nullptr;
  // The index is keyed by lower-cased name, so "OK" finds "Ok". It covers directly owned
  // components, not their children.
  auto It = FNameIndex.find(LowerCase(Name));
  return It == FNameIndex.end() ? nullptr : It->second;
}

void TComponent::SetName(const std::string& NewName) {
  // The comparison is exact, so a change of case alone still goes through and updates FName.
  if (FName == NewName)
    return;
  if (!NewName.empty() && !IsValidIdent(NewName)) {
    throw EComponentError("'" + NewName + "' is not a valid component name");
  }
  if (FOwner) {
    // Validation can throw, so it precedes every change. The old key must go before the new one is
    // stored: renaming "ok" to "OK" uses the same key, and the opposite order would erase the
    // fresh entry.
    FOwner->ValidateRename(this, FName, NewName);
    if (!FName.empty())
      FOwner->FNameIndex.erase(LowerCase(FName));
    if (!NewName.empty())
      FOwner->FNameIndex[LowerCase(NewName)] = this;
  } else {
    ValidateRename(nullptr, FName, NewName);
  }
  FName = NewName;
}

void TComponent::ValidateRename(TComponent* Component, const std::string& CurName,
                                const std::string& NewName) {
  // A rename that differs only in case cannot cause a new clash and is not looked up.
  // InsertComponent passes an empty current name, so there any non-empty name is checked.
  if (Component && !NewName.empty() && !SameText(CurName, NewName)) {
    TComponent* Existing = FindComponent(NewName);
    if (Existing && Existing != Component) {
      throw EComponentError("A component named " + NewName + " already exists");
    }
  }
}

void TComponent::InsertComponent(TComponent* Component) {
  // Checked first, so that a name clash leaves the component with its old owner.
  ValidateRename(Component, "", Component->FName);
  if (Component->FOwner)
    Component->FOwner->RemoveComponent(Component);
  Insert(Component);
  if (FComponentState.Contains(csDesigning))
    Component->SetDesigning(true);
  NotifyAll(Component, opInsert);
}

void TComponent::RemoveComponent(TComponent* Component) {
  if (Component->FOwner != this)
    return;
  // The notice goes out while the component is still listed and still has its owner; Remove clears
  // both.
  NotifyAll(Component, opRemove);
  Remove(Component);
}

void TComponent::NotifyAll(TComponent* Component, TOperation Operation) {
  // The notice reaches the owner and, through the base Notification, every owned component.
  Notification(Component, Operation);
}

void TComponent::Insert(TComponent* Component) {
  FComponents.push_back(Component);
  Component->FOwner = this;
  if (!Component->FName.empty())
    FNameIndex[LowerCase(Component->FName)] = Component;
}

void TComponent::Remove(TComponent* Component) {
  // Components mostly go in reverse order of creation, so the search starts at the end.
  auto It = std::find(FComponents.rbegin(), FComponents.rend(), Component);
  // A reverse iterator's base lies one element further on. For B in [A, B, C], It.base() points at
  // C and std::next(It).base() at B, the element to erase.
  if (It != FComponents.rend())
    FComponents.erase(std::next(It).base());
  Component->FOwner = nullptr;
  if (!Component->FName.empty())
    FNameIndex.erase(LowerCase(Component->FName));
}

void TComponent::DestroyComponents() {
  // The list is reread each round because Free may change it. Both branches clear the component's
  // owner first, so its destructor does not call RemoveComponent again.
  while (!FComponents.empty()) {
    TComponent* Last = FComponents.back();
    // Siblings hear of the removal only where someone asked for notices about it; the rest of
    // the owner is going anyway.
    if (Last->FComponentState.Contains(csFreeNotification)) {
      RemoveComponent(Last);
    } else {
      Remove(Last);
    }
    Last->Free();
  }
}

void TComponent::Notification(TComponent* Component, TOperation Operation) {
  // Insertions stop here; only removals are passed down to the owned components.
  if (Operation != opRemove)
    return;
  if (Component)
    RemoveFreeNotification(Component);
  // A receiver may destroy components of this list while it handles the notice, so the index
  // is clamped to the list as it is after each call.
  int I = ComponentCount() - 1;
  while (I >= 0) {
    FComponents[static_cast<size_t>(I)]->Notification(Component, Operation);
    --I;
    if (I >= ComponentCount())
      I = ComponentCount() - 1;
  }
}

void TComponent::FreeNotification(TComponent* Component) {
  // A link to itself would make the destructor notify the very object being destroyed.
  if (!Component || Component == this)
    return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), Component) == FFreeNotifies.end()) {
    FFreeNotifies.push_back(Component);
  }
  if (std::find(Component->FFreeNotifies.begin(), Component->FFreeNotifies.end(), this) ==
      Component->FFreeNotifies.end()) {
    Component->FFreeNotifies.push_back(this);
  }
  // DestroyComponents tests this flag to decide whether siblings must be told.
  FComponentState << csFreeNotification;
}

void TComponent::RemoveFreeNotification(TComponent* Component) {
  // The lists are kept symmetric, so an entry in Component's list means one in ours.
  if (!Component || std::erase(FFreeNotifies, Component) == 0)
    return;
  std::erase(Component->FFreeNotifies, this);
}

void TComponent::SetDesigning(bool Value, bool Children) {
  if (Value) {
    FComponentState << csDesigning;
  } else {
    FComponentState >> csDesigning;
  }
  if (Children) {
    for (TComponent* C : FComponents)
      C->SetDesigning(Value, true);
  }
}

void TComponent::Destroying() {
  // The flag ends repeated calls early. It is set on the whole subtree before the first component
  // is deleted, so notice handlers can test it.
  if (FComponentState.Contains(csDestroying))
    return;
  FComponentState << csDestroying;
  for (TComponent* C : FComponents)
    C->Destroying();
}

void TComponent::SetLoadingState(TComponentState Flags, bool On) {
  FComponentState = On ? FComponentState + Flags : FComponentState - Flags;
}

void TComponent::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  // Only the root lists its components, and those that have a parent are left out.
  if (Root != this)
    return;
  for (TComponent* C : FComponents) {
    if (!C->HasParent())
      Proc(C);
  }
}

void TComponent::SetParentComponent(TComponent*) {}

void TComponent::ReadState(TReader& Reader) {
  // The parent is set before the data is read, so an override of SetParentComponent acts ahead of
  // the stored properties.
  SetParentComponent(Reader.Parent());
  Reader.ReadData(*this);
}

void TComponent::Loaded() {
  FComponentState >> csLoading;
}

namespace {
struct TClassRegistry {
  std::mutex Lock;
  std::vector<const TClassInfo*> Classes;
};
// The static is built on first use, so classes can register during static initialisation in any
// order of source files.
TClassRegistry& Registry() {
  static TClassRegistry R;
  return R;
}
}  // namespace

// A class whose name matches apart from case replaces the earlier entry in place. Only the address
// is kept, so Info must outlive its registration.
void RegisterClass(const TClassInfo& Info) {
  auto& R = Registry();
  std::lock_guard Guard(R.Lock);
  for (const TClassInfo*& C : R.Classes) {
    if (SameText(C->Name, Info.Name)) {
      C = &Info;
      return;
    }
  }
  R.Classes.push_back(&Info);
}

void UnRegisterClass(const TClassInfo& Info) {
  auto& R = Registry();
  std::lock_guard Guard(R.Lock);
  // Matches by address: unregistering a class that another has replaced leaves the replacement in
  // place.
  std::erase(R.Classes, &Info);
}

const TClassInfo* GetClass(std::string_view Name) {
  auto& R = Registry();
  std::lock_guard Guard(R.Lock);
  for (const TClassInfo* C : R.Classes) {
    if (SameText(C->Name, Name))
      return C;
  }
  return nullptr;
}

std::vector<const TClassInfo*> RegisteredClasses() {
  auto& R = Registry();
  std::lock_guard Guard(R.Lock);
  // Returns a copy made under the lock, so the caller can iterate without holding it.
  return R.Classes;
}

const TClassInfo& FindClass(std::string_view Name) {
  if (const TClassInfo* C = GetClass(Name))
    return *C;
  throw EClassNotFound("Class " + std::string(Name) + " not found");
}

}  // namespace host
