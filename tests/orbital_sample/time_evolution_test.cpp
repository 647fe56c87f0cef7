// States in time against closed forms worked out here: the dipole of 1s + 2p_z beating at
// the Bohr frequency, an eigenstate of L_z whose density stands still while its sign
// pattern turns, the period after which a state comes back, and frames drawn from the same
// random numbers at successive times.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "closed_forms.h"
#include "evolved_state_sampler.h"
#include "motion_period.h"
#include "sample_statistics.h"
#include "time_argument.h"
#include "time_evolution.h"

namespace orbital {
namespace {

using testing::DrawPoints;
using testing::EstimateMean;
using testing::MeanEstimate;
using testing::StateOf;

constexpr double pi = 3.141592653589793;
constexpr std::size_t sampleCount = 40000;
constexpr double allowedStandardErrors = 4.0;

template <class Value>
MeanEstimate MeanOver(const std::vector<OrbitalPoint>& points, const Value& value) {
  std::vector<double> values;
  for (const OrbitalPoint& point : points) values.push_back(value(point));
  return EstimateMean(values);
}

void ExpectWithin(const MeanEstimate& estimate, double expected, const std::string& what) {
  EXPECT_NEAR(estimate.mean, expected, allowedStandardErrors * estimate.standardError)
      << what << ": expected " << expected << ", sampled " << estimate.mean << " ("
      << (estimate.mean - expected) / estimate.standardError << " standard errors)";
}

// (1s + 2p_z)/sqrt(2): |psi|^2 = (1s^2 + 2p_z^2)/2 + 1s 2p_z cos((E_2 - E_1) t), so
// <z>(t) = <1s|z|2p_z> cos(3t/8); both radial functions are positive, so is the dipole.
TEST(Evolution, TheDipoleOf1sPlus2pzBeatsAtTheBohrFrequency) {
  const double dipole = testing::OverRadii([](double r) {
    const double r10 = 2 * std::exp(-r), r21 = r * std::exp(-r / 2) / (2 * std::sqrt(6.0));
    return r10 * r21 * r * r * r;
  }) / std::sqrt(3.0);
  ASSERT_NEAR(dipole, 128 * std::sqrt(2.0) / 243, 1e-9);
  const ComplexSuperposition state = StateOf("1s + 2p_z");
  const double period = 2 * pi / (3.0 / 8);
  for (int k = 0; k < 8; ++k) {
    const double t = period * k / 8;
    const std::vector<OrbitalPoint> points = DrawPoints(state, t, sampleCount, 70 + k);
    ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.z; }),
                 dipole * std::cos(3 * t / 8), "<z> at t = " + std::to_string(t));
    ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.x; }), 0.0, "<x>");
  }
}

// [2,1,1] = R_21 Y_1^1: |psi|^2 is R_21^2 sin^2(theta) 3/(8 pi) at every time, so
// <x^2> = <y^2> = <r^2> <sin^2 cos^2> = 12 and <z^2> = 6 (<r^2> = 30). Re psi is
// proportional to sin(theta) cos(phi - E_2 t): the positive lobe turns about z by E_2 t, and
// sign times (x, y) averages to <r> <sin theta> (2/pi) (cos, sin)(E_2 t) = 45/16 (cos, sin).
TEST(Evolution, AnEigenstateOfLzKeepsItsDensityWhileItsSignPatternTurns) {
  const double energy = -1.0 / 8;
  for (const char* text : {"[2,1,1]", "2p_x + i*2p_y"}) {
    const ComplexSuperposition state = StateOf(text);
    for (const double t : {0.0, 3.0, 10.0, 31.0}) {
      const std::string at = std::string(text) + " at t = " + std::to_string(t);
      const std::vector<OrbitalPoint> points = DrawPoints(state, t, sampleCount, 90);
      ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.x * p.x; }), 12, at);
      ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.y * p.y; }), 12, at);
      ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.z * p.z; }), 6, at);
      ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.x * p.y; }), 0, at);
      const double turned = energy * t;
      ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.sign * p.x; }),
                   45.0 / 16 * std::cos(turned), "sign x, " + at);
      ExpectWithin(MeanOver(points, [](const OrbitalPoint& p) { return p.sign * p.y; }),
                   45.0 / 16 * std::sin(turned), "sign y, " + at);
    }
  }
}

TEST(Evolution, ComplexCoefficientsOfTheRealPairAreTheEigenstate) {
  const ComplexSuperposition eigenstate = StateOf("[3,2,-1]");
  const ComplexSuperposition written = StateOf("3d_xz - i*3d_yz");
  ASSERT_EQ(written.size(), eigenstate.size());
  for (std::size_t k = 0; k < written.size(); ++k) {
    EXPECT_EQ(written[k].coefficient, eigenstate[k].coefficient) << k;
    EXPECT_EQ(written[k].state.m, eigenstate[k].state.m) << k;
  }
}

// The phases: e^(-i E_n t) = e^(i t / (2 n^2)), accurate at large t too, where the
// argument is far beyond the sine's own reduction.
TEST(Evolution, PhasesTurnAsTheEnergiesSayAtAnyTime) {
  for (const int n : {1, 2, 5, 16}) {
    for (const double t : {0.0, 1.0, -7.5, 1234.5, 3e6, -4.4e9, 1e13}) {
      const long double angle = static_cast<long double>(t) / (2.0L * n * n);
      const std::complex<double> turned = Turned({0.6, 0.8}, PhaseAngle(n, t));
      const double tolerance = 1e-15 + 1e-15 * std::abs(t) / (2.0 * n * n);
      EXPECT_NEAR(turned.real(), static_cast<double>(0.6L * cosl(angle) - 0.8L * sinl(angle)),
                  tolerance)
          << "n=" << n << " t=" << t;
      EXPECT_NEAR(turned.imag(), static_cast<double>(0.6L * sinl(angle) + 0.8L * cosl(angle)),
                  tolerance)
          << "n=" << n << " t=" << t;
    }
  }
  const std::complex<double> still = Turned({-0.3, 0.0}, PhaseAngle(3, 0.0));
  EXPECT_EQ(still.real(), -0.3);
  EXPECT_EQ(still.imag(), 0.0);
}

TEST(MotionPeriod, IsWhenEveryPhaseIsBackAndCountsTheFastestPhasesTurns) {
  const struct {
    const char* state;
    double period;  // over 2 pi
    std::uint64_t fastestTurns;
  } cases[] = {{"1s + 2p_z", 8, 4},  // e^(it/2) and e^(it/8)
               {"[2,1,1]", 8, 1},  // one phase, 4 pi n^2
               {"2p_x + 2p_z", 8, 1},
               {"1s + 2p_z + 3d_z2", 72, 36},
               {"2s + 3s", 72, 9},
               {"4f_z3 + (5,4,0)", 800, 25},
               {"1s + 16s", 512, 256},
               {"(16,0,0) + (12,0,0)", 4608, 16}};
  for (const auto& c : cases) {
    const ComplexSuperposition state = StateOf(c.state);
    const MotionPeriod motion = PeriodOfMotion(state);
    EXPECT_NEAR(motion.period, 2 * pi * c.period, 1e-9 * c.period) << c.state;
    EXPECT_EQ(motion.fastestTurns, c.fastestTurns) << c.state;
    // One period on, every coefficient is back; half a period on, not all are.
    const ComplexSuperposition later = AtTime(state, 0.7 + motion.period);
    const ComplexSuperposition now = AtTime(state, 0.7);
    const ComplexSuperposition halfway = AtTime(state, 0.7 + motion.period / 2);
    double apart = 0;
    for (std::size_t k = 0; k < state.size(); ++k) {
      EXPECT_NEAR(std::abs(later[k].coefficient - now[k].coefficient), 0, 1e-9) << c.state;
      apart = std::max(apart, std::abs(halfway[k].coefficient - now[k].coefficient));
    }
    EXPECT_GT(apart, 0.1) << c.state;
  }
}

// Frames of 1s + 2p_z over one period, point i of each from the same numbers: most points
// stay where they were or move a little, where independent frames would move nearly every
// point by about the cloud's size; and each frame is still an exact sample.
TEST(Frames, DrawnFromTheSameNumbersMoveLittleAndStayExact) {
  const ComplexSuperposition state = StateOf("1s + 2p_z");
  const double period = PeriodOfMotion(state).period;
  constexpr int frames = 60;
  constexpr std::size_t count = 5000;
  const double dipole = 128 * std::sqrt(2.0) / 243;
  std::vector<OrbitalPoint> last;
  std::vector<double> moves;
  std::size_t stayed = 0;
  for (int k = 0; k <= frames; ++k) {
    const double t = period * k / frames;
    const EvolvedStateSampler sampler(state, t, RandomStreams::OnePerPoint);
    std::vector<OrbitalPoint> frame;
    for (std::size_t i = 0; i < count; ++i) frame.push_back(sampler.SampleOfStream(5, i));
    if (k % 15 == 0)
      ExpectWithin(MeanOver(frame, [](const OrbitalPoint& p) { return p.z; }),
                   dipole * std::cos(3 * t / 8), "<z> of frame " + std::to_string(k));
    for (std::size_t i = 0; i < last.size(); ++i) {
      moves.push_back(std::hypot(frame[i].x - last[i].x, frame[i].y - last[i].y,
                                 frame[i].z - last[i].z));
      stayed += moves.back() == 0;
    }
    last = frame;
  }
  std::sort(moves.begin(), moves.end());
  const double meanRadius = (1.5 + 5) / 2;  // <r> of 1s and of 2p, weighed equally
  EXPECT_LT(moves[moves.size() / 2], 0.05 * meanRadius) << "the median move";
  EXPECT_LT(moves[moves.size() * 3 / 4], 0.5 * meanRadius) << "three in four points";
  // P and Q keep their shapes, so a point is drawn anew only when its part's share passes
  // its number: about (1/pi) of the beat's step, 3/8 period/frames, in each frame.
  EXPECT_GT(static_cast<double>(stayed) / moves.size(), 0.88) << "points that stay put";
}

// The loop of an animation closes: one period on, the frame is the first one again, the
// same points with the same signs (up to a rare rejection decided the other way by the
// last bit of a coefficient).
TEST(Frames, OnePeriodOnAreTheFirstFrameAgain) {
  for (const char* text : {"1s + 2p_z", "-1s + 2p_z", "[2,1,1]", "2s + 3p_z - 0.7*3d_z2 + i*1s"}) {
    const ComplexSuperposition state = StateOf(text);
    const double period = PeriodOfMotion(state).period;
    const EvolvedStateSampler first(state, 0, RandomStreams::OnePerPoint);
    const EvolvedStateSampler again(state, period, RandomStreams::OnePerPoint);
    const EvolvedStateSampler halfway(state, period / 2, RandomStreams::OnePerPoint);
    constexpr std::size_t count = 10000;
    std::size_t same = 0, sameHalfway = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const OrbitalPoint a = first.SampleOfStream(8, i), b = again.SampleOfStream(8, i);
      const OrbitalPoint c = halfway.SampleOfStream(8, i);
      same += a.x == b.x && a.y == b.y && a.z == b.z && a.sign == b.sign;
      sameHalfway += a.x == c.x && a.y == c.y && a.z == c.z && a.sign == c.sign;
    }
    EXPECT_GE(same, count * 999 / 1000) << text;
    EXPECT_LT(sameHalfway, count * 9 / 10) << text << ": halfway is another picture";
  }
}

TEST(TimeArgument, ReadsAtomicUnitsAndTheUnitsOfTime) {
  const struct {
    const char* text;
    double atomicUnits;
  } times[] = {{"8", 8},
               {"-2.5", -2.5},
               {"8au", 8},
               {"1e3", 1000},
               {"24.188843265857as", 1},
               {"150as", 150 / 24.188843265857},
               {"0.2fs", 200 / 24.188843265857},
               {"1ps", 1e6 / 24.188843265857}};
  for (const auto& c : times) {
    const std::optional<double> time = ParseTime(c.text);
    ASSERT_TRUE(time.has_value()) << c.text;
    EXPECT_NEAR(*time, c.atomicUnits, 1e-12 * std::abs(c.atomicUnits)) << c.text;
  }
  for (const char* text : {"", "fs", "8 fs", "8s", "8ns", "eight", "nan", "inf", "1e999",
                           "1e308ps", "8fsx", "as8"})
    EXPECT_FALSE(ParseTime(text).has_value()) << text;
}

}  // namespace
}  // namespace orbital
