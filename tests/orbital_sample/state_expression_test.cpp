// The STATE grammar: sums of terms with real, imaginary and complex coefficients, read into
// normalised, merged coefficients of the real orbitals, and every malformed text refused
// with a message that names what is wrong.
#include "state_expression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

namespace orbital {
namespace {

// Runs ParseStateExpression over two tables of texts. The first pairs each accepted text with the
// terms it must give, compared one by one in order, so the place of a term and its sign or phase
// matter as well as its size. The second pairs each refused text with a fragment of the error, and
// also requires that no terms come back. The parser reports through its `error` string, which is
// empty on success, so both tests look at that before or beside the terms.
struct ExpectedTerm {
  std::complex<double> coefficient;  // normalised
  int n, l, m;
};

// The imaginary unit for the tables, which is why the loop over terms counts with k. Its factors
// are written as doubles, such as 2.0 * i, because std::complex<double> has no product with an
// int.
const std::complex<double> i(0, 1);

TEST(StateExpression, ReadsSumsIntoNormalisedMergedTerms) {
  // The size of each coefficient when two terms weigh the same: 1 / sqrt(1 + 1), whose square is
  // 0.5.
  const double half = std::sqrt(0.5);
  const struct {
    const char* text;
    // Coefficients after merging and division by the root of the summed squares: 3 and -4 have
    // norm 5 and become 0.6 and -0.8. Merging comes first, so (2)*1s - 1s + i*1s adds up to 1 + i
    // and is then divided by sqrt(2). In sp3 + 0.5*2s the 2s parts -0.5 and 0.5 cancel, and the
    // three remaining 0.5s are divided by sqrt(0.75) to give sqrt(1/3).
    std::vector<ExpectedTerm> terms;
  } cases[] = {{"2s", {{1, 2, 0, 0}}},
               {"  -3d_x2-y2 ", {{-1, 3, 2, 2}}},
               {"2s + 2p_x", {{half, 2, 0, 0}, {half, 2, 1, 1}}},
               {"2s-2p_x", {{half, 2, 0, 0}, {-half, 2, 1, 1}}},
               {"3*1s - 4 * (4,3,-2)", {{0.6, 1, 0, 0}, {-0.8, 4, 3, -2}}},
               {"( 5 , 4 , -4 ) + 1e-1*2s",
                {{1 / std::sqrt(1.01), 5, 4, -4}, {0.1 / std::sqrt(1.01), 2, 0, 0}}},
               {"2s + -0.5*2p_z - -.5*2p_y",
                {{std::sqrt(2.0 / 3), 2, 0, 0},
                 {-std::sqrt(1.0 / 6), 2, 1, 0},
                 {std::sqrt(1.0 / 6), 2, 1, -1}}},
               // A name whose suffix holds '-' and parentheses, followed by another term.
               {"4f_z(x2-y2) - 3d_x2-y2", {{half, 4, 3, 2}, {-half, 3, 2, 2}}},
               // A state given twice has its coefficients added, in the place it first appears.
               {"2p_z + 2s + 2p_z", {{2 / std::sqrt(5.0), 2, 1, 0}, {1 / std::sqrt(5.0), 2, 0, 0}}},
               {"sp3", {{-0.5, 2, 0, 0}, {0.5, 2, 1, 1}, {0.5, 2, 1, -1}, {0.5, 2, 1, 0}}},
               {"sp", {{-half, 2, 0, 0}, {half, 2, 1, 0}}},
               {"sp2", {{-std::sqrt(1.0 / 3), 2, 0, 0}, {std::sqrt(2.0 / 3), 2, 1, 1}}},
               // Terms that cancel are dropped.
               {"sp3 + 0.5*2s",
                {{std::sqrt(1.0 / 3), 2, 1, 1},
                 {std::sqrt(1.0 / 3), 2, 1, -1},
                 {std::sqrt(1.0 / 3), 2, 1, 0}}},
               // Coefficients near the ends of the double range are scaled before they are squared.
               {"1e300*2s + 1e300*3s", {{half, 2, 0, 0}, {half, 3, 0, 0}}},
               {"1e-300*2s - 1e-300*3s", {{half, 2, 0, 0}, {-half, 3, 0, 0}}},
               // Imaginary and complex coefficients.
               {"i*2p_y", {{i, 2, 1, -1}}},
               {"2p_x + i*2p_y", {{half, 2, 1, 1}, {half * i, 2, 1, -1}}},
               {"2p_x - i * 2p_y", {{half, 2, 1, 1}, {-half * i, 2, 1, -1}}},
               {"(0.6+0.8i)*2s", {{0.6 + 0.8 * i, 2, 0, 0}}},
               {"( 0.8i - 0.6 ) * 2s - 2i*(3,1,0)", {{(-0.6 + 0.8 * i) / std::sqrt(5.0), 2, 0, 0},
                                                     {-2.0 * i / std::sqrt(5.0), 3, 1, 0}}},
               {"(-i)*1s + 1e-1i*1s", {{-i, 1, 0, 0}}},
               {"(2)*1s - 1s + i*1s", {{(1.0 + i) * half, 1, 0, 0}}},
               // The eigenstates of L_z: [n,l,0] is real, +-|m| the cos and sin pair.
               {"[2,1,1]", {{half, 2, 1, 1}, {half * i, 2, 1, -1}}},
               {"[ 3 , 2 , -2 ]", {{half, 3, 2, 2}, {-half * i, 3, 2, -2}}},
               {"[3,2,0]", {{1, 3, 2, 0}}},
               {"[2,1,1] + [2,1,-1]", {{1, 2, 1, 1}}},
               {"[2,1,1] + 2s", {{0.5, 2, 1, 1}, {0.5 * i, 2, 1, -1}, {half, 2, 0, 0}}},
               {"i*[2,1,1]", {{half * i, 2, 1, 1}, {-half, 2, 1, -1}}}};
  for (const auto& c : cases) {
    const ParsedStateExpression parsed = ParseStateExpression(c.text);
    // A fatal check, since the terms of a refused text have nothing to be compared with; it also
    // ends the test, leaving later rows unchecked.
    ASSERT_EQ(parsed.error, "") << c.text;
    // Equal sizes keep the indexing by k below within both vectors, and catch a cancelled term
    // that was left in or a repeated state that was not merged.
    ASSERT_EQ(parsed.terms.size(), c.terms.size()) << c.text;
    for (std::size_t k = 0; k < c.terms.size(); ++k) {
      const ComplexTerm& term = parsed.terms[k];
      const ExpectedTerm& expected = c.terms[k];
      // The real and imaginary parts are compared separately, so a wrong overall phase fails too:
      // -3d_x2-y2 must keep its -1 although its square is the same as that of +1. The tolerance
      // leaves room for only a few rounding errors in values of size up to 1.
      EXPECT_NEAR(term.coefficient.real(), expected.coefficient.real(), 1e-15)
          << c.text << " term " << k;
      EXPECT_NEAR(term.coefficient.imag(), expected.coefficient.imag(), 1e-15)
          << c.text << " term " << k;
      EXPECT_EQ(term.state.n, expected.n) << c.text << " term " << k;
      EXPECT_EQ(term.state.l, expected.l) << c.text << " term " << k;
      EXPECT_EQ(term.state.m, expected.m) << c.text << " term " << k;
    }
  }
}

TEST(StateExpression, RefusesMalformedTextSayingWhatIsWrong) {
  const struct {
    const char* text;
    // A part of the expected error, not the whole: (3,1,-2) needs only "|m| must not exceed l", so
    // the wording around it may vary. Some rows are well formed and fail on their values instead,
    // as 2s - 2s does, whose sum is zero and cannot be normalised.
    const char* message;
  } cases[] = {{"", "no orbital given"},
               {"   ", "no orbital given"},
               {"2p_q", "unknown orbital '2p_q' (names look like"},
               {"2s + 3d_x2-y2q", "unknown orbital '3d_x2-y2q'"},
               {"sp4", "unknown orbital 'sp4'"},
               {"2px", "unknown orbital '2px'"},
               {"1.2.3*2s", "malformed coefficient '1.2.3'"},
               {"abc*2s", "malformed coefficient 'abc'"},
               {"*2s", "a coefficient is missing before '*'"},
               {"2s + 3*", "an orbital is missing after '*'"},
               {"1e999*2s", "the coefficient '1e999' is out of range"},
               {"inf*2s", "the coefficient 'inf' is not a finite number"},
               {"nan*2s", "the coefficient 'nan' is not a finite number"},
               {"0.5 2s", "malformed term '0.5': a term is [COEF*]NAME"},
               {"2s 3s", "expected + or - before '3s'"},
               {"2s * 3", "expected + or - before '* 3'"},
               {"2s +", "a term is missing after the last + or -"},
               {"-", "a term is missing after the last + or -"},
               {"(2,1)", "malformed state '(2,1)': write (n,l,m) with three integers"},
               {"(2,1,x)", "malformed state '(2,1,x)'"},
               {"(2,1,0", "malformed state '(2,1,0'"},
               {"17s", "n must be at most 16 (n=17, l=0, m=0)"},
               {"2s + (17,0,0)", "n must be at most 16"},
               {"(3,3,0)", "l must be less than n (n=3, l=3, m=0)"},
               {"(3,1,-2)", "|m| must not exceed l"},
               {"0s", "n must be at least 1"},
               {"0*2s", "all coefficients are zero"},
               {"2s - 2s", "all coefficients are zero"},
               {"sp - sp", "all coefficients are zero"},
               {"2p_x + i", "malformed term 'i': a term is [COEF*]NAME"},
               {"2i 2s", "malformed term '2i'"},
               {"ii*2s", "malformed coefficient 'ii'"},
               {"1e999i*2s", "the coefficient '1e999i' is out of range"},
               {"(0.6+0.8)*2s", "malformed coefficient '(0.6+0.8)' (a complex number"},
               {"(i+2i)*2s", "malformed coefficient '(i+2i)'"},
               {"(1 2i)*2s", "malformed coefficient '(1 2i)'"},
               {"()*2s", "malformed coefficient '()'"},
               {"(0.6+0.8i*2s", "malformed coefficient '(0.6+0.8i*2s'"},
               {"(1e999+i)*2s", "the coefficient '1e999' is out of range"},
               {"(0.6+0.8i) 2s", "the coefficient '(0.6+0.8i)' needs a '*' and an orbital"},
               {"(0.6+0.8i)", "the coefficient '(0.6+0.8i)' needs a '*'"},
               {"[2,1]", "malformed state '[2,1]': write [n,l,m] with three integers"},
               {"[2,1,1)", "malformed state '[2,1,1)'"},
               {"[2,2,1]", "l must be less than n (n=2, l=2, m=1)"},
               {"[17,0,0]", "n must be at most 16"},
               {"[2,1,1] - [2,1,1]", "all coefficients are zero"},
               {"2s + -", "an orbital is missing"}};
  for (const auto& c : cases) {
    const ParsedStateExpression parsed = ParseStateExpression(c.text);
    // An accepted text fails here as well, because its error is empty and no fragment in the table
    // can be found in it. The check is not fatal, so one wrong message does not hide the rows
    // after it.
    EXPECT_NE(parsed.error.find(c.message), std::string::npos)
        << "'" << c.text << "' gave: " << parsed.error;
    // Nothing read before the fault may leak out: in 2s + 3* the first term is valid, yet the
    // result must hold no terms.
    EXPECT_TRUE(parsed.terms.empty()) << c.text;
  }
}

}  // namespace
}  // namespace orbital
