// The shortest float is Ryu's (Adams, "Ryu: fast float-to-string conversion", PLDI 2018),
// the algorithm the C++ libraries use for std::to_chars, with its tables computed here from
// their definition. Text to double and the rounding go through strtod and snprintf in the C
// locale, which are correctly rounded in glibc and in musl alike.
#include "number_text.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace orbital {
namespace {

// Converts between numbers and text without depending on the caller's locale. WriteShortestFloat
// splits a float into its bits, ShortestDecimal finds the fewest digits that read back as that
// float, using power-of-five tables built on first use, and WriteDecimal spells them. ReadDouble
// finds the end of the number itself and leaves only the value to strtod_l. The two functions that
// use snprintf for doubles switch the thread to the C locale and must restore the previous one
// before they return.
constexpr int floatMantissaBits = 23;
constexpr int floatBias = 127;
constexpr int pow5InverseBitCount = 59;
constexpr int pow5BitCount = 61;

__extension__ typedef unsigned __int128 Wide;  // 5^47 needs 110 bits

int BitLength(Wide value) {
  int length = 0;
  for (; value != 0; value >>= 1) ++length;
  return length;
}

// ceil(log2(5^e)) for e >= 1, and 1 for e = 0.
std::int32_t Pow5Bits(std::int32_t e) {
  return static_cast<std::int32_t>(((static_cast<std::uint32_t>(e) * 1217359) >> 19) + 1);
}
// floor(log10(2^e)) and floor(log10(5^e)).
std::uint32_t Log10Pow2(std::int32_t e) { return (static_cast<std::uint32_t>(e) * 78913) >> 18; }
std::uint32_t Log10Pow5(std::int32_t e) { return (static_cast<std::uint32_t>(e) * 732923) >> 20; }

// 5^i as 61 leading bits, and 2^(bits(5^i) - 1 + 59) / 5^i + 1: the multipliers by which
// Ryu divides and multiplies by powers of five.
struct Pow5Tables {
  std::array<std::uint64_t, 48> split{};
  std::array<std::uint64_t, 31> inverseSplit{};

  Pow5Tables() {
    Wide power = 1;
    for (std::size_t i = 0; i < split.size(); ++i, power *= 5) {
      // A positive shift drops low bits of a long power, a negative one pads a short one: 5^0 is
      // stored as 2^60.
      const int shift = BitLength(power) - pow5BitCount;
      split[i] = static_cast<std::uint64_t>(shift >= 0 ? power >> shift : power << -shift);
      if (i >= inverseSplit.size()) continue;
      // 2^j / 5^i with j up to 128, one bit past the wide type: halve, divide, double.
      const int j = BitLength(power) - 1 + pow5InverseBitCount;
      const Wide half = Wide{1} << (j - 1);
      const Wide quotient = (half / power) * 2 + ((half % power) * 2 >= power ? 1 : 0);
      // The added 1 makes the multiplier slightly larger than the true quotient, so that
      // MulShift's truncation does not fall below an exact result.
      inverseSplit[i] = static_cast<std::uint64_t>(quotient + 1);
    }
  }
};

const Pow5Tables& Tables() {
  static const Pow5Tables tables;
  return tables;
}

// The value must not be 0, which would divide by 5 forever. WriteShortestFloat handles zero before
// it gets here.
std::uint32_t Pow5Factor(std::uint32_t value) {
  std::uint32_t count = 0;
  for (; value % 5 == 0; value /= 5) ++count;
  return count;
}
bool MultipleOfPowerOf5(std::uint32_t value, std::uint32_t p) { return Pow5Factor(value) >= p; }
bool MultipleOfPowerOf2(std::uint32_t value, std::uint32_t p) {
  return (value & ((1u << p) - 1)) == 0;
}

// Computes floor(m * factor / 2^shift) from two 64-bit products. The low 32 bits dropped from the
// first cannot affect the result as long as shift is at least 32.
std::uint32_t MulShift(std::uint32_t m, std::uint64_t factor, std::int32_t shift) {
  const std::uint64_t low = static_cast<std::uint64_t>(m) * static_cast<std::uint32_t>(factor);
  const std::uint64_t high = static_cast<std::uint64_t>(m) * (factor >> 32);
  return static_cast<std::uint32_t>(((low >> 32) + high) >> (shift - 32));
}

struct DecimalFloat {
  std::uint32_t digits;
  std::int32_t exponent;  // value = digits * 10^exponent
};

// The shortest decimal in the interval of reals that round to the float, the closest to
// it when several have that length (ties to an even digit).
DecimalFloat ShortestDecimal(std::uint32_t ieeeMantissa, std::uint32_t ieeeExponent) {
  const Pow5Tables& tables = Tables();
  std::int32_t e2;
  std::uint32_t m2;
  if (ieeeExponent == 0) {
    // The extra -2 pays for the factor 4 in mv, mp and mm below, which makes the halfway points to
    // the neighbouring floats whole numbers. Subnormals use the exponent of the smallest normal
    // floats and have no implicit leading bit.
    e2 = 1 - floatBias - floatMantissaBits - 2;
    m2 = ieeeMantissa;
  } else {
    e2 = static_cast<std::int32_t>(ieeeExponent) - floatBias - floatMantissaBits - 2;
    m2 = (1u << floatMantissaBits) | ieeeMantissa;
  }
  // A tie rounds to the even mantissa, so the halfway points themselves read back as this float
  // only when m2 is even.
  const bool acceptBounds = (m2 & 1) == 0;
  const std::uint32_t mv = 4 * m2;
  const std::uint32_t mp = 4 * m2 + 2;
  // 0 only at a power of two above the smallest normal exponent, where the float below is half as
  // far away: for 1.0f, mv is 33554432, mp 33554434 and mm 33554431.
  const std::uint32_t mmShift = ieeeMantissa != 0 || ieeeExponent <= 1;
  const std::uint32_t mm = 4 * m2 - 1 - mmShift;

  std::uint32_t vr, vp, vm;
  std::int32_t e10;
  bool vmIsTrailingZeros = false, vrIsTrailingZeros = false;
  std::uint8_t lastRemovedDigit = 0;
  // Both branches bring the value and its two bounds to units of 10^e10, rounded down. For 1.0f e2
  // is -25, so q is 17, e10 is -8, and vr, vp and vm are 100000000, 100000005 and 99999997.
  if (e2 >= 0) {
    const std::uint32_t q = Log10Pow2(e2);
    e10 = static_cast<std::int32_t>(q);
    const std::int32_t k = pow5InverseBitCount + Pow5Bits(static_cast<std::int32_t>(q)) - 1;
    const std::int32_t i = -e2 + static_cast<std::int32_t>(q) + k;
    vr = MulShift(mv, tables.inverseSplit[q], i);
    vp = MulShift(mp, tables.inverseSplit[q], i);
    vm = MulShift(mm, tables.inverseSplit[q], i);
    // Here the loop below may remove no digit, yet the final rounding still needs the one after
    // vr, so it is computed with one power of ten less.
    if (q != 0 && (vp - 1) / 10 <= vm / 10) {
      const std::int32_t l = pow5InverseBitCount + Pow5Bits(static_cast<std::int32_t>(q - 1)) - 1;
      lastRemovedDigit = static_cast<std::uint8_t>(
          MulShift(mv, tables.inverseSplit[q - 1], -e2 + static_cast<std::int32_t>(q) - 1 + l) % 10);
    }
    if (q <= 9) {
      // mm and mp are at most 4 apart, so no more than one of the three is a multiple of 5. The
      // flags record whether the division by 10^q was exact.
      if (mv % 5 == 0) {
        vrIsTrailingZeros = MultipleOfPowerOf5(mv, q);
      } else if (acceptBounds) {
        vmIsTrailingZeros = MultipleOfPowerOf5(mm, q);
      } else {
        // An upper bound that is hit exactly but does not read back as this float is moved out of
        // the interval.
        vp -= MultipleOfPowerOf5(mp, q);
      }
    }
  } else {
    const std::uint32_t q = Log10Pow5(-e2);
    e10 = static_cast<std::int32_t>(q) + e2;
    const std::int32_t i = -e2 - static_cast<std::int32_t>(q);
    const std::int32_t k = Pow5Bits(i) - pow5BitCount;
    std::int32_t j = static_cast<std::int32_t>(q) - k;
    vr = MulShift(mv, tables.split[i], j);
    vp = MulShift(mp, tables.split[i], j);
    vm = MulShift(mm, tables.split[i], j);
    if (q != 0 && (vp - 1) / 10 <= vm / 10) {
      j = static_cast<std::int32_t>(q) - 1 - (Pow5Bits(i + 1) - pow5BitCount);
      lastRemovedDigit = static_cast<std::uint8_t>(MulShift(mv, tables.split[i + 1], j) % 10);
    }
    // mv has at least two factors of 2, so its division by 2^q is exact here. mp has exactly one
    // and mm at most one, so for larger q neither bound can be exact.
    if (q <= 1) {
      vrIsTrailingZeros = true;
      if (acceptBounds) {
        vmIsTrailingZeros = mmShift == 1;
      } else {
        --vp;
      }
    } else if (q < 31) {
      vrIsTrailingZeros = MultipleOfPowerOf2(mv, q - 1);
    }
  }

  std::int32_t removed = 0;
  const auto removeDigit = [&] {
    lastRemovedDigit = static_cast<std::uint8_t>(vr % 10);
    vr /= 10;
    vp /= 10;
    vm /= 10;
    ++removed;
  };
  std::uint32_t output;
  // Exact results need the slower path, which tracks whether all removed digits were zeros, to
  // recognise ties and a usable lower bound.
  if (vmIsTrailingZeros || vrIsTrailingZeros) {
    // While the bounds still differ after losing a digit, a shorter number lies between them. For
    // 1.0f this removes eight digits and leaves vr 1, vp 1 and vm 0, hence 1 * 10^0.
    while (vp / 10 > vm / 10) {
      vmIsTrailingZeros &= vm % 10 == 0;
      vrIsTrailingZeros &= lastRemovedDigit == 0;
      removeDigit();
    }
    // The lower bound is itself a candidate, so its trailing zeros can go as well.
    if (vmIsTrailingZeros) {
      while (vm % 10 == 0) {
        vrIsTrailingZeros &= lastRemovedDigit == 0;
        removeDigit();
      }
    }
    // An exact tie goes to the even digit: 4 makes the next line round down.
    if (vrIsTrailingZeros && lastRemovedDigit == 5 && vr % 2 == 0) lastRemovedDigit = 4;
    // Rounds up when the removed part was at least half, or when vr equals a lower bound that lies
    // outside the interval.
    output = vr + ((vr == vm && (!acceptBounds || !vmIsTrailingZeros)) || lastRemovedDigit >= 5);
  } else {
    while (vp / 10 > vm / 10) removeDigit();
    output = vr + (vr == vm || lastRemovedDigit >= 5);
  }
  return {output, e10 + removed};
}

// printf's %e or %f spelling of digits * 10^exponent, whichever is shorter (%f on a tie). A
// whole number in %f is written exactly, as %f does: 123456792, not 123456790 (fixed is only
// shorter below 10^14, so the magnitude fits 64 bits).
char* WriteDecimal(char* out, DecimalFloat decimal, float magnitude) {
  char digits[10];
  const int length = std::snprintf(digits, sizeof digits, "%u", decimal.digits);
  const int scientificExponent = decimal.exponent + length - 1;
  // A float's decimal exponent has two digits, which %e always writes.
  const int scientificLength = length + (length > 1 ? 1 : 0) + 4;
  // The three cases are a whole number, a point among the digits, and "0." followed by zeros.
  // 0.001 takes 5 characters either way and stays fixed, while 0.0001 would take 6 against 5 and
  // becomes 1e-04.
  const int fixedLength = decimal.exponent >= 0           ? length + decimal.exponent
                          : -decimal.exponent < length   ? length + 1
                                                          : 2 - decimal.exponent;
  if (fixedLength <= scientificLength) {
    if (decimal.exponent >= 0) {
      char whole[24];
      const int wholeLength = std::snprintf(whole, sizeof whole, "%llu",
                                            static_cast<unsigned long long>(magnitude));
      return std::copy(whole, whole + wholeLength, out);
    }
    const int point = length + decimal.exponent;
    if (point > 0) {
      out = std::copy(digits, digits + point, out);
      *out++ = '.';
      return std::copy(digits + point, digits + length, out);
    }
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -point, '0');
    return std::copy(digits, digits + length, out);
  }
  *out++ = digits[0];
  if (length > 1) {
    *out++ = '.';
    out = std::copy(digits + 1, digits + length, out);
  }
  *out++ = 'e';
  *out++ = scientificExponent < 0 ? '-' : '+';
  const int exponentMagnitude = std::abs(scientificExponent);
  *out++ = static_cast<char>('0' + exponentMagnitude / 10);
  *out++ = static_cast<char>('0' + exponentMagnitude % 10);
  return out;
}

locale_t ClassicLocale() {
  // Created once and kept for the life of the process, since every conversion here uses it.
  static const locale_t classic = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return classic;
}

bool StartsWithWord(const char* first, const char* last, const char* word) {
  const std::size_t length = std::strlen(word);
  if (static_cast<std::size_t>(last - first) < length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    // Setting bit 0x20 folds ASCII capitals to lower case, so the word must be given in lower-case
    // letters.
    if ((first[i] | 0x20) != word[i]) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the longest prefix that is a decimal number (no sign), and whether a digit
// other than 0 was in its mantissa; first when there is none.
const char* DecimalEnd(const char* first, const char* last, bool* nonZero) {
  const char* at = first;
  bool digits = false;
  for (; at < last && IsDigit(*at); ++at) {
    digits = true;
    *nonZero |= *at != '0';
  }
  if (at < last && *at == '.') {
    const char* fraction = at + 1;
    for (; fraction < last && IsDigit(*fraction); ++fraction) {
      digits = true;
      *nonZero |= *fraction != '0';
    }
    at = fraction;
  }
  // A point without digits is no number, but "5." and ".5" both are.
  if (!digits) return first;
  if (at < last && (*at == 'e' || *at == 'E')) {
    const char* exponent = at + 1;
    if (exponent < last && (*exponent == '+' || *exponent == '-')) ++exponent;
    // An exponent counts only if it has a digit: "2.5e+" ends after 2.5 and leaves "e+" to the
    // caller.
    if (exponent < last && IsDigit(*exponent)) {
      while (exponent < last && IsDigit(*exponent)) ++exponent;
      at = exponent;
    }
  }
  return at;
}

// "nan" and an optional "(chars)" after it.
const char* NanEnd(const char* first, const char* last) {
  const char* at = first + 3;
  if (at < last && *at == '(') {
    const char* close = at + 1;
    while (close < last && (IsDigit(*close) || ((*close | 0x20) >= 'a' && (*close | 0x20) <= 'z') ||
                            *close == '_'))
      ++close;
    // Without the closing bracket only "nan" itself is consumed.
    if (close < last && *close == ')') at = close + 1;
  }
  return at;
}

}  // namespace

std::to_chars_result WriteShortestFloat(char* first, char* last, float value) {
  // The full maximum length is required up front, even for short text, so the writing code needs
  // no bounds checks.
  if (last - first < maxFloatTextLength) return {last, std::errc::value_too_large};
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  char* out = first;
  if (bits >> 31) *out++ = '-';
  const std::uint32_t mantissa = bits & ((1u << floatMantissaBits) - 1);
  const std::uint32_t exponent = (bits >> floatMantissaBits) & 0xff;
  // Zero has no shortest-digit search. The sign is already written, so negative zero gives "-0".
  if (mantissa == 0 && exponent == 0) {
    *out++ = '0';
    return {out, std::errc()};
  }
  return {WriteDecimal(out, ShortestDecimal(mantissa, exponent), std::fabs(value)), std::errc()};
}

std::from_chars_result ReadDouble(const char* first, const char* last, double& value) {
  const char* at = first;
  const bool negative = at < last && *at == '-';
  if (negative) ++at;
  if (StartsWithWord(at, last, "inf")) {
    value = negative ? -HUGE_VAL : HUGE_VAL;
    // The longer word is tried first; "info" reads as infinity and leaves the "o".
    return {at + (StartsWithWord(at, last, "infinity") ? 8 : 3), std::errc()};
  }
  if (StartsWithWord(at, last, "nan")) {
    value = negative ? -std::nan("") : std::nan("");
    return {NanEnd(at, last), std::errc()};
  }
  bool nonZero = false;
  const char* const end = DecimalEnd(at, last, &nonZero);
  if (end == at) return {first, std::errc::invalid_argument};
  // strtod_l needs a terminated string, which the caller's range need not be.
  const std::string text(first, end);
  const double read = strtod_l(text.c_str(), nullptr, ClassicLocale());
  // A zero result from non-zero digits, as for 1e-400, is underflow, while "0e5" is a real zero.
  // On either error value keeps what it held.
  if (std::isinf(read) || (read == 0 && nonZero)) return {end, std::errc::result_out_of_range};
  value = read;
  return {end, std::errc()};
}

double RoundToSignificantDigits(double value, int digits) {
  // snprintf takes no locale argument, so the thread's own is switched; a decimal comma would cut
  // the number short when it is read back below.
  const locale_t previous = uselocale(ClassicLocale());
  char text[64];
  // One digit stands before the point, hence digits - 1: 0.21963 to three digits is written
  // 2.20e-01 and read back as 0.22.
  std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
  uselocale(previous);
  return strtod_l(text, nullptr, ClassicLocale());
}

std::string ShortestDoubleText(double value) {
  const locale_t previous = uselocale(ClassicLocale());
  char text[64];
  // Stops at the first precision that reads back equal: 0.25 fails as "0.2" and passes as "0.25".
  // 17 digits suffice for any finite double; a NaN never compares equal and simply runs through to
  // the last.
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(text, sizeof text, "%.*g", precision, value);
    if (strtod_l(text, nullptr, ClassicLocale()) == value) break;
  }
  uselocale(previous);
  return text;
}

}  // namespace orbital
