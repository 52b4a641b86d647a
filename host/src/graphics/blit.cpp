/*
 * Transfers blocks of pixels between device contexts, plainly, with a raster operation, a color
 * key or alpha, and at any scale. The public functions check the contexts, drop empty sizes and
 * convert logical blocks to device rectangles, then describe the combination in a TTransfer.
 * Transfer works through the destination's clip rectangles and leaves the combining of each row to
 * CombineRow. Operations that need no source are diverted to PatBlt, which fills instead of
 * copying.
 */
#include "host/graphics/blit.h"

#include <string>
#include <vector>

#include "host/core/exceptions.h"
#include "raster.h"

namespace host {
namespace {

using raster::TPixelOp;

// Decides the route: Source goes through Transfer, Pattern fills with the brush color, None needs
// neither.
enum class TSourceKind { Source, Pattern, None };

struct TRopInfo {
  TSourceKind Kind;
  TPixelOp Op;
  TPixel Constant;  // for operations with a fixed value
};

TRopInfo DecodeRop(uint32_t Rop) {
  switch (Rop) {
    case SRCCOPY:
      return {TSourceKind::Source, TPixelOp::Copy, 0};
    case SRCPAINT:
      return {TSourceKind::Source, TPixelOp::Or, 0};
    case SRCAND:
      return {TSourceKind::Source, TPixelOp::And, 0};
    case SRCINVERT:
      return {TSourceKind::Source, TPixelOp::Xor, 0};
    case NOTSRCCOPY:
      return {TSourceKind::Source, TPixelOp::NotCopy, 0};
    case PATCOPY:
      return {TSourceKind::Pattern, TPixelOp::Copy, 0};
    case PATINVERT:
      return {TSourceKind::Pattern, TPixelOp::Xor, 0};
    case DSTINVERT:
      return {TSourceKind::None, TPixelOp::InvertDst, 0};
    case BLACKNESS:
      // Black is written with kOpaque rather than 0. Constant counts only for this case and the
      // next; elsewhere it is a filler.
      return {TSourceKind::None, TPixelOp::Copy, kOpaque};
    case WHITENESS:
      return {TSourceKind::None, TPixelOp::Copy, 0xFFFFFFFFu};
    default:
      throw Exception("Unsupported raster operation " + std::to_string(Rop));
  }
}

// How one destination row gets its source pixels and combines them.
enum class TCombine { Op, Keyed, Blend };

// CombineRow reads Op only for TCombine::Op and Key only for TCombine::Keyed.
struct TTransfer {
  TCombine Combine = TCombine::Op;
  TPixelOp Op = TPixelOp::Copy;
  TPixel Key = 0;
};

void CombineRow(TPixel* Dst, const TPixel* Src, size_t Count, const TTransfer& T) {
  switch (T.Combine) {
    case TCombine::Op:
      raster::ApplyRow(Dst, Src, Count, T.Op);
      break;
    case TCombine::Keyed:
      raster::CopyKeyed(Dst, Src, Count, T.Key);
      break;
    case TCombine::Blend:
      raster::BlendRow(Dst, Src, Count);
      break;
  }
}

// The scaled transfer: destination rectangle D (device) from source rectangle S (device); every
// destination pixel samples the source pixel under its centre.
void Transfer(TDeviceContext& Dst, const TRect& D, TDeviceContext& Src, const TRect& S,
              const TTransfer& T) {
  TSurface* DS = Dst.Surface();
  TSurface* SS = Src.Surface();
  if (!DS || !SS || IsRectEmpty(D) || IsRectEmpty(S))
    return;
  // 64 bits, because the sampling formulas below multiply coordinates by sizes and could overflow
  // 32 bits.
  const int64_t DW = D.Width(), DH = D.Height(), SW = S.Width(), SH = S.Height();
  bool Unscaled = DW == SW && DH == SH;
  std::vector<TPixel> Row;
  std::vector<int32_t> Columns;
  for (const TRect& Clip : Dst.DeviceClipRects()) {
    TRect R = IntersectRect(D, Clip);
    if (IsRectEmpty(R))
      continue;
    if (Unscaled) {
      // Keep only the part whose source lies on the source surface.
      TRect SrcPart =
          IntersectRect(OffsetRect(R, S.Left - D.Left, S.Top - D.Top), SS->BoundsRect());
      // The clipped source part is shifted back to the destination. With D.Left 10, S.Left -3 and
      // width 8, columns 10 to 18 map to -3 to 5, are cut to 0 to 5 and return as 13 to 18;
      // columns 10 to 12 stay untouched.
      R = OffsetRect(SrcPart, D.Left - S.Left, D.Top - S.Top);
      if (IsRectEmpty(R))
        continue;
      int32_t SX = R.Left + S.Left - D.Left;
      // One span works only if both blocks start at column 0 and fill their rows, so that rows
      // follow each other without a gap. Operations other than a copy within one surface are
      // excluded, as they would read pixels already changed.
      if (R.Left == 0 && SX == 0 && R.Width() == DS->Width() && R.Width() == SS->Width() &&
          !(DS == SS && T.Op != TPixelOp::Copy) && T.Combine == TCombine::Op) {
        // Whole rows of equally wide surfaces: one span (memmove copes with any overlap).
        CombineRow(DS->Row(R.Top), SS->Row(R.Top + S.Top - D.Top), size_t(R.Width()) * R.Height(),
                   T);
        continue;
      }
      bool Same = DS == SS;
      bool Overlap = Same && !IsRectEmpty(IntersectRect(R, SrcPart));
      // A copy within one surface runs against the direction of the move; other operations on
      // an overlapping block read from a copy of the source rows.
      bool BottomUp = Overlap && R.Top > SrcPart.Top;
      for (int32_t K = 0; K < R.Height(); ++K) {
        int32_t Y = BottomUp ? R.Bottom - 1 - K : R.Top + K;
        int32_t SY = Y + S.Top - D.Top;
        const TPixel* Source = SS->Row(SY) + SX;
        if (Overlap && !(T.Combine == TCombine::Op && T.Op == TPixelOp::Copy)) {
          // The row is buffered because source and destination may share pixels within the same
          // row, where the order of rows does not help.
          Row.assign(Source, Source + R.Width());
          Source = Row.data();
        }
        CombineRow(DS->Row(Y) + R.Left, Source, R.Width(), T);
      }
      continue;
    }
    Columns.resize(R.Width());
    for (int32_t X = R.Left; X < R.Right; ++X) {
      // Maps the centre of a destination pixel, (X + 1/2) * SW / DW, in whole numbers by doubling
      // both sides. Stretching 2 columns to 4 samples 0, 0, 1, 1; shrinking 4 to 2 samples 1 and
      // 3.
      Columns[X - R.Left] = S.Left + static_cast<int32_t>(((2 * (X - D.Left) + 1) * SW) / (2 * DW));
    }
    for (int32_t Y = R.Top; Y < R.Bottom; ++Y) {
      int32_t SY = S.Top + static_cast<int32_t>(((2 * (Y - D.Top) + 1) * SH) / (2 * DH));
      // Destination rows whose sample falls outside the source surface keep their pixels.
      if (SY < 0 || SY >= SS->Height())
        continue;
      const TPixel* SourceRow = SS->Row(SY);
      // Runs of columns inside the source surface are gathered and combined together.
      int32_t X = R.Left;
      while (X < R.Right) {
        // Columns without a source pixel are skipped here, so they too stay unchanged, and Start
        // marks where the next run begins.
        while (X < R.Right && (Columns[X - R.Left] < 0 || Columns[X - R.Left] >= SS->Width()))
          ++X;
        int32_t Start = X;
        Row.clear();
        while (X < R.Right && Columns[X - R.Left] >= 0 && Columns[X - R.Left] < SS->Width()) {
          Row.push_back(SourceRow[Columns[X - R.Left]]);
          ++X;
        }
        if (!Row.empty())
          CombineRow(DS->Row(Y) + Start, Row.data(), Row.size(), T);
      }
    }
  }
}

// Transfer compares the device sizes that result from this, not the W and H passed by the caller,
// to decide whether to scale.
TRect DeviceBlock(const TDeviceContext& DC, int32_t X, int32_t Y, int32_t W, int32_t H) {
  return DC.LogicalToDevice(Bounds(X, Y, W, H));
}

}  // namespace

void PatBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, uint32_t Rop) {
  TDeviceContext& D = CheckDC(Dst);
  TRopInfo Info = DecodeRop(Rop);
  // BitBlt and StretchBlt never get here with such an operation; the test is for direct callers.
  if (Info.Kind == TSourceKind::Source) {
    throw Exception("Raster operation " + std::to_string(Rop) + " needs a source");
  }
  if (W <= 0 || H <= 0)
    return;
  TRect Block = DeviceBlock(D, X, Y, W, H);
  if (Info.Kind == TSourceKind::Pattern) {
    // A clear brush paints nothing, so the destination stays as it is, even for PATINVERT.
    if (D.Brush().Style == TBrushStyle::bsClear)
      return;
    TPixel P = TDeviceContext::Resolve(D.Brush().Color);
    // The raster operation is translated to the matching pen mode, which is what FillDevice takes.
    D.FillDevice(Block, P, Info.Op == TPixelOp::Xor ? R2_XORPEN : R2_COPYPEN);
  } else if (Info.Op == TPixelOp::InvertDst) {
    D.FillDevice(Block, 0, R2_NOT);
  } else {
    D.FillDevice(Block, Info.Constant, R2_COPYPEN);
  }
}

void BitBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
            int32_t SrcY, uint32_t Rop) {
  TRopInfo Info = DecodeRop(Rop);
  // Decided before Src is checked, so a fill such as BLACKNESS can be called without a valid
  // source context.
  if (Info.Kind != TSourceKind::Source) {
    PatBlt(Dst, X, Y, W, H, Rop);
    return;
  }
  TDeviceContext& D = CheckDC(Dst);
  TDeviceContext& S = CheckDC(Src);
  // Zero and negative sizes draw nothing; a negative size does not mirror the block.
  if (W <= 0 || H <= 0)
    return;
  Transfer(D, DeviceBlock(D, X, Y, W, H), S, DeviceBlock(S, SrcX, SrcY, W, H),
           {TCombine::Op, Info.Op, 0});
}

void StretchBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
                int32_t SrcY, int32_t SrcW, int32_t SrcH, uint32_t Rop) {
  TRopInfo Info = DecodeRop(Rop);
  if (Info.Kind != TSourceKind::Source) {
    PatBlt(Dst, X, Y, W, H, Rop);
    return;
  }
  TDeviceContext& D = CheckDC(Dst);
  TDeviceContext& S = CheckDC(Src);
  // All four sizes must be positive, which also keeps the divisors in the scaling formulas above
  // zero.
  if (W <= 0 || H <= 0 || SrcW <= 0 || SrcH <= 0)
    return;
  Transfer(D, DeviceBlock(D, X, Y, W, H), S, DeviceBlock(S, SrcX, SrcY, SrcW, SrcH),
           {TCombine::Op, Info.Op, 0});
}

void TransparentBlt(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
                    int32_t SrcY, int32_t SrcW, int32_t SrcH, TColor Transparent) {
  TDeviceContext& D = CheckDC(Dst);
  TDeviceContext& S = CheckDC(Src);
  if (W <= 0 || H <= 0 || SrcW <= 0 || SrcH <= 0)
    return;
  // The key color is resolved to a pixel value first, since CopyKeyed works on pixels, not on
  // TColor.
  Transfer(D, DeviceBlock(D, X, Y, W, H), S, DeviceBlock(S, SrcX, SrcY, SrcW, SrcH),
           {TCombine::Keyed, TPixelOp::Copy, TDeviceContext::Resolve(Transparent)});
}

void AlphaBlend(HDC Dst, int32_t X, int32_t Y, int32_t W, int32_t H, HDC Src, int32_t SrcX,
                int32_t SrcY, int32_t SrcW, int32_t SrcH) {
  TDeviceContext& D = CheckDC(Dst);
  TDeviceContext& S = CheckDC(Src);
  if (W <= 0 || H <= 0 || SrcW <= 0 || SrcH <= 0)
    return;
  // No overall opacity is passed along; BlendRow has only the pixels of the two rows to go by.
  Transfer(D, DeviceBlock(D, X, Y, W, H), S, DeviceBlock(S, SrcX, SrcY, SrcW, SrcH),
           {TCombine::Blend, TPixelOp::Copy, 0});
}

}  // namespace host
