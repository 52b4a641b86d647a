#include "vxout/outbargroupedit.h"

#include "host/controls/forms.h"
#include "host/windows/input.h"
#include "vxout/groupbar.h"

namespace vx {

using namespace host;

HOST_IMPLEMENT_CLASS(TVXOutBarGroupEdit)

TVXOutBarGroupEdit::TVXOutBarGroupEdit(TComponent* Owner) : TCustomEdit(Owner) {
  SetVisible(false);
  SetBorderStyle(bsNone);
  TControlStyle Style = ControlStyle();
  Style << csNoDesignVisible;
  SetControlStyle(Style);
  if (auto* Parent = As<TWinControl>(Owner))
    SetParent(Parent);
}

TCustomVXGroupBar* TVXOutBarGroupEdit::Bar() const {
  return As<TCustomVXGroupBar>(Parent());
}

void TVXOutBarGroupEdit::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style |= WS_BORDER;
}

void TVXOutBarGroupEdit::Show() {
  SetVisible(true);
  FFinished = false;
  if (CanFocus())
    SetFocus();
}

void TVXOutBarGroupEdit::Hide() {
  // The window manager keeps the focus in a hidden window, so hand it to the bar's form (or the
  // bar) first: the focus loss then commits as it does for a click elsewhere.
  if (Focused()) {
    TWinControl* Next = GetParentForm(this);
    if (!Next)
      Next = Parent();
    host::SetFocus(Next ? Next->Handle() : nullptr);
  }
  SetVisible(false);
}

void TVXOutBarGroupEdit::UpdateGroupCaption() {
  TCustomVXGroupBar* B = Bar();
  if (!B || FFinished || FEditIndex < 0 || FEditIndex >= B->GetGroupCount())
    return;
  B->GetGroup(FEditIndex)->SetCaption(GetText());
}

void TVXOutBarGroupEdit::KeyPress(char& Key) {
  if (Key == 27) {
    FFinished = true;
    Key = 0;
    Hide();
  } else if (Key == 13) {
    UpdateGroupCaption();
    FFinished = true;
    Hide();
    Key = 0;
  }
  TCustomEdit::KeyPress(Key);
}

void TVXOutBarGroupEdit::WMKillFocus(TMessage& Message) {
  HOST_INHERITED_MESSAGE(Message);
  UpdateGroupCaption();
  // The focus is already on its way elsewhere: only the window goes.
  SetVisible(false);
}

}  // namespace vx
