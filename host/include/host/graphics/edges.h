// Three-dimensional edges in the classic look.
#pragma once

#include <cstdint>

#include "host/graphics/dc.h"

namespace host {

// Edge kinds: the outer ring and the inner ring, each raised or sunken.
enum TBorderEdge : uint32_t {
  BDR_RAISEDOUTER = 0x0001,
  BDR_SUNKENOUTER = 0x0002,
  BDR_RAISEDINNER = 0x0004,
  BDR_SUNKENINNER = 0x0008,
  BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER,
  BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER,
  BDR_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
  BDR_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER,
  EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER,
  EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER,
  EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER,
};

// Which sides are drawn and how.
enum TBorderFlag : uint32_t {
  BF_LEFT = 0x0001,
  BF_TOP = 0x0002,
  BF_RIGHT = 0x0004,
  BF_BOTTOM = 0x0008,
  BF_TOPLEFT = BF_TOP | BF_LEFT,
  BF_TOPRIGHT = BF_TOP | BF_RIGHT,
  BF_BOTTOMLEFT = BF_BOTTOM | BF_LEFT,
  BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT,
  BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM,
  BF_MIDDLE = 0x0800,  // fill the inside
  BF_ADJUST = 0x2000,  // shrink the rectangle by the drawn edges
  BF_FLAT = 0x4000,    // one colour per ring: shadow outside, face inside
  BF_MONO = 0x8000,    // one colour per ring: window frame outside, window inside
};

// Draws the rings of Edge on the sides of Flags inside R, outermost first, each one pixel
// wide: the left and top sides in the ring's top-left shade, then the right and bottom sides in
// its bottom-right shade, so the top-right and bottom-left corners take the latter. A ring with
// both its raised and sunken bits is drawn sunken. With BF_ADJUST, R becomes the area inside
// the drawn sides.
void DrawEdge(HDC DC, TRect& R, uint32_t Edge, uint32_t Flags);

}  // namespace host
