// UTF-16 <-> UTF-8 conversion; never reads past the input, never throws on bad input.
#include "platform/win32/utf16.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEscapedByte = 0xDC00;  // plus the byte, 0x80 to 0xFF

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    // The lead byte takes the top bits and each trailing byte six more: U+00E9 becomes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
  } else {
    // The remaining 20 bits split into two halves of ten: U+1F600 leaves 0xF600, which gives
    // 0xD83D and 0xDE00.
    code -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (code >> 10));
    out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
  }
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input yields its first
// byte escaped and consumes that byte, so decoding always makes progress.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  const char32_t escaped = kEscapedByte + lead;

  int trailing;
  char32_t code;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    trailing = 1, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    trailing = 2, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    trailing = 3, code = lead & 0x07, smallest = 0x10000;
  } else {
    return escaped;
  }

  const std::size_t start = i;
  for (int k = 0; k < trailing; ++k) {
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      i = start;
      return escaped;
    }
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  const bool overlong = code < smallest;
  const bool outOfRange = code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code);
  if (overlong || outOfRange) {
    i = start;
    return escaped;
  }
  return code;
}

// The code point at text[i], advancing i past it; an unpaired surrogate is returned as is.
char32_t DecodeUtf16(std::u16string_view text, std::size_t& i) {
  const char32_t unit = text[i++];
  if (IsHighSurrogate(unit) && i < text.size() && IsLowSurrogate(text[i]))
    return 0x10000 + ((unit - 0xD800) << 10) + (text[i++] - 0xDC00);
  return unit;
}

// The UTF-8 of text into out, each unpaired surrogate as U+FFFD; false when it held one.
bool ConvertToUtf8(std::u16string_view text, std::string& out) {
  out.reserve(text.size());
  bool exact = true;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t code = DecodeUtf16(text, i);
    const bool unpaired = IsHighSurrogate(code) || IsLowSurrogate(code);
    exact = exact && !unpaired;
    AppendUtf8(out, unpaired ? kReplacement : code);
  }
  return exact;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  ConvertToUtf8(text, out);
  return out;
}

std::optional<std::string> ExactUtf8(std::u16string_view text) {
  std::string out;
  if (!ConvertToUtf8(text, out)) return std::nullopt;
  return out;
}

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) AppendUtf16(out, DecodeUtf8(text, i));
  return out;
}

// text must not be null, and only the NUL ends the loop.
std::size_t Utf16Length(const WCHAR* text) {
  std::size_t length = 0;
  while (text[length] != u'\0') ++length;
  return length;
}
