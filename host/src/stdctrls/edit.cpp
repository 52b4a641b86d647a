#include "host/stdctrls/edit.h"

#include <algorithm>

#include "host/core/sysutils.h"
#include "host/graphics/fonts.h"
#include "host/stdctrls/clipboard.h"
#include "host/windows/input.h"
#include "utf8.h"

namespace host {

HOST_IMPLEMENT_CLASS(TCustomEdit)
HOST_IMPLEMENT_CLASS(TEdit)

namespace {

constexpr int kMargin = 1;  // pixels between the client edge and the text

bool IsSpace(char32_t C) {
  return C == U' ' || C == U'\t';
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* Owner) : TCustomControl(Owner) {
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
  P.Publish("Color").Default(clWindow);
}

// ---- text and selection

std::u32string TCustomEdit::Chars() {
  return DecodeUtf8(GetText());
}

void TCustomEdit::SetSelStart(int Value) {
  int N = static_cast<int>(Chars().size());
  Value = std::clamp(Value, 0, N);
  Select(Value, Value);
}

void TCustomEdit::SetSelLength(int Value) {
  int N = static_cast<int>(Chars().size());
  int Start = SelStart();
  Select(Start, std::clamp(Start + Value, 0, N));
}

std::string TCustomEdit::SelText() {
  std::u32string C = Chars();
  return EncodeUtf8(C.substr(SelStart(), SelLength()));
}

void TCustomEdit::SetSelText(const std::string& Value) {
  Replace(SelStart(), SelStart() + SelLength(), DecodeUtf8(Value));
}

void TCustomEdit::SelectAll() {
  Select(0, static_cast<int>(Chars().size()));
}

void TCustomEdit::CopyToClipboard() {
  if (SelLength() > 0)
    SetClipboardText(SelText());
}

void TCustomEdit::CutToClipboard() {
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
// caret after the inserted text and fires OnChange once.
void TCustomEdit::Replace(int From, int To, const std::u32string& With) {
  if (FReadOnly)
    return;
  std::u32string C = Chars();
  std::u32string Insert = With;
  if (FMaxLength > 0) {
    int Room = FMaxLength - (static_cast<int>(C.size()) - (To - From));
    Insert.resize(std::clamp(static_cast<int>(Insert.size()), 0, std::max(Room, 0)));
  }
  if (Insert.empty() && From == To)
    return;
  C.replace(From, To - From, Insert);
  int Caret = From + static_cast<int>(Insert.size());
  FAnchor = FCaret = Caret;
  FEditing = true;
  try {
    SetText(EncodeUtf8(C));
  } catch (...) {
    FEditing = false;
    throw;
  }
  FEditing = false;
}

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
  FMaxLength = Value;
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle)
    return;
  FBorderStyle = Value;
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

int TCustomEdit::TextWidth(const std::u32string& C, int From, int To) {
  return GetFontFace(Font()->Desc())->TextWidth(EncodeUtf8(C.substr(From, To - From)));
}

const std::vector<TCustomEdit::TLine>& TCustomEdit::Lines() {
  if (FLinesValid)
    return FLines;
  FLines.clear();
  std::u32string C = Chars();
  const int N = static_cast<int>(C.size());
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
        int Break = LastBreak > LineStart ? LastBreak : I;
        FLines.push_back({LineStart, Break});
        LineStart = Break;
      }
      if (HardEnd >= N)
        break;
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
  for (size_t I = 0; I + 1 < L.size(); ++I) {
    // A position at a wrap belongs to the next line; at a hard break, to this one.
    if (Pos < L[I + 1].Start || (Pos == L[I].End && L[I].End < L[I + 1].Start))
      return static_cast<int>(I);
  }
  return static_cast<int>(L.size()) - 1;
}

TPoint TCustomEdit::CaretPoint(int Pos) {
  std::u32string C = Chars();
  const auto& L = Lines();
  int Line = LineOf(Pos);
  int X = kMargin + TextWidth(C, L[Line].Start, Pos) - FScrollX;
  int Y = FMultiLine ? kMargin + (Line - FTopLine) * LineHeight()
                     : (GetClientRect().Height() - LineHeight()) / 2;
  return {X, Y};
}

int TCustomEdit::PosAt(int X, int Y) {
  std::u32string C = Chars();
  const auto& L = Lines();
  int Line = 0;
  if (FMultiLine) {
    int Row = Y < kMargin ? -1 : (Y - kMargin) / LineHeight();
    Line = std::clamp(FTopLine + Row, 0, static_cast<int>(L.size()) - 1);
  }
  auto Face = GetFontFace(Font()->Desc());
  int Left = kMargin - FScrollX;
  int Pos = L[Line].Start;
  // The caret goes before the character whose middle lies right of the point.
  while (Pos < L[Line].End) {
    int W = Face->Advance(C[Pos]);
    if (X < Left + W / 2)
      break;
    Left += W;
    ++Pos;
  }
  return Pos;
}

void TCustomEdit::ScrollToCaret() {
  if (!FMultiLine) {
    std::u32string C = Chars();
    int CaretX = TextWidth(C, 0, FCaret);
    int Room = std::max(GetClientRect().Width() - 2 * kMargin, 1);
    if (CaretX - FScrollX > Room - 1)
      FScrollX = CaretX - Room + 1;
    if (CaretX < FScrollX)
      FScrollX = CaretX;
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
  if (Key == 0)
    return;
  const bool Extend = Shift.Contains(ssShift);
  const int N = static_cast<int>(Chars().size());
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

void TCustomEdit::WMChar(TMessage& Message) {
  const auto Code = static_cast<char32_t>(Message.WParam);
  if (Code < 0x80) {
    // Only ASCII fits the char that KeyPress may change or swallow.
    char Key = static_cast<char>(Code);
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
    if (static_cast<unsigned char>(Key) < 0x20 || Key == 0x7F)
      return;  // other control characters are not text
    Replace(SelStart(), SelStart() + SelLength(), std::u32string(1, static_cast<char32_t>(Key)));
    return;
  }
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
  FSelecting = false;
  Invalidate();
}

void TCustomEdit::WMSize(TMessage& Message) {
  TWinControl::WMSize(Message);
  FLinesValid = false;
  ScrollToCaret();
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  FLinesValid = false;
  ScrollToCaret();
}

// ---- messages of the platform's edits

void TCustomEdit::EMGetSel(TMessage& Message) {
  Message.Result = (SelStart() & 0xFFFF) | ((SelStart() + SelLength()) & 0xFFFF) << 16;
}

void TCustomEdit::EMSetSel(TMessage& Message) {
  const int N = static_cast<int>(Chars().size());
  const auto Start = static_cast<int>(Message.WParam);
  const auto End = static_cast<int>(Message.LParam);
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
    FSelecting = true;
    if (!Focused() && CanFocus())
      SetFocus();
    MoveCaret(PosAt(X, Y), Shift.Contains(ssShift));
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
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
  const std::u32string Text = Chars();
  const auto& L = Lines();
  const int H = LineHeight();
  const bool Focus = Focused();
  const int SelFrom = SelStart();
  const int SelTo = SelStart() + SelLength();
  const TColor TextColor = Enabled() ? Font()->Color() : clGrayText;
  C.Brush().SetStyle(bsClear);
  for (int I = FMultiLine ? FTopLine : 0; I < static_cast<int>(L.size()); ++I) {
    TPoint P = CaretPoint(L[I].Start);
    if (P.Y >= Client.Bottom)
      break;
    // Three runs: before, inside and after the selection (shown only while focused).
    int Cuts[4] = {L[I].Start, std::clamp(SelFrom, L[I].Start, L[I].End),
                   std::clamp(SelTo, L[I].Start, L[I].End), L[I].End};
    if (!Focus)
      Cuts[1] = Cuts[2] = L[I].End;
    int X = P.X;
    for (int Run = 0; Run < 3; ++Run) {
      if (Cuts[Run] == Cuts[Run + 1])
        continue;
      int W = TextWidth(Text, Cuts[Run], Cuts[Run + 1]);
      const bool Selected = Run == 1;
      if (Selected) {
        C.Brush().SetColor(clHighlight);
        C.FillRect(Rect(X, P.Y, X + W, P.Y + H));
        C.Brush().SetStyle(bsClear);
      }
      C.Font().SetColor(Selected ? clHighlightText : TextColor);
      C.TextOut(X, P.Y, EncodeUtf8(Text.substr(Cuts[Run], Cuts[Run + 1] - Cuts[Run])));
      X += W;
    }
  }
  if (Focus) {
    TPoint P = CaretPoint(FCaret);
    C.Brush().SetColor(Font()->Color());
    C.FillRect(Rect(P.X, P.Y, P.X + 1, P.Y + H));
  }
}

}  // namespace host
