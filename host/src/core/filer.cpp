/*
 * Turns form text into live components and live components back into form text. Reading starts at
 * ReadRootComponent, which drives the parser one token at a time. Each component's ReadState
 * receives the reader, properties are set as their values arrive, and component references wait in
 * FFixups until the whole text is parsed. Only then are references assigned and Loaded called, so
 * the order of these phases matters. Writing walks the same structure and appends to one output
 * string, with FLevel holding the indentation and FPrefix the dotted path of the current
 * subobject. Properties without a published entry go through DefineProperties in both directions,
 * where the reader and the writer act as the receiver of the definitions.
 */
#include "host/core/filer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "formparser.h"
#include "host/core/exceptions.h"
#include "host/core/sysutils.h"

namespace host {

// A component reference seen in the text but not yet assigned. It keeps the name and position
// because the target may be declared further down, and an error found later must still point at
// the place where the name was written.
struct TReader::TFixup {
  TObject* Instance;
  const TPropInfo* Prop;
  std::string Name;
  int Line;
  int Column;
};

TReader::TReader(std::string_view Text)
    : FParser(std::make_unique<TFormParser>(Text, MaxBinarySize)) {}

TReader::~TReader() = default;

void TReader::Fail(const std::string& Message) const {
  FParser->Error(Message);
}

// Fills Root when one is given, otherwise creates the component named by the text with Owner as
// the factory's argument. Failures leave as EReadError with a position, after Cleanup has undone
// what was created.
TComponent* TReader::ReadRootComponent(TComponent* Root, TComponent* Owner) {
  TComponent* Created = nullptr;
  FRoot = Root;
  try {
    // The constructor already read the first token; a lexical error there surfaces here.
    if (!FParser->IsIdent("object"))
      Fail("'object' expected but " + FParser->Describe() + " found");
    FParser->Next();
    int NameLine = FParser->Current().Line, NameColumn = FParser->Current().Column;
    std::string Name = FParser->ExpectIdent("Component name");
    std::string ClassName = Name;
    if (FParser->IsSymbol(':')) {
      FParser->Next();
      ClassName = FParser->ExpectIdent("Class name");
    } else {
      // Without a colon the single identifier is the class and the component has no name: "object
      // TPanel" gives ClassName "TPanel" and an empty Name.
      Name.clear();
    }
    if (Root) {
      bool Matches = false;
      // The class in the text may be the root's own class or one of its ancestors, so a descendant
      // can be filled from the text of its base class.
      for (const TClassInfo* C = &Root->ClassType(); C && !Matches; C = C->Parent) {
        Matches = SameText(C->Name, ClassName);
      }
      if (!Matches) {
        FParser->ErrorAt("The form is a " + ClassName + ", not a " + Root->ClassName(), NameLine,
                         NameColumn);
      }
    } else {
      const TClassInfo* Class = GetClass(ClassName);
      if (!Class)
        FParser->ErrorAt("Class " + ClassName + " not found", NameLine, NameColumn);
      if (!Class->Factory) {
        FParser->ErrorAt("Class " + ClassName + " cannot be created from a form file", NameLine,
                         NameColumn);
      }
      Created = Class->Factory(Owner);
      FRoot = Created;
    }
    FRoot->SetLoadingState({csLoading, csReading}, true);
    // The root goes into FLoaded first, and Cleanup relies on that: it skips index 0 so that a
    // root passed in by the caller is not freed.
    FLoaded.push_back(FRoot);
    // A root supplied by the caller keeps a name it already has. Only a newly created or unnamed
    // root takes the name from the text.
    if (!Name.empty() && (Created || FRoot->Name().empty())) {
      try {
        FRoot->SetName(Name);
      } catch (const Exception& E) {
        FParser->ErrorAt(E.Message(), NameLine, NameColumn);
      }
    }
    FParent = nullptr;
    FDepth = 0;
    FRoot->ReadState(*this);
    FRoot->SetLoadingState({csReading}, false);
    if (FParser->Current().Kind != TTokenKind::End) {
      Fail("End of file expected but " + FParser->Describe() + " found");
    }
    // References resolve now that every component of the form exists.
    for (const TFixup& F : FFixups) {
      // The root is compared separately, so a component can refer to the form itself by name as
      // well as to the components found through it.
      TComponent* Target = SameText(F.Name, FRoot->Name()) ? FRoot : FRoot->FindComponent(F.Name);
      if (!Target) {
        FParser->ErrorAt("Component " + F.Name + " not found for property " + F.Prop->Name, F.Line,
                         F.Column);
      }
      // The property setter receives a plain object pointer, so the class is checked here before a
      // component of the wrong type can reach it.
      const TClassInfo& Wanted = F.Prop->Type->ClassType();
      if (!Target->InheritsFrom(Wanted)) {
        FParser->ErrorAt("Component " + F.Name + " is a " + Target->ClassName() + ", not a " +
                             Wanted.Name + " (property " + F.Prop->Name + ")",
                         F.Line, F.Column);
      }
      try {
        F.Prop->Set(*F.Instance, Target);
      } catch (const Exception& E) {
        FParser->ErrorAt("Error setting " + F.Prop->Name + ": " + E.Message(), F.Line, F.Column);
      }
    }
    // Loaded runs in the order of creation, root first, and only after the references are set, so
    // a component can use its references there.
    for (size_t I = 0; I < FLoaded.size(); ++I) {
      const TComponent* C = FLoaded[I];
      std::string Who = C->Name().empty() ? C->ClassName() : C->Name();
      try {
        FLoaded[I]->Loaded();
      } catch (const EReadError&) {
        throw;
      } catch (const EStoredPropertyError& E) {
        // The last value read wins, so it is the one at fault.
        auto Place = std::find_if(FPlaces.rbegin(), FPlaces.rend(), [&](const TPlace& P) {
          return P.Component == C && SameText(P.Name, E.PropName());
        });
        // Without a recorded place, for instance when the property was never given in the text,
        // the error falls back to the parser's current position.
        if (Place == FPlaces.rend())
          Fail("Error loading " + Who + ": " + E.Message());
        FParser->ErrorAt("Error loading " + Who + ": " + E.Message(), Place->Line, Place->Column);
      } catch (const Exception& E) {
        Fail("Error loading " + Who + ": " + E.Message());
      }
    }
  } catch (const EReadError&) {
    Cleanup(Created);
    throw;
  } catch (const std::exception& E) {
    // Any other standard exception gets the position of the current token. Cleanup runs first, but
    // it does not touch the parser, so that position is still the one where reading stopped.
    Cleanup(Created);
    const TToken& T = FParser->Current();
    throw EReadError(E.what(), T.Line, T.Column);
  }
  return FRoot;
}

// A created root is freed as a whole. A root from the caller survives with its loading flags
// cleared, and loses only components this reader added. The lists are emptied last because they
// hold pointers to objects that may now be gone.
void TReader::Cleanup(TComponent* CreatedRoot) {
  if (CreatedRoot) {
    CreatedRoot->Free();
  } else if (FRoot) {
    // Only what the reader created goes; a component may already be gone because another one
    // destroyed it, so each is looked for among the root's components before it is freed.
    for (size_t I = FLoaded.size(); I-- > 1;) {
      TComponent* C = FLoaded[I];
      for (int J = 0; J < FRoot->ComponentCount(); ++J) {
        if (FRoot->Components(J) == C) {
          C->Free();
          break;
        }
      }
    }
    FRoot->SetLoadingState({csLoading, csReading}, false);
  }
  FLoaded.clear();
  FFixups.clear();
  FPlaces.clear();
}

// Parses the body of one component, from its first property through the closing "end". Properties
// must come before nested objects: once a child has been read, only another "object" or "end" is
// accepted.
void TReader::ReadData(TComponent& Instance) {
  // FDepth is shared by components, collections and lists, so mixed nesting counts against one
  // limit and bounds the recursion. An error leaves it raised, and ReadRootComponent sets it back
  // to zero before reading a body.
  if (++FDepth > MaxNesting)
    Fail("Nesting deeper than " + std::to_string(MaxNesting) + " levels");
  while (!FParser->IsIdent("end") && !FParser->IsIdent("object")) {
    if (FParser->Current().Kind == TTokenKind::End)
      Fail("'end' expected but end of file found");
    ReadProperty(Instance);
  }
  while (FParser->IsIdent("object")) {
    // FParent names the enclosing component only while a child is being read. The child's own body
    // changes it again for its children, hence the save and restore around each one.
    TComponent* Saved = FParent;
    FParent = &Instance;
    ReadComponent();
    FParent = Saved;
  }
  if (!FParser->IsIdent("end"))
    Fail("'end' expected but " + FParser->Describe() + " found");
  FParser->Next();
  --FDepth;
}

// Creates one nested component and reads its body, recursing through ReadState. The factory is
// given the root, not the enclosing component; the enclosing one is available through FParent.
TComponent* TReader::ReadComponent() {
  FParser->Next();  // "object"
  const TToken& First = FParser->Current();
  // Line and Column are copied before the parser moves on, so that a rejected name is reported
  // where it stands.
  int Line = First.Line, Column = First.Column;
  std::string Name = FParser->ExpectIdent("Component name");
  std::string ClassName = Name;
  int ClassLine = Line, ClassColumn = Column;
  if (FParser->IsSymbol(':')) {
    FParser->Next();
    ClassLine = FParser->Current().Line;
    ClassColumn = FParser->Current().Column;
    ClassName = FParser->ExpectIdent("Class name");
  } else {
    Name.clear();
  }
  const TClassInfo* Class = GetClass(ClassName);
  if (!Class)
    FParser->ErrorAt("Class " + ClassName + " not found", ClassLine, ClassColumn);
  if (!Class->Factory) {
    FParser->ErrorAt("Class " + ClassName + " cannot be created from a form file", ClassLine,
                     ClassColumn);
  }
  TComponent* C = nullptr;
  try {
    C = Class->Factory(FRoot);
  } catch (const Exception& E) {
    FParser->ErrorAt("Cannot create " + ClassName + ": " + E.Message(), ClassLine, ClassColumn);
  }
  // Recorded before the name is set or the body read, so a failure in either still lets Cleanup
  // find the component.
  FLoaded.push_back(C);
  C->SetLoadingState({csLoading, csReading}, true);
  if (!Name.empty()) {
    try {
      C->SetName(Name);
    } catch (const Exception& E) {
      FParser->ErrorAt(E.Message(), Line, Column);
    }
  }
  C->ReadState(*this);
  C->SetLoadingState({csReading}, false);
  return C;
}

// Reads one "Path = value" entry. The last part of the path is looked up among the published
// properties first, and only an unknown name is offered to DefineProperties.
void TReader::ReadProperty(TPersistent& Instance) {
  const TToken& NameToken = FParser->Current();
  int Line = NameToken.Line, Column = NameToken.Column;
  std::string Path = FParser->ExpectIdent("Property name");
  FParser->ExpectSymbol('=');
  // Remembers where the value starts, under the full dotted path, for errors that surface only in
  // Loaded. Collection items and other objects that are not components get no entry.
  if (const auto* C = As<TComponent>(&Instance))
    FPlaces.push_back(TPlace{C, Path, FParser->Current().Line, FParser->Current().Column});
  // Dotted names walk into subobjects: Font.Height sets Height of the Font object.
  TPersistent* Target = &Instance;
  size_t Start = 0;
  // For "Font.Height" the first dot is at 4, so Part is "Font" and Start becomes 5. No further dot
  // follows, and the loop leaves "Height" as the final name.
  for (size_t Dot = Path.find('.'); Dot != std::string::npos; Dot = Path.find('.', Start)) {
    std::string Part = Path.substr(Start, Dot - Start);
    const TPropInfo* Sub = PropertiesOf(*Target).Find(Part);
    if (!Sub || Sub->Type->Kind != TTypeKind::Class) {
      FParser->ErrorAt("Property " + Part + " does not exist in " + Target->ClassName(), Line,
                       Column);
    }
    Target = As<TPersistent>(std::get<TObject*>(Sub->Get(*Target)));
    if (!Target)
      FParser->ErrorAt("Property " + Part + " has no object", Line, Column);
    Start = Dot + 1;
  }
  std::string Name = Path.substr(Start);
  if (const TPropInfo* Prop = PropertiesOf(*Target).Find(Name)) {
    ReadPropValue(*Target, *Prop);
    return;
  }
  // FPropName carries the wanted name into DefineProperty and DefineBinaryProperty. Whichever
  // matches clears it, so a name still present after the call means that nobody claimed the
  // property.
  FPropName = Name;
  Target->DefineProperties(*this);
  if (!FPropName.empty()) {
    FPropName.clear();
    FParser->ErrorAt("Property " + Name + " does not exist in " + Target->ClassName(), Line,
                     Column);
  }
}

// Converts the current token to the property's type and assigns it. Cases that break out leave a
// value in Value for the common Set at the end; collections, pending references and events do
// their own work and return.
void TReader::ReadPropValue(TPersistent& Instance, const TPropInfo& Prop) {
  const TToken& T = FParser->Current();
  const TTypeInfo& Type = *Prop.Type;
  int Line = T.Line, Column = T.Column;
  // Expected and Invalid do not return. The cases depend on this, since they use a looked-up value
  // right after the check that calls one of them.
  auto Expected = [&](const std::string& What) {
    Fail(What + " expected for property " + Prop.Name + " but " + FParser->Describe() + " found");
  };
  auto Invalid = [&](const std::string& Why) {
    FParser->ErrorAt("Invalid property value for " + Prop.Name + ": " + Why, Line, Column);
  };
  // Properties of class type are exempt because the object they hold is filled in place and never
  // replaced.
  if (Prop.IsReadOnly() && Type.Kind != TTypeKind::Class) {
    FParser->ErrorAt("Property " + Prop.Name + " is read-only", Line, Column);
  }
  TValue Value;
  switch (Type.Kind) {
    case TTypeKind::Integer: {
      int64_t V = 0;
      if (T.Kind == TTokenKind::Integer) {
        V = T.Integer;
      } else if (T.Kind == TTokenKind::Ident && Type.FromIdent) {
        auto Known = Type.FromIdent(T.Text);
        if (!Known)
          Invalid("'" + T.Text + "' is not a value of " + Type.Name);
        V = *Known;
      } else {
        Expected("Integer");
      }
      // The range check also covers values that came from an identifier, and it runs before Next
      // so the parser still stands on the offending token.
      if (V < Type.MinValue || V > Type.MaxValue) {
        Invalid(std::to_string(V) + " is outside " + std::to_string(Type.MinValue) + ".." +
                std::to_string(Type.MaxValue));
      }
      Value = V;
      FParser->Next();
      break;
    }
    case TTypeKind::Boolean:
    case TTypeKind::Enumeration: {
      if (T.Kind != TTokenKind::Ident)
        Expected(Type.Kind == TTypeKind::Boolean ? "True or False" : Type.Name + " value");
      auto V = Type.EnumValue(T.Text);
      if (!V)
        Invalid("'" + T.Text + "' is not a value of " + Type.Name);
      Value = *V;
      FParser->Next();
      break;
    }
    case TTypeKind::Set: {
      if (!FParser->IsSymbol('['))
        Expected("'['");
      FParser->Next();
      uint64_t Bits = 0;
      while (!FParser->IsSymbol(']')) {
        const TToken& E = FParser->Current();
        if (E.Kind != TTokenKind::Ident)
          Expected(Type.ElementType->Name + " value");
        auto V = Type.ElementType->EnumValue(E.Text);
        if (!V) {
          FParser->ErrorAt("Invalid property value for " + Prop.Name + ": '" + E.Text +
                               "' is not a value of " + Type.ElementType->Name,
                           E.Line, E.Column);
        }
        // Each element's ordinal becomes a bit: ordinals 0 and 2 give binary 101, which is 5. A
        // repeated element sets the same bit again, and an empty pair of brackets gives 0.
        Bits |= uint64_t{1} << *V;
        FParser->Next();
        if (FParser->IsSymbol(',')) {
          FParser->Next();
        } else if (!FParser->IsSymbol(']')) {
          Fail("',' or ']' expected but " + FParser->Describe() + " found");
        }
      }
      FParser->Next();
      Value = static_cast<int64_t>(Bits);
      break;
    }
    case TTypeKind::Float: {
      if (T.Kind == TTokenKind::Float) {
        Value = T.Float;
      } else if (T.Kind == TTokenKind::Integer) {
        // Whole numbers are accepted for float properties, so 3 is stored as 3.0.
        Value = static_cast<double>(T.Integer);
      } else if (T.Kind == TTokenKind::Ident && SameText(T.Text, "INF")) {
        Value = HUGE_VAL;
      } else if (T.Kind == TTokenKind::Ident && SameText(T.Text, "-INF")) {
        Value = -HUGE_VAL;
      } else if (T.Kind == TTokenKind::Ident && SameText(T.Text, "NAN")) {
        Value = std::nan("");
      } else {
        Expected("Number");
      }
      FParser->Next();
      break;
    }
    case TTypeKind::String:
      if (T.Kind != TTokenKind::String)
        Expected("String");
      Value = ReadString();
      break;
    case TTypeKind::Class: {
      // Only collections have a value of their own in the text. Other objects are written through
      // dotted names, and the message tells the user so.
      auto* Collection = As<TItemStore>(std::get<TObject*>(Prop.Get(Instance)));
      if (!Collection || !FParser->IsSymbol('<')) {
        Fail("Property " + Prop.Name + " holds an object: give its properties as " + Prop.Name +
             ".Name");
      }
      ReadCollection(*Collection);
      return;
    }
    case TTypeKind::Component: {
      if (T.Kind != TTokenKind::Ident)
        Expected("Component name");
      // "nil" needs no lookup and is assigned at once, while any other name waits for the fixup
      // phase.
      if (SameText(T.Text, "nil")) {
        Value = static_cast<TObject*>(nullptr);
        FParser->Next();
        break;
      }
      FFixups.push_back(TFixup{&Instance, &Prop, T.Text, Line, Column});
      FParser->Next();
      return;
    }
    case TTypeKind::Method: {
      if (T.Kind != TTokenKind::Ident)
        Expected("Method name");
      // Event handlers are looked up in the root's class and bound to the root, whichever
      // component owns the event. The signatures are compared by content, not by address.
      const TMethodInfo* Method = FRoot->ClassType().FindMethod(T.Text);
      if (!Method)
        Invalid("method " + T.Text + " not found in " + FRoot->ClassName());
      if (*Method->Signature != *Type.Signature) {
        Invalid("method " + T.Text + " does not fit the event " + Prop.Name);
      }
      try {
        Prop.SetMethod(Instance, *Method, *FRoot);
      } catch (const Exception& E) {
        FParser->ErrorAt("Error setting " + Prop.Name + ": " + E.Message(), Line, Column);
      }
      FParser->Next();
      return;
    }
  }
  try {
    // A setter may reject the value after the parser has already moved past it, so the saved
    // position is used for the error.
    Prop.Set(Instance, Value);
  } catch (const Exception& E) {
    FParser->ErrorAt("Error setting " + Prop.Name + ": " + E.Message(), Line, Column);
  }
}

// Replaces the contents of the collection with the items between '<' and '>'. Items have no name
// or class, only properties, and are read by the same ReadProperty as components.
void TReader::ReadCollection(TItemStore& Collection) {
  if (++FDepth > MaxNesting)
    Fail("Nesting deeper than " + std::to_string(MaxNesting) + " levels");
  FParser->Next();  // '<'
  // BeginUpdate is matched by one EndUpdate on both the normal and the failing path. Without the
  // one in the handler, a bad item would leave the collection in its updating state.
  Collection.BeginUpdate();
  try {
    Collection.Clear();
    while (FParser->IsIdent("item")) {
      FParser->Next();
      TPersistent* Item = Collection.Add();
      while (!FParser->IsIdent("end")) {
        if (FParser->Current().Kind == TTokenKind::End)
          Fail("'end' expected but end of file found");
        ReadProperty(*Item);
      }
      FParser->Next();
    }
    FParser->ExpectSymbol('>');
  } catch (...) {
    Collection.EndUpdate();
    throw;
  }
  Collection.EndUpdate();
  --FDepth;
}

int64_t TReader::ReadInteger() {
  const TToken& T = FParser->Current();
  if (T.Kind != TTokenKind::Integer)
    Fail("Integer expected but " + FParser->Describe() + " found");
  int64_t V = T.Integer;
  FParser->Next();
  return V;
}

// Joins string parts linked by '+', so 'ab' + 'cd' gives abcd. After a '+' another string is
// required.
std::string TReader::ReadString() {
  std::string Result;
  for (;;) {
    const TToken& T = FParser->Current();
    if (T.Kind != TTokenKind::String)
      Fail("String expected but " + FParser->Describe() + " found");
    Result += T.Text;
    FParser->Next();
    if (!FParser->IsSymbol('+'))
      break;
    FParser->Next();
  }
  return Result;
}

bool TReader::ReadBoolean() {
  if (FParser->IsIdent("True") || FParser->IsIdent("False")) {
    bool V = FParser->IsIdent("True");
    FParser->Next();
    return V;
  }
  Fail("True or False expected but " + FParser->Describe() + " found");
}

std::string TReader::ReadIdent() {
  return FParser->ExpectIdent("Identifier");
}

// ReadListBegin and ReadListEnd must be paired, as the first raises FDepth and the second lowers
// it.
void TReader::ReadListBegin() {
  if (++FDepth > MaxNesting)
    Fail("Nesting deeper than " + std::to_string(MaxNesting) + " levels");
  FParser->ExpectSymbol('(');
}

// Tests for the closing parenthesis without consuming it. Raising an error at the end of the text
// keeps a loop that waits for the end of the list from running forever when the parenthesis is
// missing.
bool TReader::EndOfList() {
  if (FParser->Current().Kind == TTokenKind::End)
    Fail("')' expected but end of file found");
  return FParser->IsSymbol(')');
}

void TReader::ReadListEnd() {
  FParser->ExpectSymbol(')');
  --FDepth;
}

// Acts only for the property ReadProperty is looking for and ignores every other definition.
// FPropName is cleared before the callback, so a second definition with the same name does
// nothing.
void TReader::DefineProperty(const std::string& Name, const std::function<void(TReader&)>& ReadData,
                             const std::function<void(TWriter&)>&, bool) {
  if (!FPropName.empty() && ReadData && SameText(Name, FPropName)) {
    FPropName.clear();
    ReadData(*this);
  }
}

void TReader::DefineBinaryProperty(const std::string& Name,
                                   const std::function<void(TStream&)>& ReadData,
                                   const std::function<void(TStream&)>&, bool) {
  if (FPropName.empty() || !ReadData || !SameText(Name, FPropName))
    return;
  FPropName.clear();
  const TToken& T = FParser->Current();
  if (T.Kind != TTokenKind::Binary) {
    Fail("Binary value expected for property " + Name + " but " + FParser->Describe() + " found");
  }
  int Line = T.Line, Column = T.Column;
  // The callback sees the decoded bytes as a stream. The token is consumed before it runs, which
  // is why its position was saved for the error message.
  TMemoryStream Data(T.Text);
  FParser->Next();
  try {
    ReadData(Data);
  } catch (const Exception& E) {
    FParser->ErrorAt("Error reading " + Name + ": " + E.Message(), Line, Column);
  }
}

// ---- writer ----

namespace {
// The text it's followed by a line feed becomes 'it''s'#10, and a byte 0xFF that is not valid
// UTF-8 becomes #255. An empty string still yields a pair of quotes.
void AppendQuoted(std::string& Out, std::string_view S) {
  // Printable text stays inside quotes; control characters become #NN codes. Bytes that are not
  // UTF-8 are written as the code of the same number.
  bool InQuote = false;
  // Emits a quote only when the state changes, so neighbouring characters of the same kind share
  // one quoted run.
  auto Quote = [&](bool On) {
    if (On != InQuote) {
      Out += '\'';
      InQuote = On;
    }
  };
  size_t I = 0;
  while (I < S.size()) {
    unsigned char C = static_cast<unsigned char>(S[I]);
    size_t Len = Utf8SequenceLength(S, I);
    if (C < 0x20 || C == 0x7F || Len == 0) {
      Quote(false);
      Out += '#';
      Out += std::to_string(C);
      ++I;
    } else if (C == '\'') {
      Quote(true);
      Out += "''";
      ++I;
    } else {
      Quote(true);
      Out.append(S.substr(I, Len));
      I += Len;
    }
  }
  if (S.empty())
    Quote(true);
  Quote(false);
}

// Uses the shortest digits that read back as the same double. A whole number gets ".0", so 3 is
// written as 3.0, while a text such as 1e+20 stays as it is. The words for infinities and NaN are
// those ReadPropValue accepts.
std::string FormatFloat(double V) {
  if (std::isnan(V))
    return "NAN";
  if (std::isinf(V))
    return V > 0 ? "INF" : "-INF";
  char Buffer[64];
  auto [End, Ec] = std::to_chars(Buffer, Buffer + sizeof Buffer, V);
  std::string S(Buffer, End);
  if (S.find_first_of(".e") == std::string::npos)
    S += ".0";
  return S;
}
}  // namespace

// Keeps a reference to Output, which must outlive the writer.
TWriter::TWriter(std::string& Output) : FOut(Output) {}

void TWriter::Indent() {
  FOut.append(static_cast<size_t>(FLevel) * 2, ' ');
}

// The csWriting flag is cleared on both paths, so a failed write does not leave the root marked as
// being written.
void TWriter::WriteRootComponent(TComponent& Root) {
  FRoot = &Root;
  Root.SetLoadingState({csWriting}, true);
  try {
    WriteComponent(Root);
  } catch (...) {
    Root.SetLoadingState({csWriting}, false);
    throw;
  }
  Root.SetLoadingState({csWriting}, false);
}

void TWriter::WriteComponent(TComponent& Instance) {
  Indent();
  FOut += "object ";
  if (!Instance.Name().empty())
    FOut += Instance.Name() + ": ";
  FOut += Instance.ClassName();
  FOut += '\n';
  ++FLevel;
  // Properties go before children because ReadData accepts no property after the first nested
  // object.
  WriteProperties(Instance, "");
  Instance.GetChildren([this](TComponent* Child) { WriteComponent(*Child); }, FRoot);
  --FLevel;
  Indent();
  FOut += "end\n";
}

void TWriter::WriteProperties(TPersistent& Instance, const std::string& Prefix) {
  for (const TPropInfo* Prop : PropertiesOf(Instance).Published()) {
    WriteProperty(Instance, *Prop, Prefix);
  }
  std::string Saved = FPrefix;
  // DefineProperties has no parameter for the prefix, so it travels in FPrefix and is restored
  // afterwards for the enclosing object.
  FPrefix = Prefix;
  Instance.DefineProperties(*this);
  FPrefix = Saved;
}

void TWriter::BeginValue(const std::string& Name) {
  Indent();
  FOut += Name;
  FOut += " = ";
  FListLevel = 0;
  FListHasItem = false;
}

void TWriter::EndValue() {
  FOut += '\n';
}

// Writes one property, or nothing when ShouldWrite declines. A subobject gets no line of its own:
// its properties are written as separate lines with the extended prefix, such as Font.Height,
// which ReadProperty takes apart again.
void TWriter::WriteProperty(TPersistent& Instance, const TPropInfo& Prop,
                            const std::string& Prefix) {
  if (!Prop.ShouldWrite(Instance))
    return;
  std::string Name = Prefix + Prop.Name;
  const TTypeInfo& Type = *Prop.Type;
  if (Type.Kind == TTypeKind::Method) {
    BeginValue(Name);
    FOut += Prop.GetMethodName(Instance);
    EndValue();
    return;
  }
  TValue V = Prop.Get(Instance);
  switch (Type.Kind) {
    case TTypeKind::Class: {
      TObject* Sub = std::get<TObject*>(V);
      if (auto* Collection = As<TItemStore>(Sub)) {
        // An empty collection is left out entirely, so no empty pair of angle brackets is written
        // for it.
        if (Collection->Count() == 0)
          return;
        BeginValue(Name);
        WriteCollection(*Collection);
        EndValue();
      } else if (auto* P = As<TPersistent>(Sub)) {
        WriteProperties(*P, Name + ".");
      }
      return;
    }
    case TTypeKind::Component: {
      auto* C = static_cast<TComponent*>(std::get<TObject*>(V));
      // No reference is nothing to write, even for a property that is always stored.
      if (!C)
        return;
      BeginValue(Name);
      // The root, its own components and components without an owner are written by name alone. A
      // component owned by something else gets its owner's name in front.
      if (C == FRoot || C->Owner() == FRoot || !C->Owner()) {
        FOut += C->Name();
      } else {
        FOut += C->Owner()->Name() + "." + C->Name();
      }
      EndValue();
      return;
    }
    default:
      break;
  }
  BeginValue(Name);
  switch (Type.Kind) {
    case TTypeKind::Integer: {
      int64_t I = std::get<int64_t>(V);
      std::optional<std::string_view> Ident = Type.ToIdent ? Type.ToIdent(I) : std::nullopt;
      FOut += Ident ? std::string(*Ident) : std::to_string(I);
      break;
    }
    case TTypeKind::Boolean:
    case TTypeKind::Enumeration: {
      int64_t I = std::get<int64_t>(V);
      std::string_view N = Type.EnumName(I);
      FOut += N.empty() ? std::to_string(I) : std::string(N);
      break;
    }
    case TTypeKind::Set: {
      // The reverse of the reading case: 5 has bits 0 and 2 set and lists the first and third
      // names. The limit of 64 keeps the shift within the width of the mask.
      uint64_t Bits = static_cast<uint64_t>(std::get<int64_t>(V));
      FOut += '[';
      bool First = true;
      for (size_t I = 0; I < Type.ElementType->EnumNames.size() && I < 64; ++I) {
        if (Bits & (uint64_t{1} << I)) {
          if (!First)
            FOut += ", ";
          FOut += Type.ElementType->EnumNames[I];
          First = false;
        }
      }
      FOut += ']';
      break;
    }
    case TTypeKind::Float:
      FOut += FormatFloat(std::get<double>(V));
      break;
    case TTypeKind::String:
      AppendQuoted(FOut, std::get<std::string>(V));
      break;
    default:
      break;
  }
  EndValue();
}

// Items stand one level deeper than the property and their properties two. The closing '>' follows
// the last "end" on the same line.
void TWriter::WriteCollection(TItemStore& Collection) {
  FOut += '<';
  ++FLevel;
  for (int I = 0; I < Collection.Count(); ++I) {
    FOut += '\n';
    Indent();
    FOut += "item\n";
    ++FLevel;
    WriteProperties(*Collection.Items(I), "");
    --FLevel;
    Indent();
    FOut += "end";
  }
  --FLevel;
  FOut += '>';
}

// Inside a list each value starts on a new line, indented by the list depth on top of FLevel.
// Outside a list the value stays on the line of the property name.
void TWriter::Separate() {
  if (FListLevel > 0) {
    FOut += '\n';
    FOut.append(static_cast<size_t>(FLevel + FListLevel) * 2, ' ');
  }
  FListHasItem = true;
}

void TWriter::WriteInteger(int64_t Value) {
  Separate();
  FOut += std::to_string(Value);
}

void TWriter::WriteString(std::string_view Value) {
  Separate();
  AppendQuoted(FOut, Value);
}

void TWriter::WriteBoolean(bool Value) {
  Separate();
  FOut += Value ? "True" : "False";
}

void TWriter::WriteIdent(std::string_view Ident) {
  Separate();
  FOut += Ident;
}

void TWriter::WriteListBegin() {
  // The outermost parenthesis stays behind the equals sign, and only nested lists start on a line
  // of their own.
  if (FListLevel > 0)
    Separate();
  FOut += '(';
  ++FListLevel;
}

void TWriter::WriteListEnd() {
  --FListLevel;
  FOut += ')';
}

// Writes the whole entry around the callback, which supplies just the value. Without data nothing
// is written, not even the name.
void TWriter::DefineProperty(const std::string& Name, const std::function<void(TReader&)>&,
                             const std::function<void(TWriter&)>& WriteData, bool HasData) {
  if (!HasData || !WriteData)
    return;
  BeginValue(FPrefix + Name);
  WriteData(*this);
  EndValue();
}

void TWriter::DefineBinaryProperty(const std::string& Name, const std::function<void(TStream&)>&,
                                   const std::function<void(TStream&)>& WriteData, bool HasData) {
  if (!HasData || !WriteData)
    return;
  TMemoryStream Data;
  // The bytes are collected before anything is added to the output, because their number decides
  // the layout.
  WriteData(Data);
  static constexpr char Hex[] = "0123456789ABCDEF";
  const std::string& Bytes = Data.Data();
  BeginValue(FPrefix + Name);
  FOut += '{';
  // Up to 32 bytes stay on one line. With 40 bytes the text wraps into a line of 32 and a line of
  // 8.
  bool Wrap = Bytes.size() > 32;
  for (size_t I = 0; I < Bytes.size(); ++I) {
    if (Wrap && I % 32 == 0) {
      FOut += '\n';
      FOut.append(static_cast<size_t>(FLevel + 1) * 2, ' ');
    }
    unsigned char B = static_cast<unsigned char>(Bytes[I]);
    // The high half of the byte comes first: 0xA7 gives 10 and 7, written as A7.
    FOut += Hex[B >> 4];
    FOut += Hex[B & 15];
  }
  FOut += '}';
  EndValue();
}

std::string WriteComponentText(TComponent& Root) {
  std::string Text;
  TWriter Writer(Text);
  Writer.WriteRootComponent(Root);
  return Text;
}

// With Root the text is read into that component and Owner is not used. With a null Root a new
// component is created and returned.
TComponent* ReadComponentText(std::string_view Text, TComponent* Root, TComponent* Owner) {
  // A lexical error in the very first token is raised by the parser's constructor.
  std::unique_ptr<TReader> Reader;
  Reader = std::make_unique<TReader>(Text);
  return Reader->ReadRootComponent(Root, Owner);
}

}  // namespace host
