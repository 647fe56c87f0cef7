// A small recursive-descent reader of the STATE grammar; it collects the terms and leaves
// merging and normalising to CombineTerms.
#include "state_expression.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "hybrid_orbitals.h"
#include "number_text.h"
#include "orbital_names.h"

namespace orbital {
namespace {

const std::string namesHint =
    " (names look like 1s, 2p_x, 3d_x2-y2, 4f_xyz, sp3, or (n,l,m) for any state)";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Characters that may continue a name: what follows a name must not be one of them.
bool IsNameCharacter(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

class ExpressionReader {
 public:
  explicit ExpressionReader(std::string_view text) : text(text) {}

  ParsedStateExpression Read() {
    SkipBlanks();
    if (AtEnd()) return Failure("no orbital given");
    double sign = 1;
    if (Peek() == '+' || Peek() == '-') sign = Take() == '-' ? -1 : 1;
    for (;;) {
      const std::string problem = ReadTerm(sign);
      if (!problem.empty()) return Failure(problem);
      SkipBlanks();
      if (AtEnd()) break;
      if (Peek() != '+' && Peek() != '-')
        return Failure("expected + or - before '" + std::string(Rest()) + "'");
      sign = Take() == '-' ? -1 : 1;
    }
    ParsedStateExpression parsed;
    parsed.terms = CombineTerms(terms);
    if (parsed.terms.empty()) parsed.error = "all coefficients are zero";
    return parsed;
  }

 private:
  // [COEF*]NAME, after the sign in front of it.
  std::string ReadTerm(double sign) {
    SkipBlanks();
    if (AtEnd()) return "a term is missing after the last + or -";
    if (Peek() == '+' || Peek() == '-') {
      // A signed coefficient after an operator: "2s + -0.5*2p_z".
      sign *= Take() == '-' ? -1 : 1;
      SkipBlanks();
    }
    double coefficient = 1;
    const std::string problem = ReadCoefficient(coefficient);
    if (!problem.empty()) return problem;
    return ReadName(sign * coefficient);
  }

  // A number followed by '*'; leaves the position alone when the term starts with a name.
  std::string ReadCoefficient(double& coefficient) {
    if (StartsWithName()) return {};
    const std::string_view candidate = NumberCandidate();
    std::size_t star = position + candidate.size();
    while (star < text.size() && IsBlank(text[star])) ++star;
    const char* const end = candidate.data() + candidate.size();
    const auto [stop, error] = ReadDouble(candidate.data(), end, coefficient);
    const bool wholeNumber =
        !candidate.empty() && stop == end && error != std::errc::invalid_argument;
    if (star == text.size() || text[star] != '*') {
      // A number standing alone lacks its '*' or its orbital; anything else is read as a name.
      if (wholeNumber)
        return "malformed term '" + std::string(candidate) +
               "': a term is [COEF*]NAME, as in 0.5*2p_x";
      return {};
    }
    if (candidate.empty()) return "a coefficient is missing before '*'";
    const std::string shown(candidate);
    if (!wholeNumber)
      return "malformed coefficient '" + shown + "' (a real number, as in 0.5 or 1e-3)";
    if (error == std::errc::result_out_of_range)
      return "the coefficient '" + shown + "' is out of range";
    if (!std::isfinite(coefficient))
      return "the coefficient '" + shown + "' is not a finite number";
    position = star + 1;
    SkipBlanks();
    return {};
  }

  // The text at the position that could be a number: up to a blank, a '*', a '+' or a '-'
  // that is no exponent's sign.
  std::string_view NumberCandidate() const {
    std::size_t end = position;
    for (; end < text.size(); ++end) {
      const char c = text[end];
      const bool exponentSign = end > position && (text[end - 1] == 'e' || text[end - 1] == 'E');
      if (IsBlank(c) || c == '*' || ((c == '+' || c == '-') && !exponentSign)) break;
    }
    return text.substr(position, end - position);
  }

  std::string ReadName(double coefficient) {
    if (AtEnd()) return "an orbital is missing after '*'";
    if (Peek() == '(') return ReadQuantumNumbers(coefficient);
    for (const HybridOrbital& hybrid : HybridOrbitals()) {
      if (TakeName(hybrid.name.size(), hybrid.name)) {
        for (const SuperpositionTerm& term : hybrid.terms)
          terms.push_back({coefficient * term.coefficient, term.state});
        return {};
      }
    }
    const std::optional<OrbitalNameMatch> match = MatchOrbitalName(Rest());
    if (!match || !TakeName(match->length, Rest().substr(0, match->length)))
      return "unknown orbital '" + std::string(Word(match ? match->length : 0)) + "'" + namesHint;
    return AddState(match->state, coefficient);
  }

  // Takes the name of `length` characters at the position if it is `name` and no name
  // character follows it ("sp" is not the start of "sp3x").
  bool TakeName(std::size_t length, std::string_view name) {
    if (Rest().substr(0, length) != name) return false;
    if (position + length < text.size() && IsNameCharacter(text[position + length])) return false;
    position += length;
    return true;
  }

  bool StartsWithName() const {
    const std::optional<OrbitalNameMatch> match = MatchOrbitalName(Rest());
    return match && (position + match->length == text.size() ||
                     !IsNameCharacter(text[position + match->length]));
  }

  // "(n,l,m)", blanks allowed inside.
  std::string ReadQuantumNumbers(double coefficient) {
    const std::size_t start = position;
    Take();
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
      SkipBlanks();
      const auto [stop, error] =
          std::from_chars(text.data() + position, text.data() + text.size(), numbers[i]);
      if (error != std::errc()) return MalformedNumbers(start);
      position = stop - text.data();
      SkipBlanks();
      if (AtEnd() || Take() != (i < 2 ? ',' : ')')) return MalformedNumbers(start);
    }
    return AddState({numbers[0], numbers[1], numbers[2]}, coefficient);
  }

  std::string MalformedNumbers(std::size_t start) const {
    const std::size_t close = text.find(')', start);
    const std::string_view shown = text.substr(
        start, close == std::string_view::npos ? std::string_view::npos : close + 1 - start);
    return "malformed state '" + std::string(shown) + "': write (n,l,m) with three integers";
  }

  std::string AddState(const OrbitalState& state, double coefficient) {
    const std::string invalid = DescribeInvalidState(state);
    if (!invalid.empty()) return invalid;
    terms.push_back({coefficient, state});
    return {};
  }

  // The text at the position up to the next blank or operator, for messages; the first
  // `known` characters are taken whatever they are (a name may hold a '-').
  std::string_view Word(std::size_t known = 0) const {
    std::size_t end = position + known;
    while (end < text.size() && !IsBlank(text[end]) && text[end] != '+' &&
           (text[end] != '-' || end == position))
      ++end;
    return text.substr(position, end - position);
  }

  ParsedStateExpression Failure(const std::string& problem) const { return {{}, problem}; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++position;
  }
  bool AtEnd() const { return position >= text.size(); }
  char Peek() const { return text[position]; }
  char Take() { return text[position++]; }
  std::string_view Rest() const { return text.substr(position); }

  std::string_view text;
  std::size_t position = 0;
  std::vector<SuperpositionTerm> terms;
};

}  // namespace

ParsedStateExpression ParseStateExpression(std::string_view text) {
  return ExpressionReader(text).Read();
}

}  // namespace orbital
