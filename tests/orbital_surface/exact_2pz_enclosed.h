// The exact probability 2p_z's region |psi| > level holds, for the tests to hold the grid's
// level against.
#pragma once

// |psi| > t where |cos theta| > t / (|R_21(r)| Y_10), and the share of the sphere's Y_10^2
// where |cos theta| > u is 1 - u^3: one integral over r.
double Exact2pzEnclosed(double level);
