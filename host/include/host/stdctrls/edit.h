// Text editing controls: TCustomEdit (single-line, or multi-line with word wrap) and the
// published TEdit.
//
// Positions (SelStart, SelLength, EM_SETSEL) count characters (code points), not bytes.
//
// An edit keeps its text itself, as its window does on the platform: Text and the window's
// WM_GETTEXT read it (the control's Caption is not its text). A key changes only what it touches,
// and a single-line edit measures and paints only the stretch of text around the caret, so that
// typing into a long text costs the same per key as typing into a short one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/controls/wincontrol.h"

namespace host {

// Messages an edit answers, with the platform's numbers.
enum TEditMessage : uint32_t {
  EM_GETSEL = 0x00B0,       // Result: start in the low 16 bits, end in the high 16 bits
  EM_SETSEL = 0x00B1,       // WParam start, LParam end; start -1 deselects, end -1 is the end
  EM_GETLINECOUNT = 0x00BA  // Result: the number of lines as shown (wrapped lines count)
};

// EM_SETSEL: where the selection starts and ends, each a signed 32-bit number.
struct TEMSetSel {
  uint32_t Msg;
  uint32_t MsgFiller;  // keeps the 32-bit fields that follow out of the padding after Msg
  int32_t StartPos;
  int32_t StartFiller;
  int32_t EndPos;
  int32_t EndFiller;
  intptr_t Result;
};
static_assert(MessageView<TEMSetSel> &&
              offsetof(TEMSetSel, StartPos) == offsetof(TMessage, WParam) &&
              offsetof(TEMSetSel, EndPos) == offsetof(TMessage, LParam));

// An edit box: a caret, a selection made with the mouse or with Shift and the cursor keys, Home,
// End, Backspace, Delete, Ctrl+A/C/X/V through the process clipboard, MaxLength and ReadOnly.
// In multi-line mode Enter starts a new line and long lines wrap at word boundaries.
class TCustomEdit : public TCustomControl {
  HOST_CLASS(TCustomEdit, TCustomControl)
 public:
  explicit TCustomEdit(TComponent* Owner);

  // ---- text and selection
  // Setting Text (GetText/SetText of TControl) puts the caret at the start and fires OnChange.
  int SelStart() const { return std::min(FAnchor, FCaret); }
  // Moves the caret to Value (clamped to the text) and removes the selection.
  void SetSelStart(int Value);
  int SelLength() const { return std::abs(FCaret - FAnchor); }
  // Selects Value characters from SelStart (clamped to the text).
  void SetSelLength(int Value);
  std::string SelText();
  // Replaces the selection with Value (typed text does the same); MaxLength still applies.
  void SetSelText(const std::string& Value);
  // The caret, which is the moving end of the selection.
  int CaretPos() const { return FCaret; }
  void SelectAll();
  void ClearSelection() { SetSelText(""); }
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  // The lines as shown: in multi-line mode one per hard line break or wrap.
  int LineCount();

  // ---- properties (published by TEdit)
  // Most characters the text may hold; 0 means no limit. Typing and pasting stop at it.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  // A read-only edit still moves its caret, selects and copies, but never changes its text.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // bsSingle gives the window WS_BORDER: a one-pixel frame around the client area.
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  // Whether focusing the edit with the keyboard selects all its text.
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }

  static void DeclareProperties(TPropertyDecl<TCustomEdit>& P);

  // Fires after every change of the text, by the user or by code.
  TNotifyEvent OnChange;

 protected:
  // Fires OnChange; descendants may react to every change here.
  virtual void Change();
  void CreateParams(TCreateParams& Params) override;
  // Runs OnKeyDown, then the editing keys (unless a handler cleared Key).
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;
  std::string GetTextBuf() override;
  void SetTextBuf(const std::string& Value) override;

  // Typed characters pass KeyPress (which may change or swallow them) and then go into the text.
  HOST_MESSAGE(WM_CHAR, WMChar, TWMChar)
  HOST_MESSAGE(WM_SETFOCUS, WMSetFocus)
  HOST_MESSAGE(WM_KILLFOCUS, WMKillFocus)
  HOST_MESSAGE(WM_SIZE, WMSize)
  HOST_MESSAGE(EM_GETSEL, EMGetSel)
  HOST_MESSAGE(EM_SETSEL, EMSetSel, TEMSetSel)
  HOST_MESSAGE(EM_GETLINECOUNT, EMGetLineCount)
  HOST_MESSAGE(WM_GETTEXT, WMGetText, TWMGetText)
  HOST_MESSAGE(WM_GETTEXTLENGTH, WMGetTextLength)
  HOST_MESSAGE(CM_TEXTCHANGED, CMTextChanged)
  HOST_MESSAGE(CM_FONTCHANGED, CMFontChanged)

 private:
  // A shown line: characters [Start, End) of the text, without its line break.
  struct TLine {
    int Start;
    int End;
  };
  int CharCount() const { return static_cast<int>(FChars.size()); }
  void Replace(int From, int To, const std::u32string& With);
  void Select(int Anchor, int Caret);
  void MoveCaret(int Caret, bool Extend);
  const std::vector<TLine>& Lines();
  int LineOf(int Pos);
  int LineHeight();
  int TextWidth(int From, int To);
  // Single line: the pixels from the start of the text to Pos, and the first character whose
  // right edge lies beyond X pixels from the start (the character count when none). Both walk
  // from the position asked for last, so asking near it costs little.
  int64_t OffsetOf(int Pos);
  int CharAtOffset(int64_t X);
  // Measures the whole text again (the text or the font changed).
  void MeasureText();
  // The character position nearest to a client point.
  int PosAt(int X, int Y);
  // The client point of the caret's top.
  TPoint CaretPoint(int Pos);
  void ScrollToCaret();

  std::u32string FChars;   // the text, one code point each
  int64_t FTextWidth = 0;  // pixels of the whole text in one line
  int FOffsetPos = 0;      // the position OffsetOf last walked to, and its offset
  int64_t FOffset = 0;
  int FAnchor = 0;
  int FCaret = 0;
  int FMaxLength = 0;
  bool FReadOnly = false;
  TBorderStyle FBorderStyle = bsSingle;
  bool FMultiLine = false;
  bool FAutoSelect = true;
  bool FSelecting = false;  // the left button is down and drags the selection
  bool FEditing = false;    // the text is being changed by the edit itself
  bool FLinesValid = false;
  std::vector<TLine> FLines;
  int64_t FScrollX = 0;  // single-line: pixels scrolled to the left
  int FTopLine = 0;      // multi-line: the first line shown
};

// The published edit.
class TEdit : public TCustomEdit {
  HOST_CLASS(TEdit, TCustomEdit)
 public:
  using TCustomEdit::TCustomEdit;
  static void DeclareProperties(TPropertyDecl<TEdit>& P);
};

}  // namespace host
