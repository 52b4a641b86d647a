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
// Lays Color over a Width x Height block of the destination with the per-pixel coverage (0 to
// 255) of a glyph; the pitches are the distances between rows, in pixels and in bytes. Every
// channel, alpha included (Color counts as opaque), becomes round((Color * C + Dst * (255 - C)) /
// 255): untouched at coverage 0, Color at 255.
void BlendCoverage(TPixel* Dst, size_t DstPitch, const uint8_t* Coverage, size_t CoveragePitch,
                   size_t Width, size_t Height, TPixel Color);
// Copies the source where its pixel (alpha ignored) differs from Key.
void CopyKeyed(TPixel* Dst, const TPixel* Src, size_t Count, TPixel Key);

}  // namespace host::raster
