/*
 * Keeps the table of properties a class declares and publishes, and reads, writes and filters
 * their values by name. Declare and SetPublished collect a class's own entries, then Finish merges
 * them with the parent's published list, so the parent's table has to be finished first. Lookups
 * by name go through PropertiesOf to that merged list and ignore case.
 */
#include "host/core/properties.h"

#include <cctype>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

#include "host/core/component.h"
#include "host/core/exceptions.h"
#include "host/core/sysutils.h"

namespace host {

bool TPropInfo::ShouldWrite(TObject& Instance) const {
  if (Stored && !Stored(Instance))
    return false;
  // An event is judged by its handler's name, before Get is looked at, so an unbound event isn't
  // written.
  if (GetMethodName)
    return !GetMethodName(Instance).empty();
  if (!Get)
    return false;
  TValue V = Get(Instance);
  if (AlwaysStored)
    return true;
  switch (Type->Kind) {
    case TTypeKind::Component:
    case TTypeKind::Class:
      return std::get<TObject*>(V) != nullptr;
    case TTypeKind::String:
      return Default ? V != *Default : !std::get<std::string>(V).empty();
    case TTypeKind::Float:
      return Default ? V != *Default : std::get<double>(V) != 0.0;
    default:
      // An ordinal without a declared default is written whatever its value, zero included,
      // whereas strings and floats above fall back to empty and 0.0.
      return !Default || V != *Default;
  }
}

const TPropInfo* TPropertyTable::Find(std::string_view Name) const {
  for (const TPropInfo* P : FPublished) {
    if (SameText(P->Name, Name))
      return P;
  }
  return nullptr;
}

const TPropInfo* TPropertyTable::FindDeclared(std::string_view Name) const {
  for (const TPropertyTable* T = this; T; T = T->FParent) {
    // Searched newest first and own class before parent, so a redeclaration hides the earlier one.
    // Unpublished properties are found here too, unlike in Find.
    for (auto It = T->FDeclared.rbegin(); It != T->FDeclared.rend(); ++It) {
      if (SameText((*It)->Name, Name))
        return It->get();
    }
  }
  return nullptr;
}

TPropInfo& TPropertyTable::Declare(TPropInfo Info, bool Publish) {
  // Each entry is allocated separately, so the returned reference and the pointers in
  // FOwnPublished stay valid while FDeclared grows.
  FDeclared.push_back(std::make_unique<TPropInfo>(std::move(Info)));
  TPropInfo& P = *FDeclared.back();
  FOwnPublished.emplace_back(&P, Publish);
  return P;
}

void TPropertyTable::SetPublished(TPropInfo& Info, bool Publish) {
  for (auto& [P, Published] : FOwnPublished) {
    if (P == &Info)
      Published = Publish;
  }
}

void TPropertyTable::Finish() {
  FPublished = FParent ? FParent->FPublished : std::vector<const TPropInfo*>{};
  for (auto& [P, Published] : FOwnPublished) {
    bool Replaced = false;
    for (const TPropInfo*& Existing : FPublished) {
      if (SameText(Existing->Name, P->Name)) {
        // A redeclared property takes over the inherited slot, which keeps the parent's order:
        // parent A, B and own B, C give A, own B, C.
        Existing = P;
        Replaced = true;
      }
    }
    if (Published && !Replaced)
      FPublished.push_back(P);
  }
  // An own unpublished property has replaced the inherited one of its name by now, so removing it
  // here hides that name from Find in this class and its descendants.
  std::erase_if(FPublished, [this](const TPropInfo* P) {
    for (auto& [Own, Published] : FOwnPublished) {
      if (Own == P)
        return !Published;
    }
    return false;
  });
}

const TTypeInfo& MethodTypeOf(const std::type_info& Signature, const char* Name) {
  static std::mutex Lock;
  static std::map<std::type_index, std::unique_ptr<TTypeInfo>> Types;
  std::lock_guard Guard(Lock);
  // One type object per signature, so equal signatures share an address. The name given by the
  // first caller stays.
  auto& Slot = Types[std::type_index(Signature)];
  if (!Slot) {
    Slot = std::make_unique<TTypeInfo>();
    Slot->Kind = TTypeKind::Method;
    Slot->Name = std::string("event ") + Name;
    Slot->Signature = &Signature;
  }
  return *Slot;
}

const TPropertyTable& PropertiesOf(const TObject& Instance) {
  static const TPropertyTable Empty(nullptr);
  const TPropertyTable* T = Instance.ClassType().Properties;
  return T ? *T : Empty;
}

namespace {
const TPropInfo& Lookup(TObject& Instance, std::string_view Name) {
  const TPropInfo* P = PropertiesOf(Instance).Find(Name);
  if (!P) {
    throw EPropertyError("Property " + std::string(Name) + " does not exist in " +
                         Instance.ClassName());
  }
  return *P;
}
}  // namespace

TValue GetPropValue(TObject& Instance, std::string_view Name) {
  const TPropInfo& P = Lookup(Instance, Name);
  if (!P.Get)
    throw EPropertyError("Property " + P.Name + " has no value to read");
  return P.Get(Instance);
}

void SetPropValue(TObject& Instance, std::string_view Name, const TValue& Value) {
  const TPropInfo& P = Lookup(Instance, Name);
  if (!P.Set)
    throw EPropertyError("Property " + P.Name + " is read-only");
  if (P.Type->Kind == TTypeKind::Component) {
    // The setter takes the object as the declared class; another kind never reaches it.
    const TClassInfo& Wanted = P.Type->ClassType();
    // A nil reference passes the check, so a property can be cleared.
    if (auto* O = std::get_if<TObject*>(&Value); O && *O && !(*O)->InheritsFrom(Wanted)) {
      throw EPropertyError("Property " + P.Name + " takes a " + Wanted.Name + ", not a " +
                           (*O)->ClassName());
    }
  }
  P.Set(Instance, Value);
}

}  // namespace host
