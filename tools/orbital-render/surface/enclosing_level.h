// The level psi* of |psi| whose region |psi| > psi* holds a given share of the probability,
// on a grid: each point stands for its cell, holding |psi|^2 times the cell's volume.
#pragma once

#include <optional>
#include <vector>

// The cells (given by psi, of either sign) taken from the largest |psi| down until their
// probability reaches `probability` (in (0, 1)); psi* is the |psi| of the last cell
// taken. None when the grid holds less than that.
std::optional<double> EnclosingLevel(const std::vector<float>& values, double cellVolume,
                                     double probability);
