// Switch parsing with std::from_chars, so the user's locale cannot change the numbers.
#include "platform/framework/core/switches.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <type_traits>

#include "platform/win32/decimal_parsing.h"

namespace {

// Turns switch texts into fields of FrameworkSwitches. SplitSwitch cuts a text into name and
// value, Apply chooses the field by name, and the helpers below check the value before it is
// stored, so a bad later switch leaves an earlier good value in place. A Token's value is a view
// into the text it was split from and must not outlive it.
struct Token {
  std::string name;  // lower case, without the dash
  std::optional<std::string_view> value;
};

std::optional<Token> SplitSwitch(std::string_view text) {
  // A lone dash is no switch. In "--width:5" the name becomes "-width", which matches nothing.
  if (text.size() < 2 || text[0] != '-') return std::nullopt;
  text.remove_prefix(1);
  // The first colon divides, so a value may contain more of them: "-screenshot:C:/a" gives "C:/a".
  const std::size_t colon = text.find(':');
  Token token;
  token.name.assign(text.substr(0, colon));
  std::transform(token.name.begin(), token.name.end(), token.name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (colon != std::string_view::npos) token.value = text.substr(colon + 1);
  return token;
}

template <typename Number>
std::optional<Number> ParseNumber(std::optional<std::string_view> text) {
  if (!text || text->empty()) return std::nullopt;
  Number number{};
  const char* end = text->data() + text->size();
  const auto [last, error] = [&] {
    if constexpr (std::is_floating_point_v<Number>) return ParseDecimal(text->data(), end, number);
    else return std::from_chars(text->data(), end, number);
  }();
  // The whole text has to be used up: "12px" stops at the p and is refused, as is a number too
  // large for its type.
  if (error != std::errc() || last != end) return std::nullopt;
  return number;
}

void WarnBadValue(std::string_view token) {
  std::fprintf(stderr, "ignoring the switch %.*s: its value is not valid\n",
               static_cast<int>(token.size()), token.data());
}

// A larger back buffer (and the frame a screenshot keeps of it, 4 bytes a pixel) is
// beyond the usual largest GL texture and what memory holds.
constexpr unsigned kLargestSide = 16384;

// Stores a positive whole number, or warns.
void SetPositive(std::optional<unsigned>* target, const Token& token, std::string_view text) {
  const auto number = ParseNumber<unsigned>(token.value);
  if (number && *number > 0) {
    *target = number;
  } else {
    WarnBadValue(text);
  }
}

// Stores a window side of 1 to kLargestSide pixels, or warns.
void SetSide(std::optional<unsigned>* target, const Token& token, std::string_view text) {
  const auto number = ParseNumber<unsigned>(token.value);
  // Tested ahead of SetPositive so that the warning can name the limit: 16384 passes, 16385 stops
  // here. Zero, missing and unreadable values go on to SetPositive's warning.
  if (number && *number > kLargestSide) {
    std::fprintf(stderr, "ignoring the switch %.*s: a window side is at most %u pixels\n",
                 static_cast<int>(text.size()), text.data(), kLargestSide);
    return;
  }
  SetPositive(target, token, text);
}

void Apply(const Token& token, std::string_view text, FrameworkSwitches* switches) {
  // The switches without a value must not have one: "-windowed:1" matches no branch and is passed
  // over without a warning.
  if (token.name == "windowed" && !token.value) {
    switches->windowed = true;
  } else if (token.name == "fullscreen" && !token.value) {
    switches->windowed = false;
  } else if (token.name == "noerrormsgboxes" && !token.value) {
    switches->noErrorMessageBoxes = true;
  } else if (token.name == "width") {
    SetSide(&switches->width, token, text);
  } else if (token.name == "height") {
    SetSide(&switches->height, token, text);
  } else if (token.name == "quitafterframe") {
    SetPositive(&switches->quitAfterFrame, token, text);
  } else if (token.name == "forcevsync") {
    const auto number = ParseNumber<unsigned>(token.value);
    if (number) {
      switches->syncInterval = *number == 0 ? 0u : 1u;
    } else {
      WarnBadValue(text);
    }
  } else if (token.name == "constantframetime") {
    const auto seconds = ParseNumber<double>(token.value);
    // Zero is allowed and makes the running time stand still.
    if (seconds && *seconds >= 0.0) {
      switches->constantFrameTime = seconds;
    } else {
      WarnBadValue(text);
    }
  } else if (token.name == "screenshot") {
    if (token.value && !token.value->empty()) {
      switches->screenshotPath = std::string(*token.value);
    } else {
      WarnBadValue(text);
    }
  }
}

}  // namespace

void ParseSwitches(const std::vector<std::string>& tokens, FrameworkSwitches* switches) {
  for (const std::string& text : tokens) {
    if (const auto token = SplitSwitch(text)) Apply(*token, text, switches);
  }
}

std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t blank = text.find_first_of(" \t", start);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    if (end > start) tokens.emplace_back(text.substr(start, end - start));
    // Steps over the blank. Two blanks in a row give an empty piece, which the test above drops;
    // there is no quoting, so a path with blanks falls apart.
    start = end + 1;
  }
  return tokens;
}
