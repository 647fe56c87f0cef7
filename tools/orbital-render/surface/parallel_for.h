// Runs independent pieces of work on all cores: the grid's slabs, the mesh's vertices.
#pragma once

#include <cstddef>
#include <functional>

// Calls work(i) once for each i in [0, count), spread over the machine's cores; returns
// when all calls have returned. Calls must not depend on one another.
void ForEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work);
