// What a component package registers with the designer: its components on palette pages, editors
// of its components and editors of its property types; and the lookups a designer makes in it.
// The free functions work on the designer's one registry (DesignRegistry), which starts with the
// host's own editors (the list-view items editor); a TDesignRegistry of one's own starts empty.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/design/componenteditors.h"
#include "host/design/propertyeditors.h"
#include "host/graphics/resources.h"

namespace host {

class TDesignRegistry {
 public:
  struct TPalettePage {
    std::string Name;
    std::vector<const TClassInfo*> Classes;  // in registration order
  };

  // Puts Classes at the end of the palette page Page (made after the last page when it is new;
  // names compare without case), in the given order, and registers them for form files. A
  // class already on that page keeps its place. An empty page name, a null class or a class
  // without a factory raises EComponentError, and nothing is registered.
  void RegisterComponents(std::string_view Page, const std::vector<const TClassInfo*>& Classes);
  // The pages in the order of their first registration.
  const std::vector<TPalettePage>& PalettePages() const { return FPages; }
  // A page by name, or nullptr.
  const TPalettePage* FindPage(std::string_view Name) const;

  // EditorClass edits components of Class and of its descendants. For a component the
  // registration of the nearest class up its chain wins; for one class the latest.
  void RegisterComponentEditor(const TClassInfo& Class, TComponentEditorClass EditorClass);
  // The editor of Component: the registered one, else TDefaultEditor.
  std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component,
                                                       IDesigner* Designer) const;

  // EditorClass edits the properties of type Type (for a class type, of that class or a
  // descendant) of objects of ComponentClass or a descendant (nullptr: of every class) named
  // Name (compared without case; "": of every name). Of the registrations that fit a property,
  // the one for the nearest type wins (the exact type before an ancestor class), then the one
  // for the nearest component class, then one naming the property, then the latest.
  void RegisterPropertyEditor(const TTypeInfo& Type, const TClassInfo* ComponentClass,
                              std::string_view Name, TPropertyEditorClass EditorClass);
  // The editor class of Prop of objects of InstanceClass: the registered one, else the default
  // one of the property type's kind.
  TPropertyEditorClass FindPropertyEditor(const TPropInfo& Prop,
                                          const TClassInfo& InstanceClass) const;
  // An editor of Prop for the objects of Instances (at least one; the first one's class decides).
  std::unique_ptr<TPropertyEditor> GetPropertyEditor(IDesigner* Designer,
                                                     const TDesignerSelections& Instances,
                                                     const TPropInfo& Prop) const;

 private:
  struct TComponentEditorEntry {
    const TClassInfo* Class;
    TComponentEditorClass EditorClass;
  };
  struct TPropertyEditorEntry {
    const TTypeInfo* Type;
    const TClassInfo* ComponentClass;
    std::string Name;
    TPropertyEditorClass EditorClass;
  };

  std::vector<TPalettePage> FPages;
  std::vector<TComponentEditorEntry> FComponentEditors;
  std::vector<TPropertyEditorEntry> FPropertyEditors;
};

// The designer's registry.
TDesignRegistry& DesignRegistry();

// The name of the bitmap resource a palette shows for Class: the class name in capitals
// ("TVXOUTBAR").
std::string PaletteBitmapName(const TClassInfo& Class);
// That bitmap, or nullptr when the program carries none (the palette then shows one of its own).
const TPictureResource* FindPaletteBitmap(const TClassInfo& Class);

// The same operations on DesignRegistry().
void RegisterComponents(std::string_view Page, const std::vector<const TClassInfo*>& Classes);
void RegisterComponentEditor(const TClassInfo& Class, TComponentEditorClass EditorClass);
void RegisterPropertyEditor(const TTypeInfo& Type, const TClassInfo* ComponentClass,
                            std::string_view Name, TPropertyEditorClass EditorClass);
std::unique_ptr<TComponentEditor> GetComponentEditor(TComponent* Component, IDesigner* Designer);
std::unique_ptr<TPropertyEditor> GetPropertyEditor(IDesigner* Designer,
                                                   const TDesignerSelections& Instances,
                                                   const TPropInfo& Prop);

// Kinds of property types, for filtering.
using TTypeKinds = TSet<TTypeKind>;
// The property kinds that hold objects (subobjects and component references).
inline constexpr TTypeKinds tkClasses{TTypeKind::Class, TTypeKind::Component};
// Hands Proc an editor for every published property of a kind in Filter that all of Components
// have (the same name and type; with several components only editors with paMultiSelect), in the
// first component's order, made through DesignRegistry(). Proc owns each editor it receives.
void GetComponentProperties(const TDesignerSelections& Components, TTypeKinds Filter,
                            IDesigner* Designer,
                            const std::function<void(std::unique_ptr<TPropertyEditor>)>& Proc);

}  // namespace host
