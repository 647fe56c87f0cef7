// A count of the device objects alive in this process, so that tests can find an object
// that is never released.
#pragma once

#include <cstddef>

// Devices and every object they created (buffers, textures, views, layouts, states) that
// have not yet been freed. An object bound to the pipeline after its last Release is freed
// when it is unbound or when its device goes.
std::size_t LiveDeviceObjectCount();
