/*
 * Builds small modal dialogs in code and turns the way each one ends into a return value. The
 * functions that ask get a sized, centred form from NewDialog, put their controls on it and block
 * in ShowModal until a handler sets the modal result. A unique_ptr holds the dialog for the length
 * of the call, so no pointer to it or its controls may be kept afterwards. Positions are added up
 * by hand from margins and row heights, so a changed row height must be changed in the dialog's
 * height and in the rows below it.
 */
#include "dialogs.h"

#include <memory>

#include "host/controls/forms.h"
#include "host/stdctrls/edit.h"
#include "host/stdctrls/panel.h"
#include "host/windows/messages.h"

namespace designer {

namespace {

constexpr int kDialogMargin = 8;
constexpr int kDialogButtonWidth = 80;
constexpr int kDialogButtonHeight = 24;
constexpr int kDialogWidth = 420;

// A dialog form centred on the screen, with its client area sized.
std::unique_ptr<host::TForm> NewDialog(const std::string& Caption, int ClientHeight) {
  auto Dialog = std::make_unique<host::TForm>(nullptr);
  Dialog->SetCaption(Caption);
  Dialog->HandleNeeded();
  Dialog->SetClientWidth(kDialogWidth);
  Dialog->SetClientHeight(ClientHeight);
  // The outer width and height are read only after the client area is sized, because they include
  // the frame; centring earlier would use the old size.
  Dialog->SetBounds((host::Screen().Width() - Dialog->Width()) / 2,
                    (host::Screen().Height() - Dialog->Height()) / 2, Dialog->Width(),
                    Dialog->Height());
  return Dialog;
}

// A panel without a bevel serves as the label. The dialog owns it, so callers must not delete the
// returned pointer.
host::TPanel* NewLabel(host::TForm& Dialog, const std::string& Text, int Top, int Height) {
  auto* Label = new host::TPanel(&Dialog);
  Label->SetName("MessageLabel");
  Label->SetParent(&Dialog);
  Label->SetBevelOuter(host::bvNone);
  Label->SetAlignment(host::taLeftJustify);
  Label->SetBounds(kDialogMargin, Top, kDialogWidth - 2 * kDialogMargin, Height);
  Label->SetCaption(Text);
  return Label;
}

// The buttons in a row at the bottom right, each ending the dialog with its result.
void AddButtons(host::TForm& Dialog, const std::vector<std::pair<std::string, int>>& Buttons,
                int Top) {
  // Each button takes 88 pixels with its gap, and the last gap is the right margin: two buttons
  // start at 420 - 2 * 88 = 244 and the second ends at 412.
  int Left = kDialogWidth - kDialogMargin -
             static_cast<int>(Buttons.size()) * (kDialogButtonWidth + kDialogMargin) +
             kDialogMargin;
  for (const auto& [Caption, Result] : Buttons) {
    auto* Button = new host::TPanel(&Dialog);
    // Without the double-click style, a quick second press counts as another click.
    Button->SetControlStyle(Button->ControlStyle() >> host::csDoubleClicks);
    // The name follows the result, not the caption; any result other than Yes, No or OK gives
    // CancelButton.
    const std::string Name = Result == host::mrYes  ? "YesButton"
                             : Result == host::mrNo ? "NoButton"
                             : Result == host::mrOk ? "OkButton"
                                                    : "CancelButton";
    Button->SetName(Name);
    Button->SetParent(&Dialog);
    Button->SetBounds(Left, Top, kDialogButtonWidth, kDialogButtonHeight);
    Button->SetCaption(Caption);
    Button->OnClick = [&Dialog, Result](host::TObject*) { Dialog.SetModalResult(Result); };
    Left += kDialogButtonWidth + kDialogMargin;
  }
}

}  // namespace

int AskUser(const std::string& Caption, const std::string& Text,
            const std::vector<std::pair<std::string, int>>& Buttons) {
  const int TextHeight = 40;
  // Three margins, the text and the buttons make 24 + 40 + 24 = 88 pixels, with the button row at
  // 56.
  auto Dialog = NewDialog(Caption, kDialogMargin * 3 + TextHeight + kDialogButtonHeight);
  NewLabel(*Dialog, Text, kDialogMargin, TextHeight);
  AddButtons(*Dialog, Buttons, kDialogMargin * 2 + TextHeight);
  return Dialog->ShowModal();
}

std::optional<std::string> AskText(const std::string& Caption, const std::string& Prompt,
                                   const std::string& Initial) {
  auto Dialog = NewDialog(Caption, kDialogMargin * 4 + 20 + 21 + kDialogButtonHeight);
  NewLabel(*Dialog, Prompt, kDialogMargin, 20);
  auto* Edit = new host::TEdit(Dialog.get());
  Edit->SetName("ValueEdit");
  Edit->SetParent(Dialog.get());
  Edit->SetBounds(kDialogMargin, kDialogMargin * 2 + 20, kDialogWidth - 2 * kDialogMargin, 21);
  Edit->SetText(Initial);
  host::TForm* Form = Dialog.get();
  // The edit has the focus from the start, so Enter and Escape are handled here rather than by the
  // buttons.
  Edit->OnKeyDown = [Form](host::TObject*, uint16_t& Key, host::TShiftState) {
    if (Key == host::VK_RETURN)
      Form->SetModalResult(host::mrOk);
    else if (Key == host::VK_ESCAPE)
      Form->SetModalResult(host::mrCancel);
  };
  AddButtons(*Dialog, {{"OK", host::mrOk}, {"Cancel", host::mrCancel}},
             kDialogMargin * 3 + 20 + 21);
  Dialog->SetActiveControl(Edit);
  if (Dialog->ShowModal() != host::mrOk)
    return std::nullopt;
  // The text is copied out before the dialog, and the edit with it, is destroyed on return.
  return Edit->GetText();
}

const std::vector<host::TColor>& BasicColors() {
  static const std::vector<host::TColor> Colors = {
      host::clBlack, host::clMaroon,  host::clGreen,  host::clOlive, host::clNavy, host::clPurple,
      host::clTeal,  host::clGray,    host::clSilver, host::clRed,   host::clLime, host::clYellow,
      host::clBlue,  host::clFuchsia, host::clAqua,   host::clWhite};
  return Colors;
}

std::optional<host::TColor> PickColor(host::TColor Current) {
  constexpr int kSwatch = 40;
  constexpr int kColumns = 8;
  // Counts full rows only, 16 / 8 = 2, so the number of colours must stay a multiple of kColumns.
  const int Rows = static_cast<int>(BasicColors().size()) / kColumns;
  auto Dialog = NewDialog("Colour", kDialogMargin * 3 + Rows * (kSwatch + 4) + kDialogButtonHeight);
  std::optional<host::TColor> Chosen;
  for (size_t I = 0; I < BasicColors().size(); ++I) {
    const host::TColor Color = BasicColors()[I];
    auto* Swatch = new host::TPanel(Dialog.get());
    Swatch->SetName("Swatch" + std::to_string(I));
    Swatch->SetParent(Dialog.get());
    Swatch->SetColor(Color);
    Swatch->SetBevelOuter(Color == Current ? host::bvLowered : host::bvRaised);
    const int Column = static_cast<int>(I) % kColumns, Row = static_cast<int>(I) / kColumns;
    // Swatch 9 is in column 1 of row 1, at x = 8 + 44 + 50 = 102 and y = 8 + 44 = 52.
    Swatch->SetBounds(kDialogMargin + Column * (kSwatch + 4) + 50,
                      kDialogMargin + Row * (kSwatch + 4), kSwatch, kSwatch);
    host::TForm* Form = Dialog.get();
    // Chosen is captured by reference, which holds because ShowModal returns before Chosen goes
    // out of scope.
    Swatch->OnClick = [Form, Color, &Chosen](host::TObject*) {
      Chosen = Color;
      Form->SetModalResult(host::mrOk);
    };
  }
  AddButtons(*Dialog, {{"Cancel", host::mrCancel}}, kDialogMargin * 2 + Rows * (kSwatch + 4));
  if (Dialog->ShowModal() != host::mrOk)
    return std::nullopt;
  return Chosen;
}

}  // namespace designer
