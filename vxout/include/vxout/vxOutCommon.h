// Common routines of the library exported for applications.
#pragma once

#include <string>

#include "host/core/typeinfo.h"
#include "host/graphics/gradient.h"

namespace vx {

// Asks the desktop to open URL with its default action (a web page in the browser, a mail
// address in the mail program, a document by its type): the text goes to the desktop's opener as
// one argument, and is never started as a program, even when it names one. A failure is ignored,
// as is a text that cannot be opened (not an URL nor an existing file, or one with a NUL
// character, which opens nothing rather than a shortened text): there is nothing an about box
// could do about it, and it returns nothing.
void JumpToURL(const std::string& URL);

// What the background of an item list (and, in its gradient part, of the header bar) shows.
// - bkmNone: Color.
// - bkmGradientHorz, bkmGradientVert: a gradient from GradientBeginColor (left or top) to
//   GradientEndColor (right or bottom).
// - bkmCenter: Color with the bitmap at its own size in the centre of the client area.
// - bkmStretch: the bitmap stretched over the client area.
// - bkmTile: the bitmap repeated from the client area's top-left corner.
// A bitmap mode with an empty bitmap shows Color.
HOST_ENUM(TBackgroundModeGlobal, bkmNone, bkmGradientHorz, bkmGradientVert, bkmCenter, bkmStretch,
          bkmTile)

// The gradient fill in bands and the horizontal centring of a rectangle, shared by the header
// bar and the item list; they live in the host's graphics module.
using host::FillGradient;
using host::HCenterRect;

}  // namespace vx
