// The form being designed: its file, its text as last saved, the undo and redo history (the
// form's text before and after each change) and the designer object that edits it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/controls/forms.h"
#include "host/core/exceptions.h"

namespace designer {

class TFormDesigner;

// A failure the user is told about: a form file that does not read, a save that did not happen.
class EDesignError : public host::Exception {
 public:
  using host::Exception::Exception;
};

class TDesignSession {
 public:
  // A new form, not yet saved anywhere.
  TDesignSession();
  ~TDesignSession();
  TDesignSession(const TDesignSession&) = delete;
  TDesignSession& operator=(const TDesignSession&) = delete;

  host::TCustomForm& Form() const { return *FForm; }
  TFormDesigner& Designer() const { return *FDesigner; }
  // The form's file ("" for a new form that has not been saved).
  const std::string& FileName() const { return FFileName; }
  // Whether the form differs from its file (a new form: from the new form's text).
  bool Modified() const { return FText != FSavedText; }
  // "vxdesign - NAME" with the file's name (or "(new form)"), and " *" while modified.
  std::string Title() const;

  // Starts a new form in place of this one.
  void New();
  // Starts a new form to be saved as FileName (a file that does not exist yet): it counts as
  // modified until it is saved.
  void NewAt(const std::string& FileName);
  // Designs the form of FileName in place of this one. A file that cannot be read, or holds no
  // form, raises EDesignError ("FILE:LINE:COLUMN: what was expected" when its text is malformed)
  // and leaves the form as it was.
  void Open(const std::string& FileName);
  // Saves to the form's file (SaveAs for a new form). The text goes to a temporary file beside
  // the target, which then replaces the target, so that a failure never destroys what the
  // target held: it raises EDesignError saying why.
  void Save();
  void SaveAs(const std::string& FileName);

  // Tells the session that the form may have changed (the designer's Modified notice): a
  // changed text becomes a step that Undo takes back.
  void Changed();
  // Between these, Changed notices only wait: the change they make (a verb that opens a group
  // and names it, each step telling the designer) is one undo step, recorded at the end.
  void BeginChange() { ++FChangeDepth; }
  void EndChange();
  bool CanUndo() const { return !FUndo.empty(); }
  bool CanRedo() const { return !FRedo.empty(); }
  // Gives the form the text it had before the last change (after the last undone one), keeping
  // the selection by name.
  void Undo();
  void Redo();
  // The form's text as the writer writes it.
  const std::string& Text() const { return FText; }

  // Fired after the form, its title or its history changed.
  std::function<void()> OnChanged;
  // Fired after the form was replaced by another (a new or opened form, an undo); the old one
  // is gone.
  std::function<void()> OnFormReplaced;

 private:
  // Reads Text (from Source, for messages) into a new form and designs it in place of the old.
  void Replace(const std::string& Text, const std::string& Source);
  void Notify();

  std::unique_ptr<host::TCustomForm> FForm;
  std::unique_ptr<TFormDesigner> FDesigner;
  std::string FFileName;
  std::string FText;       // the form's text now
  std::string FSavedText;  // its text as in its file
  std::vector<std::string> FUndo;
  std::vector<std::string> FRedo;
  int FChangeDepth = 0;
};

// The text of a new form.
std::string NewFormText();

// Writes Text to FileName through a temporary file beside it; raises EDesignError.
void WriteFileSafely(const std::string& FileName, const std::string& Text);

}  // namespace designer
