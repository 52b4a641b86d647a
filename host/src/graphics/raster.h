// The 32-bit pixel loops that every primitive ends in. They work on whole spans so that the
// compiler emits vector code; the colour operations keep the destination's alpha, a plain copy
// takes the source's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/graphics/surface.h"

namespace host::raster {

// How a source value combines with the destination pixel.
enum class TPixelOp : uint8_t {
  Copy,       // source
  Xor,        // destination ^ source
  NotXor,     // ~(destination ^ source)
  And,        // destination & source
  Or,         // destination | source
  NotCopy,    // ~source
  InvertDst,  // ~destination
  Nop,        // destination
  NotOr,      // ~(destination | source)
  AndNot,     // destination & ~source
  AndNotDst,  // ~destination & source
  NotAnd,     // ~(destination & source)
  OrNot,      // destination | ~source
  OrNotDst,   // ~destination | source
};

void Fill(TPixel* Dst, size_t Count, TPixel Value);
// Combines a constant with every pixel of the span.
void ApplyConst(TPixel* Dst, size_t Count, TPixel Value, TPixelOp Op);
// Combines the source span with the destination span; they must not overlap unless Op is Copy.
void ApplyRow(TPixel* Dst, const TPixel* Src, size_t Count, TPixelOp Op);
// One pixel, for lines and single points.
TPixel Apply(TPixel Dst, TPixel Src, TPixelOp Op);

// Lays the straight-alpha source over the destination.
void BlendRow(TPixel* Dst, const TPixel* Src, size_t Count);
// Lays Color over the destination with the per-pixel coverage (0 to 255) of a glyph.
void BlendCoverage(TPixel* Dst, const uint8_t* Coverage, size_t Count, TPixel Color);
// Copies the source where its pixel (alpha ignored) differs from Key.
void CopyKeyed(TPixel* Dst, const TPixel* Src, size_t Count, TPixel Key);

}  // namespace host::raster
