/*
 * Supplies the runtime class machinery: ancestry checks, lookup of methods by name and dispatch of
 * messages to handlers. Each class has a message table of its own, from which one hashed dispatch
 * table, including the inherited entries, is built on demand. Dispatch looks up the message there
 * and falls back to DefaultHandler. Method lookup walks the Parent chain instead.
 */
#include "host/core/object.h"

#include <algorithm>
#include <mutex>

#include "host/core/exceptions.h"
#include "host/core/typeinfo.h"

namespace host {

// Registering the same message again replaces the handler, so a class holds one entry per message.
void TMessageTable::Add(uint32_t Msg, TMessageThunk Call) {
  for (Entry& E : FEntries) {
    if (E.Msg == Msg) {
      E.Call = Call;
      return;
    }
  }
  FEntries.push_back(Entry{Msg, Call});
}

TDispatchTable::TDispatchTable(const TDispatchTable* Parent, uint32_t Depth,
                               const TMessageTable* Own) {
  if (Parent)
    FEntries = Parent->FEntries;
  if (Own) {
    for (const TMessageTable::Entry& E : Own->Entries())
      FEntries.push_back(Entry{E.Msg, Depth, E.Call});
  }
  // Entries for one message become neighbours, deepest class first, so an override comes directly
  // before the handlers it overrides.
  std::stable_sort(FEntries.begin(), FEntries.end(), [](const Entry& A, const Entry& B) {
    return A.Msg != B.Msg ? A.Msg < B.Msg : A.Depth > B.Depth;
  });
  // At most a quarter of the slots in use, so that probes stay short.
  size_t Slots = 8;
  uint32_t Shift = 29;
  // Slots and Shift move together, keeping Slots equal to 2 to the power 32 - Shift. Five entries
  // need at least 20 slots, so 8 grows to 32 and Shift drops from 29 to 27.
  while (Slots < 4 * FEntries.size()) {
    Slots *= 2;
    --Shift;
  }
  FSlots.resize(Slots);
  FShift = Shift;
  for (size_t I = 0; I < FEntries.size(); ++I) {
    // Only the first entry of each message gets a slot; the inherited ones follow it in FEntries.
    if (I > 0 && FEntries[I].Msg == FEntries[I - 1].Msg)
      continue;
    size_t At = SlotOf(FEntries[I].Msg);
    // Free slots always remain, so the probe ends. The mask wraps it around, which relies on Slots
    // being a power of two.
    while (FSlots[At].First != kNoEntry)
      At = (At + 1) & (Slots - 1);
    FSlots[At] = Slot{FEntries[I].Msg, static_cast<uint32_t>(I)};
  }
}

const TDispatchTable& TClassInfo::BuildDispatchTable() const {
  // Built under one lock for all classes, so that a class and its ancestors are built once.
  static std::recursive_mutex Lock;
  // The lock is recursive because asking the parent for its table can lead back here on the same
  // thread.
  std::lock_guard Guard(Lock);
  if (const TDispatchTable* Built = FDispatchTable.load(std::memory_order_relaxed))
    return *Built;
  FOwnedDispatchTable = std::make_unique<const TDispatchTable>(
      Parent ? &Parent->DispatchTable() : nullptr, Depth, Messages);
  // Stored last with release order, so a thread that loads the pointer with acquire sees a
  // finished table. Handlers registered after this point do not enter it.
  FDispatchTable.store(FOwnedDispatchTable.get(), std::memory_order_release);
  return *FOwnedDispatchTable;
}

void TMethodInfo::SignatureMismatch() const {
  throw EPropertyError("Method " + Name +
                       " does not have the signature of the event it is bound to");
}

// The object must be of the class that declares the method or of a descendant.
void detail::CheckMethodTarget(const TObject& Self, const TClassInfo& Class, const char* Method) {
  if (!Self.InheritsFrom(Class)) {
    throw EPropertyError(std::string("Method ") + Method + " of " + Class.Name +
                         " cannot be bound to an object of class " + Self.ClassName());
  }
}

void TMethodTable::Add(TMethodInfo Info) {
  FItems.push_back(std::move(Info));
}

const TMethodInfo* TMethodTable::Find(std::string_view Name) const {
  for (const TMethodInfo& M : FItems) {
    if (M.Name == Name)
      return &M;
  }
  return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& Other) const {
  for (const TClassInfo* C = this; C; C = C->Parent) {
    if (C == &Other)
      return true;
  }
  return false;
}

// The nearest class wins, so a method hides one of the same name in an ancestor.
const TMethodInfo* TClassInfo::FindMethod(std::string_view Name) const {
  for (const TClassInfo* C = this; C; C = C->Parent) {
    if (C->Methods) {
      if (const TMethodInfo* M = C->Methods->Find(Name))
        return M;
    }
  }
  return nullptr;
}

const TClassInfo& TObject::ClassInfo() {
  // The lambda fills Root before Info is bound, and the language runs this once even when threads
  // race.
  static const TClassInfo& Info = []() -> const TClassInfo& {
    static TClassInfo Root;
    Root.Name = "TObject";
    Root.SubobjectType = &ClassTypesOf<TObject>().Subobject;
    Root.ReferenceType = &ClassTypesOf<TObject>().Reference;
    return Root;
  }();
  return Info;
}

void TObject::Dispatch(TMessage& Message) {
  if (const TDispatchTable::Entry* E = ClassType().DispatchTable().Find(Message.Msg))
    E->Call(*this, Message);
  else
    DefaultHandler(Message);
}

void TObject::DefaultHandler(TMessage&) {}

}  // namespace host
