// The mail window read from a form file (mail.vxf): the form file holds the controls, their
// settings and the names of the form's methods that handle the bar's events. File names of
// items are not stored in form files; the program adds its documents after reading.
#include <cstdio>

#include <host/core/filer.h>
#include <host/core/streams.h>
#include <host/graphics/imagelist.h>
#include <host/stdctrls/panel.h>
#include <vxout/vxOutBar.h>
#include <vxout/vxOutPanel.h>

#include "run.h"

namespace {

// The form class: HOST_METHOD publishes a method under its name for the form file's events.
class TMailForm : public host::TForm {
  HOST_CLASS(TMailForm, host::TForm)
 public:
  using TForm::TForm;

  void BarExecuteItem(host::TObject*, vx::TVXVertListItem* Item, bool& Processed) {
    std::printf("mail: opening %s\n", Item->FileName().c_str());
    Processed = false;  // the list goes on and opens the file
  }
  HOST_METHOD(BarExecuteItem)

  void BarButtonClick(host::TObject*, host::TListItem* Item) {
    host::As<host::TPanel>(FindComponent("Preview"))->SetCaption(Item->Caption());
  }
  HOST_METHOD(BarButtonClick)
};

host::TForm* ReadMailForm() {
  // The form reader creates the classes a form file names from the registered ones: the
  // component units registered theirs at start-up, the host's classes are the program's choice.
  host::RegisterClasses<host::TImageList, host::TPanel>();
  host::TMemoryStream File;
  File.LoadFromFile(MAIL_FORM_FILE);
  auto* Form = new TMailForm(&host::Application());
  host::ReadComponentText(File.Data(), Form);
  auto* List = host::As<vx::TVXVertListView>(Form->FindComponent("DocumentList"));
  for (const char* Name : {"notes.txt", "plan.txt"})
    List->AddShortcut(Name, Name, "");
  return Form;
}

}  // namespace

HOST_IMPLEMENT_CLASS(TMailForm)

int main(int argc, char** argv) {
  return mail::Run(argc, argv, ReadMailForm);
}
