// TVXOutBarGroupEdit: the group bar's in-place editor of a group caption, laid over the group's
// button. Enter commits, Escape discards, losing the focus commits.
#pragma once

#include "host/stdctrls/edit.h"

namespace vx {

class TCustomVXGroupBar;

class TVXOutBarGroupEdit : public host::TCustomEdit {
  HOST_CLASS(TVXOutBarGroupEdit, host::TCustomEdit)
 public:
  // Owner is the bar, which also becomes the editor's parent.
  explicit TVXOutBarGroupEdit(host::TComponent* Owner);

  // Makes the editor visible for a new edit and gives it the keyboard focus.
  void Show();
  // Hides the editor; a focused editor loses its focus first, which commits unless finished.
  void Hide();
  // Gives the group under edit the editor's text, unless the edit was already finished.
  void UpdateGroupCaption();
  int EditIndex() const { return FEditIndex; }
  void SetEditIndex(int Value) { FEditIndex = Value; }

 protected:
  void CreateParams(host::TCreateParams& Params) override;
  void KeyPress(char& Key) override;
  HOST_MESSAGE(host::WM_KILLFOCUS, WMKillFocus)

 private:
  TCustomVXGroupBar* Bar() const;

  int FEditIndex = 0;
  bool FFinished = false;
};

}  // namespace vx
