/*
 * Records which components appear on the palette and which editors serve them, and picks the best
 * editor for a component or property. Each lookup scans the registered entries and ranks the
 * fitting ones; on equal rank the later registration wins, so an earlier choice can be overridden.
 * The free functions forward to one shared registry, which is built on first use.
 * GetComponentProperties draws on it to hand out editors for the properties that all selected
 * objects have in common.
 */
#include "host/design/registry.h"

#include <algorithm>
#include <tuple>

#include "host/core/exceptions.h"
#include "host/core/sysutils.h"
#include "host/design/listitemseditor.h"

namespace host {

namespace {

// How near a registered type is to a property's type: 0 for none, more for nearer. Class types
// fit their descendants' properties, the deeper the registered class the nearer.
int TypeNearness(const TTypeInfo& Registered, const TTypeInfo& Property) {
  // The same type record scores 65536, meant to lie far above the 1 + Depth of a class match.
  if (&Registered == &Property)
    return 1 << 16;
  bool ClassKind = Registered.Kind == TTypeKind::Class || Registered.Kind == TTypeKind::Component;
  // Types that are not classes match only by identity, which the test above has settled. ClassType
  // is checked for being set because it is called below.
  if (!ClassKind || Registered.Kind != Property.Kind || !Registered.ClassType ||
      !Property.ClassType)
    return 0;
  const TClassInfo& Base = Registered.ClassType();
  if (!Property.ClassType().InheritsFrom(Base))
    return 0;
  // The added 1 keeps a base class of Depth 0 apart from the result 0, which means no match; Depth
  // 3 gives 4.
  return 1 + static_cast<int>(Base.Depth);
}

}  // namespace

void TDesignRegistry::RegisterComponents(std::string_view Page,
                                         const std::vector<const TClassInfo*>& Classes) {
  if (Page.empty())
    throw EComponentError("A palette page needs a name");
  // All classes are checked before the page is looked up or added, so a null or unusable one
  // leaves the palette as it was.
  for (const TClassInfo* Class : Classes) {
    if (!Class)
      throw EComponentError("Cannot register a null class on the palette page " +
                            std::string(Page));
    if (!Class->Factory)
      throw EComponentError("Cannot register " + Class->Name +
                            " on the palette: it cannot be created from an owner");
  }
  auto It = std::find_if(FPages.begin(), FPages.end(),
                         [&](const TPalettePage& P) { return SameText(P.Name, Page); });
  if (It == FPages.end()) {
    FPages.push_back({std::string(Page), {}});
    // Adding a page can invalidate the old iterator, so it is taken again.
    It = std::prev(FPages.end());
  }
  for (const TClassInfo* Class : Classes) {
    RegisterClass(*Class);
    // A class registered twice on a page, even within one call, is listed there once.
    if (std::find(It->Classes.begin(), It->Classes.end(), Class) == It->Classes.end())
      It->Classes.push_back(Class);
  }
}

const TDesignRegistry::TPalettePage* TDesignRegistry::FindPage(std::string_view Name) const {
  for (const TPalettePage& P : FPages) {
    if (SameText(P.Name, Name))
      return &P;
  }
  return nullptr;
}

void TDesignRegistry::RegisterComponentEditor(const TClassInfo& Class,
                                              TComponentEditorClass EditorClass) {
  if (!EditorClass)
    throw EComponentError("No component editor class given for " + Class.Name);
  // The address of the class is kept, so the class record has to outlive the registry. Entries are
  // not checked for duplicates; the lookup settles them by order.
  FComponentEditors.push_back({&Class, EditorClass});
}

std::unique_ptr<TComponentEditor> TDesignRegistry::GetComponentEditor(TComponent* Component,
                                                                      IDesigner* Designer) const {
  if (!Component)
    throw EComponentError("A component editor needs a component");
  const TComponentEditorEntry* Best = nullptr;
  for (const TComponentEditorEntry& E : FComponentEditors) {
    // The deepest registered ancestor is the nearest one: with entries at Depth 2 and Depth 4 that
    // both fit, the latter is used. The >= lets a later entry for the same class replace an
    // earlier one.
    if (Component->InheritsFrom(*E.Class) && (!Best || E.Class->Depth >= Best->Class->Depth))
      Best = &E;
  }
  if (!Best)
    return std::make_unique<TDefaultEditor>(Component, Designer);
  return Best->EditorClass(Component, Designer);
}

// A null ComponentClass fits components of every class and an empty Name fits every property name;
// FindPropertyEditor skips those tests for them.
void TDesignRegistry::RegisterPropertyEditor(const TTypeInfo& Type,
                                             const TClassInfo* ComponentClass,
                                             std::string_view Name,
                                             TPropertyEditorClass EditorClass) {
  if (!EditorClass)
    throw EPropertyError("No property editor class given for " + Type.Name);
  FPropertyEditors.push_back({&Type, ComponentClass, std::string(Name), EditorClass});
}

TPropertyEditorClass TDesignRegistry::FindPropertyEditor(const TPropInfo& Prop,
                                                         const TClassInfo& InstanceClass) const {
  TPropertyEditorClass Best = nullptr;
  std::tuple<int, int, bool> BestRank;
  for (const TPropertyEditorEntry& E : FPropertyEditors) {
    int Type = TypeNearness(*E.Type, *Prop.Type);
    if (Type == 0)
      continue;
    if (E.ComponentClass && !InstanceClass.InheritsFrom(*E.ComponentClass))
      continue;
    if (!E.Name.empty() && !SameText(E.Name, Prop.Name))
      continue;
    int Class = E.ComponentClass ? 1 + static_cast<int>(E.ComponentClass->Depth) : 0;
    // Tuples compare from left to right: nearness of type first, then depth of the component
    // class, then whether a name was given. An exact type with no class or name, {65536, 0,
    // false}, beats an ancestor type with both, {4, 3, true}.
    std::tuple<int, int, bool> Rank{Type, Class, !E.Name.empty()};
    // Best is tested first because BestRank means nothing until an entry has been taken.
    if (!Best || Rank >= BestRank) {
      Best = E.EditorClass;
      BestRank = Rank;
    }
  }
  return Best ? Best : DefaultPropertyEditorClass(Prop.Type->Kind);
}

std::unique_ptr<TPropertyEditor> TDesignRegistry::GetPropertyEditor(
    IDesigner* Designer, const TDesignerSelections& Instances, const TPropInfo& Prop) const {
  if (Instances.Count() == 0)
    throw EPropertyError("A property editor of " + Prop.Name + " needs an object to edit");
  // The class of the first object alone decides which editor is made, even for a mixed selection.
  return FindPropertyEditor(Prop, Instances.Items(0)->ClassType())(Designer, Instances, Prop);
}

namespace {
// The designer's registry with the host's own editors in it.
struct THostDesignRegistry {
  // Members are constructed before the constructor body runs, so Registry is ready here. It is
  // passed in directly, since calling DesignRegistry() at this point would enter the static's
  // initialization again.
  THostDesignRegistry() { RegisterListItemsEditor(Registry); }
  TDesignRegistry Registry;
};
}  // namespace

TDesignRegistry& DesignRegistry() {
  // Built at the first call, so registrations made during static initialization of other files
  // find it ready.
  static THostDesignRegistry Host;
  return Host.Registry;
}

std::string PaletteBitmapName(const TClassInfo& Class) {
  std::string Name = Class.Name;
  // Only the letters a to z are changed, whatever the locale: "TButton" becomes "TBUTTON".
  for (char& C : Name) {
    if (C >= 'a' && C <= 'z')
      C = static_cast<char>(C - 'a' + 'A');
  }
  return Name;
}

const TPictureResource* FindPaletteBitmap(const TClassInfo& Class) {
  // A class without a palette bitmap is an ordinary case and gives null; other kinds of exception
  // still pass through.
  try {
    return &Resources().Bitmap(PaletteBitmapName(Class));
  } catch (const EResourceError&) {
    return nullptr;
  }
}

void RegisterComponents(std::string_view Page, const std::vector<const TClassInfo*>& Classes) {
  DesignRegistry().RegisterComponents(Page, Classes);
}

void RegisterComponentEditor(const TClassInfo& Class, TComponentEditorClass EditorClass) {
  DesignRegistry().RegisterComponentEditor(Class, EditorClass);
}

void RegisterPropertyEditor(const TTypeInfo& Type, const TClassInfo* ComponentClass,
                            std::string_view Name, TPropertyEditorClass EditorClass) {
  DesignRegistry().RegisterPropertyEditor(Type, ComponentClass, Name, EditorClass);
}

std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component, IDesigner* Designer) {
  return DesignRegistry().GetComponentEditor(Component, Designer);
}

std::unique_ptr<TPropertyEditor> GetPropertyEditor(IDesigner* Designer,
                                                   const TDesignerSelections& Instances,
                                                   const TPropInfo& Prop) {
  return DesignRegistry().GetPropertyEditor(Designer, Instances, Prop);
}

void GetComponentProperties(const TDesignerSelections& Components, TTypeKinds Filter,
                            IDesigner* Designer,
                            const std::function<void(std::unique_ptr<TPropertyEditor>)>& Proc) {
  if (Components.Count() == 0)
    return;
  const TDesignRegistry& Registry = DesignRegistry();
  for (const TPropInfo* Prop : PropertiesOf(*Components.Items(0)).Published()) {
    if (!Filter.Contains(Prop->Type->Kind))
      continue;
    // Each selected object must have the property with the same type record and the same read-only
    // state, because one editor will write to all of them.
    bool Shared = std::all_of(Components.begin(), Components.end(), [&](TPersistent* C) {
      const TPropInfo* Other = PropertiesOf(*C).Find(Prop->Name);
      return Other && Other->Type == Prop->Type && Other->IsReadOnly() == Prop->IsReadOnly();
    });
    if (!Shared)
      continue;
    std::unique_ptr<TPropertyEditor> Editor =
        Registry.GetPropertyEditor(Designer, Components, *Prop);
    // The attributes belong to the editor, so it has to be created before this can be asked; one
    // that cannot serve several objects is dropped again.
    if (Components.Count() > 1 && !Editor->GetAttributes().Contains(paMultiSelect))
      continue;
    // Ownership of the editor passes to the callback.
    Proc(std::move(Editor));
  }
}

}  // namespace host
