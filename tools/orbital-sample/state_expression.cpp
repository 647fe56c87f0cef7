// A small recursive-descent reader of the STATE grammar; it collects the terms and leaves
// merging and normalising to CombineComplexTerms.
#include "state_expression.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "hybrid_orbitals.h"
#include "lz_eigenstate.h"
#include "number_text.h"
#include "orbital_names.h"

namespace orbital {
namespace {

using Complex = std::complex<double>;

const std::string namesHint =
    " (names look like 1s, 2p_x, 3d_x2-y2, 4f_xyz, sp3, (n,l,m) for any real state or [n,l,m] "
    "for an eigenstate of L_z)";
const std::string complexHint = " (a complex number, as in (0.6+0.8i), (1-i) or (2i))";
const std::string realOrImaginaryHint = " (a real or imaginary number, as in 0.5, 1e-3 or 2i)";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Characters that may continue a name: what follows a name must not be one of them.
bool IsNameCharacter(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// How a number's text was read.
enum class NumberReading { Number, NotANumber, OutOfRange, NotFinite };

// "0.5", "2i", "i", "1e-3i": a real or imaginary number, the whole text.
NumberReading ReadNumber(std::string_view text, Complex& number) {
  const bool imaginary = text.ends_with('i');
  if (imaginary) text.remove_suffix(1);
  double value = 1;
  if (!text.empty() || !imaginary) {
    const char* const end = text.data() + text.size();
    const auto [stop, error] = ReadDouble(text.data(), end, value);
    if (text.empty() || stop != end || error == std::errc::invalid_argument)
      return NumberReading::NotANumber;
    if (error == std::errc::result_out_of_range) return NumberReading::OutOfRange;
    if (!std::isfinite(value)) return NumberReading::NotFinite;
  }
  number = imaginary ? Complex(0, value) : Complex(value, 0);
  return NumberReading::Number;
}

// The text that could be a number from `start`: up to a blank, a '*', a ')' or a '+' or
// '-' that is no exponent's sign.
std::string_view NumberCandidate(std::string_view text, std::size_t start) {
  std::size_t end = start;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    const bool exponentSign = end > start && (text[end - 1] == 'e' || text[end - 1] == 'E');
    if (IsBlank(c) || c == '*' || c == ')' || ((c == '+' || c == '-') && !exponentSign)) break;
  }
  return text.substr(start, end - start);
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
    parsed.terms = CombineComplexTerms(terms);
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
    Complex coefficient = 1;
    const std::string problem = !AtEnd() && Peek() == '(' && !HoldsQuantumNumbers()
                                    ? ReadComplexCoefficient(coefficient)
                                    : ReadCoefficient(coefficient);
    if (!problem.empty()) return problem;
    return ReadName(sign * coefficient);
  }

  // A number followed by '*'; leaves the position alone when the term starts with a name.
  std::string ReadCoefficient(Complex& coefficient) {
    if (StartsWithName()) return {};
    const std::string_view candidate = NumberCandidate(text, position);
    const std::size_t star = BlanksFrom(position + candidate.size());
    const NumberReading reading = ReadNumber(candidate, coefficient);
    if (star == text.size() || text[star] != '*') {
      // A number standing alone lacks its '*' or its orbital; anything else is read as a name.
      if (reading == NumberReading::Number)
        return "malformed term '" + std::string(candidate) +
               "': a term is [COEF*]NAME, as in 0.5*2p_x";
      return {};
    }
    if (candidate.empty()) return "a coefficient is missing before '*'";
    const std::string problem = DescribeReading(reading, candidate, realOrImaginaryHint);
    if (!problem.empty()) return problem;
    return TakeStar(star);
  }

  // "(a+bi)*": a real part, an imaginary part or both, in either order.
  std::string ReadComplexCoefficient(Complex& coefficient) {
    const std::size_t close = text.find(')', position);
    const std::string_view shown = text.substr(position, close == std::string_view::npos
                                                             ? std::string_view::npos
                                                             : close + 1 - position);
    const std::string malformed =
        "malformed coefficient '" + std::string(shown) + "'" + complexHint;
    if (close == std::string_view::npos) return malformed;
    Complex sum = 0;
    bool real = false, imaginary = false;
    std::size_t at = BlanksFrom(position + 1);
    while (at < close) {
      double sign = 1;
      if (text[at] == '+' || text[at] == '-') sign = text[at++] == '-' ? -1 : 1;
      at = BlanksFrom(at);
      const std::string_view candidate = NumberCandidate(text, at);
      Complex part;
      const NumberReading reading = ReadNumber(candidate, part);
      if (reading != NumberReading::Number) {
        const std::string problem = DescribeReading(reading, candidate, complexHint);
        return reading == NumberReading::NotANumber ? malformed : problem;
      }
      bool& seen = candidate.ends_with('i') ? imaginary : real;
      if (seen) return malformed;
      seen = true;
      sum += sign * part;
      at = BlanksFrom(at + candidate.size());
      if (at < close && text[at] != '+' && text[at] != '-') return malformed;
    }
    if (!real && !imaginary) return malformed;
    const std::size_t star = BlanksFrom(close + 1);
    if (star == text.size() || text[star] != '*')
      return "the coefficient '" + std::string(shown) + "' needs a '*' and an orbital after it";
    coefficient = sum;
    return TakeStar(star);
  }

  static std::string DescribeReading(NumberReading reading, std::string_view candidate,
                                     const std::string& hint) {
    const std::string shown(candidate);
    switch (reading) {
      case NumberReading::Number:
        return {};
      case NumberReading::NotANumber:
        return "malformed coefficient '" + shown + "'" + hint;
      case NumberReading::OutOfRange:
        return "the coefficient '" + shown + "' is out of range";
      default:
        return "the coefficient '" + shown + "' is not a finite number";
    }
  }

  std::string TakeStar(std::size_t star) {
    position = BlanksFrom(star + 1);
    return {};
  }

  // "(n,l,m)" rather than a complex coefficient: a comma before the closing parenthesis.
  bool HoldsQuantumNumbers() const {
    const std::size_t close = text.find(')', position);
    const std::size_t comma = text.find(',', position);
    return comma != std::string_view::npos && comma < close;
  }

  std::string ReadName(const Complex& coefficient) {
    if (AtEnd()) return "an orbital is missing after '*'";
    if (Peek() == '(' || Peek() == '[') return ReadQuantumNumbers(coefficient);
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
    return AddStates({{1.0, match->state}}, coefficient);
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

  // "(n,l,m)", a real orbital, or "[n,l,m]", an eigenstate of L_z; blanks allowed inside.
  std::string ReadQuantumNumbers(const Complex& coefficient) {
    const std::size_t start = position;
    const char close = Take() == '(' ? ')' : ']';
    int numbers[3];
    for (int i = 0; i < 3; ++i) {
      SkipBlanks();
      const auto [stop, error] =
          std::from_chars(text.data() + position, text.data() + text.size(), numbers[i]);
      if (error != std::errc()) return MalformedNumbers(start, close);
      position = stop - text.data();
      SkipBlanks();
      if (AtEnd() || Take() != (i < 2 ? ',' : close)) return MalformedNumbers(start, close);
    }
    const OrbitalState state{numbers[0], numbers[1], numbers[2]};
    if (close == ')') return AddStates({{1.0, state}}, coefficient);
    const std::string invalid = DescribeInvalidState(state);
    return invalid.empty() ? AddStates(LzEigenstate(state), coefficient) : invalid;
  }

  std::string MalformedNumbers(std::size_t start, char close) const {
    const std::size_t end = text.find(close, start);
    const std::string_view shown = text.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end + 1 - start);
    const std::string form = close == ')' ? "(n,l,m)" : "[n,l,m]";
    return "malformed state '" + std::string(shown) + "': write " + form + " with three integers";
  }

  std::string AddStates(const std::vector<ComplexTerm>& states, const Complex& coefficient) {
    for (const ComplexTerm& term : states) {
      const std::string invalid = DescribeInvalidState(term.state);
      if (!invalid.empty()) return invalid;
      terms.push_back({coefficient * term.coefficient, term.state});
    }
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
  std::size_t BlanksFrom(std::size_t at) const {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
  }
  void SkipBlanks() { position = BlanksFrom(position); }
  bool AtEnd() const { return position >= text.size(); }
  char Peek() const { return text[position]; }
  char Take() { return text[position++]; }
  std::string_view Rest() const { return text.substr(position); }

  std::string_view text;
  std::size_t position = 0;
  std::vector<ComplexTerm> terms;
};

}  // namespace

ParsedStateExpression ParseStateExpression(std::string_view text) {
  return ExpressionReader(text).Read();
}

}  // namespace orbital
