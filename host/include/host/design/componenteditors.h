// Component editors: what the designer does when the user double-clicks a component and which
// commands (verbs) its context menu offers for it. RegisterComponentEditor (registry.h) attaches
// an editor class to a component class and its descendants.
#pragma once

#include <memory>
#include <string>

#include "host/core/component.h"

namespace host {

class IDesigner;
struct TPropInfo;

// The base editor: no verbs; Edit runs the first verb when there is one.
class TComponentEditor {
 public:
  TComponentEditor(TComponent* Component, IDesigner* Designer);
  virtual ~TComponentEditor() = default;
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;

  // The designer's double-click on the component.
  virtual void Edit();
  // Carries out the verb of Index (0 to GetVerbCount - 1) chosen from the context menu.
  virtual void ExecuteVerb(int Index);
  // The context menu text of the verb of Index ("" for an index without a verb).
  virtual std::string GetVerb(int Index);
  virtual int GetVerbCount();

  TComponent* Component() const { return FComponent; }
  IDesigner* Designer() const { return FDesigner; }

 private:
  TComponent* FComponent;
  IDesigner* FDesigner;
};

// The editor of components without one of their own. Edit goes to the handler of the
// component's default event, the first of OnCreate, OnChange and OnClick that it publishes, else
// its first event (ShowEventHandler, propertyeditors.h): the handler assigned to it, or, when
// there is none, one named after the component and the event ("Bar1" and "OnChange" make
// "Bar1Change"), which the designer makes and assigns; then the designer shows it. A component
// without events, or without a name, leaves Edit without effect.
class TDefaultEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  void Edit() override;

 protected:
  // The event Edit goes to, or nullptr.
  virtual const TPropInfo* DefaultEvent();
};

// Makes an editor of class E; what RegisterComponentEditor takes.
using TComponentEditorClass = std::unique_ptr<TComponentEditor> (*)(TComponent* Component,
                                                                    IDesigner* Designer);
template <class E>
TComponentEditorClass ComponentEditorClass() {
  return [](TComponent* Component, IDesigner* Designer) -> std::unique_ptr<TComponentEditor> {
    return std::make_unique<E>(Component, Designer);
  };
}

}  // namespace host
