/*
 * Turns the value of a published property into text to show and typed text back into a value, with
 * a separate editor for each kind of type. An editor reads from the first selected object and
 * writes to every selected one, then tells the designer about the change. Text that cannot be
 * converted ends in InvalidValue, which throws before an object is written. The method editor
 * bypasses this value path: it works with handler names and binds them through each object's own
 * property record.
 */
#include "host/design/propertyeditors.h"

#include <charconv>
#include <cmath>

#include "host/core/exceptions.h"
#include "host/core/format.h"
#include "host/core/sysutils.h"

namespace host {

namespace {

// Every published property of the same name, looked up on each object, so that objects of
// different classes are reached through their own getters and setters.
const TPropInfo& PropOf(TObject& Instance, const std::string& Name) {
  // The editor was built from one property record, but a name need not exist on each object given
  // here, so a failed lookup throws instead of leaving a null pointer to dereference.
  const TPropInfo* P = PropertiesOf(Instance).Find(Name);
  if (!P)
    throw EPropertyError(Instance.ClassName() + " has no property " + Name);
  return *P;
}

// Accepts the text only when all of it is a decimal number that fits 64 bits. from_chars skips no
// blanks and takes no plus sign, so "-12" gives -12, while "12px", " 12" and "+12" give nullopt.
std::optional<int64_t> ParseInteger(std::string_view Text) {
  int64_t Value = 0;
  const char* End = Text.data() + Text.size();
  auto [Ptr, Error] = std::from_chars(Text.data(), End, Value);
  if (Text.empty() || Error != std::errc() || Ptr != End)
    return std::nullopt;
  return Value;
}

}  // namespace

// ---- TPropertyEditor

TPropertyEditor::TPropertyEditor(IDesigner* Designer, const TDesignerSelections& Instances,
                                 const TPropInfo& Prop)
    : FDesigner(Designer), FInstances(Instances), FProp(Prop) {
  // GetPropValue and the method editor use item 0 without checking, so an empty selection is
  // refused at construction.
  if (FInstances.Count() == 0)
    throw EPropertyError("A property editor of " + Prop.Name + " needs an object to edit");
}

// Descendants add their own flags to this set, so the read-only state of the property reaches them
// through the inherited call.
TPropertyAttributes TPropertyEditor::GetAttributes() {
  TPropertyAttributes A{paRevertable};
  if (FProp.IsReadOnly())
    A << paReadOnly;
  return A;
}

std::string TPropertyEditor::GetName() {
  return FProp.Name;
}

std::string TPropertyEditor::GetValue() {
  return "(unknown)";
}

void TPropertyEditor::SetValue(const std::string& Value) {
  InvalidValue(Value);
}

void TPropertyEditor::Edit() {}

void TPropertyEditor::GetValues(const std::function<void(const std::string&)>&) {}

// Only the first object is asked, so with several selected its value stands for all of them.
TValue TPropertyEditor::GetPropValue() const {
  return host::GetPropValue(*FInstances.Items(0), FProp.Name);
}

// Modified comes once, after the loop; an exception from one write leaves before it.
void TPropertyEditor::SetPropValue(const TValue& Value) {
  for (TPersistent* I : FInstances)
    host::SetPropValue(*I, FProp.Name, Value);
  Modified();
}

void TPropertyEditor::Modified() {
  if (FDesigner)
    FDesigner->Modified();
}

// Does not return. The SetValue methods count on that: they go on to dereference or store the
// converted value right after the call.
void TPropertyEditor::InvalidValue(const std::string& Text) {
  throw EPropertyError("Invalid property value " + Text);
}

// ---- the editors of each kind

TPropertyAttributes TIntegerProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect};
}

std::string TIntegerProperty::GetValue() {
  int64_t Value = std::get<int64_t>(GetPropValue());
  // An identifier is preferred when the type has names for its values; a value without one falls
  // through to decimal text.
  if (PropInfo().Type->ToIdent) {
    if (std::optional<std::string_view> Name = PropInfo().Type->ToIdent(Value))
      return std::string(*Name);
  }
  return std::to_string(Value);
}

void TIntegerProperty::SetValue(const std::string& Value) {
  const TTypeInfo& Type = *PropInfo().Type;
  // Numbers are tried before identifiers, and both go through the same range check below. With a
  // range of 0 to 255, "300" parses but is then refused.
  std::optional<int64_t> V = ParseInteger(Value);
  if (!V && Type.FromIdent)
    V = Type.FromIdent(Value);
  if (!V)
    InvalidValue(Value);
  if (*V < Type.MinValue || *V > Type.MaxValue) {
    throw EPropertyError(Format("Value must be between %d and %d", {Type.MinValue, Type.MaxValue}));
  }
  SetPropValue(*V);
}

TPropertyAttributes TEnumProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() +
         TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

namespace {
// The value names of an enumeration or a boolean, in ordinal order.
std::vector<std::string> EnumNamesOf(const TTypeInfo& Type) {
  // The position of each name has to equal its ordinal, so False stands at 0 and True at 1.
  if (Type.Kind == TTypeKind::Boolean)
    return {"False", "True"};
  return Type.EnumNames;
}
}  // namespace

std::string TEnumProperty::GetValue() {
  int64_t Ordinal = std::get<int64_t>(GetPropValue());
  std::vector<std::string> Names = EnumNamesOf(*PropInfo().Type);
  // Tested before the cast to size_t, which would turn -1 into a huge index. An ordinal without a
  // name is shown as a number.
  if (Ordinal < 0 || Ordinal >= static_cast<int64_t>(Names.size()))
    return std::to_string(Ordinal);
  return Names[static_cast<size_t>(Ordinal)];
}

void TEnumProperty::SetValue(const std::string& Value) {
  std::vector<std::string> Names = EnumNamesOf(*PropInfo().Type);
  for (size_t I = 0; I < Names.size(); ++I) {
    // The index of the matching name is the ordinal to store: "True" on a boolean property stores
    // 1.
    if (SameText(Names[I], Value)) {
      SetPropValue(static_cast<int64_t>(I));
      return;
    }
  }
  InvalidValue(Value);
}

void TEnumProperty::GetValues(const std::function<void(const std::string&)>& Proc) {
  for (const std::string& Name : EnumNamesOf(*PropInfo().Type))
    Proc(Name);
}

TPropertyAttributes TSetProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() +
         TPropertyAttributes{paMultiSelect, paSubProperties, paReadOnly};
}

std::string TSetProperty::GetValue() {
  // Unsigned, so that bit 63 can be tested like the others even when the stored integer is
  // negative.
  auto Bits = static_cast<uint64_t>(std::get<int64_t>(GetPropValue()));
  const TTypeInfo* Element = PropInfo().Type->ElementType;
  std::string Text = "[";
  for (unsigned I = 0; I < 64; ++I) {
    if ((Bits & (uint64_t{1} << I)) == 0)
      continue;
    // More than the opening bracket means an element is already there. Bits 5 (elements 0 and 2)
    // gives "[A,C]" if these are named A and C, "[A,2]" if the second has no name, and an empty
    // set gives "[]".
    if (Text.size() > 1)
      Text += ',';
    std::string_view Name = Element ? Element->EnumName(I) : std::string_view();
    Text += Name.empty() ? std::to_string(I) : std::string(Name);
  }
  return Text + "]";
}

TPropertyAttributes TFloatProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect};
}

std::string TFloatProperty::GetValue() {
  return Format("%g", {std::get<double>(GetPropValue())});
}

void TFloatProperty::SetValue(const std::string& Value) {
  double V = 0;
  const char* End = Value.data() + Value.size();
  auto [Ptr, Error] = std::from_chars(Value.data(), End, V);
  // from_chars also reads "inf" and "nan" as doubles, hence the isfinite test. It ignores the
  // locale, so the decimal separator is a point.
  if (Value.empty() || Error != std::errc() || Ptr != End || !std::isfinite(V))
    InvalidValue(Value);
  SetPropValue(V);
}

TPropertyAttributes TStringProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect};
}

std::string TStringProperty::GetValue() {
  return std::get<std::string>(GetPropValue());
}

void TStringProperty::SetValue(const std::string& Value) {
  SetPropValue(Value);
}

TPropertyAttributes TClassProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paSubProperties, paReadOnly};
}

// The text only names the class, for example "(TBitmap)", and is empty for a null reference;
// paSubProperties marks that there is more to edit below it.
std::string TClassProperty::GetValue() {
  TObject* Object = std::get<TObject*>(GetPropValue());
  return Object ? "(" + Object->ClassName() + ")" : "";
}

TPropertyAttributes TComponentProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() +
         TPropertyAttributes{paMultiSelect, paValueList, paSortList};
}

std::string TComponentProperty::GetValue() {
  // The cast is unchecked and relies on this editor being used for properties of the component
  // kind.
  auto* Referenced = static_cast<TComponent*>(std::get<TObject*>(GetPropValue()));
  return Referenced ? Referenced->Name() : "";
}

void TComponentProperty::SetValue(const std::string& Value) {
  if (Value.empty()) {
    // Empty text clears the reference. The cast selects the object pointer alternative of TValue,
    // which a bare nullptr would not name.
    SetPropValue(static_cast<TObject*>(nullptr));
    return;
  }
  // Names are resolved through the designer's root, so without a designer or root every non-empty
  // name is refused.
  TComponent* Root = Designer() ? Designer()->Root() : nullptr;
  TComponent* Found = Root ? Root->FindComponent(Value) : nullptr;
  // The class test keeps a component of an unsuitable class out of the property, whose getter
  // would hand it out as the declared type.
  if (!Found || !Found->InheritsFrom(PropInfo().Type->ClassType()))
    InvalidValue(Value);
  SetPropValue(Found);
}

void TComponentProperty::GetValues(const std::function<void(const std::string&)>& Proc) {
  TComponent* Root = Designer() ? Designer()->Root() : nullptr;
  if (!Root)
    return;
  const TClassInfo& Wanted = PropInfo().Type->ClassType();
  for (int I = 0; I < Root->ComponentCount(); ++I) {
    TComponent* C = Root->Components(I);
    // A component without a name cannot be offered, because SetValue takes empty text as a request
    // to clear the reference.
    if (C->InheritsFrom(Wanted) && !C->Name().empty())
      Proc(C->Name());
  }
}

TPropertyAttributes TMethodProperty::GetAttributes() {
  return TPropertyEditor::GetAttributes() + TPropertyAttributes{paMultiSelect, paValueList};
}

std::string TMethodProperty::GetValue() {
  TPersistent& First = *GetComponent(0);
  return PropOf(First, PropInfo().Name).GetMethodName(First);
}

void TMethodProperty::SetValue(const std::string& Value) {
  TComponent* Root = Designer() ? Designer()->Root() : nullptr;
  // The handler must be a method of the root's class, and the root becomes its receiver for every
  // selected object.
  const TMethodInfo* Method = Root ? Root->ClassType().FindMethod(Value) : nullptr;
  if (!Method)
    InvalidValue(Value);
  for (int I = 0; I < PropCount(); ++I) {
    TPersistent& Instance = *GetComponent(I);
    // Each object is bound through its own record, as the selection may mix classes. This does not
    // pass through SetPropValue, so Modified is called separately below.
    PropOf(Instance, PropInfo().Name).SetMethod(Instance, *Method, *Root);
  }
  Modified();
}

void TMethodProperty::Edit() {
  // Handler names are built from a component's name, so for an object that is not a component
  // nothing happens.
  auto* Instance = dynamic_cast<TComponent*>(GetComponent(0));
  if (Designer() && Instance)
    ShowEventHandler(*Designer(), *Instance, PropOf(*Instance, PropInfo().Name));
}

void ShowEventHandler(IDesigner& Designer, TComponent& Instance, const TPropInfo& Event) {
  if (Instance.Name().empty())
    return;
  std::string Method = Event.GetMethodName(Instance);
  if (Method.empty()) {
    std::string_view EventName = Event.Name;
    // Button1 with the event OnClick gives Button1Click. The length test keeps an event named just
    // "On" from losing its whole name.
    if (EventName.size() > 2 && SameText(EventName.substr(0, 2), "On"))
      EventName.remove_prefix(2);
    Method = Instance.Name() + std::string(EventName);
    // The method has to exist before ShowMethod is asked to show it.
    Designer.CreateMethod(Method, Instance, Event);
  }
  Designer.ShowMethod(Method);
}

TPropertyEditorClass DefaultPropertyEditorClass(TTypeKind Kind) {
  // Without a default label compilers can warn about a kind that has no case; a value outside the
  // list reaches the base editor, which shows "(unknown)" and refuses input.
  switch (Kind) {
    case TTypeKind::Integer:
      return PropertyEditorClass<TIntegerProperty>();
    case TTypeKind::Boolean:
    case TTypeKind::Enumeration:
      return PropertyEditorClass<TEnumProperty>();
    case TTypeKind::Set:
      return PropertyEditorClass<TSetProperty>();
    case TTypeKind::Float:
      return PropertyEditorClass<TFloatProperty>();
    case TTypeKind::String:
      return PropertyEditorClass<TStringProperty>();
    case TTypeKind::Class:
      return PropertyEditorClass<TClassProperty>();
    case TTypeKind::Component:
      return PropertyEditorClass<TComponentProperty>();
    case TTypeKind::Method:
      return PropertyEditorClass<TMethodProperty>();
  }
  return PropertyEditorClass<TPropertyEditor>();
}

}  // namespace host
