// Components: ownership, names, removal notification, loading state and the streaming hooks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/persistent.h"
#include "host/core/typeinfo.h"

namespace host {

class TReader;

HOST_ENUM(TComponentStateFlag, csLoading, csReading, csWriting, csDestroying, csDesigning,
          csAncestor, csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
using TComponentState = TSet<TComponentStateFlag>;

HOST_ENUM(TOperation, opInsert, opRemove)

using TGetChildProc = std::function<void(class TComponent* Child)>;

class TComponent : public TPersistent {
  HOST_CLASS(TComponent, TPersistent)
 public:
  // Creates the component and inserts it into Owner's list; Owner destroys it.
  explicit TComponent(TComponent* Owner);
  ~TComponent() override;

  // Ends the component's life the way its owner does: marks it destroying, calls
  // BeforeDestruction while the whole object is still alive, then deletes it. Prefer it to a
  // plain delete for components whose descendants handle events.
  void Free();

  TComponent* Owner() const { return FOwner; }
  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const;
  // The position of this component in its owner's list (-1 without an owner).
  int ComponentIndex() const;
  // The owned component with the given name (case-insensitive), or nullptr.
  TComponent* FindComponent(std::string_view Name) const;

  const std::string& Name() const { return FName; }
  // Renames the component: the name must be an identifier (or empty) and unique among the
  // owner's components; otherwise EComponentError and nothing changes.
  virtual void SetName(const std::string& NewName);
  intptr_t Tag() const { return FTag; }
  void SetTag(intptr_t Value) { FTag = Value; }
  TComponentState ComponentState() const { return FComponentState; }

  void InsertComponent(TComponent* Component);
  void RemoveComponent(TComponent* Component);
  void DestroyComponents();
  // Asks for a removal notice when Component is destroyed (and gives it one of ours).
  void FreeNotification(TComponent* Component);
  void RemoveFreeNotification(TComponent* Component);
  // Sets or clears csDesigning on this component and, when Children, on the owned ones.
  void SetDesigning(bool Value, bool Children = true);
  // Marks the component and its owned components as being destroyed.
  void Destroying();

  // Streaming: hands every child to be written inside this component's block, in order. The
  // root is the component being written; only components it owns are children.
  virtual void GetChildren(const TGetChildProc& Proc, TComponent* Root);
  // The component this one is written inside (nullptr: directly inside its owner).
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual bool HasParent() const { return false; }
  // Called by the reader with the enclosing component of the block being read.
  virtual void SetParentComponent(TComponent* Parent);
  // Reads this component's properties and children; the reader's Parent is the enclosing one.
  virtual void ReadState(TReader& Reader);
  // Called once after the whole form was read, in creation order; ends csLoading.
  virtual void Loaded();
  // Called by Free before any destructor runs, so that events may still reach methods of the
  // most derived class (a form's OnDestroy, say).
  virtual void BeforeDestruction() {}
  // Sets the flags the reader uses; public for the filer.
  void SetLoadingState(TComponentState Flags, bool On);

  static void DeclareProperties(TPropertyDecl<TComponent>& P);

 protected:
  // Component was inserted into this component's list (opInsert, told to the owner only), or
  // a component of the same owner or one that asked for FreeNotification is being removed
  // (opRemove; the base passes it on to every owned component).
  virtual void Notification(TComponent* Component, TOperation Operation);
  // Checks a rename before it happens; the base enforces uniqueness among the owner's names.
  virtual void ValidateRename(TComponent* Component, const std::string& CurName,
                              const std::string& NewName);

 private:
  void Insert(TComponent* Component);
  void Remove(TComponent* Component);
  void NotifyAll(TComponent* Component, TOperation Operation);

  TComponent* FOwner = nullptr;
  std::vector<TComponent*> FComponents;
  // Owned components by lower-case name, so that name lookups do not walk the list.
  std::unordered_map<std::string, TComponent*> FNameIndex;
  std::vector<TComponent*> FFreeNotifies;
  std::string FName;
  intptr_t FTag = 0;
  TComponentState FComponentState;
};

// Whether Name is a valid component identifier (a letter or _ first, then letters, digits, _).
bool IsValidIdent(std::string_view Name);

// The registry of classes the form reader may create.
void RegisterClass(const TClassInfo& Info);
template <class... T>
void RegisterClasses() {
  (RegisterClass(T::ClassInfo()), ...);
}
void UnRegisterClass(const TClassInfo& Info);
// The registered class of that name, or nullptr.
const TClassInfo* GetClass(std::string_view Name);
// The registered class of that name; EClassNotFound otherwise.
const TClassInfo& FindClass(std::string_view Name);
// Every registered class, in the order of registration.
std::vector<const TClassInfo*> RegisteredClasses();

}  // namespace host
