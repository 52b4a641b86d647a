// Font faces: the shared cache, FreeType faces found through fontconfig, and the symbol face.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "host/core/exceptions.h"
#include "host/graphics/fonts.h"
#include "symbols.h"

namespace host {
namespace {

constexpr const char* kFallbackFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int32_t kDefaultEm = 11;

// Faces no longer in use are let go of once this many faces are kept.
constexpr size_t kMaxKeptFaces = 64;

// The em size in pixels that a description asks for, with the height held to the limit; a cell
// height is converted with the face's own ascent and descent.
int32_t EmPixels(int32_t Height, double CellPerEm) {
  // Clamping first also keeps -H from overflowing for the lowest integer. With CellPerEm 1.164, a
  // height of 16 gives 14, while -16 gives 16 whatever the ratio.
  int32_t H = std::clamp(Height, -kMaxFontHeight, kMaxFontHeight);
  if (H < 0)
    return -H;
  if (H == 0)
    return kDefaultEm;
  return std::max(1, static_cast<int32_t>(std::lround(H / CellPerEm)));
}

bool IsSymbolName(const std::string& Name) {
  std::string Lower = Name;
  // The cast to unsigned char matters because tolower is undefined for negative values other than
  // EOF.
  std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  return Lower == "marlett";
}

class TFreeTypeLibrary {
 public:
  TFreeTypeLibrary() {
    if (FT_Init_FreeType(&FLibrary) != 0)
      throw Exception("Cannot start the FreeType library");
  }
  ~TFreeTypeLibrary() { FT_Done_FreeType(FLibrary); }
  FT_Library Get() const { return FLibrary; }

 private:
  FT_Library FLibrary = nullptr;
};

using TFaceKey = std::tuple<std::string, int32_t, uint64_t, uint8_t>;

// The library and the faces made with it, in one object so that the faces go first when the
// program ends.
struct TFontSystem {
  TFreeTypeLibrary Library;
  bool FontconfigReady = FcInit() == FcTrue;
  std::map<TFaceKey, std::shared_ptr<TFontFace>> Faces;
  // Fontconfig keeps its configuration until told to let go of it.
  ~TFontSystem() {
    Faces.clear();
    if (FontconfigReady)
      FcFini();
  }
};

// Built on the first call, so both libraries start with the first font asked for. If starting
// FreeType throws, the instance stays unbuilt and the next call tries again.
TFontSystem& FontSystem() {
  static TFontSystem Instance;
  return Instance;
}

FT_Library Library() {
  return FontSystem().Library.Get();
}

struct TFontFile {
  std::string Path;
  int Index = 0;
};

// Asks fontconfig for the best file for a family and style; falls back to DejaVu Sans.
TFontFile FindFontFile(const std::string& Family, bool Bold, bool Italic) {
  // Keeps each answer, the fallback included, until the program ends. The size is not in the key
  // because the pattern asks for none.
  static std::map<std::tuple<std::string, bool, bool>, TFontFile> Found;
  auto Key = std::make_tuple(Family, Bold, Italic);
  if (auto It = Found.find(Key); It != Found.end())
    return It->second;
  TFontFile Result{kFallbackFile, 0};
  if (FontSystem().FontconfigReady) {
    FcPattern* Pattern = FcPatternCreate();
    FcPatternAddString(Pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(Family.c_str()));
    FcPatternAddInteger(Pattern, FC_WEIGHT, Bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(Pattern, FC_SLANT, Italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(Pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration's rules and the defaults.
    FcConfigSubstitute(nullptr, Pattern, FcMatchPattern);
    FcDefaultSubstitute(Pattern);
    FcResult Status = FcResultNoMatch;
    FcPattern* Match = FcFontMatch(nullptr, Pattern, &Status);
    if (Match) {
      FcChar8* File = nullptr;
      int Index = 0;
      // File points into Match, so the path is copied before Match is destroyed. The index is read
      // only along with a path, which leaves the fallback file at index 0.
      if (FcPatternGetString(Match, FC_FILE, 0, &File) == FcResultMatch && File) {
        Result.Path = reinterpret_cast<const char*>(File);
        if (FcPatternGetInteger(Match, FC_INDEX, 0, &Index) == FcResultMatch)
          Result.Index = Index;
      }
      FcPatternDestroy(Match);
    }
    FcPatternDestroy(Pattern);
  }
  Found.emplace(Key, Result);
  return Result;
}

// The constructor opens and sizes the face, then turns its design units into whole-pixel metrics.
// Render and RenderAdvance both go through Load, so a measured width includes the same emboldening
// and slanting as the drawn glyph.
class TFreeTypeFace : public TFontFace {
 public:
  explicit TFreeTypeFace(TFontDesc Desc) : TFontFace(std::move(Desc)) {
    bool Bold = FDesc.Style.Contains(TFontStyle::fsBold);
    bool Italic = FDesc.Style.Contains(TFontStyle::fsItalic);
    TFontFile File = FindFontFile(FDesc.Name, Bold, Italic);
    // The fallback file is opened only if the first one fails, and the exception needs both to
    // fail.
    if (FT_New_Face(Library(), File.Path.c_str(), File.Index, &FFace) != 0 &&
        FT_New_Face(Library(), kFallbackFile, 0, &FFace) != 0) {
      throw Exception("Cannot load a font for \"" + FDesc.Name + "\"");
    }
    FFamily = FFace->family_name ? FFace->family_name : FDesc.Name;
    // A style is imitated only where the opened file lacks it, so a face that is already bold is
    // not thickened again.
    FSynthBold = Bold && !(FFace->style_flags & FT_STYLE_FLAG_BOLD);
    FSynthItalic = Italic && !(FFace->style_flags & FT_STYLE_FLAG_ITALIC);
    // The substitute of 2048 keeps the divisions below from dividing by zero in a face without
    // design units. For 2048 units, ascender 1901 and descender -483, CellPerEm is 2384 / 2048,
    // about 1.164.
    double Units = FFace->units_per_EM > 0 ? FFace->units_per_EM : 2048;
    double CellPerEm = std::max(0.5, (FFace->ascender - FFace->descender) / Units);
    int32_t Em = EmPixels(FDesc.Height, CellPerEm);
    if (FT_Set_Pixel_Sizes(FFace, 0, static_cast<FT_UInt>(Em)) != 0) {
      // The destructor does not run when the constructor throws, so the face has to be released
      // here.
      FT_Done_Face(FFace);
      throw Exception("Cannot size the font \"" + FDesc.Name + "\" to " + std::to_string(Em) +
                      " pixels");
    }
    const FT_Size_Metrics& M = FFace->size->metrics;
    // FreeType gives these in 64ths of a pixel, and adding 63 before the shift rounds up so that
    // no part of a row is lost: 700 becomes 11. The descender is negative below the baseline,
    // hence the sign change: -150 becomes 3.
    FMetrics.tmAscent = static_cast<int32_t>((M.ascender + 63) >> 6);
    FMetrics.tmDescent = static_cast<int32_t>((-M.descender + 63) >> 6);
    FMetrics.tmHeight = FMetrics.tmAscent + FMetrics.tmDescent;
    FMetrics.tmInternalLeading = std::max(0, FMetrics.tmHeight - Em);
    FMetrics.tmExternalLeading = 0;
    FMetrics.tmMaxCharWidth = static_cast<int32_t>((M.max_advance + 63) >> 6);
    // The table is null in fonts that lack it, so each use has a fallback. The one for the average
    // width calls Advance, which ends in this class's RenderAdvance and therefore needs the face
    // sized and the two synthesis flags set by now.
    auto* OS2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
    double Scale = Em / Units;
    FMetrics.tmAveCharWidth = OS2 && OS2->xAvgCharWidth > 0
                                  ? static_cast<int32_t>(std::lround(OS2->xAvgCharWidth * Scale))
                                  : Advance(U'x');
    FLineThickness =
        std::max(1, static_cast<int32_t>(std::lround(FFace->underline_thickness * Scale)));
    // The font counts upwards from the baseline, so negating gives the distance down. The minimum
    // of 1 keeps the line off the baseline.
    FUnderlinePos =
        std::max(1, static_cast<int32_t>(std::lround(-FFace->underline_position * Scale)));
    // The font's box holds every glyph's outline; emboldening and slanting may add to it.
    const FT_BBox& Box = FFace->bbox;
    double Farthest = std::max<double>(
        {std::abs(static_cast<double>(Box.xMin)), std::abs(static_cast<double>(Box.xMax)),
         std::abs(static_cast<double>(Box.yMin)), std::abs(static_cast<double>(Box.yMax)),
         static_cast<double>(FFace->ascender - FFace->descender)});
    // Half as much again plus two pixels leaves room for synthesised styles. A farthest value of
    // 2400 units at 14 pixels per 2048 units is 16.4, then 24.6, rounded up to 25, and finally 27.
    FInkReach = static_cast<int32_t>(std::ceil(Farthest * Scale * 1.5)) + 2;
    FStrikePos = OS2 && OS2->yStrikeoutPosition > 0
                     ? static_cast<int32_t>(std::lround(OS2->yStrikeoutPosition * Scale))
                     : FMetrics.tmAscent / 3;
  }
  ~TFreeTypeFace() override { FT_Done_Face(FFace); }

 protected:
  // A character that cannot be loaded gives an empty glyph with no advance. If only the
  // rasterising fails, the advance is already set, so the text still moves on.
  TGlyph Render(char32_t Ch) override {
    TGlyph G;
    FT_GlyphSlot Slot = Load(Ch);
    if (!Slot)
      return G;
    G.Advance = SlotAdvance(Slot);
    if (FT_Render_Glyph(Slot, FT_RENDER_MODE_NORMAL) != 0)
      return G;
    const FT_Bitmap& B = Slot->bitmap;
    G.Left = Slot->bitmap_left;
    G.Top = Slot->bitmap_top;
    G.Width = static_cast<int32_t>(B.width);
    G.Height = static_cast<int32_t>(B.rows);
    G.Coverage.resize(static_cast<size_t>(G.Width) * G.Height);
    for (int32_t Y = 0; Y < G.Height; ++Y) {
      // Rows are copied singly because pitch, the distance between bitmap rows, can exceed the
      // width, while Coverage is packed without gaps.
      const unsigned char* Row = B.buffer + static_cast<ptrdiff_t>(Y) * B.pitch;
      std::copy_n(Row, G.Width, G.Coverage.data() + static_cast<size_t>(Y) * G.Width);
    }
    return G;
  }

  int32_t RenderAdvance(char32_t Ch) override {
    FT_GlyphSlot Slot = Load(Ch);
    return Slot ? SlotAdvance(Slot) : 0;
  }

 private:
  // The outline of a character in the glyph slot, made bold or slanted as the style asks; null
  // when the font cannot load it.
  FT_GlyphSlot Load(char32_t Ch) {
    // No render flag is passed, so the slot still holds an outline for the styling below. The face
    // has a single slot that the next load overwrites, so callers must take what they need from it
    // first.
    if (FT_Load_Char(FFace, Ch, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0)
      return nullptr;
    FT_GlyphSlot Slot = FFace->glyph;
    if (FSynthBold)
      FT_GlyphSlot_Embolden(Slot);
    if (FSynthItalic)
      FT_GlyphSlot_Oblique(Slot);
    return Slot;
  }
  static int32_t SlotAdvance(FT_GlyphSlot Slot) {
    // Adding half a pixel, 32 of 64, rounds to the nearest: 490 becomes 8.
    return static_cast<int32_t>((Slot->advance.x + 32) >> 6);
  }

  FT_Face FFace = nullptr;
  bool FSynthBold = false;
  bool FSynthItalic = false;
};

// "Marlett": square cells, the baseline at the bottom of the cell.
class TSymbolFace : public TFontFace {
 public:
  explicit TSymbolFace(TFontDesc Desc) : TFontFace(std::move(Desc)) {
    FFamily = "Marlett";
    // A ratio of 1.0 makes cell and em the same, so heights 16 and -16 both give 16.
    FSize = EmPixels(FDesc.Height, 1.0);
    FMetrics.tmHeight = FSize;
    FMetrics.tmAscent = FSize;
    FMetrics.tmDescent = 0;
    FMetrics.tmAveCharWidth = FSize;
    FMetrics.tmMaxCharWidth = FSize;
    FInkReach = FSize;
  }

 protected:
  TGlyph Render(char32_t Ch) override {
    TGlyph G;
    G.Advance = FSize;
    G.Width = FSize;
    G.Height = FSize;
    // Top is the distance from the baseline up to the first row, so the picture fills the cell
    // exactly.
    G.Top = FSize;
    G.Coverage = symbols::Render(Ch, FSize);
    return G;
  }
  int32_t RenderAdvance(char32_t) override { return FSize; }

 private:
  int32_t FSize = kDefaultEm;
};

}  // namespace

TFontFace::TFontFace(TFontDesc Desc) : FDesc(std::move(Desc)) {
  // -1 means not measured yet. Zero would not do, because it is a valid result for a character the
  // font cannot load.
  std::fill(std::begin(FAsciiAdvance), std::end(FAsciiAdvance), -1);
}

// Looks in the ASCII table or the map, then in the single uncached slot, and renders only if these
// miss. The reference holds only until a later call for another character, which may empty the
// cache or replace FUncached.
const TGlyph& TFontFace::Glyph(char32_t Ch) {
  if (Ch < 128) {
    if (const TGlyph* G = FAsciiGlyphs[Ch])
      return *G;
  } else if (auto It = FGlyphs.find(Ch); It != FGlyphs.end()) {
    return *It->second;
  }
  if (Ch == FUncachedChar)
    return FUncached;
  TGlyph G = Render(Ch);
  // What a kept glyph costs: its picture, the glyph itself and about a hash node.
  size_t Cost = G.Coverage.size() + sizeof(TGlyph) + 4 * sizeof(void*);
  // A glyph costing over a quarter of the budget goes to the one-entry slot, so that a few huge
  // glyphs do not keep flushing the small ones. Repeated requests for it in a row still avoid
  // rendering.
  if (Cost > kGlyphCacheBytes / 4) {
    FUncached = std::move(G);
    FUncachedChar = Ch;
    return FUncached;
  }
  // The whole cache goes at once, with no record of use. The new glyph is still held in G and is
  // not affected.
  if (FCachedBytes + Cost > kGlyphCacheBytes)
    DropGlyphs();
  // The map owns the glyph through a pointer, so its address stays put for FAsciiGlyphs until
  // DropGlyphs runs.
  const TGlyph* Kept =
      FGlyphs.emplace(Ch, std::make_unique<TGlyph>(std::move(G))).first->second.get();
  FCachedBytes += Cost;
  if (Ch < 128)
    FAsciiGlyphs[Ch] = Kept;
  return *Kept;
}

// The ASCII table only borrows from the map, so both must be emptied together or it would point at
// freed glyphs. Advances are kept.
void TFontFace::DropGlyphs() {
  FGlyphs.clear();
  std::fill(std::begin(FAsciiGlyphs), std::end(FAsciiGlyphs), nullptr);
  FCachedBytes = 0;
}

int32_t TFontFace::Advance(char32_t Ch) {
  if (Ch < 128) {
    int32_t& A = FAsciiAdvance[Ch];
    if (A < 0)
      A = RenderAdvance(Ch);
    return A;
  }
  if (auto It = FAdvances.find(Ch); It != FAdvances.end())
    return It->second;
  // Reaching the limit forgets all non-ASCII advances, which are then measured again on demand.
  // ASCII advances sit in their own array and stay.
  if (FAdvances.size() >= kMaxAdvances)
    FAdvances.clear();
  int32_t A = RenderAdvance(Ch);
  FAdvances.emplace(Ch, A);
  return A;
}

// Already measured ASCII bytes are added without decoding, and the rest go through NextCodePoint,
// which must move Pos forward for the loop to end. The sum is kept in 64 bits and capped, so very
// long text cannot wrap to a negative width.
int32_t TFontFace::TextWidth(std::string_view Text) {
  int64_t Width = 0;
  size_t Pos = 0;
  while (Pos < Text.size()) {
    auto Byte = static_cast<unsigned char>(Text[Pos]);
    if (Byte < 128 && FAsciiAdvance[Byte] >= 0) {
      Width += FAsciiAdvance[Byte];
      ++Pos;
    } else {
      Width += Advance(NextCodePoint(Text, Pos));
    }
  }
  return static_cast<int32_t>(std::min<int64_t>(Width, INT32_MAX));
}

// Equal descriptions share one face while it is kept. A face enters the map only after its
// constructor succeeds, so a failed load is tried again next time.
std::shared_ptr<TFontFace> GetFontFace(const TFontDesc& Desc) {
  auto& Faces = FontSystem().Faces;
  TFaceKey Key{Desc.Name, Desc.Height, Desc.Style.Bits(), Desc.Charset};
  if (auto It = Faces.find(Key); It != Faces.end())
    return It->second;
  // A count of 1 means only the map holds the face. Faces in use elsewhere stay, so the map can
  // grow past the limit when none can be dropped.
  if (Faces.size() >= kMaxKeptFaces)
    std::erase_if(Faces, [](const auto& Entry) { return Entry.second.use_count() == 1; });
  std::shared_ptr<TFontFace> Face;
  if (IsSymbolName(Desc.Name)) {
    Face = std::make_shared<TSymbolFace>(Desc);
  } else {
    Face = std::make_shared<TFreeTypeFace>(Desc);
  }
  Faces.emplace(Key, Face);
  return Face;
}

}  // namespace host
