// A token is converted here only where the result is certain to be the stream's: a plain
// decimal (sign, digits, point, exponent) ending at white space or at the end of the file,
// with at most 15 significant digits and a small power of ten, so that one double operation
// gives the correctly rounded double; that rounds to the float the stream gives unless it
// lies exactly halfway between two floats, where only the stream can tell.
#include "scene/point_text.h"

#include <cstring>
#include <istream>
#include <locale>
#include <optional>
#include <streambuf>
#include <string_view>
#include <utility>

namespace {

constexpr std::size_t kLongestPlainToken = 32;
constexpr std::size_t kBlockBytes = 8192;  // taken from the file at a time
constexpr int kMostExactDigits = 15;  // below 2^53: a double holds the digits exactly
constexpr int kLargestExactPowerOfTen = 22;
constexpr double kPowersOfTen[kLargestExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The classic locale's white space, which extraction skips.
bool IsWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a plain decimal, as mantissa x 10^exponent.
struct Decimal {
  bool negative = false;
  std::uint64_t mantissa = 0;
  int exponent = 0;
};

bool TakeSign(std::string_view token, std::size_t& at) {
  if (at < token.size() && (token[at] == '+' || token[at] == '-')) return token[at++] == '-';
  return false;
}

// Digits into the mantissa (leading zeros are not significant); false past the exact ones.
bool TakeDigits(std::string_view token, std::size_t& at, Decimal& decimal, int& significant,
                bool fraction, bool& anyDigit) {
  for (; at < token.size() && IsDigit(token[at]); ++at) {
    anyDigit = true;
    if (fraction) --decimal.exponent;
    if (decimal.mantissa == 0 && token[at] == '0') continue;
    if (++significant > kMostExactDigits) return false;
    decimal.mantissa = decimal.mantissa * 10 + static_cast<std::uint64_t>(token[at] - '0');
  }
  return true;
}

bool TakeExponent(std::string_view token, std::size_t& at, int& exponent) {
  if (at == token.size() || (token[at] != 'e' && token[at] != 'E')) return true;
  ++at;
  const bool negative = TakeSign(token, at);
  const std::size_t first = at;
  int value = 0;
  for (; at < token.size() && IsDigit(token[at]) && at - first < 3; ++at)
    value = value * 10 + (token[at] - '0');
  if (at == first) return false;
  exponent += negative ? -value : value;
  return true;
}

std::optional<Decimal> PlainDecimal(std::string_view token) {
  Decimal decimal;
  std::size_t at = 0;
  decimal.negative = TakeSign(token, at);
  int significant = 0;
  bool anyDigit = false;
  if (!TakeDigits(token, at, decimal, significant, false, anyDigit)) return std::nullopt;
  if (at < token.size() && token[at] == '.') {
    ++at;
    if (!TakeDigits(token, at, decimal, significant, true, anyDigit)) return std::nullopt;
  }
  if (!anyDigit || !TakeExponent(token, at, decimal.exponent) || at != token.size())
    return std::nullopt;
  return decimal;
}

// A double exactly halfway between two neighbouring (normal) floats: its bits below the
// float's 23 fraction bits are a single one followed by zeros.
bool IsHalfwayBetweenFloats(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  constexpr int kDroppedBits = 52 - 23;
  constexpr std::uint64_t kDropped = (std::uint64_t{1} << kDroppedBits) - 1;
  return (bits & kDropped) == (std::uint64_t{1} << (kDroppedBits - 1));
}

std::optional<float> PlainFloat(std::string_view token) {
  const std::optional<Decimal> decimal = PlainDecimal(token);
  if (!decimal) return std::nullopt;
  if (decimal->mantissa == 0) return decimal->negative ? -0.0f : 0.0f;
  const int exponent = decimal->exponent;
  if (exponent < -kLargestExactPowerOfTen || exponent > kLargestExactPowerOfTen)
    return std::nullopt;
  const double mantissa = static_cast<double>(decimal->mantissa);
  const double value = exponent < 0 ? mantissa / kPowersOfTen[-exponent]
                                    : mantissa * kPowersOfTen[exponent];
  if (IsHalfwayBetweenFloats(value)) return std::nullopt;
  const float rounded = static_cast<float>(value);
  return decimal->negative ? -rounded : rounded;
}

std::optional<std::int32_t> PlainInt32(std::string_view token) {
  std::size_t at = 0;
  const bool negative = TakeSign(token, at);
  const std::size_t first = at;
  std::int32_t value = 0;
  for (; at < token.size() && IsDigit(token[at]) && at - first < 9; ++at)
    value = value * 10 + (token[at] - '0');
  if (at == first || at != token.size()) return std::nullopt;
  return negative ? -value : value;
}

}  // namespace

// The stream's extraction over a token held in memory; how far it read tells where the
// number ended.
class PointText::StreamWindow {
 public:
  StreamWindow() : stream_(&buffer_) { stream_.imbue(std::locale::classic()); }

  // Extracts value from text: the characters taken, or nothing when the extraction failed
  // (value is then what the library leaves in it).
  template <typename Value>
  std::optional<std::size_t> Extract(std::string_view text, Value& value) {
    buffer_.Show(text);
    stream_.clear();
    if (!(stream_ >> value)) return std::nullopt;
    return buffer_.Taken();
  }

 private:
  class Buffer : public std::streambuf {
   public:
    void Show(std::string_view text) {
      char* begin = const_cast<char*>(text.data());  // only ever read
      setg(begin, begin, begin + text.size());
    }
    std::size_t Taken() const { return static_cast<std::size_t>(gptr() - eback()); }
  };

  Buffer buffer_;
  std::istream stream_;
};

PointText::PointText(ReadFile read) : read_(std::move(read)) {}

PointText::~PointText() = default;

void PointText::Read(float& value) { ReadToken(value, PlainFloat); }

void PointText::Read(std::int32_t& value) { ReadToken(value, PlainInt32); }

template <typename Value, typename Convert>
void PointText::ReadToken(Value& value, Convert convert) {
  if (failed_) return;
  if (!SkipWhiteSpace()) {  // the end of the file
    failed_ = true;
    return;
  }
  const std::size_t length = TokenLength(kLongestNumber + 1);
  if (length <= kLongestPlainToken) {
    if (const auto converted = convert(std::string_view(taken_).substr(next_, length))) {
      value = *converted;
      next_ += length;
      return;
    }
  }
  ExtractByStream(value, length);
}

// The stream reads the number from the token's first `length` characters and stops where
// the number does, as it would in the whole file, unless the number fills them all: then
// it is longer than any number. It reads into a copy: the file's contract is that a failed
// read keeps the value read before.
template <typename Value>
void PointText::ExtractByStream(Value& value, std::size_t length) {
  if (!window_) window_ = std::make_unique<StreamWindow>();
  Value read = value;
  const std::optional<std::size_t> taken =
      window_->Extract(std::string_view(taken_).substr(next_, length), read);
  if (!taken || *taken > kLongestNumber) {
    failed_ = true;
    return;
  }
  value = read;
  next_ += *taken;
}

bool PointText::SkipWhiteSpace() {
  for (;;) {
    while (next_ < taken_.size() && IsWhiteSpace(taken_[next_])) ++next_;
    if (next_ < taken_.size()) return true;
    if (!TakeMore()) return false;
  }
}

// The token's length up to white space or the end of the file, or `longest` when it is
// at least that long.
std::size_t PointText::TokenLength(std::size_t longest) {
  std::size_t end = next_;
  for (;;) {
    while (end < taken_.size() && end - next_ < longest && !IsWhiteSpace(taken_[end])) ++end;
    if (end < taken_.size() || end - next_ == longest) return end - next_;
    const std::size_t kept = end - next_;
    if (!TakeMore()) return kept;
    end = next_ + kept;
  }
}

// Drops what was read and appends what the file holds next; false at its end.
bool PointText::TakeMore() {
  if (fileEnded_) return false;
  taken_.erase(0, next_);
  next_ = 0;
  const std::size_t kept = taken_.size();
  taken_.resize(kept + kBlockBytes);
  const std::size_t added = read_(taken_.data() + kept, kBlockBytes);
  taken_.resize(kept + added);
  fileEnded_ = added == 0;
  return added != 0;
}
