// A point file read by hand with strtof and strtol: the plain reference for the viewer's
// stream extraction.
#pragma once

#include <string>
#include <vector>

#include "bench/raw_gl_frame.h"

// 10000 vertices of the file (zeros past its end), coloured by sign as the viewer does.
std::vector<PointVertex> ReadPointsWithStrtof(const std::string& path);
