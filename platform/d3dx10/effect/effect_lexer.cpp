// Tokenizer of effect source: identifiers, numbers, strings and single-byte punctuation.
#include "platform/d3dx10/effect/effect_lexer.h"

namespace fx {
namespace {

// Walks the source once from front to back, switching between skipping what carries no meaning and
// cutting out one token, until the skipper reports the end. Position, line number and the
// line-start flag are the shared state, and Advance moves them together. Tokens are views, so the
// source text must outlive them.
bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }
// The newline is left out because callers treat it separately: it counts lines and ends directives
// and strings.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

class Lexer {
 public:
  explicit Lexer(std::string_view source) : source_(source) {}

  std::vector<Token> Run() {
    std::vector<Token> tokens;
    while (SkipBlanksAndComments()) tokens.push_back(Next());
    // This empty End token lets a reader of the list stop on its kind instead of checking the
    // index.
    tokens.push_back({TokenKind::End, source_.substr(source_.size()), source_.size(), line_});
    return tokens;
  }

 private:
  // Gives '\0' past the end, so lookahead needs no bounds check of its own.
  char At(std::size_t index) const { return index < source_.size() ? source_[index] : '\0'; }
  bool AtEnd() const { return position_ >= source_.size(); }

  // Must not be called at the end. Blanks leave atLineStart_ alone, so an indented `  #define`
  // still counts as a directive.
  void Advance() {
    if (source_[position_] == '\n') {
      ++line_;
      atLineStart_ = true;
    } else if (!IsBlank(source_[position_])) {
      atLineStart_ = false;
    }
    ++position_;
  }

  // Returns false at the end of the source.
  bool SkipBlanksAndComments() {
    while (!AtEnd()) {
      const char c = source_[position_];
      if (c == '\n' || IsBlank(c)) {
        Advance();
      } else if (c == '/' && At(position_ + 1) == '/') {
        SkipLine();
      } else if (c == '/' && At(position_ + 1) == '*') {
        SkipBlockComment();
      } else if (c == '#' && atLineStart_) {
        SkipLine();
      } else {
        return true;
      }
    }
    return false;
  }

  // To the end of the line, following backslash continuations; the newline stays.
  void SkipLine() {
    while (!AtEnd() && source_[position_] != '\n') {
      // Steps over the backslash here and the newline below, so the continued line is still
      // counted.
      if (source_[position_] == '\\' && At(position_ + 1) == '\n') Advance();
      Advance();
    }
  }

  void SkipBlockComment() {
    position_ += 2;
    while (!AtEnd() && !(source_[position_] == '*' && At(position_ + 1) == '/')) Advance();
    if (!AtEnd()) position_ += 2;
  }

  Token Next() {
    const std::size_t start = position_;
    const int line = line_;
    const char c = source_[position_];
    TokenKind kind = TokenKind::Punctuation;
    if (IsIdentifierStart(c)) {
      kind = TokenKind::Identifier;
      while (!AtEnd() && IsIdentifierPart(source_[position_])) Advance();
    } else if (IsDigit(c) || (c == '.' && IsDigit(At(position_ + 1)))) {
      kind = TokenKind::Number;
      ScanNumber();
    } else if (c == '"') {
      kind = TokenKind::String;
      ScanString();
    } else {
      Advance();
    }
    atLineStart_ = false;
    return {kind, source_.substr(start, position_ - start), start, line};
  }

  void ScanNumber() {
    // In hex an 'e' is a digit: `0x1E+2` gives three tokens, while `1e-3` stays one.
    const bool hex =
        source_[position_] == '0' && (At(position_ + 1) == 'x' || At(position_ + 1) == 'X');
    while (!AtEnd()) {
      const char c = source_[position_];
      const bool exponentSign = !hex && (c == '+' || c == '-') && position_ > 0 &&
                                (source_[position_ - 1] == 'e' || source_[position_ - 1] == 'E');
      // Letters are taken too, so suffixes stay attached and `1abc` is one token.
      if (!IsIdentifierPart(c) && c != '.' && !exponentSign) break;
      Advance();
    }
  }

  // A string ends at its closing quote, or unterminated at the end of the line.
  void ScanString() {
    Advance();
    while (!AtEnd() && source_[position_] != '"' && source_[position_] != '\n') {
      // Passing the backslash first makes the next step consume an escaped quote instead of ending
      // the string there.
      if (source_[position_] == '\\' && At(position_ + 1) != '\0') Advance();
      if (!AtEnd() && source_[position_] != '\n') Advance();
    }
    if (!AtEnd() && source_[position_] == '"') Advance();
  }

  std::string_view source_;
  std::size_t position_ = 0;
  int line_ = 1;
  bool atLineStart_ = true;
};

}  // namespace

std::vector<Token> TokenizeEffect(std::string_view source) { return Lexer(source).Run(); }

}  // namespace fx
