/*
 * Holds the settings of fonts, pens and brushes and reports their changes. Setters return early
 * when nothing would change; otherwise they store the value and then call Changed, which runs
 * OnChange if one is set. Assign copies a whole object of the same kind with a single
 * notification, and DeclareProperties binds these getters and setters to named properties.
 */
#include "host/graphics/graphicsobjects.h"

#include <array>

#include "host/core/exceptions.h"
#include "host/core/resstrings.h"

namespace host {

HOST_IMPLEMENT_CLASS(TGraphicsObject)
HOST_IMPLEMENT_CLASS(TFont)
HOST_IMPLEMENT_CLASS(TPen)
HOST_IMPLEMENT_CLASS(TBrush)

int PenModeToRop2(TPenMode Mode) {
  // Indexed by the mode's number, so the order must follow TPenMode. A value past the end falls
  // back to plain copying.
  static constexpr std::array<int, 16> Codes{
      R2_BLACK,       R2_WHITE,      R2_NOP,         R2_NOT,        R2_COPYPEN,  R2_NOTCOPYPEN,
      R2_MERGEPENNOT, R2_MASKPENNOT, R2_MERGENOTPEN, R2_MASKNOTPEN, R2_MERGEPEN, R2_NOTMERGEPEN,
      R2_MASKPEN,     R2_NOTMASKPEN, R2_XORPEN,      R2_NOTXORPEN,
  };
  return Mode < Codes.size() ? Codes[Mode] : R2_COPYPEN;
}

// Runs after the new value is stored, so a handler reading the object sees the new state.
void TGraphicsObject::Changed() {
  if (OnChange)
    OnChange(this);
}

// ---- TFont ----

void TFont::SetName(const std::string& Value) {
  // An empty name is ignored without an error, and the old one stays.
  if (Value.empty() || Value == FDesc.Name)
    return;
  FDesc.Name = Value;
  Changed();
}

void TFont::SetHeight(int32_t Value) {
  CheckHeight(Value);
  if (Value == FDesc.Height)
    return;
  FDesc.Height = Value;
  Changed();
}

// The height is checked while still 64 bits wide, because narrowing it first could turn an
// excessive value into one that passes.
void TFont::SetSize(int32_t Value) {
  int64_t Height = PointsToHeight(Value);
  CheckHeight(Height);
  SetHeight(static_cast<int32_t>(Height));
}

void TFont::CheckHeight(int64_t Height) {
  if (Height < -kMaxFontHeight || Height > kMaxFontHeight)
    throw EPropertyError(LoadResString(SInvalidPropertyValue));
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FDesc.Style)
    return;
  FDesc.Style = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor)
    return;
  FColor = Value;
  Changed();
}

void TFont::SetCharset(uint8_t Value) {
  if (Value == FDesc.Charset)
    return;
  FDesc.Charset = Value;
  Changed();
}

void TFont::SetCharsetValue(int64_t Value) {
  // The cast keeps the low eight bits, so 256 would become 0; the property declares 0 to 255 as
  // its range.
  SetCharset(static_cast<uint8_t>(Value));
}

// Equal contents cause no notification. A source that is not a TFont is passed to the inherited
// Assign. OnChange is not copied, so each font keeps its own listener.
void TFont::Assign(TPersistent* Source) {
  if (auto* F = As<TFont>(Source)) {
    if (F->FDesc == FDesc && F->FColor == FColor)
      return;
    FDesc = F->FDesc;
    FColor = F->FColor;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TFont::DeclareProperties(TPropertyDecl<TFont>& P) {
  P.Integer("Charset", &TFont::CharsetValue, &TFont::SetCharsetValue).Range(0, 255);
  P.Color("Color", &TFont::Color, &TFont::SetColor);
  P.Integer("Height", &TFont::Height, &TFont::SetHeight);
  P.String("Name", &TFont::Name, &TFont::SetName);
  // Size is marked as not stored because it is another way to set Height, which is declared as a
  // property itself.
  P.Integer("Size", &TFont::Size, &TFont::SetSize).Stored(false);
  P.Set("Style", &TFont::Style, &TFont::SetStyle);
}

// ---- TPen ----

void TPen::SetColor(TColor Value) {
  if (Value == FInfo.Color)
    return;
  FInfo.Color = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode)
    return;
  FMode = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FInfo.Style)
    return;
  FInfo.Style = Value;
  Changed();
}

void TPen::SetWidth(int32_t Value) {
  // Raised to 1 before the comparison, so setting 0 on a pen of width 1 changes nothing and
  // notifies nobody.
  Value = std::max(1, Value);
  if (Value == FInfo.Width)
    return;
  FInfo.Width = Value;
  Changed();
}

void TPen::Assign(TPersistent* Source) {
  if (auto* Pen = As<TPen>(Source)) {
    // The mode is kept outside FInfo, so it has to be compared and copied separately.
    if (Pen->FInfo == FInfo && Pen->FMode == FMode)
      return;
    FInfo = Pen->FInfo;
    FMode = Pen->FMode;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TPen::DeclareProperties(TPropertyDecl<TPen>& P) {
  P.Color("Color", &TPen::Color, &TPen::SetColor).Default(clBlack);
  P.Enum("Mode", &TPen::Mode, &TPen::SetMode).Default(pmCopy);
  P.Enum("Style", &TPen::Style, &TPen::SetStyle).Default(psSolid);
  P.Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
}

// ---- TBrush ----

void TBrush::SetColor(TColor Value) {
  // Setting a colour makes a clear brush solid, so even the same colour counts as a change there.
  // To have a clear brush with a given colour, set the colour first and the style after it.
  if (Value == FInfo.Color && FInfo.Style != bsClear)
    return;
  FInfo.Color = Value;
  if (FInfo.Style == bsClear)
    FInfo.Style = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FInfo.Style)
    return;
  FInfo.Style = Value;
  Changed();
}

void TBrush::Assign(TPersistent* Source) {
  if (auto* Brush = As<TBrush>(Source)) {
    if (Brush->FInfo == FInfo)
      return;
    // Copies the record directly instead of using SetColor, which would turn a clear brush solid.
    FInfo = Brush->FInfo;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TBrush::DeclareProperties(TPropertyDecl<TBrush>& P) {
  P.Color("Color", &TBrush::Color, &TBrush::SetColor).Default(clWhite);
  P.Enum("Style", &TBrush::Style, &TBrush::SetStyle).Default(bsSolid);
}

}  // namespace host
