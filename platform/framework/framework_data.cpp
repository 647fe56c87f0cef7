// The framework's state, made on first use so that objects constructed before main()
// outlive it: static destruction then runs the framework's shutdown first; its core, its
// device and its activity as the shared parts ask for them.
#include "platform/framework/framework_data.h"

namespace {

struct FrameworkOwner {
  FrameworkData data;
  ~FrameworkOwner() { ShutDownFramework(data); }
};

}  // namespace

FrameworkData& Framework() {
  static FrameworkOwner owner;
  return owner.data;
}

FrameworkCore& FrameworkCoreState() { return Framework(); }

DeviceViews& FrameworkDeviceViews() { return Framework().device; }

IDXGISwapChain* FrameworkSwapChain() { return Framework().device.swapChain; }

// A minimised window is not active.
bool DXUTIsActive() { return Framework().active && !Framework().minimised; }
