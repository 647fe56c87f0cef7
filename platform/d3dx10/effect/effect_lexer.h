// Splits effect source into tokens for the effect-level parser; survives any bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace fx {

enum class TokenKind { Identifier, Number, String, Punctuation, End };

struct Token {
  TokenKind kind;
  std::string_view text;  // a view into the source
  std::size_t offset;     // of the first byte in the source
  int line;               // 1-based
};

// Comments and preprocessor lines are skipped; every other byte that is not blank
// becomes part of a token. The last token is always End (at the end of the source).
std::vector<Token> TokenizeEffect(std::string_view source);

}  // namespace fx
