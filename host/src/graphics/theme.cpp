/*
 * Keeps the system colours and system metrics in tables that start from built-in values and can be
 * changed at run time. ColorToRGB and GetSysColor read the current table, so a change shows at the
 * next lookup. Colour changes are stored first and then reported to the one registered handler,
 * while metric changes are reported to nobody. The tables have no locking, so callers on several
 * threads must take turns themselves.
 */
#include "host/graphics/theme.h"

#include <array>
#include <string>
#include <utility>

#include "host/core/exceptions.h"

namespace host {
namespace {

// The classic light-grey scheme. Every 3-D shade differs from the others so that each edge
// style can be told apart pixel by pixel.
constexpr std::array<TColor, COLOR_SYSTEM_COUNT> ClassicColors = [] {
  // Zeroes the whole table first, so an index without an assignment below is black. The lambda
  // runs at compile time, where an index outside the array is an error.
  std::array<TColor, COLOR_SYSTEM_COUNT> C{};
  C[COLOR_SCROLLBAR] = RGB(192, 192, 192);
  C[COLOR_BACKGROUND] = RGB(0, 128, 128);
  C[COLOR_ACTIVECAPTION] = RGB(0, 0, 128);
  C[COLOR_INACTIVECAPTION] = RGB(128, 128, 128);
  C[COLOR_MENU] = RGB(192, 192, 192);
  C[COLOR_WINDOW] = RGB(255, 255, 255);
  C[COLOR_WINDOWFRAME] = RGB(0, 0, 0);
  C[COLOR_MENUTEXT] = RGB(0, 0, 0);
  C[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
  C[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
  C[COLOR_ACTIVEBORDER] = RGB(192, 192, 192);
  C[COLOR_INACTIVEBORDER] = RGB(192, 192, 192);
  C[COLOR_APPWORKSPACE] = RGB(128, 128, 128);
  C[COLOR_HIGHLIGHT] = RGB(0, 0, 128);
  C[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  // From dark shadow to highlight the five edge shades are 0, 128, 192, 223 and 255; a new value
  // for one must not meet its neighbour.
  C[COLOR_BTNFACE] = RGB(192, 192, 192);
  C[COLOR_BTNSHADOW] = RGB(128, 128, 128);
  C[COLOR_GRAYTEXT] = RGB(128, 128, 128);
  C[COLOR_BTNTEXT] = RGB(0, 0, 0);
  C[COLOR_INACTIVECAPTIONTEXT] = RGB(192, 192, 192);
  C[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
  C[COLOR_3DDKSHADOW] = RGB(0, 0, 0);
  C[COLOR_3DLIGHT] = RGB(223, 223, 223);
  C[COLOR_INFOTEXT] = RGB(0, 0, 0);
  C[COLOR_INFOBK] = RGB(255, 255, 225);
  // This index is set by number and gets the same grey as the button face; without the line it
  // would be black.
  C[25] = RGB(192, 192, 192);
  C[COLOR_HOTLIGHT] = RGB(0, 0, 255);
  C[COLOR_GRADIENTACTIVECAPTION] = RGB(16, 132, 208);
  C[COLOR_GRADIENTINACTIVECAPTION] = RGB(181, 181, 181);
  C[COLOR_MENUHILIGHT] = RGB(0, 0, 128);
  C[COLOR_MENUBAR] = RGB(192, 192, 192);
  return C;
}();

// The modern light scheme: flat light-grey faces on white windows, a clear blue selection with
// white text. The 3-D shades keep the classic order (dark shadow, shadow, face, light,
// highlight, each apart from the next) so that raised and sunken edges still read.
constexpr std::array<TColor, COLOR_SYSTEM_COUNT> ModernColors = [] {
  std::array<TColor, COLOR_SYSTEM_COUNT> C{};
  C[COLOR_SCROLLBAR] = RGB(232, 232, 232);
  C[COLOR_BACKGROUND] = RGB(58, 96, 132);
  C[COLOR_ACTIVECAPTION] = RGB(32, 96, 168);
  C[COLOR_INACTIVECAPTION] = RGB(218, 218, 218);
  C[COLOR_MENU] = RGB(249, 249, 249);
  C[COLOR_WINDOW] = RGB(255, 255, 255);
  C[COLOR_WINDOWFRAME] = RGB(100, 100, 100);
  C[COLOR_MENUTEXT] = RGB(0, 0, 0);
  C[COLOR_WINDOWTEXT] = RGB(0, 0, 0);
  C[COLOR_CAPTIONTEXT] = RGB(255, 255, 255);
  C[COLOR_ACTIVEBORDER] = RGB(200, 200, 200);
  C[COLOR_INACTIVEBORDER] = RGB(218, 218, 218);
  C[COLOR_APPWORKSPACE] = RGB(180, 180, 180);
  C[COLOR_HIGHLIGHT] = RGB(0, 110, 220);
  C[COLOR_HIGHLIGHTTEXT] = RGB(255, 255, 255);
  // The edge shades here are 100, 160, 240, 248 and 255. The three lightest lie only 8 and 7
  // apart, so there is little room to shift one without merging two edges.
  C[COLOR_BTNFACE] = RGB(240, 240, 240);
  C[COLOR_BTNSHADOW] = RGB(160, 160, 160);
  C[COLOR_GRAYTEXT] = RGB(125, 125, 125);
  C[COLOR_BTNTEXT] = RGB(0, 0, 0);
  C[COLOR_INACTIVECAPTIONTEXT] = RGB(110, 110, 110);
  C[COLOR_BTNHIGHLIGHT] = RGB(255, 255, 255);
  C[COLOR_3DDKSHADOW] = RGB(100, 100, 100);
  C[COLOR_3DLIGHT] = RGB(248, 248, 248);
  C[COLOR_INFOTEXT] = RGB(64, 64, 64);
  C[COLOR_INFOBK] = RGB(255, 255, 255);
  C[25] = RGB(240, 240, 240);
  C[COLOR_HOTLIGHT] = RGB(0, 102, 204);
  // Both gradient colours equal their caption colours, so a blend from one to the other gives a
  // flat caption; in the classic table they differ.
  C[COLOR_GRADIENTACTIVECAPTION] = RGB(32, 96, 168);
  C[COLOR_GRADIENTINACTIVECAPTION] = RGB(218, 218, 218);
  C[COLOR_MENUHILIGHT] = RGB(0, 110, 220);
  C[COLOR_MENUBAR] = RGB(240, 240, 240);
  return C;
}();

// Scheme records which table was loaded last. SetSysColor changes Colors without touching it, so
// the colours may differ from those of the named scheme.
struct TColorState {
  std::array<TColor, COLOR_SYSTEM_COUNT> Colors = ClassicColors;
  TColorScheme Scheme = TColorScheme::Classic;
  TSysColorChangeHandler Changed = nullptr;
};

// Created on the first call, so it can be used from the initialisers of other statics as well.
TColorState& ColorState() {
  static TColorState State;
  return State;
}

std::array<TColor, COLOR_SYSTEM_COUNT>& Colors() {
  return ColorState().Colors;
}

// The handler is read once into a local, so it may replace or remove itself while running. If it
// sets a colour it is called again from within, so it must bring that to an end itself.
void NotifyColorsChanged() {
  if (TSysColorChangeHandler Changed = ColorState().Changed)
    Changed();
}

// Sizes of the classic look on a 1024 x 768 screen.
constexpr std::array<int, SM_METRIC_COUNT> DefaultMetrics = [] {
  // Metrics not listed here stay 0, the same answer GetSystemMetrics gives for an index out of
  // range.
  std::array<int, SM_METRIC_COUNT> M{};
  M[SM_CXSCREEN] = 1024;
  M[SM_CYSCREEN] = 768;
  M[SM_CXVSCROLL] = 17;
  M[SM_CYHSCROLL] = 17;
  M[SM_CYCAPTION] = 19;
  M[SM_CXBORDER] = 1;
  M[SM_CYBORDER] = 1;
  M[SM_CXDLGFRAME] = 3;
  M[SM_CYDLGFRAME] = 3;
  M[SM_CYVTHUMB] = 17;
  M[SM_CXHTHUMB] = 17;
  M[SM_CXICON] = 32;
  M[SM_CYICON] = 32;
  M[SM_CXCURSOR] = 32;
  M[SM_CYCURSOR] = 32;
  M[SM_CYMENU] = 19;
  M[SM_CYVSCROLL] = 17;
  M[SM_CXHSCROLL] = 17;
  M[SM_CXDOUBLECLK] = 4;
  M[SM_CYDOUBLECLK] = 4;
  M[SM_CXEDGE] = 2;
  M[SM_CYEDGE] = 2;
  M[SM_CXSMICON] = 16;
  M[SM_CYSMICON] = 16;
  M[SM_CYSMCAPTION] = 15;
  M[SM_CXSMSIZE] = 12;
  M[SM_CYSMSIZE] = 14;
  M[SM_CXDRAG] = 4;
  M[SM_CYDRAG] = 4;
  return M;
}();

// The working copy; DefaultMetrics itself stays constant so that ResetSystemMetrics can restore
// it.
std::array<int, SM_METRIC_COUNT>& Metrics() {
  static std::array<int, SM_METRIC_COUNT> Current = DefaultMetrics;
  return Current;
}

void CheckColorIndex(int Index) {
  if (Index < 0 || Index >= COLOR_SYSTEM_COUNT) {
    throw Exception("Invalid system colour index " + std::to_string(Index));
  }
}

}  // namespace

// Resolves a colour without ever throwing: a system colour whose low byte is past the table gives
// black, where GetSysColor would throw.
TColor ColorToRGB(TColor Color) {
  if (IsSystemColor(Color)) {
    int Index = Color & 0xFF;
    return Index < COLOR_SYSTEM_COUNT ? Colors()[Index] : clBlack;
  }
  // These two must be caught before the mask below, which would cut them down to an ordinary
  // colour.
  if (Color == clNone || Color == clDefault)
    return clBlack;
  return Color & 0xFFFFFF;
}

TColor GetSysColor(int Index) {
  CheckColorIndex(Index);
  return Colors()[Index];
}

void SetSysColor(int Index, TColor RGBValue) {
  CheckColorIndex(Index);
  // Only the low 24 bits are kept, so a system colour passed as the value is not looked up first.
  // The handler runs even if the colour stays the same.
  Colors()[Index] = RGBValue & 0xFFFFFF;
  NotifyColorsChanged();
}

// Goes back to the classic scheme even if the modern one was in use, and notifies the handler
// through SetColorScheme.
void ResetSysColors() {
  SetColorScheme(TColorScheme::Classic);
}

// Replaces the whole table, including colours set one by one with SetSysColor. The handler is
// called last so that it sees the new colours and the new scheme together.
void SetColorScheme(TColorScheme Scheme) {
  TColorState& State = ColorState();
  State.Colors = Scheme == TColorScheme::Modern ? ModernColors : ClassicColors;
  State.Scheme = Scheme;
  NotifyColorsChanged();
}

TColorScheme ColorScheme() {
  return ColorState().Scheme;
}

// Returns the previous handler so that the caller can put it back or call it in turn; a null
// Handler turns notification off.
TSysColorChangeHandler SetSysColorChangeHandler(TSysColorChangeHandler Handler) {
  return std::exchange(ColorState().Changed, Handler);
}

int GetSystemMetrics(int Index) {
  return Index >= 0 && Index < SM_METRIC_COUNT ? Metrics()[Index] : 0;
}

// Unlike the getter, this throws for an index out of range. It changes one entry only, so related
// sizes such as a width and its height must be set separately.
void SetSystemMetric(int Index, int Value) {
  if (Index < 0 || Index >= SM_METRIC_COUNT) {
    throw Exception("Invalid system metric index " + std::to_string(Index));
  }
  Metrics()[Index] = Value;
}

void ResetSystemMetrics() {
  Metrics() = DefaultMetrics;
}

}  // namespace host
