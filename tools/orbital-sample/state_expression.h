// The STATE argument: one orbital or a real superposition, as a sum of terms such as
// "2s + 2p_x", "0.5*3d_xy - (4,3,1)" or "sp3".
#pragma once

#include <string>
#include <string_view>

#include "superposition.h"

namespace orbital {

struct ParsedStateExpression {
  Superposition terms;  // normalised, on success
  std::string error;    // empty on success, otherwise one sentence saying what is wrong
};

// Terms [COEF*]NAME joined by + or -, blanks allowed anywhere between tokens, the first
// term optionally signed too. NAME is an orbital name (2s, 3d_x2-y2, ...), (n,l,m), or a
// hybrid (sp, sp2, sp3, which stand for their expansions); COEF a real number (default 1).
// Repeated states have their coefficients added; the result is normalised. Fails on an
// unknown name, a malformed coefficient or term, impossible or out-of-range quantum
// numbers, and when every coefficient is zero.
ParsedStateExpression ParseStateExpression(std::string_view text);

}  // namespace orbital
