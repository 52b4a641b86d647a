/*
 * Implements a text edit control, single-line or multi-line, over one UTF-32 string, so positions
 * count code points. Typing, deleting and pasting go through Replace, which updates the text and
 * its measured width and sends CM_TEXTCHANGED; CMTextChanged then drops the line table, scrolls,
 * repaints and raises OnChange. Caret and selection moves go through Select instead. Single-line
 * mode finds pixels with a cached position and offset that OffsetOf and CharAtOffset move along,
 * while multi-line mode uses the table that Lines rebuilds on demand. A change of text, font or
 * width must refresh whichever of these depends on it.
 */
#include "host/stdctrls/edit.h"

#include <algorithm>

#include "host/core/sysutils.h"
#include "host/graphics/fonts.h"
#include "host/stdctrls/clipboard.h"
#include "host/windows/input.h"

namespace host {

HOST_IMPLEMENT_CLASS(TCustomEdit)
HOST_IMPLEMENT_CLASS(TEdit)

namespace {

constexpr int kMargin = 1;  // pixels between the client edge and the text

// The characters after which Lines may wrap. A newline is not among them, because Lines has
// already split the text there.
bool IsSpace(char32_t C) {
  return C == U' ' || C == U'\t';
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* Owner) : TCustomControl(Owner) {
  // csOpaque fits because Paint fills the whole client rectangle itself; csCaptureMouse keeps a
  // selection drag going when the pointer leaves the control.
  SetControlStyle(TControlStyle{csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 121, 21);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  SetCursor(crIBeam);
}

void TCustomEdit::DeclareProperties(TPropertyDecl<TCustomEdit>& P) {
  P.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength)
      .Default(0)
      .Protected();
  P.Boolean("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly)
      .Default(false)
      .Protected();
  P.Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle)
      .Default(bsSingle)
      .Protected();
  P.Boolean("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect)
      .Default(true)
      .Protected();
  P.String("Text", &TCustomEdit::GetText, &TCustomEdit::SetText).Protected();
  P.Event("OnChange", &TCustomEdit::OnChange).Protected();
}

void TEdit::DeclareProperties(TPropertyDecl<TEdit>& P) {
  for (const char* Name :
       {"Left",        "Top",         "Width",      "Height",    "Align",      "Anchors",
        "Color",       "Font",        "ParentFont", "Enabled",   "Visible",    "ShowHint",
        "Hint",        "Cursor",      "PopupMenu",  "TabOrder",  "TabStop",    "MaxLength",
        "ReadOnly",    "BorderStyle", "AutoSelect", "Text",      "OnChange",   "OnClick",
        "OnDblClick",  "OnEnter",     "OnExit",     "OnKeyDown", "OnKeyPress", "OnKeyUp",
        "OnMouseDown", "OnMouseMove", "OnMouseUp"}) {
    P.Publish(Name);
  }
  // Must equal the colour the constructor sets, since the default stands for the value of an
  // untouched control.
  P.Publish("Color").Default(clWindow);
}

// ---- text and selection

std::string TCustomEdit::GetTextBuf() {
  return EncodeUtf8(FChars);
}

// Replaces the characters and measures them, nothing more: caret, selection and line table
// describe the old text until CM_TEXTCHANGED is handled.
void TCustomEdit::SetTextBuf(const std::string& Value) {
  FChars = DecodeUtf8(Value);
  MeasureText();
}

void TCustomEdit::WMGetText(TWMGetText& Message) {
  const std::string Text = GetTextBuf();
  char* Buffer = Message.Text;
  if (Message.TextMax <= 0 || !Buffer) {
    Message.Result = 0;
    return;
  }
  // TextMax counts the terminating NUL, so one byte is held back for it: "hello" with TextMax 4
  // copies "hel" and returns 3.
  const size_t Count = std::min(Text.size(), static_cast<size_t>(Message.TextMax) - 1);
  std::copy_n(Text.data(), Count, Buffer);
  Buffer[Count] = '\0';
  Message.Result = static_cast<intptr_t>(Count);
}

// Counts UTF-8 bytes without the NUL, in the same unit as WMGetText; a lone "é" gives 2 although
// it is one character.
void TCustomEdit::WMGetTextLength(TMessage& Message) {
  Message.Result = static_cast<intptr_t>(EncodeUtf8(FChars).size());
}

// Also collapses the selection, so a caller sets the start first and the length after it.
void TCustomEdit::SetSelStart(int Value) {
  Value = std::clamp(Value, 0, CharCount());
  Select(Value, Value);
}

// The sum is taken in 64 bits because Start plus a huge Value would overflow an int. With 12
// characters and Start 10, the largest int selects up to 12. A negative Value puts the caret
// before the anchor: Start 5 and -2 give anchor 5, caret 3.
void TCustomEdit::SetSelLength(int Value) {
  int Start = SelStart();
  Select(Start, static_cast<int>(std::clamp<int64_t>(int64_t{Start} + Value, 0, CharCount())));
}

std::string TCustomEdit::SelText() {
  return EncodeUtf8(std::u32string_view(FChars).substr(SelStart(), SelLength()));
}

// Goes through Replace, so ReadOnly and MaxLength bind program code that calls this as well as the
// user.
void TCustomEdit::SetSelText(const std::string& Value) {
  Replace(SelStart(), SelStart() + SelLength(), DecodeUtf8(Value));
}

void TCustomEdit::SelectAll() {
  Select(0, CharCount());
}

void TCustomEdit::CopyToClipboard() {
  if (SelLength() > 0)
    SetClipboardText(SelText());
}

void TCustomEdit::CutToClipboard() {
  // Tested before copying, so that a refused cut leaves the clipboard as it was.
  if (FReadOnly || SelLength() == 0)
    return;
  CopyToClipboard();
  ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
  std::u32string Pasted = DecodeUtf8(ClipboardText());
  if (!FMultiLine) {
    // A single line takes the first line of what was copied.
    size_t Break = Pasted.find_first_of(U"\r\n");
    if (Break != std::u32string::npos)
      Pasted.resize(Break);
  }
  Replace(SelStart(), SelStart() + SelLength(), Pasted);
}

// The one place the user's edits change the text: it honours ReadOnly and MaxLength, leaves the
// caret after the inserted text and fires OnChange once. Only the characters replaced are
// touched and measured.
void TCustomEdit::Replace(int From, int To, const std::u32string& With) {
  if (FReadOnly)
    return;
  std::u32string_view Insert = With;
  if (FMaxLength > 0) {
    // Room is what the limit leaves once the replaced characters are gone. With MaxLength 10, 8
    // characters and 3 of them selected, it is 10 - (8 - 3) = 5, so a paste of 7 is cut to 5. Text
    // set from outside may already exceed the limit, which makes Room negative; it then counts as
    // 0.
    int Room = FMaxLength - (CharCount() - (To - From));
    Insert = Insert.substr(0, static_cast<size_t>(std::max(Room, 0)));
  }
  const int Caret = From + static_cast<int>(Insert.size());
  if (std::u32string_view(FChars).substr(From, To - From) == Insert) {
    // The same text again: only the caret moves.
    Select(Caret, Caret);
    return;
  }
  // The offsets up to From stay as they are; the walk starts there next time.
  OffsetOf(From);
  // The total width is adjusted by the difference, which keeps typing in a long text cheap. The
  // old characters have to be subtracted before the replacement below overwrites them, and
  // OffsetOf has to run before the total changes, because it may walk back from the end using that
  // total.
  auto Face = GetFontFace(Font()->Desc());
  for (int I = From; I < To; ++I)
    FTextWidth -= Face->Advance(FChars[I]);
  for (char32_t C : Insert)
    FTextWidth += Face->Advance(C);
  FChars.replace(From, To - From, Insert);
  FAnchor = FCaret = Caret;
  // Tells CMTextChanged to keep the caret just set. It is cleared on an exception too, since an
  // OnChange handler may throw and a flag left set would make the next outside change keep a stale
  // caret.
  FEditing = true;
  try {
    Perform(CM_TEXTCHANGED);
  } catch (...) {
    FEditing = false;
    throw;
  }
  FEditing = false;
}

// Anchor is the fixed end of the selection and Caret the moving one, in either order; equal values
// mean no selection. Callers pass positions already within the text.
void TCustomEdit::Select(int Anchor, int Caret) {
  if (Anchor == FAnchor && Caret == FCaret)
    return;
  FAnchor = Anchor;
  FCaret = Caret;
  ScrollToCaret();
  Invalidate();
}

void TCustomEdit::MoveCaret(int Caret, bool Extend) {
  Select(Extend ? FAnchor : Caret, Caret);
}

void TCustomEdit::CMTextChanged(TMessage&) {
  // Dropped first, because ScrollToCaret asks for the lines and would otherwise work with those of
  // the old text.
  FLinesValid = false;
  if (!FEditing) {
    // Text set from outside: the caret goes to the start, as the platform's edits do.
    FAnchor = FCaret = 0;
    FScrollX = 0;
    FTopLine = 0;
  }
  ScrollToCaret();
  Invalidate();
  Change();
}

void TCustomEdit::Change() {
  if (OnChange)
    OnChange(this);
}

// ---- properties

void TCustomEdit::SetMaxLength(int Value) {
  if (Value < 0)
    throw EComponentError("MaxLength cannot be negative");
  // Zero means no limit. Text already longer is not shortened; the limit acts only on later
  // insertions in Replace.
  FMaxLength = Value;
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle)
    return;
  FBorderStyle = Value;
  // The border is a window style that CreateParams supplies at creation, so the window has to be
  // made anew.
  RecreateWnd();
}

void TCustomEdit::SetMultiLine(bool Value) {
  if (Value == FMultiLine)
    return;
  FMultiLine = Value;
  FLinesValid = false;
  FScrollX = 0;
  FTopLine = 0;
  Invalidate();
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (FBorderStyle == bsSingle)
    Params.Style |= WS_BORDER;
}

// ---- layout of lines

int TCustomEdit::LineHeight() {
  return GetFontFace(Font()->Desc())->Metrics().tmHeight;
}

int TCustomEdit::TextWidth(int From, int To) {
  auto Face = GetFontFace(Font()->Desc());
  int Width = 0;
  for (int I = From; I < To; ++I)
    Width += Face->Advance(FChars[I]);
  return Width;
}

// Sums the advances of the whole text and puts the cached pair back to position 0, offset 0, which
// is right for any text and font. Needed whenever all characters or the font change; Replace
// avoids it.
void TCustomEdit::MeasureText() {
  auto Face = GetFontFace(Font()->Desc());
  FTextWidth = 0;
  for (char32_t C : FChars)
    FTextWidth += Face->Advance(C);
  FOffsetPos = 0;
  FOffset = 0;
}

// Returns the pixels before Pos and leaves the cache there, so nearby queries cost a few steps.
// With 1000 characters and the cache at 900, asking for 100 restarts from 0, as 100 steps beat
// 800; asking for 990 from 500 starts at the end. It relies on FTextWidth being the exact sum of
// all advances.
int64_t TCustomEdit::OffsetOf(int Pos) {
  // From whichever of the last position, the start and the end is nearest.
  const int N = CharCount();
  if (Pos < std::abs(Pos - FOffsetPos)) {
    FOffsetPos = 0;
    FOffset = 0;
  } else if (N - Pos < std::abs(Pos - FOffsetPos)) {
    FOffsetPos = N;
    FOffset = FTextWidth;
  }
  auto Face = GetFontFace(Font()->Desc());
  while (FOffsetPos < Pos)
    FOffset += Face->Advance(FChars[FOffsetPos++]);
  while (FOffsetPos > Pos)
    FOffset -= Face->Advance(FChars[--FOffsetPos]);
  return FOffset;
}

// Finds the character whose span contains X, walking from the cached position and leaving the
// cache on the result. With advances of 10, X 25 gives 2 and X 30 gives 3. A negative X gives 0,
// and an X past the text gives the character count.
int TCustomEdit::CharAtOffset(int64_t X) {
  const int N = CharCount();
  auto Face = GetFontFace(Font()->Desc());
  while (FOffsetPos > 0 && FOffset > X)
    FOffset -= Face->Advance(FChars[--FOffsetPos]);
  while (FOffsetPos < N && FOffset + Face->Advance(FChars[FOffsetPos]) <= X)
    FOffset += Face->Advance(FChars[FOffsetPos++]);
  return FOffsetPos;
}

// Returns the line table, rebuilt only when marked invalid, and always with at least one line,
// even for empty text. Each line is a half-open range. A newline belongs to no line, so "ab\ncd"
// gives {0,2} and {3,5}, whereas wrapped lines touch: LineOf tells the two apart by that gap.
const std::vector<TCustomEdit::TLine>& TCustomEdit::Lines() {
  if (FLinesValid)
    return FLines;
  FLines.clear();
  const std::u32string& C = FChars;
  const int N = CharCount();
  if (!FMultiLine) {
    FLines.push_back({0, N});
  } else {
    auto Face = GetFontFace(Font()->Desc());
    const int Room = std::max(GetClientRect().Width() - 2 * kMargin, 1);
    int Start = 0;
    while (true) {
      int HardEnd = Start;
      while (HardEnd < N && C[HardEnd] != U'\n')
        ++HardEnd;
      // Wrap [Start, HardEnd) at the last space that keeps the line within the width; a word
      // wider than the line breaks at the last character that fits.
      int LineStart = Start;
      while (true) {
        int Width = 0;
        int I = LineStart;
        int LastBreak = -1;
        while (I < HardEnd) {
          Width += Face->Advance(C[I]);
          // The first character of a line is accepted even if it is too wide; otherwise the line
          // would be empty and the loop would never advance.
          if (Width > Room && I > LineStart)
            break;
          if (IsSpace(C[I]))
            LastBreak = I + 1;
          ++I;
        }
        if (I >= HardEnd) {
          FLines.push_back({LineStart, HardEnd});
          break;
        }
        // With Room 80 and advances of 10, "hello world" overflows at index 8; the last break is
        // 6, so the lines are {0,6} and {6,11}, the space staying on the first. Without a space,
        // the break falls at I.
        int Break = LastBreak > LineStart ? LastBreak : I;
        FLines.push_back({LineStart, Break});
        LineStart = Break;
      }
      if (HardEnd >= N)
        break;
      // Skips the newline. If it was the last character, Start equals N and the next round adds
      // the empty line the caret can stand on.
      Start = HardEnd + 1;
    }
  }
  FLinesValid = true;
  return FLines;
}

int TCustomEdit::LineCount() {
  return static_cast<int>(Lines().size());
}

int TCustomEdit::LineOf(int Pos) {
  const auto& L = Lines();
  // The first line that Pos does not lie beyond. A position at a wrap belongs to the next line;
  // at a hard break, to this one.
  auto Beyond = [Pos](const TLine& Line, const TLine& Next) {
    return Pos >= Next.Start && !(Pos == Line.End && Line.End < Next.Start);
  };
  // Binary search over lines sorted by position. Lines never returns an empty table, so the
  // subtraction cannot wrap, and Low < High keeps Mid + 1 within it.
  size_t Low = 0, High = L.size() - 1;
  while (Low < High) {
    size_t Mid = (Low + High) / 2;
    if (Beyond(L[Mid], L[Mid + 1]))
      Low = Mid + 1;
    else
      High = Mid;
  }
  return static_cast<int>(Low);
}

TPoint TCustomEdit::CaretPoint(int Pos) {
  if (!FMultiLine) {
    // Computed in 64 bits and clamped, because a position far outside the view of a very long text
    // may not fit a 32-bit coordinate.
    const int64_t X = kMargin + OffsetOf(Pos) - FScrollX;
    return {static_cast<int32_t>(std::clamp<int64_t>(X, INT32_MIN, INT32_MAX)),
            (GetClientRect().Height() - LineHeight()) / 2};
  }
  const auto& L = Lines();
  int Line = LineOf(Pos);
  return {kMargin + TextWidth(L[Line].Start, Pos), kMargin + (Line - FTopLine) * LineHeight()};
}

int TCustomEdit::PosAt(int X, int Y) {
  // The caret goes before the character whose middle lies right of the point.
  auto Face = GetFontFace(Font()->Desc());
  if (!FMultiLine) {
    const int64_t Target = int64_t{X} - kMargin + FScrollX;
    int Pos = CharAtOffset(Target);
    // CharAtOffset has just left the cache at Pos, so this OffsetOf takes no steps. For a
    // character 10 wide at offset 20, target 24 stays before it and 25 goes after it.
    if (Pos < CharCount() && Target >= OffsetOf(Pos) + Face->Advance(FChars[Pos]) / 2)
      ++Pos;
    return Pos;
  }
  const auto& L = Lines();
  // Points above the text need their own case, as integer division rounds towards zero and would
  // give row 0. Row -1 names the line above the top one, which lets Up and an upward drag scroll.
  int Row = Y < kMargin ? -1 : (Y - kMargin) / LineHeight();
  int Line = std::clamp(FTopLine + Row, 0, static_cast<int>(L.size()) - 1);
  int Left = kMargin;
  int Pos = L[Line].Start;
  while (Pos < L[Line].End) {
    int W = Face->Advance(FChars[Pos]);
    if (X < Left + W / 2)
      break;
    Left += W;
    ++Pos;
  }
  return Pos;
}

void TCustomEdit::ScrollToCaret() {
  if (!FMultiLine) {
    const int64_t CaretX = OffsetOf(FCaret);
    const int Room = std::max(GetClientRect().Width() - 2 * kMargin, 1);
    // The caret is one pixel wide and must fit inside Room: with Room 100 and the caret at 150,
    // the scroll becomes 51 and the caret lands on pixel 99.
    if (CaretX - FScrollX > Room - 1)
      FScrollX = CaretX - Room + 1;
    if (CaretX < FScrollX)
      FScrollX = CaretX;
    // Never scrolled further than the end of the text at the right edge needs: a text that
    // became shorter is seen from where it now begins.
    FScrollX = std::clamp<int64_t>(FScrollX, 0, std::max<int64_t>(FTextWidth + 1 - Room, 0));
    return;
  }
  int Line = LineOf(FCaret);
  int Visible = std::max((GetClientRect().Height() - 2 * kMargin) / std::max(LineHeight(), 1), 1);
  if (Line < FTopLine)
    FTopLine = Line;
  if (Line >= FTopLine + Visible)
    FTopLine = Line - Visible + 1;
}

// ---- keys

void TCustomEdit::KeyDown(uint16_t& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // The inherited handling can set Key to 0 to swallow the key. The lines and caret are read only
  // after it, since a handler may have changed the text.
  if (Key == 0)
    return;
  const bool Extend = Shift.Contains(ssShift);
  const int N = CharCount();
  const auto& L = Lines();
  const int Line = LineOf(FCaret);
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case 'A':
        SelectAll();
        return;
      case 'C':
        CopyToClipboard();
        return;
      case 'X':
        CutToClipboard();
        return;
      case 'V':
        PasteFromClipboard();
        return;
      default:
        // Other Ctrl combinations go on to the switch below, where Home and End reach for the ends
        // of the whole text.
        break;
    }
  }
  switch (Key) {
    case VK_LEFT:
      // Without Shift, Left first collapses a selection to its start.
      MoveCaret(!Extend && SelLength() > 0 ? SelStart() : std::max(FCaret - 1, 0), Extend);
      break;
    case VK_RIGHT:
      MoveCaret(!Extend && SelLength() > 0 ? SelStart() + SelLength() : std::min(FCaret + 1, N),
                Extend);
      break;
    case VK_HOME:
      MoveCaret(Shift.Contains(ssCtrl) ? 0 : L[Line].Start, Extend);
      break;
    case VK_END:
      MoveCaret(Shift.Contains(ssCtrl) ? N : L[Line].End, Extend);
      break;
    case VK_UP:
    case VK_DOWN: {
      if (!FMultiLine)
        break;
      int Target = Line + (Key == VK_UP ? -1 : 1);
      if (Target < 0 || Target >= static_cast<int>(L.size()))
        break;
      // The move is made by pixels, not by column: the caret's X is looked up on the target line,
      // which suits proportional fonts.
      TPoint P = CaretPoint(FCaret);
      MoveCaret(PosAt(P.X, CaretPoint(L[Target].Start).Y), Extend);
      break;
    }
    case VK_DELETE:
      if (SelLength() > 0)
        ClearSelection();
      else if (FCaret < N)
        Replace(FCaret, FCaret + 1, U"");
      break;
    default:
      break;
  }
}

void TCustomEdit::WMChar(TWMChar& Message) {
  const char32_t Code = Message.CharCode;
  if (Code < 0x80) {
    // Only ASCII fits the char that KeyPress may change or swallow.
    char Key = static_cast<char>(Code);
    // Runs before the character is interpreted, so a handler's replacement is what gets handled as
    // backspace, Enter or text.
    if (!ControlStyle().Contains(csNoStdEvents))
      KeyPress(Key);
    if (Key == 0)
      return;
    if (Key == '\b') {
      if (SelLength() > 0)
        ClearSelection();
      else if (FCaret > 0)
        Replace(FCaret - 1, FCaret, U"");
      return;
    }
    if (Key == '\r' && FMultiLine) {
      SetSelText("\n");
      return;
    }
    // This also drops the control codes that Ctrl shortcuts produce, such as 0x01 for Ctrl+A,
    // which KeyDown has already acted on.
    if (static_cast<unsigned char>(Key) < 0x20 || Key == 0x7F)
      return;  // other control characters are not text
    Replace(SelStart(), SelStart() + SelLength(), std::u32string(1, static_cast<char32_t>(Key)));
    return;
  }
  // Surrogates and values above 0x10FFFF are not Unicode characters and have no valid UTF-8 form.
  if (Code > 0x10FFFF || (Code >= 0xD800 && Code <= 0xDFFF))
    return;
  Replace(SelStart(), SelStart() + SelLength(), std::u32string(1, Code));
}

void TCustomEdit::WMSetFocus(TMessage& Message) {
  TWinControl::WMSetFocus(Message);
  // A click places the caret itself; focus from the keyboard selects everything.
  if (FAutoSelect && !FSelecting)
    SelectAll();
  Invalidate();
}

void TCustomEdit::WMKillFocus(TMessage& Message) {
  TWinControl::WMKillFocus(Message);
  // Ends a drag when focus is lost, since otherwise later mouse moves would go on extending the
  // selection.
  FSelecting = false;
  Invalidate();
}

void TCustomEdit::WMSize(TMessage& Message) {
  TWinControl::WMSize(Message);
  // Wrapping depends on the client width, so the line table has to be rebuilt before scrolling.
  FLinesValid = false;
  ScrollToCaret();
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  // Every advance may differ in the new font, so the total and the cached offset are renewed
  // before ScrollToCaret reads them.
  MeasureText();
  FLinesValid = false;
  ScrollToCaret();
}

// ---- messages of the platform's edits

void TCustomEdit::EMGetSel(TMessage& Message) {
  // Start goes in the low 16 bits and end in the next 16: a selection from 2 to 5 gives
  // 0x00050002.
  Message.Result = (SelStart() & 0xFFFF) | ((SelStart() + SelLength()) & 0xFFFF) << 16;
}

void TCustomEdit::EMSetSel(TEMSetSel& Message) {
  const int N = CharCount();
  const int Start = Message.StartPos;
  const int End = Message.EndPos;
  // A negative start drops the selection at the caret. A negative end means the end of the text,
  // so 0 and -1 select everything.
  if (Start < 0) {
    Select(FCaret, FCaret);
    return;
  }
  Select(std::min(Start, N), End < 0 ? N : std::min(End, N));
}

void TCustomEdit::EMGetLineCount(TMessage& Message) {
  Message.Result = LineCount();
}

// ---- mouse

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    // Set before SetFocus, because WMSetFocus reads it to leave the selection alone on a click.
    FSelecting = true;
    if (!Focused() && CanFocus())
      SetFocus();
    MoveCaret(PosAt(X, Y), Shift.Contains(ssShift));
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
  // Extends from the anchor set at the press, so dragging back across it reverses the selection.
  if (FSelecting)
    MoveCaret(PosAt(X, Y), true);
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft)
    FSelecting = false;
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// ---- painting

void TCustomEdit::Paint() {
  TCanvas& C = *Canvas();
  const TRect Client = GetClientRect();
  C.Brush().SetColor(Color());
  C.FillRect(Client);
  const auto& L = Lines();
  const int H = LineHeight();
  const bool Focus = Focused();
  const int SelFrom = SelStart();
  const int SelTo = SelStart() + SelLength();
  const TColor TextColor = Enabled() ? Font()->Color() : clGrayText;
  C.Brush().SetStyle(bsClear);
  for (int I = FMultiLine ? FTopLine : 0; I < static_cast<int>(L.size()); ++I) {
    int From = L[I].Start, To = L[I].End;
    if (!FMultiLine) {
      // Only the stretch in view, with a line height to spare on each side for glyphs that
      // reach past their advance.
      From = CharAtOffset(FScrollX - kMargin - H);
      To = std::max(From, CharAtOffset(FScrollX + Client.Width() + H) + 1);
      To = std::min(To, L[I].End);
    }
    TPoint P = CaretPoint(From);
    if (P.Y >= Client.Bottom)
      break;
    // Three runs: before, inside and after the selection (shown only while focused).
    int Cuts[4] = {From, std::clamp(SelFrom, From, To), std::clamp(SelTo, From, To), To};
    if (!Focus)
      Cuts[1] = Cuts[2] = To;
    int X = P.X;
    for (int Run = 0; Run < 3; ++Run) {
      if (Cuts[Run] == Cuts[Run + 1])
        continue;
      int W = TextWidth(Cuts[Run], Cuts[Run + 1]);
      const bool Selected = Run == 1;
      if (Selected) {
        C.Brush().SetColor(clHighlight);
        C.FillRect(Rect(X, P.Y, X + W, P.Y + H));
        C.Brush().SetStyle(bsClear);
      }
      C.Font().SetColor(Selected ? clHighlightText : TextColor);
      C.TextOut(
          X, P.Y,
          EncodeUtf8(std::u32string_view(FChars).substr(Cuts[Run], Cuts[Run + 1] - Cuts[Run])));
      X += W;
    }
  }
  // Drawn last, so that neither text nor highlight covers the caret.
  if (Focus) {
    TPoint P = CaretPoint(FCaret);
    C.Brush().SetColor(Font()->Color());
    C.FillRect(Rect(P.X, P.Y, P.X + 1, P.Y + H));
  }
}

}  // namespace host
