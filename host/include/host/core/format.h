// Format: text built from a pattern and a list of arguments of mixed types, checked at run time.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace host {

namespace detail {
template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> ||
    std::same_as<T, char8_t> || std::same_as<T, char16_t> || std::same_as<T, char32_t>;
template <class T>
concept IntegerArgument = std::integral<T> && !std::same_as<T, bool> && !CharacterType<T>;
}  // namespace detail

// One argument of Format. It views strings without copying them, so it lives only as long as the
// call it is passed to (the usual case: a braced list in the call itself).
class TVarRec {
 public:
  // Signed integers keep their width (up to 32 bits, or 64), which %u and %x use for negative
  // values; unsigned integers are stored as they are.
  using TValue =
      std::variant<int32_t, int64_t, uint64_t, bool, char, double, std::string_view, const void*>;

  template <detail::IntegerArgument T>
  constexpr TVarRec(T Value) : FValue(Store(Value)) {}
  template <std::floating_point T>
  constexpr TVarRec(T Value) : FValue(std::in_place_type<double>, Value) {}
  constexpr TVarRec(bool Value) : FValue(std::in_place_type<bool>, Value) {}
  constexpr TVarRec(char Value) : FValue(std::in_place_type<char>, Value) {}
  // A null C string formats as the empty string.
  constexpr TVarRec(const char* Value)
      : FValue(std::in_place_type<std::string_view>, Value ? Value : "") {}
  constexpr TVarRec(std::string_view Value) : FValue(std::in_place_type<std::string_view>, Value) {}
  TVarRec(const std::string& Value) : FValue(std::in_place_type<std::string_view>, Value) {}
  template <class T>
  requires(!detail::CharacterType<std::remove_cv_t<T>>) constexpr TVarRec(T* Value)
      : FValue(std::in_place_type<const void*>, Value) {}
  constexpr TVarRec(std::nullptr_t) : FValue(std::in_place_type<const void*>, nullptr) {}

  const TValue& Value() const { return FValue; }

 private:
  template <class T>
  static constexpr TValue Store(T Value) {
    if constexpr (std::is_unsigned_v<T>) {
      return static_cast<uint64_t>(Value);
    } else if constexpr (sizeof(T) <= sizeof(int32_t)) {
      return static_cast<int32_t>(Value);
    } else {
      return static_cast<int64_t>(Value);
    }
  }

  TValue FValue;
};

// Builds a text from Pattern, replacing each directive with the next argument. A directive is
//   % [index :] [-] [width] [. precision] type
// where index, width and precision are decimal numbers or '*' (taken from the next argument,
// which must be an integer). An index selects the argument for this directive; the following
// directives go on from there. '-' justifies to the left within width (as does a negative width
// from '*'); width and precision count characters (UTF-8 code points). Index, width and
// precision are at most 4096. Types (letters in either case):
//   d  signed decimal of an integer; precision: at least that many digits, zero-padded
//   u  unsigned decimal; a negative integer is taken as unsigned of its own width (32 or 64 bits)
//   x  upper-case hexadecimal, like u
//   f  fixed-point of a floating-point value; precision: decimals (2 when omitted)
//   n  like f, with ',' between groups of thousands
//   e  scientific, "-d.dddE+ddd"; precision: significant digits (15 when omitted)
//   g  fixed, or scientific ("1.5E+20") when the exponent is below -5 or not below the
//      precision; trailing zeros removed; precision as for e
//   s  a string, a char, or a bool ("True", "False"); precision: at most that many characters
//   p  a pointer, as 16 upper-case hexadecimal digits
//   %% is a '%' and takes no argument.
// Floating-point values are rounded from their exact binary value, ties to even (2.5 gives "2" with
// no decimals); non-finite ones are written "NAN", "INF", "-INF". Numbers use '.' and ','
// whatever the locale.
// A directive without a suitable argument (none left, or one of another type), an unknown type or
// a truncated directive raises EConvertError "Format '<Pattern>' invalid or incompatible with
// argument". Arguments that no directive uses are ignored.
std::string Format(std::string_view Pattern, std::initializer_list<TVarRec> Args);

}  // namespace host
