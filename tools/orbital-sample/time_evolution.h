// The Schroedinger evolution of a superposition of hydrogen's eigenstates: each term turns
// with its own phase, psi(t) = sum of c_k e^(-i E_k t) phi_k, E_n = -1/(2 n^2) hartree, t in
// atomic units of time (hbar / E_h).
#pragma once

#include <complex>
#include <cstdint>

#include "complex_superposition.h"

namespace orbital {

// The angle omega t for omega = numerator / denominator, reduced to (-2 pi, 2 pi) through
// the exact remainder of t by the period 2 pi / omega, so that it keeps its accuracy at any
// t and e^(i omega t) turns on without a jump.
double PhaseAngle(std::uint64_t numerator, std::uint64_t denominator, double time);
// -E_n t = t / (2 n^2), so reduced.
double PhaseAngle(int n, double time);

// c e^(i angle), with the tool's portable sine and cosine.
std::complex<double> Turned(const std::complex<double>& c, double angle);

// The state at time t: each coefficient times e^(-i E_n t).
ComplexSuperposition AtTime(const ComplexSuperposition& state, double time);

// Whether Re psi(t) is zero everywhere (as for i*2p_z at t = 0): every coefficient of the
// state at time t is purely imaginary.
bool RealPartVanishes(const ComplexSuperposition& state, double time);

// What is said of such a state, whose points all carry the sign 0, which the viewer does not
// draw.
inline constexpr const char* realPartVanishesNotice =
    "the real part of this state is zero everywhere at this time, so every sign is 0 and the "
    "viewer draws no point; multiply it by -i to see the imaginary part";

}  // namespace orbital
