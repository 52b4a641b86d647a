#include "host/core/object.h"

namespace host {

void TMessageTable::Add(uint32_t Msg, std::function<void(TObject&, TMessage&)> Call) {
  for (Entry& E : FEntries) {
    if (E.Msg == Msg) {
      E.Call = std::move(Call);
      return;
    }
  }
  FEntries.push_back(Entry{Msg, std::move(Call)});
}

const TMessageTable::Entry* TMessageTable::Find(uint32_t Msg) const {
  for (const Entry& E : FEntries) {
    if (E.Msg == Msg)
      return &E;
  }
  return nullptr;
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
  static const TClassInfo Info{"TObject", nullptr, nullptr, nullptr, nullptr, nullptr};
  return Info;
}

void TObject::Dispatch(TMessage& Message) {
  DispatchFrom(ClassType(), Message);
}

void TObject::DispatchFrom(const TClassInfo& From, TMessage& Message) {
  for (const TClassInfo* C = &From; C; C = C->Parent) {
    if (C->Messages) {
      if (const TMessageTable::Entry* E = C->Messages->Find(Message.Msg)) {
        E->Call(*this, Message);
        return;
      }
    }
  }
  DefaultHandler(Message);
}

void TObject::DefaultHandler(TMessage&) {}

intptr_t TObject::Perform(uint32_t Msg, intptr_t WParam, intptr_t LParam) {
  TMessage Message{Msg, WParam, LParam, 0};
  PerformMessage(Message);
  return Message.Result;
}

}  // namespace host
