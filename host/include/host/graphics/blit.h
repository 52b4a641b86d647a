// Block transfers between device contexts: copies with raster operations, stretched copies,
// copies with a transparent colour key, and alpha blending. Destination pixels whose source
// lies outside the source surface stay as they are.
#pragma once

#include <cstdint>

#include "host/core/colors.h"
#include "host/graphics/dc.h"

namespace host {

// Ternary raster operations, with the platform's codes.
enum TRasterOp : uint32_t {
  SRCCOPY = 0x00CC0020,
  SRCPAINT = 0x00EE0086,
  SRCAND = 0x008800C6,
  SRCINVERT = 0x00660046,
  NOTSRCCOPY = 0x00330008,
  PATCOPY = 0x00F00021,
  PATINVERT = 0x005A0049,
  DSTINVERT = 0x00550009,
  BLACKNESS = 0x00000042,
  WHITENESS = 0x00FF0062,
};

// Combines the W x H block at (SrcX, SrcY) of Src with the block at (X, Y) of Dst. Operations
// that take no source (PATCOPY, PATINVERT with Dst's brush; DSTINVERT, BLACKNESS, WHITENESS)
// accept a null Src. An unknown operation fails.
void BitBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
            int32_t SrcY, uint32_t Rop);
// The same with the source block of SrcW x SrcH scaled to W x H (nearest pixel). Non-positive
// sizes draw nothing.
void StretchBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
                int32_t SrcY, int32_t SrcW, int32_t SrcH, uint32_t Rop);
// Copies (and scales) the source block, leaving the destination unchanged where the source
// colour equals Transparent (a system colour is resolved first).
void TransparentBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
                    int32_t SrcY, int32_t SrcW, int32_t SrcH, TColor Transparent);
// Lays the source block (scaled) over the destination by its per-pixel alpha.
void AlphaBlend(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
                int32_t SrcY, int32_t SrcW, int32_t SrcH);
// A block filled from Dst's brush or by a source-less operation (PATCOPY, PATINVERT, DSTINVERT,
// BLACKNESS, WHITENESS).
void PatBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, uint32_t Rop);

}  // namespace host
