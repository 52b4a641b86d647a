/*
 * Measures and draws single lines of text and builds the HDC text calls on top of that. DrawRun
 * blends glyphs directly into the surface in device coordinates, while backgrounds and lines go
 * through FillRect in logical ones. The background has to be filled before the run is drawn,
 * because glyph edges mix with the pixels already there.
 */
#include "host/graphics/text.h"

#include "host/graphics/theme.h"
#include "raster.h"
#include "textrun.h"

namespace host {
namespace text {
namespace {

// Lays a coverage bitmap over the drawable part of the device rectangle at (DX, DY).
void BlendGlyph(TDeviceContext& DC, const TGlyph& G, int32_t DX, int32_t DY, TPixel Color,
                const TRect& DeviceClip) {
  TRect Box{DX, DY, DX + G.Width, DY + G.Height};
  Box = IntersectRect(Box, DeviceClip);
  if (IsRectEmpty(Box))
    return;
  TSurface& S = *DC.Surface();
  // The parts must not overlap, or a half-covered edge pixel would be blended twice and come out
  // too strong.
  for (const TRect& Part : DC.DeviceClipRects()) {
    TRect R = IntersectRect(Box, Part);
    if (IsRectEmpty(R))
      continue;
    // Skips the rows and columns that were cut off: a glyph 8 wide at (10, 20) with a part
    // starting at (13, 22) begins at 2 * 8 + 3 = 19.
    const uint8_t* Cov =
        G.Coverage.data() + static_cast<size_t>(R.Top - DY) * G.Width + (R.Left - DX);
    raster::BlendCoverage(S.Row(R.Top) + R.Left, S.Width(), Cov, G.Width, R.Width(), R.Height(),
                          Color);
  }
}

// Stops at 2^29 so that even its width, 2^30, fits in 32 bits.
constexpr TRect kNoClip{-(1 << 29), -(1 << 29), 1 << 29, 1 << 29};

}  // namespace

int32_t MeasureRun(TFontFace& Face, std::string_view Text, int32_t TabWidth) {
  if (TabWidth <= 0)
    return Face.TextWidth(Text);
  TRunPen Pen(Face, TabWidth);
  size_t Pos = 0;
  while (Pos < Text.size())
    Pen.Add(NextCodePoint(Text, Pos));
  return ClampToInt32(Pen.X());
}

int32_t DrawRun(TDeviceContext& DC, int32_t X, int32_t Baseline, std::string_view Text,
                int32_t TabWidth, const TRect* Clip) {
  TFontFace& Face = DC.FontFace();
  // With no surface there is nothing to draw, but callers still get the width.
  if (!DC.Surface())
    return MeasureRun(Face, Text, TabWidth);
  TPixel Color = TDeviceContext::Resolve(DC.TextColor());
  TRect DeviceClip = Clip ? DC.LogicalToDevice(*Clip) : kNoClip;
  TPoint Start = DC.LogicalToDevice(TPoint{X, Baseline});
  // Glyphs are rendered only where their pictures could reach the drawable area.
  TRect Area;
  for (const TRect& Part : DC.DeviceClipRects())
    Area = UnionRect(Area, Part);
  Area = IntersectRect(Area, DeviceClip);
  const int64_t Reach = Face.InkReach();
  // Reach bounds how far ink may lie from the pen: with Area.Top 100 and Reach 20, a baseline at
  // 80 is skipped and one at 81 is drawn. Being 64-bit, it keeps the sums from overflowing.
  const bool LineShows =
      !IsRectEmpty(Area) && Start.Y + Reach > Area.Top && Start.Y - Reach < Area.Bottom;
  TRunPen Pen(Face, TabWidth);
  size_t Pos = 0;
  while (Pos < Text.size()) {
    char32_t Ch = NextCodePoint(Text, Pos);
    int64_t PenX = Start.X + Pen.X();
    if (LineShows && !(Ch == U'\t' && TabWidth > 0) && PenX + Reach > Area.Left &&
        PenX - Reach < Area.Right) {
      const TGlyph& G = Face.Glyph(Ch);
      if (!G.Coverage.empty()) {
        // The test above keeps PenX within Reach of the area, so narrowing it to 32 bits loses
        // nothing.
        BlendGlyph(DC, G, static_cast<int32_t>(PenX) + G.Left, Start.Y - G.Top, Color, DeviceClip);
      }
    }
    // Skipped characters advance the pen too, so later glyphs and the returned width stay right.
    Pen.Add(Ch);
  }
  int32_t Right = ClampToInt32(int64_t{X} + Pen.X());
  const TFontStyles Style = DC.Font().Style;
  int32_t T = Face.LineThickness();
  if (Style.Contains(TFontStyle::fsUnderline)) {
    // The line is centred on its position: baseline 50, position 4 and thickness 3 give rows 53 to
    // 55.
    int32_t Y = Baseline + Face.UnderlinePosition() - T / 2;
    FillClipped(DC, {X, Y, Right, Y + T}, DC.TextColor(), Clip);
  }
  if (Style.Contains(TFontStyle::fsStrikeOut)) {
    int32_t Y = Baseline - Face.StrikeOutPosition() - T / 2;
    FillClipped(DC, {X, Y, Right, Y + T}, DC.TextColor(), Clip);
  }
  return ClampToInt32(Pen.X());
}

void FillClipped(TDeviceContext& DC, const TRect& R, TColor Color, const TRect* Clip) {
  TRect Area = Clip ? IntersectRect(R, *Clip) : R;
  DC.FillRect(Area, Color);
}

}  // namespace text

void ExtTextOut(HDC Handle, int32_t X, int32_t Y, uint32_t Options, const TRect* R,
                std::string_view Text) {
  TDeviceContext& DC = CheckDC(Handle);
  TFontFace& Face = DC.FontFace();
  // ETO_CLIPPED without a rectangle means no clipping.
  const TRect* Clip = (Options & ETO_CLIPPED) ? R : nullptr;
  // ETO_OPAQUE fills the whole rectangle whatever the background mode; without a rectangle the
  // mode decides, and only the text's own cell is filled.
  if ((Options & ETO_OPAQUE) && R) {
    DC.FillRect(*R, DC.BkColor());
  } else if (DC.BkMode() == OPAQUE) {
    TRect Cell{X, Y, text::ClampToInt32(int64_t{X} + Face.TextWidth(Text)),
               text::ClampToInt32(int64_t{Y} + Face.Metrics().tmHeight)};
    text::FillClipped(DC, Cell, DC.BkColor(), Clip);
  }
  // Y is the top of the cell, while DrawRun wants the baseline, tmAscent further down.
  text::DrawRun(DC, X, text::ClampToInt32(int64_t{Y} + Face.Metrics().tmAscent), Text, 0, Clip);
}

void TextOut(HDC DC, int32_t X, int32_t Y, std::string_view Text) {
  ExtTextOut(DC, X, Y, 0, nullptr, Text);
}

TSize GetTextExtentPoint32(HDC Handle, std::string_view Text) {
  TFontFace& Face = CheckDC(Handle).FontFace();
  return {Face.TextWidth(Text), Face.Metrics().tmHeight};
}

TTextMetric GetTextMetrics(HDC Handle) {
  return CheckDC(Handle).FontFace().Metrics();
}

}  // namespace host
