/*
 * Ties the design session to the main window's command buttons, palette and status line and to the
 * separate property window. Buttons and shortcut keys both end in Run, which shows failures in the
 * status line; keys first pass a keyboard hook that posts them back to this window. Whenever the
 * session replaces its form, FormReplaced connects the new designer's events, since the handlers
 * belong to one designer. Session changes arrive through Refresh and selection changes through
 * SelectionChanged. The hook, the property grid and the session refer to each other's objects, so
 * the destructor's order matters.
 */
#include "mainwindow.h"

#include <filesystem>
#include <optional>

#include "dialogs.h"
#include "formdesigner.h"
#include "host/core/filer.h"
#include "host/design/registry.h"
#include "host/stdctrls/menus.h"
#include "host/windows/input.h"
#include "host/windows/messages.h"
#include "host/windows/queue.h"
#include "propertygrid.h"

namespace designer {

namespace {

// The order must match TCommand: MakeCommands casts the index of a caption to its command, and
// CommandButton finds a button the same way.
const char* const kCommandCaptions[] = {"New",  "Open...", "Save",    "Save As...",
                                        "Undo", "Redo",    "Preview", "Exit"};

bool KeyHeld(int VirtualKey) {
  return host::GetKeyState(VirtualKey) < 0;
}

// The message that brings a key the hook took back to the window.
constexpr uint32_t kKeyMessage = host::WM_USER + 0x100;

// The command of Ctrl and a key.
std::optional<TDesignerWindow::TCommand> CommandOfKey(int VirtualKey) {
  using C = TDesignerWindow::TCommand;
  // The virtual key of a letter is its capital's character code, so these match whether or not
  // Shift is held.
  static const std::pair<int, C> Shortcuts[] = {
      {'N', C::New}, {'O', C::Open}, {'S', C::Save}, {'Z', C::Undo}, {'Y', C::Redo}};
  for (auto [K, Command] : Shortcuts) {
    if (K == VirtualKey)
      return Command;
  }
  return std::nullopt;
}

// These are the keys TFormDesigner::KeyDown acts on; a key added there must be added here too, or
// the hook will not pass it on.
bool IsDesignKey(int VirtualKey) {
  return VirtualKey == host::VK_DELETE || VirtualKey == host::VK_LEFT ||
         VirtualKey == host::VK_RIGHT || VirtualKey == host::VK_UP || VirtualKey == host::VK_DOWN;
}

}  // namespace

TDesignerWindow::TDesignerWindow(const std::string& FileName) : host::TForm(nullptr) {
  SetName("DesignerWindow");
  FSession = std::make_unique<TDesignSession>();
  if (!FileName.empty()) {
    // A name with no file behind it starts a new form under that name. If Open fails, its
    // exception leaves the constructor before the keyboard hook is set.
    if (std::filesystem::exists(FileName))
      FSession->Open(FileName);
    else
      FSession->NewAt(FileName);
  }
  HandleNeeded();
  SetBounds(0, 0, host::Screen().Width(), Height());
  SetClientHeight(kButtonBarHeight + TPalette::kHeight + kStatusHeight);
  MakeCommands();
  FPalette = new TPalette(this);
  FPalette->SetParent(this);
  FPalette->SetBounds(0, kButtonBarHeight, ClientWidth(), TPalette::kHeight);
  FPalette->Reload();
  // The designer is looked up at each choice instead of being captured, because the session may
  // have replaced it since.
  FPalette->OnChoose = [this](const host::TClassInfo* Class) {
    FSession->Designer().SetPlacing(Class);
  };
  FStatus = new host::TPanel(this);
  FStatus->SetParent(this);
  FStatus->SetBevelOuter(host::bvLowered);
  FStatus->SetAlignment(host::taLeftJustify);
  FStatus->SetBounds(0, kButtonBarHeight + TPalette::kHeight, ClientWidth(), kStatusHeight);
  MakePropertyGrid();

  // The session got its form before these handlers were set, so both are run once by hand below.
  FSession->OnChanged = [this] { Refresh(); };
  FSession->OnFormReplaced = [this] { FormReplaced(); };
  FormReplaced();
  Refresh();
  // The hook covers this thread only. Its callback captures this window, so the destructor has to
  // remove it.
  FKeyHook = host::SetWindowsHookEx(
      host::WH_KEYBOARD,
      [this](int Code, intptr_t WParam, intptr_t LParam) { return KeyHook(Code, WParam, LParam); },
      nullptr, host::GetCurrentThreadId());
}

void TDesignerWindow::MakeCommands() {
  for (size_t I = 0; I < std::size(kCommandCaptions); ++I) {
    auto* Button = new host::TPanel(this);
    Button->SetControlStyle(Button->ControlStyle() >> host::csDoubleClicks);
    Button->SetParent(this);
    Button->SetBounds(2 + static_cast<int>(I) * (kCommandWidth + 2), 2, kCommandWidth,
                      kButtonBarHeight - 4);
    Button->SetCaption(kCommandCaptions[I]);
    // The command is captured by value, because the loop index is gone by the time of a click.
    const auto Command = static_cast<TCommand>(I);
    Button->OnClick = [this, Command](host::TObject*) { Run(Command); };
    FCommands.push_back(Button);
  }
}

void TDesignerWindow::MakePropertyGrid() {
  FPropertiesWindow = std::make_unique<host::TForm>(nullptr);
  FPropertiesWindow->SetName("PropertiesWindow");
  FPropertiesWindow->SetCaption("Properties");
  // The property grid stays while the designer runs: closing the main window ends both.
  FPropertiesWindow->OnCloseQuery = [](host::TObject*, bool& CanClose) { CanClose = false; };
  FPropertiesWindow->HandleNeeded();
  // The property window goes under the main window, which must therefore have its final height
  // before this is called.
  const int GridTop = Top() + Height() + 4;
  FPropertiesWindow->SetBounds(0, GridTop, kPropertiesWidth, host::Screen().Height() - GridTop - 4);
  FChooser = new host::TPanel(FPropertiesWindow.get());
  FChooser->SetName("ComponentChooser");
  FChooser->SetParent(FPropertiesWindow.get());
  FChooser->SetAlignment(host::taLeftJustify);
  FChooser->SetControlStyle(FChooser->ControlStyle() >> host::csDoubleClicks);
  FChooser->SetBounds(0, 0, FPropertiesWindow->ClientWidth(), kChooserHeight);
  FChooser->OnClick = [this](host::TObject*) { ChooseComponent(); };
  FPropertyGrid = new TPropertyGrid(FPropertiesWindow.get());
  FPropertyGrid->SetParent(FPropertiesWindow.get());
  FPropertyGrid->SetBounds(0, kChooserHeight, FPropertiesWindow->ClientWidth(),
                           FPropertiesWindow->ClientHeight() - kChooserHeight);
  FPropertyGrid->OnError = [this](const std::string& Message) { ShowStatus(Message); };
  FPropertiesWindow->Show();
}

// The hook goes first because its callback uses the session and the property window. The grid lets
// go of the designer before the session that owns it is freed, and the property window, which owns
// the grid, goes last.
TDesignerWindow::~TDesignerWindow() {
  if (FKeyHook)
    host::UnhookWindowsHookEx(FKeyHook);
  FPreview.reset();
  FPropertyGrid->SetDesigner(nullptr);
  FSession.reset();
  FPropertiesWindow.reset();
}

// A command without a button makes at() throw instead of reading past the end.
host::TControl* TDesignerWindow::CommandButton(TCommand Command) const {
  return FCommands.at(static_cast<size_t>(Command));
}

void TDesignerWindow::FormReplaced() {
  TFormDesigner& Designer = FSession->Designer();
  // A class already chosen on the palette carries over to the new form.
  Designer.SetPlacing(FPalette ? FPalette->Chosen() : nullptr);
  Designer.OnPlaced = [this] { FPalette->Choose(nullptr); };
  Designer.OnContextMenu = [this](host::TComponent* C, host::TPoint P) { ShowContextMenu(C, P); };
  Designer.OnEdit = [this](host::TComponent* C) { EditComponent(C); };
  // The property grid lets go of the old form's objects before anything can show them.
  FPropertyGrid->SetDesigner(&Designer);
  Designer.OnSelectionChanged = [this](host::TObject*) { SelectionChanged(); };
  // With nothing selected, the form itself becomes the selection, so the grid has something to
  // show.
  if (!Designer.GetSelections().Count())
    Designer.SelectComponent(&FSession->Form());
  // Called directly because a form that arrives with a selection fires no selection event here.
  SelectionChanged();
}

void TDesignerWindow::SelectionChanged() {
  if (!FPropertyGrid)
    return;
  ShowChosen();
  FPropertyGrid->Reload();
}

// Shows only the first of several selected components, for example Edit1: TEdit, and nothing when
// the selection is empty or does not start with a component.
void TDesignerWindow::ShowChosen() {
  const host::TDesignerSelections Selected = FSession->Designer().GetSelections();
  auto* First = Selected.Count() ? dynamic_cast<host::TComponent*>(Selected.Items(0)) : nullptr;
  FChooser->SetCaption(First ? " " + First->Name() + ": " + First->ClassName() : "");
}

void TDesignerWindow::ChooseComponent() {
  host::TCustomForm& Form = FSession->Form();
  host::TPopupMenu Menu(nullptr);
  auto Add = [&](host::TComponent* C) {
    auto* Item = new host::TMenuItem(nullptr);
    Item->SetCaption(C->Name() + ": " + C->ClassName());
    // The item keeps the name rather than the pointer, and SelectNames looks the component up when
    // the item is clicked.
    const std::string Name = C->Name();
    Item->OnClick = [this, Name](host::TObject*) { FSession->Designer().SelectNames({Name}); };
    Menu.Items()->Add(Item);
  };
  // The form is added by hand because it is not among its own components.
  Add(&Form);
  for (int I = 0; I < Form.ComponentCount(); ++I)
    Add(Form.Components(I));
  const host::TPoint At = FChooser->ClientToScreen({0, FChooser->Height()});
  Menu.Popup(At.X, At.Y);
}

// The grid is only repainted here, as the selection is the same; a new selection goes through
// SelectionChanged, which reloads it.
void TDesignerWindow::Refresh() {
  SetCaption(FSession->Title());
  if (FPropertyGrid) {
    ShowChosen();
    FPropertyGrid->Invalidate();
  }
}

void TDesignerWindow::ShowStatus(const std::string& Text) {
  FStatus->SetCaption(Text);
}

// Returns false when the user cancels or leaves the name empty. A failed save comes out as an
// exception, which the callers handle.
bool TDesignerWindow::SaveAsked() {
  std::optional<std::string> Name =
      AskText("Save As", "Save the form as the file:",
              FSession->FileName().empty() ? "Form1.vxf" : FSession->FileName());
  if (!Name || Name->empty())
    return false;
  FSession->SaveAs(*Name);
  return true;
}

// True means that the caller may drop the current form: it is unchanged, the user answered No, or
// the save succeeded. Cancel, a closed dialog, a cancelled Save As and a failed save all give
// false, so the changes stay.
bool TDesignerWindow::ConfirmDiscard() {
  if (!FSession->Modified())
    return true;
  const std::string Name = FSession->FileName().empty() ? "the new form" : FSession->FileName();
  const int Answer =
      AskUser("vxdesign", "Save the changes to " + Name + "?",
              {{"Yes", host::mrYes}, {"No", host::mrNo}, {"Cancel", host::mrCancel}});
  if (Answer == host::mrNo)
    return true;
  if (Answer != host::mrYes)
    return false;
  try {
    if (FSession->FileName().empty())
      return SaveAsked();
    FSession->Save();
    return true;
  } catch (const EDesignError& E) {
    ShowStatus(E.Message());
    return false;
  }
}

bool TDesignerWindow::CloseQuery() {
  // The base class is asked first, so the user gets no question about saving if it already refuses
  // to close.
  return host::TForm::CloseQuery() && ConfirmDiscard();
}

void TDesignerWindow::Run(TCommand Command) {
  try {
    switch (Command) {
      case TCommand::New:
        if (ConfirmDiscard()) {
          FSession->New();
          ShowStatus("New form");
        }
        break;
      case TCommand::Open:
        if (ConfirmDiscard()) {
          std::optional<std::string> Name = AskText("Open", "Open the form file:", "");
          if (Name && !Name->empty()) {
            FSession->Open(*Name);
            ShowStatus("Opened " + *Name);
          }
        }
        break;
      case TCommand::Save:
        // The comma expression turns Save into true, so both branches tell whether the form was
        // saved; a failing Save throws past the status text.
        if (FSession->FileName().empty() ? SaveAsked() : (FSession->Save(), true))
          ShowStatus("Saved " + FSession->FileName());
        break;
      case TCommand::SaveAs:
        if (SaveAsked())
          ShowStatus("Saved " + FSession->FileName());
        break;
      case TCommand::Undo:
        FSession->Undo();
        break;
      case TCommand::Redo:
        FSession->Redo();
        break;
      case TCommand::Preview:
        Preview();
        break;
      case TCommand::Exit:
        Close();
        break;
    }
  } catch (const host::Exception& E) {
    ShowStatus(E.Message());
  }
}

// Builds a second form from the session's text, so using the preview does not touch the designed
// form. An earlier preview is destroyed first.
void TDesignerWindow::Preview() {
  FPreview.reset();
  std::unique_ptr<host::TComponent> Root(host::ReadComponentText(FSession->Text()));
  auto* Form = host::As<host::TCustomForm>(Root.get());
  if (!Form)
    return;
  // Ownership passes to FPreview only once the root is known to be a form; until then Root frees
  // it on every way out, including the early return.
  Root.release();
  FPreview.reset(Form);
  FPreview->Show();
  ShowStatus("Preview of " + FPreview->Name());
}

intptr_t TDesignerWindow::KeyHook(int Code, intptr_t WParam, intptr_t LParam) {
  // Bit 31 of a keyboard hook's LParam is set when the key is being released, and releases are
  // passed on.
  const bool Release = (static_cast<uint64_t>(LParam) >> 31) & 1;
  host::TCustomForm* Active = host::Screen().ActiveForm();
  const int Key = static_cast<int>(WParam);
  const bool Ctrl = KeyHeld(host::VK_CONTROL);
  const bool Shift = KeyHeld(host::VK_SHIFT);
  const bool OnForm = Active == &FSession->Form();
  // Ctrl shortcuts and F9 work from any of the designer's three windows, but arrows and Delete are
  // taken only on the designed form, so that they still edit text in the property grid.
  const bool Taken =
      (Ctrl && CommandOfKey(Key)) || Key == host::VK_F9 || (OnForm && IsDesignKey(Key));
  // With another form active, such as a dialog or the preview, every key goes through untouched.
  const bool Ours = Active == this || OnForm || Active == FPropertiesWindow.get();
  if (Code != host::HC_ACTION || Release || !Ours || !Taken)
    return host::CallNextHookEx(FKeyHook, Code, WParam, LParam);
  // The key is posted, so the command runs from the message loop and not inside the hook, where it
  // could open a dialog or replace the form. Ctrl and Shift are read now and packed as bits 1 and
  // 2, since they may be released before the message arrives: Ctrl+Shift+S sends 3.
  host::PostMessage(Handle(), kKeyMessage, Key, (Ctrl ? 1 : 0) | (Shift ? 2 : 0));
  // A nonzero result keeps the key from the focused control.
  return 1;
}

void TDesignerWindow::WndProc(host::TMessage& Message) {
  if (Message.Msg == kKeyMessage) {
    DesignerKey(static_cast<int>(Message.WParam), Message.LParam & 1, Message.LParam & 2);
    return;
  }
  host::TForm::WndProc(Message);
}

void TDesignerWindow::DesignerKey(int VirtualKey, bool Ctrl, bool Shift) {
  if (Ctrl) {
    // Shift matters only with S, where it turns Save into Save As; the other shortcuts ignore it.
    if (std::optional<TCommand> Command = CommandOfKey(VirtualKey))
      Run(*Command == TCommand::Save && Shift ? TCommand::SaveAs : *Command);
  } else if (VirtualKey == host::VK_F9) {
    Run(TCommand::Preview);
  } else {
    FSession->Designer().KeyDown(VirtualKey, Shift);
  }
}

void TDesignerWindow::ShowContextMenu(host::TComponent* Component, host::TPoint ScreenPoint) {
  TFormDesigner& Designer = FSession->Designer();
  // The editor is declared before the menu and so outlives it, which keeps the raw pointer in the
  // click handlers valid.
  std::unique_ptr<host::TComponentEditor> Editor = host::GetComponentEditor(Component, &Designer);
  const int Count = Editor->GetVerbCount();
  if (Count == 0)
    return;
  host::TPopupMenu Menu(nullptr);
  for (int I = 0; I < Count; ++I) {
    auto* Item = new host::TMenuItem(nullptr);
    Item->SetCaption(Editor->GetVerb(I));
    host::TComponentEditor* E = Editor.get();
    Item->OnClick = [this, E, I](host::TObject*) {
      // BeginChange and EndChange bracket the verb. Its host exceptions are caught between them,
      // so a failed verb still reaches EndChange.
      FSession->BeginChange();
      try {
        E->ExecuteVerb(I);
      } catch (const host::Exception& Failure) {
        ShowStatus(Failure.Message());
      }
      // The designer is fetched from the session again after the verb has run, instead of using
      // the reference taken when the menu was built.
      FSession->Designer().UpdateHandles();
      FSession->Designer().Modified();
      FSession->EndChange();
    };
    Menu.Items()->Add(Item);
  }
  Menu.Popup(ScreenPoint.X, ScreenPoint.Y);
}

// A failing editor is reported in the status line, and the form is marked as changed either way.
void TDesignerWindow::EditComponent(host::TComponent* Component) {
  TFormDesigner& Designer = FSession->Designer();
  try {
    host::GetComponentEditor(Component, &Designer)->Edit();
  } catch (const host::Exception& E) {
    ShowStatus(E.Message());
  }
  Designer.Modified();
}

}  // namespace designer
