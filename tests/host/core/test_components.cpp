/*
 * Implements the sample components that the core tests stream and inspect. Property declarations
 * tie published names to fields or setters, while DefineProperties adds data that has no published
 * property. Boxes keep a parent/child tree separate from ownership, and GetChildren combines the
 * two to decide what is written under a given root. Widgets also record what happens to them
 * during loading, so that tests can look at states and order afterwards.
 */
#include "host/core/test_components.h"

#include <algorithm>

#include "host/core/exceptions.h"

namespace coretest {

HOST_IMPLEMENT_CLASS(TPen)
HOST_IMPLEMENT_CLASS(TTag)
HOST_IMPLEMENT_CLASS(TBox)
HOST_IMPLEMENT_CLASS(TWidget)
HOST_IMPLEMENT_CLASS(TTestForm)

std::vector<std::string>* TWidget::LoadedOrder = nullptr;

// The check comes before the assignment, so a refused value changes neither the width nor Changes.
// Setting the same width again still counts as a change.
void TPen::SetWidth(int Value) {
  if (Value < 0)
    throw EPropertyError("Invalid property value");
  FWidth = Value;
  ++Changes;
}

void TPen::SetColor(TColor Value) {
  FColor = Value;
  ++Changes;
}

// Copies the fields directly instead of calling the setters, so a whole assignment adds one to
// Changes, not two. A source that is not a TPen is left to the base class.
void TPen::Assign(TPersistent* Source) {
  if (auto* Other = As<TPen>(Source)) {
    FWidth = Other->FWidth;
    FColor = Other->FColor;
    ++Changes;
    return;
  }
  TPersistent::Assign(Source);
}

void TPen::DeclareProperties(TPropertyDecl<TPen>& P) {
  P.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
  P.Color("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
}

void TTag::DeclareProperties(TPropertyDecl<TTag>& P) {
  P.String("Text", &TTag::FText, &TTag::FText);
  P.Integer("Weight", &TTag::FWeight, &TTag::FWeight).Default(0);
}

TBox::TBox(TComponent* Owner) : TComponent(Owner) {}

TBox::~TBox() {
  // SetParentBox(nullptr) erases the child from FChildren, which is what ends this loop; iterating
  // over the vector while it shrinks would use invalid iterators. Children are detached, not
  // deleted, as their lifetime belongs to their owners.
  while (!FChildren.empty())
    FChildren.back()->SetParentBox(nullptr);
  SetParentBox(nullptr);
}

void TBox::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  if (Root == this) {
    TComponent::GetChildren(Proc, Root);
  }
  for (TBox* Child : FChildren) {
    // A child with a different owner is skipped even though it sits in this box.
    if (Child->Owner() == Root)
      Proc(Child);
  }
}

void TBox::SetParentComponent(TComponent* Parent) {
  if (auto* Box = As<TBox>(Parent))
    SetParentBox(Box);
}

void TBox::SetParentBox(TBox* Parent) {
  // Without this return, setting the same parent again would erase the child and append it at the
  // end, changing the order in which GetChildren reports it.
  if (FParentBox == Parent)
    return;
  if (FParentBox)
    std::erase(FParentBox->FChildren, this);
  FParentBox = Parent;
  if (Parent)
    Parent->FChildren.push_back(this);
}

TWidget::TWidget(TComponent* Owner)
    : TBox(Owner),
      FPen(new TPen),
      FTags(new TCollection(TTag::ClassInfo(), TCollection::MakerOf<TTag>(), this)),
      FLines(new TStringList) {}

TWidget::~TWidget() {
  delete FLines;
  delete FTags;
  delete FPen;
}

// The state is logged before the range check, so a refused value leaves an entry too. Loading and
// reading together give "LR", loading alone "L", and neither an empty string.
void TWidget::SetCount(int Value) {
  std::string State;
  if (ComponentState().Contains(csLoading))
    State += "L";
  if (ComponentState().Contains(csReading))
    State += "R";
  SeenStates.push_back(State);
  if (Value < 0)
    throw EPropertyError("Invalid property value");
  FCount = Value;
}

void TWidget::SetBuddy(TWidget* Value) {
  if (FBuddy == Value)
    return;
  // The new buddy is asked to report its destruction, which reaches Notification and clears the
  // pointer. An earlier buddy may still report later; the comparison there ignores it.
  FBuddy = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TWidget::Notification(TComponent* Component, TOperation Operation) {
  TBox::Notification(Component, Operation);
  if (Operation == opRemove && Component == FBuddy)
    FBuddy = nullptr;
}

void TWidget::Loaded() {
  TBox::Loaded();
  ++LoadedCalls;
  // LoadedOrder is shared by the widgets and not owned by them. A test points it at its own vector
  // to learn the order of the calls; null turns recording off.
  if (LoadedOrder)
    LoadedOrder->push_back(Name());
}

// Each default repeats the initial value of its field, such as 3 for Count, and the two must
// change together. Delay spans the full uint32_t range, up to 4294967295. Pen and Lines have
// setters that copy into the owned object, so the pointers stay the same.
void TWidget::DeclareProperties(TPropertyDecl<TWidget>& P) {
  P.Integer("Count", &TWidget::Count, &TWidget::SetCount).Default(3);
  P.Boolean("Enabled", &TWidget::FEnabled, &TWidget::FEnabled).Default(true);
  P.Enum("Shape", &TWidget::FShape, &TWidget::FShape).Default(shCircle);
  P.Set("Sides", &TWidget::FSides, &TWidget::FSides).Default(TSides{sdLeft, sdTop});
  P.Color("Color", &TWidget::FColor, &TWidget::FColor).Default(clBtnFace);
  P.Float("Ratio", &TWidget::FRatio, &TWidget::FRatio);
  P.String("Caption", &TWidget::FCaption, &TWidget::FCaption);
  P.String("Hidden", &TWidget::FHidden, &TWidget::FHidden).Stored(&TWidget::IsHiddenStored);
  P.Boolean("Kept", &TWidget::FKept, &TWidget::FKept).Default(false);
  P.Integer("Delay", &TWidget::FDelay, &TWidget::FDelay).Range(0, 4294967295).AlwaysStored();
  P.Object("Pen", &TWidget::Pen, &TWidget::SetPen);
  P.Object("Tags", &TWidget::Tags);
  P.Object("Lines", &TWidget::Lines, &TWidget::SetLines);
  P.Component("Buddy", &TWidget::Buddy, &TWidget::SetBuddy);
  P.Event("OnClick", &TWidget::FOnClick);
  P.Event("OnMeasure", &TWidget::FOnMeasure);
}

void TWidget::DefineProperties(TFiler& Filer) {
  TBox::DefineProperties(Filer);
  // The last argument tells whether there is anything to write, so an empty FData or FNotes adds
  // no entry.
  Filer.DefineBinaryProperty(
      "Data", [this](TStream& S) { FData = S.ReadAll(); },
      [this](TStream& S) { S.WriteBuffer(FData.data(), static_cast<int64_t>(FData.size())); },
      !FData.empty());
  Filer.DefineProperty(
      "Notes",
      [this](TReader& R) {
        // Clearing first makes reading replace the notes instead of adding to them. The reader
        // must mirror the writer: list begin, strings, list end, with the end mark consumed or the
        // next read would start on it.
        FNotes.clear();
        R.ReadListBegin();
        while (!R.EndOfList())
          FNotes.push_back(R.ReadString());
        R.ReadListEnd();
      },
      [this](TWriter& W) {
        W.WriteListBegin();
        for (const std::string& N : FNotes)
          W.WriteString(N);
        W.WriteListEnd();
      },
      !FNotes.empty());
}

void RegisterTestClasses() {
  RegisterClasses<TBox, TWidget, TTestForm>();
}

}  // namespace coretest
