// A token is converted here only where the result is certain to be the stream's: a plain
// decimal (sign, digits, point, exponent) ending at white space or at the end of the file,
// with at most 15 significant digits and a small power of ten, so that one double operation
// gives the correctly rounded double; that rounds to the float the stream gives unless it
// lies exactly halfway between two floats, where only the stream can tell.
#include "scene/point_text.h"

#include <algorithm>
#include <cstring>
#include <locale>
#include <optional>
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

// The standard library zeroes the target of a failed numeric extraction; the file's
// contract is that a failed read keeps the value read before.
template <typename Value>
void ExtractKeepingOnFailure(std::istream& stream, Value& value) {
  Value read{};
  if (stream >> read) value = read;
}

// Takes what the stream buffer holds now, reading once when it holds nothing: a pipe's
// reader gets what has been written without waiting for a whole block.
std::size_t TakeAvailable(std::streambuf& from, char* into, std::size_t room) {
  if (std::streambuf::traits_type::eq_int_type(from.sgetc(), std::streambuf::traits_type::eof()))
    return 0;
  const auto available = static_cast<std::size_t>(std::max<std::streamsize>(from.in_avail(), 1));
  const auto wanted = static_cast<std::streamsize>(std::min(available, room));
  return static_cast<std::size_t>(from.sgetn(into, wanted));
}

// The characters not yet read, then the rest of the file.
class PendingThenFile : public std::streambuf {
 public:
  PendingThenFile(std::string pending, std::streambuf& file)
      : pending_(std::move(pending)), file_(file) {
    setg(pending_.data(), pending_.data(), pending_.data() + pending_.size());
  }

 private:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const std::size_t taken = TakeAvailable(file_, block_, sizeof block_);
    if (taken == 0) return traits_type::eof();
    setg(block_, block_, block_ + taken);
    return traits_type::to_int_type(*gptr());
  }

  std::string pending_;
  std::streambuf& file_;
  char block_[kBlockBytes];
};

}  // namespace

// The rest of the file as a stream in the classic locale.
class PointText::RestOfFile {
 public:
  RestOfFile(std::string pending, std::streambuf& file)
      : buffer_(std::move(pending), file), stream_(&buffer_) {
    stream_.imbue(std::locale::classic());
  }
  std::istream& Stream() { return stream_; }

 private:
  PendingThenFile buffer_;
  std::istream stream_;
};

PointText::PointText(std::istream& file) : file_(file) {}

PointText::~PointText() = default;

void PointText::Read(float& value) { ReadToken(value, PlainFloat); }

void PointText::Read(std::int32_t& value) { ReadToken(value, PlainInt32); }

template <typename Value, typename Convert>
void PointText::ReadToken(Value& value, Convert convert) {
  if (rest_) return ExtractKeepingOnFailure(rest_->Stream(), value);
  if (!SkipWhiteSpace()) return;  // the end of the file
  const std::size_t length = TokenLength();
  if (length <= kLongestPlainToken) {
    if (const auto converted = convert(std::string_view(taken_).substr(next_, length))) {
      value = *converted;
      next_ += length;
      return;
    }
  }
  HandRestToStream();
  ExtractKeepingOnFailure(rest_->Stream(), value);
}

bool PointText::SkipWhiteSpace() {
  for (;;) {
    while (next_ < taken_.size() && IsWhiteSpace(taken_[next_])) ++next_;
    if (next_ < taken_.size()) return true;
    if (!TakeMore()) return false;
  }
}

// The token's length up to white space or the end of the file, or just past the longest
// plain token when it is longer.
std::size_t PointText::TokenLength() {
  std::size_t end = next_;
  for (;;) {
    while (end < taken_.size() && !IsWhiteSpace(taken_[end])) {
      if (++end - next_ > kLongestPlainToken) return end - next_;
    }
    if (end < taken_.size()) return end - next_;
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
  const std::size_t added = TakeAvailable(*file_.rdbuf(), taken_.data() + kept, kBlockBytes);
  taken_.resize(kept + added);
  fileEnded_ = added == 0;
  return added != 0;
}

void PointText::HandRestToStream() {
  rest_ = std::make_unique<RestOfFile>(taken_.substr(next_), *file_.rdbuf());
  taken_.clear();
  next_ = 0;
}
