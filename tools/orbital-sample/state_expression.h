// The STATE argument: one orbital or a superposition, as a sum of terms such as
// "2s + 2p_x", "0.5*3d_xy - (4,3,1)", "sp3", "i*2p_y + 2p_x" or "(0.6+0.8i)*[2,1,1]".
#pragma once

#include <string>
#include <string_view>

#include "complex_superposition.h"

namespace orbital {

struct ParsedStateExpression {
  ComplexSuperposition terms;  // normalised, on success
  std::string error;           // empty on success, otherwise one sentence saying what is wrong
};

// Terms [COEF*]NAME joined by + or -, blanks allowed anywhere between tokens, the first
// term optionally signed too. NAME is an orbital name (2s, 3d_x2-y2, ...), (n,l,m), an
// eigenstate of L_z [n,l,m], or a hybrid (sp, sp2, sp3); the last two stand for their
// expansions in the real orbitals. COEF is a real number (0.5), an imaginary one (i, 2i,
// 1e-3i) or a complex one in parentheses ((0.6+0.8i)); default 1. Repeated states have
// their coefficients added; the result is normalised. Fails on an unknown name, a malformed
// coefficient or term, impossible or out-of-range quantum numbers, and when every
// coefficient is zero.
ParsedStateExpression ParseStateExpression(std::string_view text);

}  // namespace orbital
