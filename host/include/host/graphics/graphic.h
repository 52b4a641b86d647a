// Pictures: the abstract TGraphic and the 32-bit TBitmap.
#pragma once

#include <memory>
#include <string>

#include "host/core/events.h"
#include "host/core/persistent.h"
#include "host/core/streams.h"
#include "host/graphics/canvas.h"
#include "host/graphics/codecs.h"
#include "host/graphics/surface.h"

namespace host {

class TFiler;

class TGraphic : public TPersistent {
  HOST_CLASS(TGraphic, TPersistent)
 public:
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual void SetWidth(int32_t Value) = 0;
  virtual void SetHeight(int32_t Value) = 0;
  // No picture: width or height 0.
  virtual bool Empty() const = 0;
  // Whether drawing leaves the transparent colour (or alpha) of the picture showing through.
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);

  // Reads the picture from the rest of the stream; on failure (EInvalidGraphic) the graphic
  // keeps its old picture.
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void SaveToStream(TStream& Stream) = 0;
  void LoadFromFile(const std::string& FileName);
  virtual void SaveToFile(const std::string& FileName);

  // Form files store the picture as the binary property "Data".
  void DefineProperties(TFiler& Filer) override;

  // Raised after every change of the picture or of its size.
  TNotifyEvent OnChange;

 protected:
  friend class TCanvas;
  // Draws the picture scaled to R on the canvas.
  virtual void Draw(TCanvas& Canvas, const TRect& R) = 0;
  void Changed();

  bool FTransparent = false;
};

HOST_ENUM(TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit,
          pfCustom)
HOST_ENUM(TAlphaFormat, afIgnored, afDefined)
HOST_ENUM(TTransparentMode, tmAuto, tmFixed)

class TBitmap : public TGraphic {
  HOST_CLASS(TBitmap, TGraphic)
 public:
  TBitmap();
  TBitmap(int32_t Width, int32_t Height);
  ~TBitmap() override;

  int32_t Width() const override { return FSurface.Width(); }
  int32_t Height() const override { return FSurface.Height(); }
  void SetWidth(int32_t Value) override { SetSize(Value, Height()); }
  void SetHeight(int32_t Value) override { SetSize(Width(), Value); }
  // New pixels are opaque white; the shared part keeps its pixels.
  void SetSize(int32_t Width, int32_t Height);
  bool Empty() const override { return FSurface.Empty(); }

  // A canvas drawing on the picture; drawing through it raises OnChange.
  TCanvas& Canvas();
  // The pixels for direct access; call Modified after changing them.
  TSurface& Surface() { return FSurface; }
  const TSurface& Surface() const { return FSurface; }
  TPixel* ScanLine(int32_t Y);
  void Modified() { Changed(); }

  // The bit depth the picture is saved with; pfDevice saves 24 bits, or 32 when the alpha is
  // defined.
  TPixelFormat PixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);
  // afDefined: the alpha of the pixels is drawn (blended) and saved.
  TAlphaFormat AlphaFormat() const { return FAlphaFormat; }
  void SetAlphaFormat(TAlphaFormat Value);
  // tmAuto: the colour of the top-left pixel; tmFixed: TransparentColor as set.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor Value);
  TTransparentMode TransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);

  // Copies another bitmap's picture and formats (nullptr empties this one).
  void Assign(TPersistent* Source) override;
  void LoadFromStream(TStream& Stream) override;
  // A Windows bitmap file in the pixel format's depth.
  void SaveToStream(TStream& Stream) override;
  // A PNG file of the picture, with its alpha when AlphaFormat is afDefined (see SavePngFile).
  void SavePngToStream(TStream& Stream);
  void SavePngToFile(const std::string& FileName);
  // Chooses PNG for names ending in ".png", else a bitmap file.
  void SaveToFile(const std::string& FileName) override;
  // Takes a decoded picture (for loaders of other containers, such as icon resources).
  void SetPicture(TDecodedImage Image);

  static void DeclareProperties(TPropertyDecl<TBitmap>& P);

 protected:
  void Draw(TCanvas& Canvas, const TRect& R) override;

 private:
  int SaveDepth() const;
  bool IsTransparentColorStored() const { return FTransparentMode == tmFixed; }

  TSurface FSurface;
  std::unique_ptr<TSurfaceCanvas> FCanvas;
  TPixelFormat FPixelFormat = pfDevice;
  TAlphaFormat FAlphaFormat = afIgnored;
  TTransparentMode FTransparentMode = tmAuto;
  TColor FTransparentColor = clDefault;
};

}  // namespace host
