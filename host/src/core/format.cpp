/*
 * Builds text from a pattern with percent directives and a list of typed arguments. TFormatter
 * copies literal text, parses each directive, converts one argument through the helper functions
 * and pads the result to the requested width. FPos and FArgIndex carry the position in the pattern
 * and the next argument from one directive to the next. A malformed directive, a missing argument
 * or an argument of the wrong type ends in EConvertError.
 */
#include "host/core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "host/core/exceptions.h"
#include "host/core/resstrings.h"

namespace host {
namespace {

// Bounds every width, precision and index, so that no pattern can ask for a huge text.
constexpr int kMaxCount = 4096;

// UTF-8 continuation bytes have the top bits 10; every other byte starts a new code point.
bool IsContinuationByte(char C) {
  return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

size_t CodePointCount(std::string_view Text) {
  size_t Count = 0;
  for (char C : Text)
    Count += IsContinuationByte(C) ? 0 : 1;
  return Count;
}

// The first Count code points of Text, never splitting a UTF-8 sequence.
std::string_view LeadingCodePoints(std::string_view Text, size_t Count) {
  // Stops at the byte that starts code point number Count + 1. For "aéb" and Count 2 that is index
  // 3, which keeps both bytes of the é.
  size_t Seen = 0;
  for (size_t I = 0; I < Text.size(); ++I) {
    if (!IsContinuationByte(Text[I]) && Seen++ == Count)
      return Text.substr(0, I);
  }
  return Text;
}

// MinDigits only pads and never shortens: 255 in base 16 with four digits gives 00FF. The buffer
// has room for the 20 decimal digits of the largest value.
std::string Digits(uint64_t Value, int Base, std::optional<int> MinDigits) {
  char Buffer[24];
  auto [End, Error] = std::to_chars(Buffer, Buffer + sizeof Buffer, Value, Base);
  std::string Text(Buffer, End);
  if (Base == 16) {
    for (char& C : Text)
      C = static_cast<char>(C >= 'a' ? C - 'a' + 'A' : C);
  }
  if (MinDigits && Text.size() < static_cast<size_t>(*MinDigits)) {
    Text.insert(0, static_cast<size_t>(*MinDigits) - Text.size(), '0');
  }
  return Text;
}

enum class TFloatStyle { Fixed, Scientific };

// The shortest exact text of Value in Style with Precision digits after the point.
std::string FloatText(double Value, TFloatStyle Style, int Precision) {
  // 309 integer digits, a sign, a point and an exponent fit in the margin.
  std::string Buffer(static_cast<size_t>(Precision) + 400, '\0');
  auto Format =
      Style == TFloatStyle::Fixed ? std::chars_format::fixed : std::chars_format::scientific;
  auto [End, Error] =
      std::to_chars(Buffer.data(), Buffer.data() + Buffer.size(), Value, Format, Precision);
  Buffer.resize(static_cast<size_t>(End - Buffer.data()));
  return Buffer;
}

struct TScientific {
  std::string Mantissa;
  int Exponent;
};

// 1234.5 with five digits is formatted as 1.2345e+03 and split into 1.2345 and 3.
// SignificantDigits must be at least 1, as one less is used as the precision.
TScientific SplitScientific(double Value, int SignificantDigits) {
  std::string Text = FloatText(Value, TFloatStyle::Scientific, SignificantDigits - 1);
  size_t E = Text.find('e');
  int Exponent = 0;
  // from_chars accepts a minus sign but no plus sign, so a plus is stepped over.
  std::from_chars(Text.data() + E + (Text[E + 1] == '+' ? 2 : 1), Text.data() + Text.size(),
                  Exponent);
  return TScientific{Text.substr(0, E), Exponent};
}

// Exponent 3 with three digits gives E+003, and -7 with one digit gives E-7.
std::string ExponentText(int Exponent, size_t MinDigits) {
  std::string Digits = std::to_string(Exponent < 0 ? -Exponent : Exponent);
  if (Digits.size() < MinDigits)
    Digits.insert(0, MinDigits - Digits.size(), '0');
  return std::string("E") + (Exponent < 0 ? '-' : '+') + Digits;
}

// Turns 1.500 into 1.5 and 2.000 into 2. Text without a point is left alone, since its zeros are
// part of the number.
void StripTrailingZeros(std::string& Text) {
  if (Text.find('.') == std::string::npos)
    return;
  Text.erase(Text.find_last_not_of('0') + 1);
  if (Text.back() == '.')
    Text.pop_back();
}

std::string GeneralText(double Value, int SignificantDigits) {
  if (Value == 0)
    return "0";
  TScientific S = SplitScientific(Value, SignificantDigits);
  // The exponent is taken after rounding: 999.5 with three digits rounds to 1.00e+03, so it is
  // written as 1E+3. In the other branch the precision cannot be negative, because the exponent is
  // below SignificantDigits.
  if (S.Exponent < -5 || S.Exponent >= SignificantDigits) {
    StripTrailingZeros(S.Mantissa);
    return S.Mantissa + ExponentText(S.Exponent, 1);
  }
  std::string Text = FloatText(Value, TFloatStyle::Fixed, SignificantDigits - 1 - S.Exponent);
  StripTrailingZeros(Text);
  return Text;
}

// Works from the right so that positions still to be visited do not shift. In -1234567.89 commas
// go in at 5 and then at 2, giving -1,234,567.89.
void GroupThousands(std::string& Text) {
  size_t Start = Text[0] == '-' ? 1 : 0;
  size_t End = Text.find('.');
  if (End == std::string::npos)
    End = Text.size();
  for (size_t At = End; At > Start + 3; At -= 3)
    Text.insert(At - 3, 1, ',');
}

// Holds only views of the pattern and the arguments, so both must stay alive during Run. An object
// serves for a single Run, which moves the result out.
class TFormatter {
 public:
  TFormatter(std::string_view Pattern, std::initializer_list<TVarRec> Args)
      : FPattern(Pattern), FArgs(Args) {}

  std::string Run() {
    while (FPos < FPattern.size()) {
      size_t Next = FPattern.find('%', FPos);
      if (Next == std::string_view::npos)
        Next = FPattern.size();
      FResult.append(FPattern.substr(FPos, Next - FPos));
      FPos = Next;
      if (FPos < FPattern.size()) {
        ++FPos;
        Directive();
      }
    }
    return std::move(FResult);
  }

 private:
  [[noreturn]] void Fail() const {
    // Substituted by hand rather than by Format, so that a broken translation cannot recurse.
    std::string Message = LoadResString(SInvalidFormat);
    // A translation that has lost its placeholder is replaced by the built-in text, so the pattern
    // still appears in the message.
    size_t At = Message.find("%s");
    if (At == std::string::npos) {
      Message = SInvalidFormat.Text;
      At = Message.find("%s");
    }
    Message.replace(At, 2, FPattern);
    throw EConvertError(Message);
  }

  bool AtEnd() const { return FPos >= FPattern.size(); }
  char Peek() const { return FPattern[FPos]; }

  // Arguments are taken in order. An explicit index moves the counter, so the directive after
  // "%1:s" continues with argument 2.
  const TVarRec::TValue& NextArg() {
    if (FArgIndex >= FArgs.size())
      Fail();
    return FArgs.begin()[FArgIndex++].Value();
  }

  // A count written as digits or as '*' (the next argument); nothing when neither is there.
  std::optional<int> ReadCount() {
    if (AtEnd())
      return std::nullopt;
    if (Peek() == '*') {
      ++FPos;
      std::optional<int64_t> Value = AsInteger(NextArg());
      if (!Value || *Value < -kMaxCount || *Value > kMaxCount)
        Fail();
      return static_cast<int>(*Value);
    }
    if (Peek() < '0' || Peek() > '9')
      return std::nullopt;
    int Value = 0;
    while (!AtEnd() && Peek() >= '0' && Peek() <= '9') {
      Value = Value * 10 + (Peek() - '0');
      // Checking after each digit stops a long number before it can overflow int.
      if (Value > kMaxCount)
        Fail();
      ++FPos;
    }
    return Value;
  }

  // Parses index, minus sign, width, precision and type in that order. For "%1:-6.2f" with 3.14159
  // as argument 1, the result is 3.14 followed by two spaces.
  void Directive() {
    if (AtEnd())
      Fail();
    if (Peek() == '%') {
      FResult += '%';
      ++FPos;
      return;
    }
    // A leading number may be an index or a width, and only a following colon tells which. If
    // there is one, the width is read anew.
    std::optional<int> Count = ReadCount();
    if (!AtEnd() && Peek() == ':') {
      if (!Count || *Count < 0)
        Fail();
      FArgIndex = static_cast<size_t>(*Count);
      ++FPos;
      Count = ReadCount();
    }
    bool Left = false;
    if (!Count && !AtEnd() && Peek() == '-') {
      Left = true;
      ++FPos;
      Count = ReadCount();
    }
    int Width = Count.value_or(0);
    if (Width < 0) {  // a negative width from '*' justifies to the left, as in C
      Left = true;
      Width = -Width;
    }
    std::optional<int> Precision;
    if (!AtEnd() && Peek() == '.') {
      ++FPos;
      // A point without digits means precision 0, while a negative precision from '*' counts as
      // not given.
      Precision = ReadCount().value_or(0);
      if (*Precision < 0)
        Precision.reset();
    }
    if (AtEnd())
      Fail();
    char Type = Peek();
    ++FPos;
    std::string Text = Convert(Type >= 'A' && Type <= 'Z' ? Type - 'A' + 'a' : Type, Precision);
    // Width is measured in code points, so accented letters do not upset the alignment. Text wider
    // than the field is kept whole.
    size_t Length = CodePointCount(Text);
    size_t Pad = Length < static_cast<size_t>(Width) ? static_cast<size_t>(Width) - Length : 0;
    if (!Left)
      FResult.append(Pad, ' ');
    FResult += Text;
    if (Left)
      FResult.append(Pad, ' ');
  }

  // Unsigned values above INT64_MAX yield nothing instead of turning negative.
  static std::optional<int64_t> AsInteger(const TVarRec::TValue& Value) {
    if (auto* V = std::get_if<int32_t>(&Value))
      return *V;
    if (auto* V = std::get_if<int64_t>(&Value))
      return *V;
    if (auto* V = std::get_if<uint64_t>(&Value); V && *V <= INT64_MAX)
      return *V;
    return std::nullopt;
  }

  std::string Convert(char Type, std::optional<int> Precision) {
    switch (Type) {
      case 'd':
        return Decimal(NextArg(), Precision);
      case 'u':
        return Digits(UnsignedBits(NextArg()), 10, Precision);
      case 'x':
        return Digits(UnsignedBits(NextArg()), 16, Precision);
      case 'f':
      case 'n':
      case 'e':
      case 'g':
        return Float(Type, Precision);
      case 's':
        return String(NextArg(), Precision);
      case 'p':
        if (auto* V = std::get_if<const void*>(&NextArg())) {
          return Digits(reinterpret_cast<uintptr_t>(*V), 16, static_cast<int>(sizeof(void*) * 2));
        }
        Fail();
      default:
        Fail();
    }
  }

  std::string Decimal(const TVarRec::TValue& Value, std::optional<int> Precision) {
    // Unsigned values are handled first, so those too large for a signed type still print. The
    // precision applies to the digits alone: -5 with precision 3 gives -005.
    if (auto* V = std::get_if<uint64_t>(&Value))
      return Digits(*V, 10, Precision);
    std::optional<int64_t> Signed = AsInteger(Value);
    if (!Signed)
      Fail();
    // The magnitude of INT64_MIN does not fit int64_t, so negate in unsigned arithmetic.
    uint64_t Bits = static_cast<uint64_t>(*Signed);
    uint64_t Magnitude = *Signed < 0 ? 0 - Bits : Bits;
    return (*Signed < 0 ? "-" : "") + Digits(Magnitude, 10, Precision);
  }

  uint64_t UnsignedBits(const TVarRec::TValue& Value) {
    if (auto* V = std::get_if<int32_t>(&Value))
      return static_cast<uint32_t>(*V);
    if (auto* V = std::get_if<int64_t>(&Value))
      return static_cast<uint64_t>(*V);
    if (auto* V = std::get_if<uint64_t>(&Value))
      return *V;
    Fail();
  }

  // Accepts only a double; an integer argument is an error. Precision counts decimals for 'f' and
  // 'n' but significant digits for 'e' and 'g', where it is raised to at least 1.
  std::string Float(char Type, std::optional<int> Precision) {
    auto* V = std::get_if<double>(&NextArg());
    if (!V)
      Fail();
    double Value = *V == 0 ? 0.0 : *V;  // no "-0"
    if (std::isnan(Value))
      return "NAN";
    if (std::isinf(Value))
      return Value < 0 ? "-INF" : "INF";
    switch (Type) {
      case 'f':
        return FloatText(Value, TFloatStyle::Fixed, Precision.value_or(2));
      case 'n': {
        std::string Text = FloatText(Value, TFloatStyle::Fixed, Precision.value_or(2));
        GroupThousands(Text);
        return Text;
      }
      case 'e': {
        TScientific S = SplitScientific(Value, std::max(Precision.value_or(15), 1));
        return S.Mantissa + ExponentText(S.Exponent, 3);
      }
      default:
        return GeneralText(Value, std::max(Precision.value_or(15), 1));
    }
  }

  // Accepts text, a single character or a bool. Precision limits the number of code points, and
  // the result is copied because Text only points into the argument.
  std::string String(const TVarRec::TValue& Value, std::optional<int> Precision) {
    std::string_view Text;
    if (auto* V = std::get_if<std::string_view>(&Value)) {
      Text = *V;
    } else if (auto* C = std::get_if<char>(&Value)) {
      Text = std::string_view(C, 1);
    } else if (auto* B = std::get_if<bool>(&Value)) {
      Text = *B ? "True" : "False";
    } else {
      Fail();
    }
    if (Precision)
      Text = LeadingCodePoints(Text, static_cast<size_t>(*Precision));
    return std::string(Text);
  }

  std::string_view FPattern;
  std::initializer_list<TVarRec> FArgs;
  size_t FPos = 0;
  size_t FArgIndex = 0;
  std::string FResult;
};

}  // namespace

// Arguments that no directive uses are ignored.
std::string Format(std::string_view Pattern, std::initializer_list<TVarRec> Args) {
  return TFormatter(Pattern, Args).Run();
}

}  // namespace host
