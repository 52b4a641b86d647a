// The drawing tools a canvas holds: font, pen and brush. Each is a persistent object with
// published properties and an OnChange event raised after every change of its value.
#pragma once

#include <string>

#include "host/core/colors.h"
#include "host/core/events.h"
#include "host/core/persistent.h"
#include "host/graphics/dc.h"
#include "host/graphics/fonts.h"

namespace host {

HOST_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
          pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor)

// The binary raster code of a pen mode.
int PenModeToRop2(TPenMode Mode);

class TGraphicsObject : public TPersistent {
  HOST_CLASS(TGraphicsObject, TPersistent)
 public:
  // Raised with the object as sender after each change.
  TNotifyEvent OnChange;

 protected:
  void Changed();
};

class TFont : public TGraphicsObject {
  HOST_CLASS(TFont, TGraphicsObject)
 public:
  TFont() = default;

  const std::string& Name() const { return FDesc.Name; }
  void SetName(const std::string& Value);
  // Negative: character height in pixels; positive: cell height. A height beyond
  // kMaxFontHeight either way raises EPropertyError (invalid property value).
  int32_t Height() const { return FDesc.Height; }
  void SetHeight(int32_t Value);
  // Points at 96 dots per inch; setting it sets Height, and a size whose height is beyond
  // kMaxFontHeight (more than 3072 points either way) raises EPropertyError.
  int32_t Size() const { return HeightToPoints(FDesc.Height); }
  void SetSize(int32_t Value);
  TFontStyles Style() const { return FDesc.Style; }
  void SetStyle(TFontStyles Value);
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  uint8_t Charset() const { return FDesc.Charset; }
  void SetCharset(uint8_t Value);

  // What a device context needs to find the face.
  const TFontDesc& Desc() const { return FDesc; }
  void Assign(TPersistent* Source) override;
  static void DeclareProperties(TPropertyDecl<TFont>& P);

 private:
  static void CheckHeight(int64_t Height);
  int64_t CharsetValue() const { return FDesc.Charset; }
  void SetCharsetValue(int64_t Value);

  TFontDesc FDesc;
  TColor FColor = clWindowText;
};

class TPen : public TGraphicsObject {
  HOST_CLASS(TPen, TGraphicsObject)
 public:
  TColor Color() const { return FInfo.Color; }
  void SetColor(TColor Value);
  TPenMode Mode() const { return FMode; }
  void SetMode(TPenMode Value);
  TPenStyle Style() const { return FInfo.Style; }
  void SetStyle(TPenStyle Value);
  int32_t Width() const { return FInfo.Width; }
  // Widths below 1 become 1.
  void SetWidth(int32_t Value);

  const TPenInfo& Info() const { return FInfo; }
  void Assign(TPersistent* Source) override;
  static void DeclareProperties(TPropertyDecl<TPen>& P);

 private:
  TPenInfo FInfo;
  TPenMode FMode = pmCopy;
};

class TBrush : public TGraphicsObject {
  HOST_CLASS(TBrush, TGraphicsObject)
 public:
  TColor Color() const { return FInfo.Color; }
  // Setting a colour makes a clear brush solid again.
  void SetColor(TColor Value);
  TBrushStyle Style() const { return FInfo.Style; }
  void SetStyle(TBrushStyle Value);

  const TBrushInfo& Info() const { return FInfo; }
  void Assign(TPersistent* Source) override;
  static void DeclareProperties(TPropertyDecl<TBrush>& P);

 private:
  TBrushInfo FInfo;
};

}  // namespace host
