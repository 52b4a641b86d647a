// Frame controls: the scroll arrows and caption buttons of the classic look.
#pragma once

#include <cstdint>

#include "host/graphics/dc.h"

namespace host {

enum TFrameControlType : uint32_t { DFC_CAPTION = 1, DFC_SCROLL = 3 };

enum TFrameControlState : uint32_t {
  DFCS_CAPTIONCLOSE = 0x0000,
  DFCS_CAPTIONMIN = 0x0001,
  DFCS_CAPTIONMAX = 0x0002,
  DFCS_CAPTIONRESTORE = 0x0003,
  DFCS_CAPTIONHELP = 0x0004,
  DFCS_SCROLLUP = 0x0000,
  DFCS_SCROLLDOWN = 0x0001,
  DFCS_SCROLLLEFT = 0x0002,
  DFCS_SCROLLRIGHT = 0x0003,
  DFCS_INACTIVE = 0x0100,
  DFCS_PUSHED = 0x0200,
  DFCS_FLAT = 0x4000,
  DFCS_MONO = 0x8000,
};

// Draws the button of Type and State over R: a raised face (sunken for a pushed caption button,
// a flat shadow frame for a pushed arrow) with the glyph centred on it, one pixel lower and to
// the right when pushed, embossed in shadow and highlight when inactive. An unknown type or
// glyph fails.
void DrawFrameControl(HDC DC, const TRect& R, uint32_t Type, uint32_t State);

}  // namespace host
