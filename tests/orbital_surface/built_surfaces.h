// The boundary surfaces the tests look at, each built once per run of the tests.
#pragma once

#include <string>

#include "complex_superposition.h"
#include "tools/orbital-render/surface/boundary_surface.h"

orbital::ComplexSuperposition StateNamed(const std::string& expression);

// Fails the calling test (and returns an empty surface) when the build fails.
const BoundarySurface& SurfaceOf(const std::string& expression, int gridPoints, double probability = 0.9);
