// The period itself comes from orbital-sample's library; here only the choice and the
// message.
#include "tools/orbital-render/motion_span.h"

#include <cstdio>

#include "motion_period.h"
#include "time_argument.h"

// A given duration is returned as it stands, before any period is computed. Otherwise the state's
// own period is the span, unless its fastest phase turns too often; then the span is 0 and the
// error text tells the user what to give.
MotionSpan SpanOfMotion(const orbital::ComplexSuperposition& state,
                        std::optional<double> duration) {
  if (duration) return {*duration, {}};
  const orbital::MotionPeriod motion = orbital::PeriodOfMotion(state);
  // A count equal to kMostTurnsInALoop still passes.
  if (motion.fastestTurns <= kMostTurnsInALoop) return {motion.period, {}};
  char text[320];
  std::snprintf(text, sizeof text,
                "the state comes back to itself only after %.6g atomic units of time (%.4g fs), "
                "%llu turns of its fastest phase, more than a loop of %u can show: give "
                "--duration T for the span of the frames (as 50, 150as or 1fs)",
                motion.period, motion.period * orbital::attosecondsPerAtomicUnit / 1000,
                static_cast<unsigned long long>(motion.fastestTurns), kMostTurnsInALoop);
  return {0, text};
}
