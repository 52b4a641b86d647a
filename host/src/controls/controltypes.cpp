/*
 * Describes the cursor type to the property system as an integer with names. A table pairs the
 * built-in cursor numbers with their identifiers, and two lookups search it in either direction.
 */
#include "host/controls/controltypes.h"

#include <array>
#include <utility>

#include "host/core/sysutils.h"

namespace host {

namespace {
constexpr std::array<std::pair<TCursor, std::string_view>, 22> CursorNames{{
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
    {crSizeAll, "crSizeAll"},
}};
}  // namespace

const TTypeInfo& CursorType() {
  static const TTypeInfo Info = [] {
    // Starts from a copy of the integer type, so whatever is not replaced below behaves as for a
    // plain integer.
    TTypeInfo I = IntegerType();
    I.Name = "TCursor";
    I.MinValue = -32768;
    I.MaxValue = 32767;
    I.ToIdent = [](int64_t V) -> std::optional<std::string_view> {
      for (auto& [C, N] : CursorNames) {
        // The view returned points into a string literal, so it stays valid after the call.
        if (C == V)
          return N;
      }
      // A number without a name is not an error: applications may register cursors of their own,
      // and the caller gets no identifier for them.
      return std::nullopt;
    };
    I.FromIdent = [](std::string_view S) -> std::optional<int64_t> {
      for (auto& [C, N] : CursorNames) {
        if (SameText(N, S))
          return C;
      }
      return std::nullopt;
    };
    return I;
  }();
  return Info;
}

}  // namespace host
