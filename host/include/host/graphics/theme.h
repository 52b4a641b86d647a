// The theme: the current value of every system colour, taken from a colour scheme, and the
// system metrics. Drawing resolves system colours here at the moment it draws, so a change of
// scheme shows as soon as the windows repaint.
#pragma once

#include <cstdint>

#include "host/core/colors.h"

namespace host {

// The RGB value of a colour; system colours take their current theme value. clNone and
// clDefault have no RGB value and resolve to black.
TColor ColorToRGB(TColor Color);

// The theme's value of a system colour index (COLOR_BTNFACE ...); an unknown index fails.
TColor GetSysColor(int Index);
// Replaces a theme colour, for a backend that follows the desktop or for tests.
void SetSysColor(int Index, TColor RGBValue);
// Back to the built-in classic scheme.
void ResetSysColors();

// The built-in colour schemes. Classic is the light-grey look with navy selections that pixel
// tests pin; Modern is flat light greys with a blue selection. A scheme gives values to the
// system colours only: fixed colours (clSilver, clNavy ...) are the same in every scheme.
enum class TColorScheme { Classic, Modern };
// Gives every system colour its value in Scheme (replacing any SetSysColor value). The library
// never chooses a scheme itself: it starts with Classic until the application says otherwise.
void SetColorScheme(TColorScheme Scheme);
// The scheme the system colours were last set from.
TColorScheme ColorScheme();

// Called after every change of the system colours (SetSysColor, ResetSysColors,
// SetColorScheme): the window manager installs one that tells its windows (WM_SYSCOLORCHANGE)
// and repaints them. nullptr removes it. Returns the handler it replaces.
using TSysColorChangeHandler = void (*)();
TSysColorChangeHandler SetSysColorChangeHandler(TSysColorChangeHandler Handler);

// System metric indexes, numbered as the platform's SM_ constants.
enum TSystemMetric : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYHSCROLL = 3,
  SM_CYCAPTION = 4,
  SM_CXBORDER = 5,
  SM_CYBORDER = 6,
  SM_CXDLGFRAME = 7,
  SM_CYDLGFRAME = 8,
  SM_CYVTHUMB = 9,
  SM_CXHTHUMB = 10,
  SM_CXICON = 11,
  SM_CYICON = 12,
  SM_CXCURSOR = 13,
  SM_CYCURSOR = 14,
  SM_CYMENU = 15,
  SM_CYVSCROLL = 20,
  SM_CXHSCROLL = 21,
  SM_CXDOUBLECLK = 36,
  SM_CYDOUBLECLK = 37,
  SM_CXEDGE = 45,
  SM_CYEDGE = 46,
  SM_CXSMICON = 49,
  SM_CYSMICON = 50,
  SM_CYSMCAPTION = 51,
  SM_CXSMSIZE = 52,
  SM_CYSMSIZE = 53,
  SM_CXDRAG = 68,
  SM_CYDRAG = 69,
  SM_METRIC_COUNT = 100
};

// The value of a metric; indexes the table does not know give 0, as on the platform.
int GetSystemMetrics(int Index);
// Replaces a metric (the backend sets the screen size); an index out of range fails.
void SetSystemMetric(int Index, int Value);
void ResetSystemMetrics();

}  // namespace host
