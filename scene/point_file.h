// Reading one point file into vertices, the part of LoadPoints that needs neither the
// held path nor a message box, so that it can also run ahead on a worker thread.
#pragma once

#include <string>

#include "scene/orbital_points.h"

// Fills kOrbitalPointCount zero-initialised vertices from the file at path (UTF-8) as
// LoadPoints describes; false, with the vertices untouched, when it cannot be opened.
bool ReadPointFile(const std::string& path, OrbitalVertex* vertices);
