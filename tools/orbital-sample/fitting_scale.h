// The scale at which a state's cloud fills the viewer's start view as the shipped 2s cloud
// does: its sphere of 95 % probability drawn as large as 2s's at the shipped files' scale.
#pragma once

#include "complex_superposition.h"

namespace orbital {

// The scale of the shipped point files, in viewer units per Bohr radius.
inline constexpr double mediaScale = 0.22;

// Viewer units per Bohr radius, to three significant digits so that the figure printed
// is the figure used (and 2s gets mediaScale itself).
double FittingScale(const ComplexSuperposition& state);
// The same of the state as it is at `time` (atomic units): the scale orbital-sample picks.
double FittingScale(const ComplexSuperposition& state, double time);

}  // namespace orbital
