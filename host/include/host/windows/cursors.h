// Cursors: the built-in shapes by their platform identifiers, shapes a library draws itself, and
// the cursor shown now. A backend shows the shape (headless keeps only the handle).
#pragma once

#include <string>
#include <string_view>

#include "host/graphics/geometry.h"
#include "host/graphics/surface.h"

namespace host {

// A cursor shape. Built-in shapes have an Id and an empty Image (the backend draws them);
// created shapes carry their picture (transparent pixels have alpha 0) and hot spot.
struct TCursorShape {
  int Id = 0;
  std::string Name;
  TPoint HotSpot;
  TSurface Image;
};
using HCURSOR = const TCursorShape*;

// Identifiers of the built-in cursors.
enum : int {
  IDC_ARROW = 32512,
  IDC_IBEAM = 32513,
  IDC_WAIT = 32514,
  IDC_CROSS = 32515,
  IDC_UPARROW = 32516,
  IDC_SIZENWSE = 32642,
  IDC_SIZENESW = 32643,
  IDC_SIZEWE = 32644,
  IDC_SIZENS = 32645,
  IDC_SIZEALL = 32646,
  IDC_NO = 32648,
  IDC_HAND = 32649,
  IDC_APPSTARTING = 32650,
  IDC_HELP = 32651,
};

// A built-in cursor; an unknown identifier fails with EWindowError.
HCURSOR LoadCursor(int Id);
// The cursor of the named cursor resource (host/graphics/resources.h), made on first use and
// shared like the built-in shapes; an unknown name fails with EResourceError.
HCURSOR LoadCursor(std::string_view Name);
// A cursor of one's own; it lives until DestroyCursor (or the window manager shuts down).
HCURSOR CreateCursor(const TSurface& Image, TPoint HotSpot, std::string Name = {});
void DestroyCursor(HCURSOR Cursor);
// Shows Cursor (nullptr: none) and returns the one shown before.
HCURSOR SetCursor(HCURSOR Cursor);
HCURSOR GetCursor();

}  // namespace host
