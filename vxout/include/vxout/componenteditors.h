// The designer's component editors of the library: the verbs of the context menu of a group bar
// (and an Outlook bar), of an item list and of a splitter panel.
#pragma once

#include <string>

#include "host/design/componenteditors.h"

namespace vx {

// The group bar and the Outlook bar: "New Group", "Delete Group", "Next Group", "Previous Group"
// (texts of the message table, looked up at each call). A new group, and the Outlook bar's item
// list of it, get unique names after their classes; every verb ends with the designer's
// Modified.
class TVXOutBarEditor : public host::TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  // A double-click on the bar does nothing (the base would add a group).
  void Edit() override;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override;
};

// The item list: one verb, "&Items Editor...", whatever the index, which opens the host's editor
// of the list's items through the list's "Items" property editor.
class TVertListViewEditor : public host::TDefaultEditor {
 public:
  using TDefaultEditor::TDefaultEditor;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override;
};

// The splitter panel: on a leaf "Split horizontally" and "Split vertically" (fixed texts), which
// split it and give the panes without a name unique names after their class; a panel that is
// split already has no verbs. The verbs leave the modified notice to the designer.
class TPanelEditor : public host::TDefaultEditor {
 public:
  using TDefaultEditor::TDefaultEditor;
  void ExecuteVerb(int Index) override;
  std::string GetVerb(int Index) override;
  int GetVerbCount() override;
};

}  // namespace vx
