// ChangeDevice: a change asked for while another one runs (from one of its callbacks) is
// ignored; the device-changing callback may adjust the settings or refuse them. And the
// two changes asked for by the program: chosen settings, and the full-screen toggle.
#include "platform/framework/core/device_change.h"

#include <cstdio>

#include "platform/framework/core/device_views.h"
#include "platform/framework/core/platform_part.h"

namespace {

struct DeviceChangeScope {
  explicit DeviceChangeScope(FrameworkCore& framework) : framework_(framework) {
    ++framework_.deviceChangeDepth;
  }
  ~DeviceChangeScope() { --framework_.deviceChangeDepth; }
  DeviceChangeScope(const DeviceChangeScope&) = delete;
  DeviceChangeScope& operator=(const DeviceChangeScope&) = delete;

 private:
  FrameworkCore& framework_;
};

}  // namespace

HRESULT ChangeDevice(DXUTDeviceSettings settings) {
  FrameworkCore& framework = FrameworkCoreState();
  if (framework.deviceChangeDepth > 0) {
    std::fprintf(stderr, "a device change was asked for while another one runs; ignored\n");
    return E_FAIL;
  }
  const DeviceChangeScope scope(framework);
  const Callbacks& callbacks = framework.callbacks;
  if (callbacks.adjustSettings != nullptr &&
      !callbacks.adjustSettings(&settings, callbacks.adjustSettingsContext)) {
    return E_ABORT;
  }
  return MoveDeviceToSettings(settings);
}

HRESULT DXUTCreateDeviceFromSettings(const DXUTDeviceSettings* settings) {
  if (settings == nullptr) return E_INVALIDARG;
  if (const char* problem = ProblemWithSettings(*settings)) {
    std::fprintf(stderr, "DXUTCreateDeviceFromSettings: %s\n", problem);
    return E_INVALIDARG;
  }
  return ChangeDevice(*settings);
}

HRESULT DXUTToggleFullScreen() {
  const FrameworkCore& framework = FrameworkCoreState();
  if (FrameworkDeviceViews().device == nullptr) return E_FAIL;
  DXUTDeviceSettings settings = framework.settings;
  settings.windowed = !settings.windowed;
  if (settings.windowed) {
    settings.width = framework.windowedWidth;
    settings.height = framework.windowedHeight;
  }
  CompleteToggledSettings(&settings);
  return ChangeDevice(settings);
}
