// Property editors: how the property grid shows and changes one published property of the
// selected objects. There is an editor for each kind of property type; RegisterPropertyEditor
// (registry.h) attaches other editors to property types, classes and names.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/core/properties.h"
#include "host/design/designer.h"

namespace host {

// What the property grid offers for a property: a list of values to choose from (sorted), nested
// properties, an ellipsis button that calls Edit, editing of several selected objects at once,
// an update at every key, no typing, a way back to the default, the name over the whole row.
HOST_ENUM(TPropertyAttribute, paValueList, paSubProperties, paDialog, paMultiSelect, paAutoUpdate,
          paSortList, paReadOnly, paRevertable, paFullWidthName)
using TPropertyAttributes = TSet<TPropertyAttribute>;

// The editor of one property of one or more objects (all having it). Values are shown and typed as
// text; GetValue shows the first object's value, SetValue sets every object's and tells the
// designer. A text the property cannot take raises EPropertyError and changes nothing.
class TPropertyEditor {
 public:
  TPropertyEditor(IDesigner* Designer, const TDesignerSelections& Instances, const TPropInfo& Prop);
  virtual ~TPropertyEditor() = default;
  TPropertyEditor(const TPropertyEditor&) = delete;
  TPropertyEditor& operator=(const TPropertyEditor&) = delete;

  // The base: paRevertable, and paReadOnly for a property without a writer.
  virtual TPropertyAttributes GetAttributes();
  // The property's name.
  virtual std::string GetName();
  virtual std::string GetValue();
  // The base raises EPropertyError: the kind has no text form.
  virtual void SetValue(const std::string& Value);
  // The ellipsis button or a double-click on the value; the base does nothing.
  virtual void Edit();
  // The texts of paValueList, in order; the base has none.
  virtual void GetValues(const std::function<void(const std::string& Value)>& Proc);

  IDesigner* Designer() const { return FDesigner; }
  const TPropInfo& PropInfo() const { return FProp; }
  int PropCount() const { return FInstances.Count(); }
  TPersistent* GetComponent(int Index) const { return FInstances.Items(Index); }

 protected:
  // The property's value on the first object, and setting it on all of them (then Modified).
  TValue GetPropValue() const;
  void SetPropValue(const TValue& Value);
  // Tells the designer that the designed form changed.
  void Modified();
  // Raises EPropertyError "Invalid property value <Text>".
  [[noreturn]] static void InvalidValue(const std::string& Text);

 private:
  IDesigner* FDesigner;
  TDesignerSelections FInstances;
  const TPropInfo& FProp;
};

// Integers, shown in decimal, or by name for types with names (colours, cursors); the type's range
// applies.
class TIntegerProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
};

// Enumerations and booleans, by value name ("False", "True"), chosen from the list.
class TEnumProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
  void GetValues(const std::function<void(const std::string& Value)>& Proc) override;
};

// Sets, shown as "[bdLeft,bdTop]" and changed element by element.
class TSetProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
};

class TFloatProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
};

// Strings, as they stand.
class TStringProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
};

// Subobjects (a font, a list of items): "(TFont)", edited through their own properties.
class TClassProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
};

// References to components of the designed form, by name ("" for none), chosen from the form's
// components of the property's class.
class TComponentProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
  void GetValues(const std::function<void(const std::string& Value)>& Proc) override;
};

// Events, by the name of their handler; setting a name assigns the designed form's handler of that
// name (a name the form has no handler of raises EPropertyError). Edit (a double-click on the
// value) goes to the first object's handler, as ShowEventHandler does.
class TMethodProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void SetValue(const std::string& Value) override;
  void Edit() override;
};

// Goes to the handler of the event Event of Instance: the one assigned to it, or, when there is
// none, one named after the component and the event ("Bar1" and "OnChange" make "Bar1Change"),
// which Designer makes and assigns; then Designer shows it. A component without a name has no
// such handler name: nothing happens.
void ShowEventHandler(IDesigner& Designer, TComponent& Instance, const TPropInfo& Event);

// Makes an editor of class E; what RegisterPropertyEditor takes.
using TPropertyEditorClass = std::unique_ptr<TPropertyEditor> (*)(
    IDesigner* Designer, const TDesignerSelections& Instances, const TPropInfo& Prop);
template <class E>
TPropertyEditorClass PropertyEditorClass() {
  return [](IDesigner* Designer, const TDesignerSelections& Instances,
            const TPropInfo& Prop) -> std::unique_ptr<TPropertyEditor> {
    return std::make_unique<E>(Designer, Instances, Prop);
  };
}

// The editor class of each kind of property type.
TPropertyEditorClass DefaultPropertyEditorClass(TTypeKind Kind);

}  // namespace host
