/*
 * Attaches a designer to a form, keeps the list of selected objects, and records changes and
 * handler requests made while designing. The selection is shared with a hidden watch component,
 * which drops components from it as they are destroyed. Clicks on the form's controls end up in
 * the selection through IsDesignMsg.
 */
#include "host/design/designer.h"

#include <algorithm>

#include "host/controls/control.h"
#include "host/core/exceptions.h"
#include "host/core/sysutils.h"
#include "host/windows/messages.h"

namespace host {

// ---- TDesignerSelections

TDesignerSelections::TDesignerSelections(std::initializer_list<TPersistent*> Items) {
  for (TPersistent* Item : Items)
    Add(Item);
}

int TDesignerSelections::Add(TPersistent* Item) {
  if (!Item)
    throw EListError("A selection holds objects, not nil");
  auto It = std::find(FItems.begin(), FItems.end(), Item);
  // Adding an object twice returns its existing place, so the list holds no duplicates.
  if (It != FItems.end())
    return static_cast<int>(It - FItems.begin());
  FItems.push_back(Item);
  return Count() - 1;
}

void TDesignerSelections::Remove(TPersistent* Item) {
  std::erase(FItems, Item);
}

TPersistent* TDesignerSelections::Items(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
  return FItems[static_cast<size_t>(Index)];
}

bool TDesignerSelections::Contains(const TPersistent* Item) const {
  return std::find(FItems.begin(), FItems.end(), Item) != FItems.end();
}

// ---- TDesigner

// Takes the selected components' removal notices, so that a destroyed component leaves the
// selection before anyone can reach it there.
class TDesigner::TSelectionWatch : public TComponent {
 public:
  explicit TSelectionWatch(TDesigner& Designer) : TComponent(nullptr), FDesigner(Designer) {}

 protected:
  void Notification(TComponent* Component, TOperation Operation) override {
    TComponent::Notification(Component, Operation);
    if (Operation == opRemove && FDesigner.FSelections.Contains(Component)) {
      // Removed before the event fires, so a listener reading the selection no longer meets the
      // dying component.
      FDesigner.FSelections.Remove(Component);
      if (FDesigner.OnSelectionChanged)
        FDesigner.OnSelectionChanged(&FDesigner.FForm);
    }
  }

 private:
  TDesigner& FDesigner;
};

TDesigner::TDesigner(TCustomForm& Form)
    : FForm(Form), FWatch(std::make_unique<TSelectionWatch>(*this)) {
  // Throwing here means the destructor won't run, so the designer already attached stays in place.
  if (Form.Designer())
    throw EComponentError("The form " + Form.Name() + " has a designer already");
  FForm.SetDesigner(this);
  FForm.SetDesigning(true);
}

TDesigner::~TDesigner() {
  for (TPersistent* Item : FSelections) {
    // The watch asked for these notices in SetSelections, and the components may live on after the
    // designer. Other persistent objects in the selection have no such notice to withdraw.
    if (auto* C = dynamic_cast<TComponent*>(Item))
      FWatch->RemoveFreeNotification(C);
  }
  FForm.SetDesigning(false);
  FForm.SetDesigner(nullptr);
}

std::string TDesigner::UniqueName(std::string_view BaseName) {
  if (!IsValidIdent(BaseName))
    throw EComponentError("\"" + std::string(BaseName) + "\" is not a valid component name");
  for (int N = 1;; ++N) {
    // Numbering starts at 1 and takes the first free number: with Button1 and Button3 present,
    // Button gives Button2. The form's own name counts as taken.
    std::string Name = std::string(BaseName) + std::to_string(N);
    if (!FForm.FindComponent(Name) && !SameText(FForm.Name(), Name))
      return Name;
  }
}

void TDesigner::Modified() {
  ++FModifiedCount;
  if (OnModified)
    OnModified(&FForm);
}

void TDesigner::SetSelections(const TDesignerSelections& List) {
  // An unchanged selection fires no event.
  if (List == FSelections)
    return;
  for (TPersistent* Item : FSelections) {
    // Components staying in the new list keep their notice; the rest are released before
    // FSelections is overwritten and they can't be found there.
    if (auto* C = dynamic_cast<TComponent*>(Item); C && !List.Contains(C))
      FWatch->RemoveFreeNotification(C);
  }
  FSelections = List;
  for (TPersistent* Item : FSelections) {
    if (auto* C = dynamic_cast<TComponent*>(Item))
      FWatch->FreeNotification(C);
  }
  if (OnSelectionChanged)
    OnSelectionChanged(&FForm);
}

bool TDesigner::IsDesignMsg(TControl* Control, TMessage& Message) {
  if (Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_RBUTTONDOWN) {
    // The inner controls of a component (its scroll buttons, say) select the component.
    TComponent* Designed = Control;
    // Climbs the owners until it reaches the form or something the form owns directly. If the
    // chain ends before that, Designed is null and the selection stays as it was.
    while (Designed && Designed != &FForm && Designed->Owner() != &FForm)
      Designed = Designed->Owner();
    if (Designed)
      SelectComponent(Designed);
  }
  return true;
}

void TDesigner::CreateMethod(const std::string& Name, TPersistent& Instance,
                             const TPropInfo& Event) {
  // A method the form's class already has is bound to the event at once; otherwise the name is
  // just recorded and the event stays unbound.
  if (const TMethodInfo* Method = FForm.ClassType().FindMethod(Name)) {
    Event.SetMethod(Instance, *Method, FForm);
    return;
  }
  FMadeMethods.push_back(Name);
}

void TDesigner::ShowMethod(const std::string& Name) {
  FShownMethods.push_back(Name);
}

}  // namespace host
