// The layout of DrawText: prefix characters, line breaks, word wrap, ellipses, alignment.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/graphics/text.h"
#include "textrun.h"

namespace host {
namespace {

constexpr std::string_view kEllipsis = "...";

struct TLine {
  std::string Text;
  int32_t Width = 0;
  int32_t Underline = -1;  // byte offset of the prefixed character, -1 for none
};

struct TPrefixed {
  std::string Text;
  int32_t Underline = -1;
};

// Removes the prefix characters: "&x" shows x underlined, "&&" shows "&", a final "&" nothing.
// The last prefixed character is the one underlined.
TPrefixed StripPrefixes(std::string_view Text) {
  TPrefixed Out;
  Out.Text.reserve(Text.size());
  for (size_t I = 0; I < Text.size(); ++I) {
    size_t Amp = std::min(Text.find('&', I), Text.size());
    Out.Text.append(Text, I, Amp - I);
    I = Amp;
    if (I + 1 >= Text.size())
      break;
    if (Text[I + 1] != '&')
      Out.Underline = static_cast<int32_t>(Out.Text.size());
    Out.Text += Text[++I];
  }
  return Out;
}

bool IsBreakChar(char C) {
  return C == '\n' || C == '\r';
}

class TLayout {
 public:
  TLayout(TFontFace& Face, uint32_t Format, int32_t Width, int32_t TabWidth)
      : FFace(Face), FFormat(Format), FWidth(Width), FTab(TabWidth) {}

  // Splits the text into paragraphs and wraps each; Underline moves with its character.
  std::vector<TLine> Lines(const TPrefixed& P) {
    std::vector<TLine> Out;
    const std::string& T = P.Text;
    if (FFormat & DT_SINGLELINE) {
      TLine L;
      L.Text.reserve(T.size());
      for (size_t From = 0; From < T.size();) {
        size_t To = std::find_if(T.begin() + From, T.end(), IsBreakChar) - T.begin();
        if (P.Underline >= static_cast<int32_t>(From) && P.Underline < static_cast<int32_t>(To))
          L.Underline = static_cast<int32_t>(L.Text.size() + (P.Underline - From));
        L.Text.append(T, From, To - From);
        From = To + 1;
      }
      L.Width = Measure(L.Text);
      Out.push_back(std::move(L));
      return Out;
    }
    size_t Start = 0;
    while (true) {
      size_t End = Start;
      while (End < T.size() && !IsBreakChar(T[End]))
        ++End;
      int32_t U =
          P.Underline >= static_cast<int32_t>(Start) && P.Underline < static_cast<int32_t>(End)
              ? P.Underline - static_cast<int32_t>(Start)
              : -1;
      Paragraph(std::string_view(T).substr(Start, End - Start), U, Out);
      if (End >= T.size())
        break;
      Start = End + ((T[End] == '\r' && End + 1 < T.size() && T[End + 1] == '\n') ? 2 : 1);
    }
    return Out;
  }

  int32_t Measure(std::string_view S) const { return text::MeasureRun(FFace, S, FTab); }

  // Shortens the line so that it and an ellipsis fit the width: whole characters are cut from
  // its end (after its trailing spaces), so the text kept is the longest prefix that ends before
  // a character's first byte and fits with the ellipsis. The prefixes are measured in one pass
  // that ends where they stop fitting.
  void Ellipsize(TLine& L) const {
    std::string_view T = L.Text;
    while (!T.empty() && T.back() == ' ')
      T.remove_suffix(1);
    const int64_t Room = int64_t{FWidth} - Measure(kEllipsis);
    text::TRunPen Pen(FFace, FTab);
    size_t Keep = 0;
    size_t Pos = 0;
    for (;;) {
      bool CharStart = Pos == T.size() || (static_cast<unsigned char>(T[Pos]) & 0xC0) != 0x80;
      if (CharStart && Pen.X() <= Room)
        Keep = Pos;
      // Advances are never negative: once a prefix is too wide, every longer one is.
      if (Pos == T.size() || Pen.X() > Room)
        break;
      Pen.Add(NextCodePoint(T, Pos));
    }
    if (L.Underline >= static_cast<int32_t>(Keep))
      L.Underline = -1;
    L.Text = std::string(T.substr(0, Keep)) + std::string(kEllipsis);
    L.Width = Measure(L.Text);
  }

 private:
  void Paragraph(std::string_view P, int32_t Underline, std::vector<TLine>& Out) {
    if (!(FFormat & DT_WORDBREAK) || P.empty()) {
      Out.push_back({std::string(P), Measure(P), Underline});
      return;
    }
    size_t Pos = 0;
    while (Pos < P.size()) {
      size_t End = BreakAfter(P, Pos);
      std::string_view Piece = P.substr(Pos, End - Pos);
      while (!Piece.empty() && Piece.back() == ' ')
        Piece.remove_suffix(1);
      int32_t U = Underline >= static_cast<int32_t>(Pos) &&
                          Underline < static_cast<int32_t>(Pos + Piece.size())
                      ? Underline - static_cast<int32_t>(Pos)
                      : -1;
      Out.push_back({std::string(Piece), Measure(Piece), U});
      Pos = End;
      while (Pos < P.size() && P[Pos] == ' ')
        ++Pos;
    }
  }

  // The end of the line that starts at Pos: after the last word that fits, else (a single word
  // too wide) at the word's end, or with DT_EDITCONTROL at the last character that fits.
  size_t BreakAfter(std::string_view P, size_t Pos) const {
    size_t LastBreak = std::string_view::npos;
    text::TRunPen Pen(FFace, FTab);
    size_t I = Pos;
    while (I < P.size()) {
      size_t Next = I;
      Pen.Add(NextCodePoint(P, Next));
      if (P[I] == ' ') {
        LastBreak = I;
      } else if (Pen.X() > FWidth) {
        if (LastBreak != std::string_view::npos)
          return LastBreak;
        if (FFormat & DT_EDITCONTROL)
          return I > Pos ? I : Next;
        size_t WordEnd = P.find(' ', I);
        return WordEnd == std::string_view::npos ? P.size() : WordEnd;
      }
      I = Next;
    }
    return P.size();
  }

  TFontFace& FFace;
  uint32_t FFormat;
  int32_t FWidth;
  int32_t FTab;
};

// The measure of a text that lays out as one line, without building the lines: it has no line
// breaks and no prefix characters to take out, and it stays on one line or, wrapped, fits the
// width whole (advances are never negative, so a text that fits whole is never broken, and its
// one line drops only its trailing spaces). Sets R as DrawText's layout would; false leaves
// the text to that layout.
bool MeasureOneLine(TFontFace& Face, std::string_view Text, TRect& R, uint32_t Format,
                    int32_t TabWidth, int32_t LineHeight) {
  if (std::any_of(Text.begin(), Text.end(), IsBreakChar))
    return false;
  if (!(Format & DT_NOPREFIX) && Text.find('&') != std::string_view::npos)
    return false;
  int32_t Width = text::MeasureRun(Face, Text, TabWidth);
  if ((Format & (DT_SINGLELINE | DT_WORDBREAK)) == DT_WORDBREAK && !Text.empty()) {
    // A measure held at the 32-bit limit may hide a longer text.
    if (Width == INT32_MAX || Width > text::ClampToInt32(int64_t{R.Right} - R.Left))
      return false;
    // Without trailing spaces the line is the text, already measured.
    size_t End = Text.find_last_not_of(' ');
    if (End + 1 != Text.size()) {
      Width = text::MeasureRun(Face, Text.substr(0, End == std::string_view::npos ? 0 : End + 1),
                               TabWidth);
    }
  }
  R.Right = text::ClampToInt32(int64_t{R.Left} + Width);
  R.Bottom = text::ClampToInt32(int64_t{R.Top} + LineHeight);
  return true;
}

constexpr int64_t kNoDrawing = int64_t{1} << 30;

// Draws one laid-out line with the top-left corner of its cell at (X, Y): its background in
// OPAQUE mode, its text and the underline of its prefixed character.
void DrawLine(TDeviceContext& DC, const TLine& L, int32_t X, int32_t Y, int32_t LineHeight,
              int32_t TabWidth, const TRect* Clip) {
  TFontFace& Face = DC.FontFace();
  if (DC.BkMode() == OPAQUE) {
    text::FillClipped(DC, {X, Y, text::ClampToInt32(int64_t{X} + L.Width), Y + LineHeight},
                      DC.BkColor(), Clip);
  }
  int32_t Baseline = Y + Face.Metrics().tmAscent;
  text::DrawRun(DC, X, Baseline, L.Text, TabWidth, Clip);
  if (L.Underline >= 0) {
    std::string_view Before = std::string_view(L.Text).substr(0, L.Underline);
    size_t Pos = L.Underline;
    char32_t Ch = NextCodePoint(L.Text, Pos);
    int32_t X0 = text::ClampToInt32(int64_t{X} + text::MeasureRun(Face, Before, TabWidth));
    int32_t T = Face.LineThickness();
    int32_t UY = Baseline + Face.UnderlinePosition() - T / 2;
    text::FillClipped(DC, {X0, UY, text::ClampToInt32(int64_t{X0} + Face.Advance(Ch)), UY + T},
                      DC.TextColor(), Clip);
  }
}

}  // namespace

int DrawText(HDC Handle, std::string_view Text, TRect& R, uint32_t Format) {
  TDeviceContext& DC = CheckDC(Handle);
  TFontFace& Face = DC.FontFace();
  const TTextMetric& TM = Face.Metrics();
  int32_t LineHeight = TM.tmHeight + ((Format & DT_EXTERNALLEADING) ? TM.tmExternalLeading : 0);
  int32_t TabWidth = (Format & DT_EXPANDTABS) ? 8 * std::max(1, TM.tmAveCharWidth) : 0;
  if ((Format & DT_CALCRECT) && MeasureOneLine(Face, Text, R, Format, TabWidth, LineHeight))
    return text::ClampToInt32(int64_t{R.Bottom} - R.Top);
  TPrefixed P = (Format & DT_NOPREFIX) ? TPrefixed{std::string(Text), -1} : StripPrefixes(Text);
  if (Format & DT_HIDEPREFIX)
    P.Underline = -1;
  // Positions are worked out in 64 bits: a rectangle may span the whole 32-bit range and a text
  // may have more lines than fit in it.
  const int64_t Width = int64_t{R.Right} - R.Left;
  const int64_t Height = int64_t{R.Bottom} - R.Top;
  TLayout Layout(Face, Format, text::ClampToInt32(Width), TabWidth);
  std::vector<TLine> Lines = Layout.Lines(P);
  const int64_t Total = static_cast<int64_t>(Lines.size()) * LineHeight;

  if (Format & DT_CALCRECT) {
    int32_t Widest = 0;
    for (const TLine& L : Lines)
      Widest = std::max(Widest, L.Width);
    R.Right = text::ClampToInt32(int64_t{R.Left} + Widest);
    R.Bottom = text::ClampToInt32(R.Top + Total);
    return text::ClampToInt32(int64_t{R.Bottom} - R.Top);
  }

  bool LeftOut = false;
  if ((Format & DT_EDITCONTROL) && !(Format & DT_SINGLELINE)) {
    size_t Fit = 1;
    if (LineHeight > 0 && Height > 0)
      Fit = std::max<size_t>(1, static_cast<size_t>(Height / LineHeight));
    if (Lines.size() > Fit) {
      Lines.resize(Fit);
      LeftOut = true;
    }
  }
  if (Format & DT_END_ELLIPSIS) {
    for (size_t I = 0; I < Lines.size(); ++I) {
      bool Last = I + 1 == Lines.size();
      if (Lines[I].Width > Width || (Last && LeftOut))
        Layout.Ellipsize(Lines[I]);
    }
  }

  int64_t Top = R.Top;
  if (Format & DT_SINGLELINE) {
    if (Format & DT_VCENTER) {
      Top = R.Top + (Height - LineHeight) / 2;
    } else if (Format & DT_BOTTOM) {
      Top = int64_t{R.Bottom} - LineHeight;
    }
  }
  const TRect* Clip = (Format & DT_NOCLIP) ? nullptr : &R;
  int64_t Y = Top;
  for (const TLine& L : Lines) {
    int64_t X = R.Left;
    if (Format & DT_CENTER) {
      X = R.Left + (Width - L.Width) / 2;
    } else if (Format & DT_RIGHT) {
      X = int64_t{R.Right} - L.Width;
    }
    // Far outside any surface a line shows nothing.
    if (std::max(std::abs(X), std::abs(Y)) < kNoDrawing)
      DrawLine(DC, L, static_cast<int32_t>(X), static_cast<int32_t>(Y), LineHeight, TabWidth, Clip);
    Y += LineHeight;
  }
  return text::ClampToInt32(Top - R.Top + Total);
}

}  // namespace host
