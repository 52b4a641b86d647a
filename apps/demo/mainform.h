// vxdemo's built-in main form: the navigation of a mail client. An Outlook bar with the groups
// Mail, Calendar, Contacts, Tasks, Notes and Shortcuts beside a content area: a header bar whose
// caption follows the open group and the executed item, a folder list that can be unpinned into a
// drop-down below it, and the message list over the preview, each part behind a splitter.
#pragma once

#include <filesystem>

#include "host/controls/forms.h"
#include "vxout/vertlistview.h"

namespace demo {

// The form file of the built-in form. Its image lists and the shortcuts to files are filled by
// the form class once the file is read: a form file stores neither pictures drawn in source nor
// shortcuts.
extern const char* const MainFormText;

// The form class of the built-in form (and of any form file that names it).
class TDemoMainForm : public host::TForm {
  HOST_CLASS(TDemoMainForm, host::TForm)
 public:
  using TForm::TForm;

  // The bar opened another group: the header shows its caption.
  void OutBar1Change(host::TObject* Sender);
  HOST_METHOD(OutBar1Change)
  // An item was executed in the list Sender: the header shows it, with the list's group (or
  // panel) on the right.
  void ItemExecute(host::TObject* Sender, vx::TVXVertListItem* Item, bool& Processed);
  HOST_METHOD(ItemExecute)

 protected:
  // Fills the image lists LargeIcons and SmallIcons with the demo's pictures and gives the list
  // ShortcutsList its shortcuts to the demo's files.
  void Loaded() override;
};

// The folder the demo's shortcuts point at, in the temporary directory (TMPDIR), made with a
// text file "Read me.txt" in it when missing.
std::filesystem::path DemoFilesFolder();

}  // namespace demo
