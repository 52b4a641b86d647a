/*
 * Builds a modal about box in code: the constructor sizes and centres the form, stacks three
 * caption panels and adds a panel that acts as the OK button. A click, Enter or Escape sets the
 * modal result, which ends the ShowModal call in ShowAboutBox.
 */
#include "vxout/aboutbox.h"

#include <string>

#include "host/windows/messages.h"
#include "vxout/vxoutconst.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXAboutBox)

namespace {

// The dialog's layout: three lines of text above the OK button, centred on the screen.
constexpr int kAboutMargin = 12;
constexpr int kAboutLineHeight = 18;
constexpr int kAboutClientWidth = 280;
constexpr int kAboutButtonWidth = 80;
constexpr int kAboutButtonHeight = 24;
// Comes to 12 + 54 + 12 + 24 + 12 = 114, so the text ends at 66 and the button starts at 78.
constexpr int kAboutClientHeight =
    kAboutMargin + 3 * kAboutLineHeight + kAboutMargin + kAboutButtonHeight + kAboutMargin;

}  // namespace

std::string AboutName() {
  return std::string("Vexor Outbar ") + VXOutVersion;
}

TVXAboutBox::TVXAboutBox(TComponent* Owner) : TForm(Owner) {
  SetCaption("About Vexor Outbar");
  // The client size leaves out the frame, which only the window knows.
  HandleNeeded();
  SetClientWidth(kAboutClientWidth);
  SetClientHeight(kAboutClientHeight);
  // Comes after the client size is set, because Width and Height include the frame.
  if (HasScreen())
    SetBounds((Screen().Width() - Width()) / 2, (Screen().Height() - Height()) / 2, Width(),
              Height());

  NewLine("NameLabel", AboutName(), kAboutMargin);
  NewLine("ContactLabel", AboutContact, kAboutMargin + kAboutLineHeight);
  NewLine("WebLabel", AboutWeb, kAboutMargin + 2 * kAboutLineHeight);

  auto* Ok = new TPanel(this);
  Ok->SetName("OkButton");
  Ok->SetParent(this);
  Ok->SetBounds((kAboutClientWidth - kAboutButtonWidth) / 2,
                kAboutClientHeight - kAboutMargin - kAboutButtonHeight, kAboutButtonWidth,
                kAboutButtonHeight);
  Ok->SetCaption("OK");
  Ok->OnClick = [this](TObject*) { SetModalResult(mrOk); };
  Ok->OnKeyDown = [this](TObject*, uint16_t& Key, TShiftState) { DialogKey(Key); };
  // The key handler sits on this panel, so Enter and Escape need it focused.
  SetActiveControl(Ok);
}

TPanel* TVXAboutBox::NewLine(const char* Name, const std::string& Text, int Top) {
  auto* Line = new TPanel(this);
  Line->SetName(Name);
  Line->SetParent(this);
  Line->SetBounds(kAboutMargin, Top, kAboutClientWidth - 2 * kAboutMargin, kAboutLineHeight);
  Line->SetBevelOuter(bvNone);
  Line->SetAlignment(taLeftJustify);
  Line->SetCaption(Text);
  return Line;
}

void TVXAboutBox::DialogKey(uint16_t& Key) {
  if (Key == VK_RETURN || Key == VK_ESCAPE) {
    // Zero marks the key as handled.
    Key = 0;
    SetModalResult(mrOk);
  }
}

void ShowAboutBox() {
  // A stack object without an owner: leaving the function destroys it and its panels.
  TVXAboutBox Box(nullptr);
  Box.ShowModal();
}

}  // namespace vx
