// The list view's caption editor: LVM_EDITLABEL, LVM_GETEDITCONTROL, the label-edit
// notifications and the edit window's keys and focus.
#include "host/listview/listview.h"

#include <algorithm>

#include "host/graphics/text.h"
#include "host/windows/queue.h"

namespace host {

intptr_t TCustomListView::NotifyLabelEdit(uint32_t Code, TListItem* Item, const char* Text) {
  NMLVDISPINFO Info;
  Info.hdr.code = Code;
  Info.item.mask = LVIF_TEXT | LVIF_PARAM;
  Info.item.iItem = Item->Index();
  Info.item.pszText = Text;
  Info.item.lParam = reinterpret_cast<intptr_t>(Item);
  return Notify(Info.hdr);
}

void TCustomListView::LVMEditLabel(TMessage& Message) {
  Message.Result = 0;
  // A request for another item commits the edit under way; a negative index discards it.
  if (FEditItem)
    EndEdit(Message.WParam >= 0, false);
  int Index = static_cast<int>(Message.WParam);
  if (Message.WParam < 0 || Index >= FListItems->Count())
    return;
  TListItem* Item = FListItems->Item(Index);
  TRect Label = Item->DisplayRect(drLabel);
  // Two pixels above and below the text: a 16-pixel font needs at least 20.
  int MinHeight = GetTextMetrics(MeasureDC()).tmHeight + 4;
  FEditor = std::make_unique<TEdit>(nullptr);
  FEditor->SetVisible(false);
  FEditor->SetAutoSelect(false);
  FEditor->SetBounds(Label.Left, Label.Top, Label.Width(), std::max(Label.Height(), MinHeight));
  FEditor->Font()->Assign(Font());
  FEditor->SetParent(this);
  FEditor->SetText(Item->Caption());
  // An icon view's caption wraps below its icon: its editor wraps too and grows with its lines.
  if (FViewStyle == vsIcon) {
    FEditor->SetMultiLine(true);
    FEditor->OnChange = [this](TObject*) { FitEditor(); };
  }
  // Inner captures the editor's former procedure before the assignment replaces it, so
  // EditorMessage can pass messages on.
  FEditor->WindowProc = [this, Inner = FEditor->WindowProc](TMessage& M) {
    EditorMessage(M, Inner);
  };
  FEditor->HandleNeeded();
  // Set before the notification, so that LVM_GETEDITCONTROL already answers with the editor while
  // a handler decides.
  FEditItem = Item;
  if (NotifyLabelEdit(LVN_BEGINLABELEDIT, Item, nullptr) != 0) {
    FEditItem = nullptr;
    RetireEditor();
    NotifyLabelEdit(LVN_ENDLABELEDIT, Item, nullptr);
    return;
  }
  FEditor->Show();
  FEditor->SetFocus();
  HWND Edit = FEditor->Handle();
  SendMessage(Edit, EM_SETSEL, 0, -1);
  Message.Result = reinterpret_cast<intptr_t>(Edit);
}

void TCustomListView::FitEditor() {
  if (!FEditor || !FEditItem)
    return;
  // Three lines of a 16-pixel font need 52 pixels. The caption's label height is the lower limit,
  // so deleting lines shrinks the editor no further than that.
  int Needed = FEditor->LineCount() * GetTextMetrics(MeasureDC()).tmHeight + 4;
  FEditor->SetBounds(FEditor->Left(), FEditor->Top(), FEditor->Width(),
                     std::max(FEditItem->DisplayRect(drLabel).Height(), Needed));
}

void TCustomListView::LVMGetEditControl(TMessage& Message) {
  Message.Result = FEditor && FEditItem ? reinterpret_cast<intptr_t>(FEditor->Handle()) : 0;
}

void TCustomListView::EditorMessage(TMessage& Message,
                                    const std::function<void(TMessage&)>& Inner) {
  if (Message.Msg == WM_KEYDOWN && FEditItem &&
      (Message.WParam == VK_RETURN || Message.WParam == VK_ESCAPE)) {
    // The key is not passed on, so neither Enter nor Escape reaches the edit's own handling.
    EndEdit(Message.WParam == VK_RETURN, true);
    Message.Result = 0;
    return;
  }
  Inner(Message);
  // Tested again after Inner, which may have ended the edit. Losing the focus commits but does not
  // take the focus back from its new holder.
  if (Message.Msg == WM_KILLFOCUS && FEditItem)
    EndEdit(true, false);
}

void TCustomListView::EndEdit(bool Commit, bool Refocus) {
  TListItem* Item = FEditItem;
  if (!Item)
    return;
  // Cleared first: hiding a focused editor can send WM_KILLFOCUS, and EditorMessage would
  // otherwise end the same edit twice.
  FEditItem = nullptr;
  // The text and the focus must be read now, because RetireEditor moves FEditor away.
  std::string Text = Commit ? FEditor->GetText() : std::string();
  bool HadFocus = FEditor->Focused();
  RetireEditor();
  if (Refocus && HadFocus && CanFocus())
    SetFocus();
  // Sent last, when a handler finds no edit under way. Null text means cancelled, while an empty
  // string is a committed empty caption.
  NotifyLabelEdit(LVN_ENDLABELEDIT, Item, Commit ? Text.c_str() : nullptr);
}

// The editor may be ending inside its own procedure: it is hidden now and freed once the
// messages in hand are done.
void TCustomListView::RetireEditor() {
  FEditor->Hide();
  FRetiredEditors.push_back(std::move(FEditor));
  if (HandleAllocated())
    PostMessage(Handle(), CM_RELEASE);
}

void TCustomListView::CMRelease(TMessage&) {
  FRetiredEditors.clear();
}

void TCustomListView::CNLabelEdit(TWMNotify& Message) {
  auto* Info = reinterpret_cast<NMLVDISPINFO*>(Message.NMHdr);
  auto* Item = reinterpret_cast<TListItem*>(Info->item.lParam);
  Message.Result = 0;
  if (Info->hdr.code == LVN_BEGINLABELEDIT) {
    bool Allow = true;
    if (OnEditing)
      OnEditing(this, Item, Allow);
    Message.Result = Allow ? 0 : 1;
    return;
  }
  if (!Info->item.pszText)
    return;
  // A copy that OnEdited may change before it becomes the caption.
  std::string S = Info->item.pszText;
  if (OnEdited)
    OnEdited(this, Item, S);
  Item->SetCaption(S);
  Message.Result = 1;
}

}  // namespace host
