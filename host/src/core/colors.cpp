/*
 * Translates between colour values and their identifiers in both directions by scanning one
 * constant table. Both lookups return nullopt when nothing matches, leaving the caller to choose
 * another notation or report an error.
 */
#include "host/core/colors.h"

#include <array>
#include <utility>

namespace host {
namespace {

// Keep the size equal to the number of rows. Too small a size does not compile; too large a size
// leaves value-initialised entries whose empty name IdentToColor would match for an empty Ident.
constexpr std::array<std::pair<TColor, std::string_view>, 52> ColorNames{{
    {clBlack, "clBlack"},
    {clMaroon, "clMaroon"},
    {clGreen, "clGreen"},
    {clOlive, "clOlive"},
    {clNavy, "clNavy"},
    {clPurple, "clPurple"},
    {clTeal, "clTeal"},
    {clGray, "clGray"},
    {clSilver, "clSilver"},
    {clRed, "clRed"},
    {clLime, "clLime"},
    {clYellow, "clYellow"},
    {clBlue, "clBlue"},
    {clFuchsia, "clFuchsia"},
    {clAqua, "clAqua"},
    {clWhite, "clWhite"},
    {clMoneyGreen, "clMoneyGreen"},
    {clSkyBlue, "clSkyBlue"},
    {clCream, "clCream"},
    {clMedGray, "clMedGray"},
    {clScrollBar, "clScrollBar"},
    {clBackground, "clBackground"},
    {clActiveCaption, "clActiveCaption"},
    {clInactiveCaption, "clInactiveCaption"},
    {clMenu, "clMenu"},
    {clWindow, "clWindow"},
    {clWindowFrame, "clWindowFrame"},
    {clMenuText, "clMenuText"},
    {clWindowText, "clWindowText"},
    {clCaptionText, "clCaptionText"},
    {clActiveBorder, "clActiveBorder"},
    {clInactiveBorder, "clInactiveBorder"},
    {clAppWorkSpace, "clAppWorkSpace"},
    {clHighlight, "clHighlight"},
    {clHighlightText, "clHighlightText"},
    {clBtnFace, "clBtnFace"},
    {clBtnShadow, "clBtnShadow"},
    {clGrayText, "clGrayText"},
    {clBtnText, "clBtnText"},
    {clInactiveCaptionText, "clInactiveCaptionText"},
    {clBtnHighlight, "clBtnHighlight"},
    {cl3DDkShadow, "cl3DDkShadow"},
    {cl3DLight, "cl3DLight"},
    {clInfoText, "clInfoText"},
    {clInfoBk, "clInfoBk"},
    {clHotLight, "clHotLight"},
    {clGradientActiveCaption, "clGradientActiveCaption"},
    {clGradientInactiveCaption, "clGradientInactiveCaption"},
    {clMenuHighlight, "clMenuHighlight"},
    {clMenuBar, "clMenuBar"},
    {clNone, "clNone"},
    {clDefault, "clDefault"},
}};

}  // namespace

// Scans in table order, so if two rows shared a value, the earlier name would be returned.
std::optional<std::string_view> ColorToIdent(TColor Color) {
  for (const auto& [Value, Name] : ColorNames) {
    if (Value == Color)
      return Name;
  }
  return std::nullopt;
}

std::optional<TColor> IdentToColor(std::string_view Ident) {
  for (const auto& [Value, Name] : ColorNames) {
    // Equal lengths are required first, which also keeps the index into Ident within bounds.
    if (Name.size() == Ident.size()) {
      bool Same = true;
      for (size_t I = 0; I < Name.size() && Same; ++I) {
        // Setting bit 0x20 lowers an ASCII capital: 'C' (0x43) becomes 'c' (0x63). The digit '3'
        // (0x33) already has the bit and stays as it is.
        Same = (Name[I] | 0x20) == (Ident[I] | 0x20);
      }
      if (Same)
        return Value;
    }
  }
  return std::nullopt;
}

}  // namespace host
