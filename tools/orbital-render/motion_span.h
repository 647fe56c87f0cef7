// How much of the state's time the frames of --evolve cover.
#pragma once

#include <optional>
#include <string>

#include "complex_superposition.h"

// A loop that holds more turns of the state's fastest phase than this flickers rather than
// moves: such a state needs a span of the user's.
inline constexpr unsigned kMostTurnsInALoop = 100;

struct MotionSpan {
  double span = 0;    // atomic units of time; frame k shows the state at k span / frames
  std::string error;  // empty on success, otherwise what to give instead
};

// `duration` when given, else the state's period (after which it comes back, phase and
// all, so that the loop has no jump), provided that holds at most kMostTurnsInALoop turns
// of its fastest phase.
MotionSpan SpanOfMotion(const orbital::ComplexSuperposition& state,
                        std::optional<double> duration);
