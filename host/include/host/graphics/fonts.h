// Font faces: a description (name, height, style) resolved through fontconfig to a FreeType
// face, or to the built-in symbol font for "Marlett". Faces are shared and cached per
// description; each keeps its glyphs and advances once rendered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/core/typeinfo.h"

namespace host {

HOST_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut)
using TFontStyles = TSet<TFontStyle>;

// The default character set, as the platform numbers it.
constexpr uint8_t DEFAULT_CHARSET = 1;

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

  // The advance of one character; ASCII comes from a table filled once.
  int32_t Advance(char32_t Ch);
  // The width of a UTF-8 text: the sum of the advances (invalid bytes count as U+FFFD).
  int32_t TextWidth(std::string_view Text);
  // The glyph of a character, rendered on first use and kept (the reference stays valid as long
  // as the face).
  const TGlyph& Glyph(char32_t Ch);

  // Underline and strike-out positions below/above the baseline, and their thickness.
  int32_t UnderlinePosition() const { return FUnderlinePos; }
  int32_t StrikeOutPosition() const { return FStrikePos; }
  int32_t LineThickness() const { return FLineThickness; }

 protected:
  explicit TFontFace(TFontDesc Desc);
  virtual TGlyph Render(char32_t Ch) = 0;

  TFontDesc FDesc;
  std::string FFamily;
  TTextMetric FMetrics;
  int32_t FUnderlinePos = 1;
  int32_t FStrikePos = 3;
  int32_t FLineThickness = 1;

 private:
  const TGlyph& Cached(char32_t Ch);

  int32_t FAsciiAdvance[128];  // -1 until known
  // ASCII glyphs without a hash lookup; the cache never drops a glyph, so the pointers stay valid.
  const TGlyph* FAsciiGlyphs[128] = {};
  std::unordered_map<char32_t, std::unique_ptr<TGlyph>> FGlyphs;
};

// The shared face of a description; the same description gives the same face. A name that
// fontconfig does not know falls back to its best match (at worst DejaVu Sans); failure to load
// any font raises host::Exception.
std::shared_ptr<TFontFace> GetFontFace(const TFontDesc& Desc);

// The pixel height for a point size at 96 dots per inch, as a negative character height.
constexpr int32_t PointsToHeight(int32_t Points) {
  int32_t Pixels = (Points * 96 + (Points >= 0 ? 36 : -36)) / 72;
  return -Pixels;
}
// The point size that a height stands for (a cell height counts as a character height).
constexpr int32_t HeightToPoints(int32_t Height) {
  int32_t Pixels = Height < 0 ? -Height : Height;
  return (Pixels * 72 + 48) / 96;
}

// Decodes one UTF-8 character at Pos and advances Pos; invalid bytes give U+FFFD.
char32_t NextCodePoint(std::string_view Text, size_t& Pos);

}  // namespace host
