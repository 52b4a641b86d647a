// Small component classes that exercise every kind of published property and the parent/child
// streaming of containers, for the core tests.
#pragma once

#include <string>
#include <vector>

#include "host/core/colors.h"
#include "host/core/component.h"
#include "host/core/filer.h"
#include "host/core/lists.h"

namespace coretest {

using namespace host;

HOST_ENUM(TShape, shCircle, shSquare, shTriangle)
HOST_ENUM(TSide, sdLeft, sdTop, sdRight, sdBottom)
using TSides = TSet<TSide>;

class TPen : public TPersistent {
  HOST_CLASS(TPen, TPersistent)
 public:
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  void Assign(TPersistent* Source) override;
  static void DeclareProperties(TPropertyDecl<TPen>& P);
  int Changes = 0;

 private:
  int FWidth = 1;
  TColor FColor = clBlack;
};

class TTag : public TCollectionItem {
  HOST_CLASS(TTag, TCollectionItem)
 public:
  using TCollectionItem::TCollectionItem;
  std::string FText;
  int FWeight = 0;
  static void DeclareProperties(TPropertyDecl<TTag>& P);
};

// A container: its children are written inside its block, as controls are inside their parent.
class TBox : public TComponent {
  HOST_CLASS(TBox, TComponent)
 public:
  explicit TBox(TComponent* Owner);
  ~TBox() override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetParentComponent() const override { return FParentBox; }
  bool HasParent() const override { return FParentBox != nullptr; }
  void SetParentComponent(TComponent* Parent) override;
  void SetParentBox(TBox* Parent);
  const std::vector<TBox*>& Children() const { return FChildren; }
  TBox* ParentBox() const { return FParentBox; }

 private:
  TBox* FParentBox = nullptr;
  std::vector<TBox*> FChildren;
};

// Every kind of property, with defaults and stored rules.
class TWidget : public TBox {
  HOST_CLASS(TWidget, TBox)
 public:
  explicit TWidget(TComponent* Owner);
  ~TWidget() override;

  int Count() const { return FCount; }
  void SetCount(int Value);
  TWidget* Buddy() const { return FBuddy; }
  void SetBuddy(TWidget* Value);
  TPen* Pen() const { return FPen; }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TCollection* Tags() const { return FTags; }
  TStringList* Lines() const { return FLines; }
  void SetLines(TStringList* Value) { FLines->Assign(Value); }

  static void DeclareProperties(TPropertyDecl<TWidget>& P);
  void DefineProperties(TFiler& Filer) override;
  void Loaded() override;

  // What the tests look at.
  int FCount = 3;
  bool FEnabled = true;
  TShape FShape = shCircle;
  TSides FSides{sdLeft, sdTop};
  TColor FColor = clBtnFace;
  double FRatio = 0;
  std::string FCaption;
  std::string FHidden;  // declared but stored only when Kept
  bool FKept = false;
  uint32_t FDelay = 0;
  std::string FData;  // binary
  std::vector<std::string> FNotes;
  TNotifyEvent FOnClick;
  TEvent<void(TObject*, int&)> FOnMeasure;
  std::vector<std::string> SeenStates;  // component states observed by SetCount
  int LoadedCalls = 0;
  static std::vector<std::string>* LoadedOrder;

 protected:
  void Notification(TComponent* Component, TOperation Operation) override;

 private:
  bool IsHiddenStored() const { return FKept; }
  TWidget* FBuddy = nullptr;
  TPen* FPen;
  TCollection* FTags;
  TStringList* FLines;
};

// A form with methods that events can be bound to by name.
class TTestForm : public TBox {
  HOST_CLASS(TTestForm, TBox)
 public:
  using TBox::TBox;
  void WidgetClick(TObject* Sender) { Clicks.push_back(Sender); }
  HOST_METHOD(WidgetClick)
  void WidgetMeasure(TObject*, int& Size) { Size = 42; }
  HOST_METHOD(WidgetMeasure)
  std::vector<TObject*> Clicks;
};

void RegisterTestClasses();

}  // namespace coretest
