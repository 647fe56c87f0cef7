// The framework's state in the browser; its core, its device and its activity as the
// shared parts ask for them.
#include "platform/framework/web/web_framework.h"

WebFramework& Framework() {
  static WebFramework framework;
  return framework;
}

FrameworkCore& FrameworkCoreState() { return Framework(); }

DeviceViews& FrameworkDeviceViews() { return Framework().device; }

IDXGISwapChain* FrameworkSwapChain() { return Framework().device.swapChain; }

bool DXUTIsActive() { return Framework().active; }
