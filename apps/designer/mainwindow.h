// The designer's main window: the command buttons, the component palette and a status line;
// it owns the design session and the property grid's window, and takes the designer's keys.
#pragma once

#include <memory>
#include <string>

#include "host/controls/forms.h"
#include "host/stdctrls/panel.h"
#include "host/windows/hooks.h"
#include "palette.h"
#include "session.h"

namespace designer {

class TPropertyGrid;

class TDesignerWindow : public host::TForm {
 public:
  static constexpr int kButtonBarHeight = 28;
  static constexpr int kStatusHeight = 20;
  static constexpr int kCommandWidth = 72;
  static constexpr int kPropertiesWidth = 256;
  static constexpr int kChooserHeight = 22;

  // The commands of the button bar, in order.
  enum class TCommand { New, Open, Save, SaveAs, Undo, Redo, Preview, Exit };

  // Designs the form of FileName (a new form when it is empty; when the file does not exist,
  // a new form saved there later). A file that does not read raises EDesignError.
  explicit TDesignerWindow(const std::string& FileName);
  ~TDesignerWindow() override;

  TDesignSession& Session() { return *FSession; }
  TPalette& Palette() const { return *FPalette; }
  // The property grid, in a window of its own under the main window, below the selection's
  // name, which pops up a menu of the form's components to select one.
  TPropertyGrid& PropertyGrid() const { return *FPropertyGrid; }
  host::TCustomForm& PropertiesWindow() const { return *FPropertiesWindow; }
  host::TControl* Chooser() const { return FChooser; }
  host::TControl* CommandButton(TCommand Command) const;
  // The status line's text: the last failure, or what was done last.
  std::string Status() { return FStatus->Caption(); }
  // The form the last preview runs, or nullptr.
  host::TCustomForm* PreviewForm() const { return FPreview.get(); }

  // Carries out a command of the button bar (Open and Save As ask for a file name; New, Open
  // and Exit ask first whether to save unsaved changes). A failure shows in the status line.
  void Run(TCommand Command);
  // Asks whether to save unsaved changes and saves them if so; false when the user cancelled
  // or the save failed.
  bool ConfirmDiscard();

 protected:
  bool CloseQuery() override;
  // Takes the keys the hook posted back to the window (kKeyMessage).
  void WndProc(host::TMessage& Message) override;

 private:
  void MakeCommands();
  void MakePropertyGrid();
  void FormReplaced();
  void Refresh();
  void ShowStatus(const std::string& Text);
  bool SaveAsked();
  void Preview();
  // Takes the designer's keys from every window of the designer; they are carried out when the
  // window's queue comes to them, outside the hook, so that a command may open a dialog.
  intptr_t KeyHook(int Code, intptr_t WParam, intptr_t LParam);
  void DesignerKey(int VirtualKey, bool Ctrl, bool Shift);
  void ShowContextMenu(host::TComponent* Component, host::TPoint ScreenPoint);
  void SelectionChanged();
  // Shows the selection's name and class above the property grid.
  void ShowChosen();
  void ChooseComponent();
  void EditComponent(host::TComponent* Component);

  std::unique_ptr<TDesignSession> FSession;
  TPalette* FPalette = nullptr;
  host::TPanel* FStatus = nullptr;
  std::vector<host::TPanel*> FCommands;
  std::unique_ptr<host::TCustomForm> FPreview;
  std::unique_ptr<host::TForm> FPropertiesWindow;
  TPropertyGrid* FPropertyGrid = nullptr;
  host::TPanel* FChooser = nullptr;
  host::HHOOK FKeyHook = nullptr;
};

}  // namespace designer
