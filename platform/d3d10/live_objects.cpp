// The process-wide count of live device objects.
#include "platform/d3d10/live_objects.h"

#include <atomic>

#include "platform/d3d10/ref_counted.h"

namespace {
std::atomic<std::size_t> liveObjects{0};
}

LiveObjectToken::LiveObjectToken() { ++liveObjects; }
LiveObjectToken::~LiveObjectToken() { --liveObjects; }

std::size_t LiveDeviceObjectCount() { return liveObjects.load(); }
