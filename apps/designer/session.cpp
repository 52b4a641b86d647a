/*
 * Keeps a form under design both as live objects and as text, with history, the modified mark and
 * saving all working on whole texts. Replace builds a form and its designer from text and swaps
 * them in; edits come back through the designer's OnModified into Changed, which writes the form
 * out again and records a step if the text differs. Undo and Redo go through Replace too, so
 * references to the old form or designer end there.
 */
#include "session.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "formdesigner.h"
#include "host/core/filer.h"
#include "host/core/streams.h"

namespace designer {

std::string NewFormText() {
  return "object Form1: TForm\n"
         "  Left = 264\n"
         "  Top = 152\n"
         "  Width = 480\n"
         "  Height = 360\n"
         "  Caption = 'Form1'\n"
         "end\n";
}

void WriteFileSafely(const std::string& FileName, const std::string& Text) {
  const std::filesystem::path Target(FileName);
  std::filesystem::path Temporary = Target;
  Temporary += ".vxdesign-tmp";
  // Throws, so no caller continues past it. The reason is built before the call, so removing the
  // temporary file cannot disturb the errno it reports.
  auto Fail = [&](const std::string& Why) -> void {
    std::error_code Ignored;
    std::filesystem::remove(Temporary, Ignored);
    throw EDesignError(FileName + ": not saved: " + Why);
  };
  {
    std::ofstream Out(Temporary, std::ios::binary | std::ios::trunc);
    if (!Out)
      Fail("cannot create " + Temporary.string() + ": " + std::strerror(errno));
    Out.write(Text.data(), static_cast<std::streamsize>(Text.size()));
    // Pushes buffered bytes out now, so that a write failure shows in the check below, before the
    // target is replaced.
    Out.flush();
    if (!Out)
      Fail("cannot write " + Temporary.string() + ": " + std::strerror(errno));
  }
  if (std::rename(Temporary.c_str(), Target.c_str()) != 0)
    Fail("cannot replace it with " + Temporary.string() + ": " + std::strerror(errno));
}

TDesignSession::TDesignSession() {
  Replace(NewFormText(), "(new form)");
  FSavedText = FText;
}

TDesignSession::~TDesignSession() {
  FDesigner.reset();
  FForm.reset();
}

std::string TDesignSession::Title() const {
  std::string Name =
      FFileName.empty() ? "(new form)" : std::filesystem::path(FFileName).filename().string();
  return "vxdesign - " + Name + (Modified() ? " *" : "");
}

void TDesignSession::Replace(const std::string& Text, const std::string& Source) {
  std::unique_ptr<host::TComponent> Root;
  try {
    Root.reset(host::ReadComponentText(Text));
  } catch (const host::EReadError& E) {
    throw EDesignError(Source + ':' + std::to_string(E.Line()) + ':' + std::to_string(E.Column()) +
                       ": " + E.Detail());
  }
  auto* Form = host::As<host::TCustomForm>(Root.get());
  if (!Form)
    throw EDesignError(Source + ": the file holds a " + Root->ClassName() + ", not a form");
  // Ownership passes to NewForm only after the type check; until then Root frees a component that
  // is not a form.
  Root.release();
  std::unique_ptr<host::TCustomForm> NewForm(Form);
  auto NewDesigner = std::make_unique<TFormDesigner>(*NewForm);
  NewForm->Show();
  // The old designer goes before the old form it was built on. Everything that reads or builds the
  // new pair has already run, so a throw there leaves the old pair in place.
  FDesigner = std::move(NewDesigner);
  FForm = std::move(NewForm);
  FDesigner->OnModified = [this](host::TObject*) { Changed(); };
  FText = host::WriteComponentText(*FForm);
  if (OnFormReplaced)
    OnFormReplaced();
}

void TDesignSession::Notify() {
  if (OnChanged)
    OnChanged();
}

void TDesignSession::New() {
  Replace(NewFormText(), "(new form)");
  FFileName.clear();
  FSavedText = FText;
  FUndo.clear();
  FRedo.clear();
  Notify();
}

void TDesignSession::NewAt(const std::string& FileName) {
  New();
  FFileName = FileName;
  // An empty saved text differs from the new form's text, which makes Modified true.
  FSavedText.clear();
  Notify();
}

void TDesignSession::Open(const std::string& FileName) {
  std::string Text;
  try {
    host::TMemoryStream File;
    File.LoadFromFile(FileName);
    Text = File.Data();
  } catch (const host::Exception& E) {
    throw EDesignError(FileName + ": " + E.Message());
  }
  Replace(Text, FileName);
  FFileName = FileName;
  // Compares against the text as rewritten by the writer, so a file laid out differently still
  // opens unmodified.
  FSavedText = FText;
  FUndo.clear();
  FRedo.clear();
  Notify();
}

void TDesignSession::Save() {
  SaveAs(FFileName);
}

void TDesignSession::SaveAs(const std::string& FileName) {
  if (FileName.empty())
    throw EDesignError("the form has no file name yet: save it as a file");
  WriteFileSafely(FileName, FText);
  FFileName = FileName;
  FSavedText = FText;
  Notify();
}

void TDesignSession::Changed() {
  if (FChangeDepth > 0)
    return;
  std::string Text = host::WriteComponentText(*FForm);
  if (Text != FText) {
    FUndo.push_back(std::move(FText));
    FText = std::move(Text);
    FRedo.clear();
  }
  Notify();
}

void TDesignSession::EndChange() {
  // With two nested BeginChange calls, the first EndChange leaves depth 1 and the second reaches 0
  // and records one step. At depth 0 it does nothing.
  if (FChangeDepth > 0 && --FChangeDepth == 0)
    Changed();
}

void TDesignSession::Undo() {
  if (FUndo.empty())
    return;
  // Taken before Replace, which destroys this designer and its selection.
  std::vector<std::string> Selected = FDesigner->SelectedNames();
  std::string Previous = std::move(FUndo.back());
  FUndo.pop_back();
  FRedo.push_back(FText);
  Replace(Previous, "(undo)");
  FDesigner->SelectNames(Selected);
  Notify();
}

void TDesignSession::Redo() {
  if (FRedo.empty())
    return;
  std::vector<std::string> Selected = FDesigner->SelectedNames();
  std::string Next = std::move(FRedo.back());
  FRedo.pop_back();
  FUndo.push_back(FText);
  Replace(Next, "(redo)");
  FDesigner->SelectNames(Selected);
  Notify();
}

}  // namespace designer
