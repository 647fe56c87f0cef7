// Before a point file is written: what it will take, said for large counts, and a refusal
// when the file system it goes to has less room, rather than hours of writing that end
// on a full disk.
#pragma once

#include <cstdio>
#include <string>

#include "sampled_point_file.h"

namespace orbital {

// For counts of at least progressBarMinimumCount (smaller files take a few megabytes at
// most), says on `messages` how many points and about how many bytes are coming, and
// whether `stream` has room for them. Empty when it has, or is no file on a file system
// (a pipe, a terminal, a device); otherwise why not, naming it by streamName.
std::string AnnounceAndCheckRoom(const PointFileRequest& request, std::FILE* stream,
                                 const std::string& streamName, std::FILE* messages);

}  // namespace orbital
