/*
 * Implements a picture held as a surface in memory, with its transparency settings, loading,
 * saving and drawing. Changes to it end in Changed, which notifies OnChange, and the property
 * setters skip this when the value stays the same. The canvas is created on demand and draws on
 * the bitmap's own surface, so code that replaces or resizes the surface must select it into the
 * canvas again before notifying. Loaded data is decoded first and then taken over by SetPicture.
 */
#include <algorithm>
#include <cctype>

#include "host/core/filer.h"
#include "host/graphics/graphic.h"

namespace host {

HOST_IMPLEMENT_CLASS(TGraphic)
HOST_IMPLEMENT_CLASS(TBitmap)

// ---- TGraphic ----

void TGraphic::SetTransparent(bool Value) {
  if (Value == FTransparent)
    return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange)
    OnChange(this);
}

// Handles only the file; the format is up to LoadFromStream of the actual graphic class.
// SaveToFile works the same way.
void TGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream Stream(FileName, TFileMode::fmOpenRead);
  LoadFromStream(Stream);
}

void TGraphic::SaveToFile(const std::string& FileName) {
  TFileStream Stream(FileName, TFileMode::fmCreate);
  SaveToStream(Stream);
}

void TGraphic::DefineProperties(TFiler& Filer) {
  inherited::DefineProperties(Filer);
  // The picture travels as binary data through the same stream methods that files use; the last
  // argument is false for an empty graphic, which has nothing to write.
  Filer.DefineBinaryProperty(
      "Data", [this](TStream& S) { LoadFromStream(S); }, [this](TStream& S) { SaveToStream(S); },
      !Empty());
}

// ---- TBitmap ----

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int32_t Width, int32_t Height) : FSurface(Width, Height, 0xFFFFFFFFu) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int32_t Width, int32_t Height) {
  if (Width == FSurface.Width() && Height == FSurface.Height())
    return;
  // Pixels gained by growing are given the value 0xFFFFFFFF, as in the constructor.
  FSurface.SetSize(Width, Height, 0xFFFFFFFFu);
  // The context keeps the surface pointer but its clip follows the new size.
  if (FCanvas)
    FCanvas->SelectSurface(&FSurface);
  Changed();
}

TCanvas& TBitmap::Canvas() {
  if (!FCanvas) {
    FCanvas = std::make_unique<TSurfaceCanvas>(&FSurface);
    // Drawing on the canvas thereby counts as a change of the bitmap and reaches its OnChange.
    FCanvas->OnChange = [this](TObject*) { Changed(); };
  }
  return *FCanvas;
}

// Valid rows are 0 to Height() - 1. Writing through the returned pointer does not call Changed.
TPixel* TBitmap::ScanLine(int32_t Y) {
  if (Y < 0 || Y >= Height()) {
    throw Exception("Scan line " + std::to_string(Y) + " out of range");
  }
  return FSurface.Row(Y);
}

// Only the setting changes, not the pixels; it takes effect through SaveDepth when the bitmap is
// written.
void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat)
    return;
  FPixelFormat = Value;
  Changed();
}

void TBitmap::SetAlphaFormat(TAlphaFormat Value) {
  if (Value == FAlphaFormat)
    return;
  FAlphaFormat = Value;
  Changed();
}

TColor TBitmap::TransparentColor() const {
  // A fixed mode with clDefault still counts as automatic: the first pixel of row 0 then gives the
  // color. The Empty test below protects that access.
  if (FTransparentMode == tmFixed && FTransparentColor != clDefault)
    return FTransparentColor;
  return Empty() ? clDefault : PixelToColor(FSurface.Row(0)[0]);
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor && FTransparentMode == tmFixed)
    return;
  FTransparentColor = Value;
  // Setting clDefault returns to automatic mode, any other color fixes it.
  FTransparentMode = Value == clDefault ? tmAuto : tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode)
    return;
  FTransparentMode = Value;
  Changed();
}

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    // A null source drops the picture but keeps the format and transparency settings.
    FSurface = TSurface();
    if (FCanvas)
      FCanvas->SelectSurface(&FSurface);
    Changed();
    return;
  }
  if (auto* B = As<TBitmap>(Source)) {
    if (B == this)
      return;
    // The fields are set directly rather than through the setters, so that listeners get one
    // notification, after everything is consistent.
    FSurface = B->FSurface;
    FPixelFormat = B->FPixelFormat;
    FAlphaFormat = B->FAlphaFormat;
    FTransparentMode = B->FTransparentMode;
    FTransparentColor = B->FTransparentColor;
    FTransparent = B->FTransparent;
    if (FCanvas)
      FCanvas->SelectSurface(&FSurface);
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TBitmap::SetPicture(TDecodedImage Image) {
  FSurface = std::move(Image.Picture);
  switch (Image.BitsPerPixel) {
    case 1:
      FPixelFormat = pf1bit;
      break;
    case 4:
      FPixelFormat = pf4bit;
      break;
    case 8:
      FPixelFormat = pf8bit;
      break;
    case 16:
      FPixelFormat = pf16bit;
      break;
    case 32:
      FPixelFormat = pf32bit;
      break;
    // Depths without a case of their own are treated as 24 bits.
    default:
      FPixelFormat = pf24bit;
      break;
  }
  FAlphaFormat = Image.HasAlpha ? afDefined : afIgnored;
  if (FCanvas)
    FCanvas->SelectSurface(&FSurface);
  Changed();
}

void TBitmap::LoadFromStream(TStream& Stream) {
  std::string Data = Stream.ReadAll();
  // Decoding finishes before SetPicture starts, so if ReadImage throws, the current picture is
  // untouched.
  SetPicture(ReadImage(Data));
}

int TBitmap::SaveDepth() const {
  switch (FPixelFormat) {
    case pf1bit:
      return 1;
    case pf4bit:
      return 4;
    case pf8bit:
      return 8;
    case pf32bit:
      return 32;
    case pfDevice:
      return FAlphaFormat == afDefined ? 32 : 24;
    // pf16bit also lands here, so a bitmap loaded at 16 bits is saved at 24.
    default:
      return 24;
  }
}

void TBitmap::SaveToStream(TStream& Stream) {
  WriteBmp(Stream, FSurface, SaveDepth());
}

void TBitmap::SavePngToStream(TStream& Stream) {
  WritePng(Stream, FSurface, FAlphaFormat == afDefined);
}

void TBitmap::SavePngToFile(const std::string& FileName) {
  SavePngFile(FileName, FSurface, FAlphaFormat == afDefined);
}

void TBitmap::SaveToFile(const std::string& FileName) {
  std::string Lower = FileName;
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(Lower.begin(), Lower.end(), Lower.begin(),
                 [](unsigned char C) { return static_cast<char>(std::tolower(C)); });
  // "Logo.PNG" is written as PNG; other names go to the base method, which comes back to
  // SaveToStream and writes a BMP. The length test keeps the subtraction from wrapping on short
  // names.
  if (Lower.size() >= 4 && Lower.compare(Lower.size() - 4, 4, ".png") == 0) {
    SavePngToFile(FileName);
    return;
  }
  TGraphic::SaveToFile(FileName);
}

void TBitmap::Draw(TCanvas& Target, const TRect& R) {
  if (Empty())
    return;
  HDC Dst = Target.Handle();
  HDC Src = Canvas().Handle();
  // The transparent color takes precedence over alpha, and the target's CopyMode matters only when
  // neither applies.
  if (Transparent()) {
    TransparentBlt(Dst, R.Left, R.Top, R.Width(), R.Height(), Src, 0, 0, Width(), Height(),
                   TransparentColor());
  } else if (FAlphaFormat == afDefined) {
    AlphaBlend(Dst, R.Left, R.Top, R.Width(), R.Height(), Src, 0, 0, Width(), Height());
  } else {
    StretchBlt(Dst, R.Left, R.Top, R.Width(), R.Height(), Src, 0, 0, Width(), Height(),
               Target.CopyMode());
  }
}

void TBitmap::DeclareProperties(TPropertyDecl<TBitmap>& P) {
  P.Boolean("Transparent", &TBitmap::Transparent, &TBitmap::SetTransparent).Default(false);
  P.Color("TransparentColor", &TBitmap::TransparentColor, &TBitmap::SetTransparentColor)
      .Stored(&TBitmap::IsTransparentColorStored);
  // Setting TransparentColor also changes the mode, so when values are applied in this order the
  // mode has the last word.
  P.Enum("TransparentMode", &TBitmap::TransparentMode, &TBitmap::SetTransparentMode)
      .Default(tmAuto);
}

}  // namespace host
