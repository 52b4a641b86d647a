#include "host/core/object.h"

#include <algorithm>
#include <mutex>

#include "host/core/exceptions.h"
#include "host/core/typeinfo.h"

namespace host {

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
  std::stable_sort(FEntries.begin(), FEntries.end(), [](const Entry& A, const Entry& B) {
    return A.Msg != B.Msg ? A.Msg < B.Msg : A.Depth > B.Depth;
  });
  for (const Entry& E : FEntries)
    FKeys.push_back(E.Msg);
}

const TDispatchTable::Entry* TDispatchTable::Find(uint32_t Msg) const {
  size_t I = static_cast<size_t>(std::lower_bound(FKeys.begin(), FKeys.end(), Msg) - FKeys.begin());
  return I < FKeys.size() && FKeys[I] == Msg ? &FEntries[I] : nullptr;
}

const TDispatchTable::Entry* TDispatchTable::Find(uint32_t Msg, uint32_t MaxDepth) const {
  size_t I = static_cast<size_t>(std::lower_bound(FKeys.begin(), FKeys.end(), Msg) - FKeys.begin());
  for (; I < FKeys.size() && FKeys[I] == Msg; ++I) {
    if (FEntries[I].Depth <= MaxDepth)
      return &FEntries[I];
  }
  return nullptr;
}

const TDispatchTable& TClassInfo::BuildDispatchTable() const {
  // Built under one lock for all classes, so that a class and its ancestors are built once.
  static std::recursive_mutex Lock;
  std::lock_guard Guard(Lock);
  if (const TDispatchTable* Built = FDispatchTable.load(std::memory_order_relaxed))
    return *Built;
  FOwnedDispatchTable = std::make_unique<const TDispatchTable>(
      Parent ? &Parent->DispatchTable() : nullptr, Depth, Messages);
  FDispatchTable.store(FOwnedDispatchTable.get(), std::memory_order_release);
  return *FOwnedDispatchTable;
}

void TMethodInfo::SignatureMismatch() const {
  throw EPropertyError("Method " + Name +
                       " does not have the signature of the event it is bound to");
}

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

void TObject::DispatchFrom(const TClassInfo& From, TMessage& Message) {
  if (const TDispatchTable::Entry* E = ClassType().DispatchTable().Find(Message.Msg, From.Depth))
    E->Call(*this, Message);
  else
    DefaultHandler(Message);
}

void TObject::DefaultHandler(TMessage&) {}

intptr_t TObject::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TMessage Message{Msg, WParam, LParam, 0};
  PerformMessage(Message);
  return Message.Result;
}

}  // namespace host
