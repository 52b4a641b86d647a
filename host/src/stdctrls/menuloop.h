// The modal loop of a popup menu: its windows, their painting, and the input that drives them.
#pragma once

#include "host/graphics/geometry.h"

namespace host {

class TMenuItem;

// Shows the items of Root at a screen point and runs until the menu closes; returns the chosen
// item (nullptr when the menu was cancelled or had nothing to show).
TMenuItem* RunMenuLoop(TMenuItem* Root, TPoint At);

}  // namespace host
