// The designer of a form: what component and property editors call on (unique names, the
// modified notice, the selection, the form's event handlers), and TDesigner, which puts a form
// into design mode and takes the mouse input that the form's controls do not ask for.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/controls/forms.h"
#include "host/core/properties.h"

namespace host {

// A list of designed objects (components, or subobjects such as a font), in the order given,
// each once.
class TDesignerSelections {
 public:
  TDesignerSelections() = default;
  TDesignerSelections(std::initializer_list<TPersistent*> Items);

  // Appends Item unless it is already in the list; returns its index. A null item raises
  // EListError.
  int Add(TPersistent* Item);
  void Remove(TPersistent* Item);
  void Clear() { FItems.clear(); }
  int Count() const { return static_cast<int>(FItems.size()); }
  // An index outside the list raises EListError.
  TPersistent* Items(int Index) const;
  bool Contains(const TPersistent* Item) const;
  bool operator==(const TDesignerSelections&) const = default;

  std::vector<TPersistent*>::const_iterator begin() const { return FItems.begin(); }
  std::vector<TPersistent*>::const_iterator end() const { return FItems.end(); }

 private:
  std::vector<TPersistent*> FItems;
};

// What editors ask of the designer of the form they work on. The form's controls reach it through
// IDesignerHook (IsDesignMsg for their mouse input, Modified after a change).
class IDesigner : public IDesignerHook {
 public:
  // The component being designed (the form), which owns the designed components.
  virtual TComponent* Root() const = 0;
  // BaseName followed by the smallest number from 1 on that no component of Root has as its
  // name (compared without case): "Panel1", "Panel2", ... An invalid base name raises
  // EComponentError.
  virtual std::string UniqueName(std::string_view BaseName) = 0;
  // The objects selected in the designer.
  virtual TDesignerSelections GetSelections() const = 0;
  virtual void SetSelections(const TDesignerSelections& List) = 0;
  // Selects Instance alone.
  void SelectComponent(TPersistent* Instance) { SetSelections(TDesignerSelections{Instance}); }
  // Makes an event handler called Name for the event Event of Instance (or takes the one Root's
  // class has of that name) and assigns it.
  virtual void CreateMethod(const std::string& Name, TPersistent& Instance,
                            const TPropInfo& Event) = 0;
  // Shows the handler called Name to the user (in a code editor).
  virtual void ShowMethod(const std::string& Name) = 0;
};

// The designer of one form, without windows of its own. From construction to destruction the form
// is in design mode: the form and every component it owns (those added later too) carry
// csDesigning, and the form hands its controls' mouse input to IsDesignMsg unless a control asks
// for a press through CM_DESIGNHITTEST. Descendants (a designer application, tests) add what
// showing handlers and marking the form as changed mean to them. The form must outlive its
// designer.
class TDesigner : public IDesigner {
 public:
  explicit TDesigner(TCustomForm& Form);
  ~TDesigner() override;
  TDesigner(const TDesigner&) = delete;
  TDesigner& operator=(const TDesigner&) = delete;

  TCustomForm& Form() const { return FForm; }
  TComponent* Root() const override { return &FForm; }
  std::string UniqueName(std::string_view BaseName) override;
  // Counts the notice and fires OnModified.
  void Modified() override;
  int ModifiedCount() const { return FModifiedCount; }
  // Destroyed components leave the selection by themselves.
  TDesignerSelections GetSelections() const override { return FSelections; }
  void SetSelections(const TDesignerSelections& List) override;
  // Mouse input of the designed controls that they did not ask for: a left or right press selects
  // the control (the form's press selects the form). Every such message is the designer's.
  bool IsDesignMsg(TControl* Control, TMessage& Message) override;
  // Handlers are methods registered by Root's class: one the class has is assigned; one it lacks
  // is recorded as made (MadeMethods), for a code writer to add, and the event stays unassigned.
  void CreateMethod(const std::string& Name, TPersistent& Instance,
                    const TPropInfo& Event) override;
  // Records the name (ShownMethods); a designer with a code editor shows it there.
  void ShowMethod(const std::string& Name) override;
  const std::vector<std::string>& MadeMethods() const { return FMadeMethods; }
  const std::vector<std::string>& ShownMethods() const { return FShownMethods; }

  // Fired by Modified, with the form as Sender.
  TNotifyEvent OnModified;
  // Fired after the selection changed, with the form as Sender.
  TNotifyEvent OnSelectionChanged;

 private:
  class TSelectionWatch;

  TCustomForm& FForm;
  std::unique_ptr<TSelectionWatch> FWatch;
  TDesignerSelections FSelections;
  std::vector<std::string> FMadeMethods;
  std::vector<std::string> FShownMethods;
  int FModifiedCount = 0;
};

}  // namespace host
