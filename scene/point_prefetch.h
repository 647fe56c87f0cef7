// Reading the point file ahead: the program's start-up asks for the file that dataFilePath
// names, which a worker thread reads while SDL, the driver and the device come up; the
// first LoadPoints of that path then takes those points instead of reading the file again.
#pragma once

#include <optional>
#include <string>

#include "scene/point_file.h"

// Starts reading the file that dataFilePath names now; a prefetch not yet taken is
// replaced. Where no thread can be started nothing is pending. The exit does not wait for
// a read still running.
void PrefetchPoints();

// Points the program read itself before any scene (a tool that must know first whether
// the file opens): they are pending as a prefetch of path (UTF-8) would be.
void HandOverPoints(std::string path, PointsRead read);

// What the pending prefetch read, when it read path (UTF-8), waiting for it; nothing when
// no prefetch of path is pending. A prefetch is taken once.
std::optional<PointsRead> TakePrefetchedPoints(const std::string& path);
