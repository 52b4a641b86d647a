// The mail window built in code: an Outlook bar in the left pane of a splitter panel, a preview
// in the right pane. Clicking an item opens its file with the desktop's program for it and
// shows its name in the preview.
#include <cstdio>

#include <host/graphics/imagelist.h>
#include <host/stdctrls/panel.h>
#include <vxout/vxOutBar.h>
#include <vxout/vxOutPanel.h>

#include "run.h"

namespace {

host::TForm* MakeMailForm() {
  auto* Form = new host::TForm(&host::Application());
  Form->SetCaption("Mail");
  Form->SetBounds(100, 100, 520, 360);

  // The splitter panel fills the window; split side by side, its left pane keeps its width
  // when the window is resized and the right one takes the rest.
  auto* Panes = new vx::TVXSplitterPanel(Form);
  Panes->SetParent(Form);
  Panes->SetAlign(host::alClient);
  vx::TCustomVXSplitterPanel* Right = Panes->SplitVert();
  vx::TCustomVXSplitterPanel* Left = Panes->GetAllPanel(0);
  Left->SetWidth(160);

  // The Outlook bar: NewGroup makes a group together with its item list.
  auto* Bar = new vx::TVXOutBar(Form);
  Bar->SetName("Bar");
  Bar->SetParent(Left);
  Bar->SetAlign(host::alClient);
  vx::TVXOutBarGroup* Documents = Bar->NewGroup();
  Documents->SetCaption("Documents");
  Bar->NewGroup()->SetCaption("Archive");
  // The bar's settings reach the lists it has when they change: set them after NewGroup.
  Bar->SetBackgroundMode(vx::bkmGradientVert);
  Bar->SetGradientBeginColor(host::clNavy);
  Bar->SetGradientEndColor(host::clSkyBlue);

  // Every list shows the bar's image lists; AddShortcut appends the desktop's icon of each file
  // to them. An item that names a file opens it when clicked.
  auto* Icons = new host::TImageList(Form);
  Icons->SetSize(32, 32);
  Bar->SetLargeImagesList(Icons);
  vx::TVXVertListView* List = Bar->GetActiveListView();
  for (const char* File : {"notes.txt", "plan.txt"})
    List->AddShortcut(File, File, "");

  auto* Preview = new host::TPanel(Form);
  Preview->SetParent(Right);
  Preview->SetAlign(host::alClient);
  Preview->SetCaption("Click a document");

  // The bar hears the item events of all its lists; Sender is the list.
  Bar->OnExecuteItem = [](host::TObject*, vx::TVXVertListItem* Item, bool& Processed) {
    std::printf("mail: opening %s\n", Item->FileName().c_str());
    Processed = false;  // the list goes on and opens the file
  };
  Bar->OnButtonClick = [Preview](host::TObject*, host::TListItem* Item) {
    Preview->SetCaption(Item->Caption());
  };
  return Form;
}

}  // namespace

int main(int argc, char** argv) {
  return mail::Run(argc, argv, MakeMailForm);
}
