/*
 * Gives component editors their default behaviour: the base class runs its first verb, if it has
 * one, and the default editor opens the handler of the component's most fitting event.
 */
#include "host/design/componenteditors.h"

#include <string_view>

#include "host/core/properties.h"
#include "host/core/sysutils.h"
#include "host/design/propertyeditors.h"

namespace host {

TComponentEditor::TComponentEditor(TComponent* Component, IDesigner* Designer)
    : FComponent(Component), FDesigner(Designer) {}

void TComponentEditor::Edit() {
  if (GetVerbCount() > 0)
    ExecuteVerb(0);
}

void TComponentEditor::ExecuteVerb(int) {}

std::string TComponentEditor::GetVerb(int) {
  return "";
}

int TComponentEditor::GetVerbCount() {
  return 0;
}

const TPropInfo* TDefaultEditor::DefaultEvent() {
  const TPropInfo* First = nullptr;
  const TPropInfo* Preferred = nullptr;
  int PreferredRank = 0;
  static constexpr std::string_view Names[] = {"OnCreate", "OnChange", "OnClick"};
  for (const TPropInfo* P : PropertiesOf(*Component()).Published()) {
    if (P->Type->Kind != TTypeKind::Method)
      continue;
    if (!First)
      First = P;
    for (int Rank = 0; Rank < static_cast<int>(std::size(Names)); ++Rank) {
      // A lower rank wins whatever the publishing order: with OnClick published before OnCreate,
      // OnClick is taken first and then replaced by OnCreate. Without a match the first published
      // event serves.
      if (SameText(P->Name, Names[Rank]) && (!Preferred || Rank < PreferredRank)) {
        Preferred = P;
        PreferredRank = Rank;
      }
    }
  }
  return Preferred ? Preferred : First;
}

void TDefaultEditor::Edit() {
  const TPropInfo* Event = DefaultEvent();
  // Without events or a designer, Edit does nothing.
  if (Event && Designer())
    ShowEventHandler(*Designer(), *Component(), *Event);
}

}  // namespace host
