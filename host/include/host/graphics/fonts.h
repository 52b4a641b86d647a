// Font faces: a description (name, height, style) resolved through fontconfig to a FreeType
// face, or to the built-in symbol font for "Marlett". Faces are shared and cached per
// description; each keeps the glyphs it rendered within a fixed memory budget.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/sysutils.h"
#include "host/core/typeinfo.h"

namespace host {

HOST_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;

// The default character set, as the platform numbers it.
constexpr uint8_t DEFAULT_CHARSET = 1;

// The largest font height, in pixels, either as a character height or as a cell height: above
// any text a screen shows (a 4K screen is 2160 pixels high), far below the sizes whose glyph
// pictures would not fit in memory. TFont refuses heights (and sizes) beyond it; a face made
// from a description beyond it is drawn at the limit.
constexpr int32_t kMaxFontHeight = 4096;

// What a font is asked for. Height < 0 is the character height (em size) in pixels, Height > 0
// the cell height (ascent plus descent), 0 the default height.
struct TFontDesc {
  std::string Name = "DejaVu Sans";
  int32_t Height = -11;
  TFontStyles Style;
  uint8_t Charset = DEFAULT_CHARSET;
  friend bool operator==(const TFontDesc&, const TFontDesc&) = default;
};

// Text metrics of a face, in pixels, as the platform's TEXTMETRIC names them.
struct TTextMetric {
  int32_t tmHeight = 0;  // ascent + descent
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;
  int32_t tmInternalLeading = 0;
  int32_t tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0;
  int32_t tmMaxCharWidth = 0;
  int32_t tmOverhang = 0;
};

// One rendered glyph: an 8-bit coverage bitmap placed relative to the pen position on the
// baseline (Left to the right, Top up), and the integer advance that measuring also uses.
struct TGlyph {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Advance = 0;
  std::vector<uint8_t> Coverage;
};

class TFontFace {
 public:
  virtual ~TFontFace() = default;
  const TTextMetric& Metrics() const { return FMetrics; }
  const TFontDesc& Desc() const { return FDesc; }
  // The name of the face that was found ("DejaVu Sans", "Marlett").
  const std::string& FamilyName() const { return FFamily; }

  // The advance of one character, found without rendering its picture; ASCII comes from a table
  // filled once.
  int32_t Advance(char32_t Ch);
  // The width of a UTF-8 text: the sum of the advances (invalid bytes count as U+FFFD), at most
  // INT32_MAX.
  int32_t TextWidth(std::string_view Text);
  // The glyph of a character, rendered on first use and kept while the face's glyphs fit
  // kGlyphCacheBytes. The reference is valid until the next call of Glyph on this face.
  const TGlyph& Glyph(char32_t Ch);

  // The memory a face's kept glyphs may take: when a new glyph would exceed it, the kept ones
  // are dropped; a glyph larger than a quarter of it is never kept.
  static constexpr size_t kGlyphCacheBytes = size_t{16} << 20;
  // The memory the kept glyphs take now, counted as kGlyphCacheBytes counts it.
  size_t CachedGlyphBytes() const { return FCachedBytes; }

  // How far any glyph's picture may reach from its pen position in any direction, in pixels (a
  // bound from the font's box), so that text far outside the drawable area is passed over.
  int32_t InkReach() const { return FInkReach; }

  // Underline and strike-out positions below/above the baseline, and their thickness.
  int32_t UnderlinePosition() const { return FUnderlinePos; }
  int32_t StrikeOutPosition() const { return FStrikePos; }
  int32_t LineThickness() const { return FLineThickness; }

 protected:
  explicit TFontFace(TFontDesc Desc);
  // The picture and advance of a character; RenderAdvance gives the same advance without the
  // picture.
  virtual TGlyph Render(char32_t Ch) = 0;
  virtual int32_t RenderAdvance(char32_t Ch) = 0;

  TFontDesc FDesc;
  std::string FFamily;
  TTextMetric FMetrics;
  int32_t FUnderlinePos = 1;
  int32_t FStrikePos = 3;
  int32_t FLineThickness = 1;
  int32_t FInkReach = 0;

 private:
  void DropGlyphs();

  int32_t FAsciiAdvance[128];  // -1 until known
  // Advances beyond ASCII; they are small, but many characters could still fill memory, so the
  // map is emptied when it reaches kMaxAdvances.
  static constexpr size_t kMaxAdvances = 1 << 16;
  std::unordered_map<char32_t, int32_t> FAdvances;
  // ASCII glyphs of FGlyphs without a hash lookup; reset when the glyphs are dropped.
  const TGlyph* FAsciiGlyphs[128] = {};
  std::unordered_map<char32_t, std::unique_ptr<TGlyph>> FGlyphs;
  size_t FCachedBytes = 0;
  // The last glyph too large to keep, and its character (none yet: not a code point).
  TGlyph FUncached;
  char32_t FUncachedChar = 0xFFFFFFFF;
};

// The shared face of a description; the same description gives the same face while it is in
// use (faces no longer in use are let go of when many have gathered). A name that fontconfig
// does not know falls back to its best match (at worst DejaVu Sans); failure to load any font
// raises host::Exception.
std::shared_ptr<TFontFace> GetFontFace(const TFontDesc& Desc);

// The pixel height for a point size at 96 dots per inch, as a negative character height (64
// bits: every 32-bit size has one).
constexpr int64_t PointsToHeight(int32_t Points) {
  int64_t Pixels = (int64_t{Points} * 96 + (Points >= 0 ? 36 : -36)) / 72;
  return -Pixels;
}
// The point size that a height stands for (a cell height counts as a character height).
constexpr int32_t HeightToPoints(int32_t Height) {
  int64_t Pixels = Height < 0 ? -int64_t{Height} : Height;
  return static_cast<int32_t>((Pixels * 72 + 48) / 96);
}

}  // namespace host
