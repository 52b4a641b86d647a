/*
 * Offers commands in the designer's menu for three kinds of component: bars add, delete and walk
 * through groups, vertical list views open the editor of their Items property, and splitter panels
 * split in two. An index runs through each editor: GetVerbCount bounds it, GetVerb turns it into a
 * text and ExecuteVerb acts on it, so the text tables and the branches must keep the same order.
 * Groups, list views and panes made by a command are named through one shared helper.
 */
#include "vxout/componenteditors.h"

#include <iterator>
#include <memory>

#include "host/core/resstrings.h"
#include "host/design/designer.h"
#include "host/design/registry.h"
#include "vxout/groupbar.h"
#include "vxout/outbar.h"
#include "vxout/splitterpanel.h"
#include "vxout/vxoutconst.h"

namespace vx {

using namespace host;

namespace {

// Gives Component the designer's unique name for its class name without the leading T
// (TVXOutBarGroup: VXOutBarGroup1, VXOutBarGroup2, ...).
void NameAfterClass(IDesigner* Designer, TComponent* Component) {
  // Null on either side leaves the name alone, so callers can pass a designer or component without
  // testing it first.
  if (Designer && Component)
    Component->SetName(Designer->UniqueName(Component->ClassName().substr(1)));
}

// The bar's verbs, in menu order.
constexpr TResourceString BarVerbs[] = {SNewGroup, SDeleteGroup, SNextGroup, SPrevGroup};
constexpr int BarVerbCount = static_cast<int>(std::size(BarVerbs));

// The splitter panel's verbs are fixed texts, not messages.
constexpr const char* SplitVerbs[] = {"Split horizontally", "Split vertically"};
constexpr int SplitVerbCount = static_cast<int>(std::size(SplitVerbs));

}  // namespace

// ---- group bar

void TVXOutBarEditor::Edit() {}

void TVXOutBarEditor::ExecuteVerb(int Index) {
  auto* Bar = As<TCustomVXGroupBar>(Component());
  if (!Bar)
    return;
  switch (Index) {
    case 0: {
      TVXOutBarGroup* Group = Bar->NewGroup();
      NameAfterClass(Designer(), Group);
      // A TVXOutBar's group brings a list view with it, a second component that needs a name of
      // its own.
      if (Is<TVXOutBar>(Bar))
        NameAfterClass(Designer(), Group->GetListView());
      break;
    }
    case 1:
      // RemoveGroup ignores null, so having no open group does no harm here.
      Bar->RemoveGroup(Bar->GetActiveGroup());
      break;
    case 2:
      Bar->SelectNextGroup(true);
      break;
    case 3:
      Bar->SelectNextGroup(false);
      break;
    default:
      // Returning here skips Modified, so an unknown index does not mark the design as changed.
      return;
  }
  if (Designer())
    Designer()->Modified();
}

std::string TVXOutBarEditor::GetVerb(int Index) {
  if (Index < 0 || Index >= BarVerbCount)
    return "";
  return LoadResString(BarVerbs[Index]);
}

int TVXOutBarEditor::GetVerbCount() {
  return BarVerbCount;
}

// ---- item list

void TVertListViewEditor::ExecuteVerb(int) {
  TDesignerSelections Selection{Component()};
  // The callback owns the editor it receives, so those for other properties are destroyed as soon
  // as it returns.
  GetComponentProperties(Selection, tkClasses, Designer(),
                         [](std::unique_ptr<TPropertyEditor> Editor) {
                           if (Editor->GetName() == "Items")
                             Editor->Edit();
                         });
}

std::string TVertListViewEditor::GetVerb(int) {
  return LoadResString(SVertListViewItems);
}

int TVertListViewEditor::GetVerbCount() {
  return 1;
}

// ---- splitter panel

void TPanelEditor::ExecuteVerb(int Index) {
  auto* Panel = As<TCustomVXSplitterPanel>(Component());
  // The same condition as in GetVerbCount, so a panel that is already split stays as it is even if
  // an index arrives.
  if (!Panel || !Panel->Leaf() || Index < 0 || Index >= SplitVerbCount)
    return;
  TCustomVXSplitterPanel* New = Index == 0 ? Panel->SplitHorz() : Panel->SplitVert();
  // The only pane of a splitter splits its parent, and the panel itself stays a leaf.
  TCustomVXSplitterPanel* First = Panel->GetAllPanel(0);
  if (!First) {
    if (auto* Up = As<TCustomVXSplitterPanel>(Panel->Parent()))
      First = Up->GetAllPanel(0);
  }
  // Panes that already have a name keep it, so a repeated split names just the newcomer.
  for (TCustomVXSplitterPanel* Pane : {First, New}) {
    if (Pane && Pane->Name().empty())
      NameAfterClass(Designer(), Pane);
  }
}

std::string TPanelEditor::GetVerb(int Index) {
  if (Index < 0 || Index >= GetVerbCount())
    return "";
  return SplitVerbs[Index];
}

int TPanelEditor::GetVerbCount() {
  auto* Panel = As<TCustomVXSplitterPanel>(Component());
  // A count of 0 also makes GetVerb answer every index with an empty text.
  return Panel && Panel->Leaf() ? SplitVerbCount : 0;
}

}  // namespace vx
