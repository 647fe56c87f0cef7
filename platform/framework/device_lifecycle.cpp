// One device's life: context, device and swap chain, the created callback, the views,
// the resized callback; resizes of the back buffer; destruction with the releasing and
// destroyed callbacks as they are due; and changes between settings.
#include <cstdio>

#include "platform/d3d10/gl_device_factory.h"
#include "platform/framework/core/device_change.h"
#include "platform/framework/core/device_views.h"
#include "platform/framework/framework_data.h"
#include "platform/framework/gl_context.h"

namespace {

// Context, device and swap chain, with no callback run yet.
HRESULT MakeDeviceObjects(FrameworkData& framework, const DXUTDeviceSettings& settings) {
  // A reference into the shared state, so whatever was made before a failure stays there for the
  // cleanup to find.
  DeviceObjects& objects = framework.device;
  objects.context = TakeSpareContext();
  // A spare context that cannot be made current on this window is deleted, and the null pointer
  // then leads on to a new one.
  if (objects.context != nullptr && !MakeGlContextCurrent(framework.sdlWindow, objects.context)) {
    SDL_GL_DeleteContext(objects.context);
    objects.context = nullptr;
  }
  if (objects.context == nullptr) {
    objects.context = CreateGlContext(framework.sdlWindow, framework.windowSampleCount);
  }
  if (objects.context == nullptr) return E_FAIL;
  const HRESULT result = CreateDeviceOnCurrentGlContext(&objects.device);
  if (FAILED(result)) {
    std::fprintf(stderr, "CreateDeviceOnCurrentGlContext failed with 0x%08X\n",
                 static_cast<unsigned>(result));
    return result;
  }
  objects.swapChain = new WindowSwapChain(framework.sdlWindow, SwapChainDesc(settings, framework.window),
                                          framework.switches.screenshotPath.has_value());
  objects.backBufferDesc = DXGI_SURFACE_DESC{settings.width, settings.height,
                                             settings.backBufferFormat, settings.sampleDesc};
  return S_OK;
}

HRESULT CreateDevice(FrameworkData& framework, const DXUTDeviceSettings& settings) {
  // Stored before the callbacks run, so that DXUTGetDeviceSettings already gives them the new
  // device's settings.
  framework.settings = settings;
  if (FAILED(MakeDeviceObjects(framework, settings))) {
    return AbandonNewDevice(E_FAIL, u"Could not create the graphics device.",
                            kExitDeviceCreationFailed);
  }
  const HRESULT result = CallNewDeviceCallbacks();
  if (SUCCEEDED(result)) ApplyCursorSettings();
  return result;
}

// Only a missing device or a change of adapter, driver type or multisampling calls for a new one.
// Going from 1 sample to 4 replaces the device, while a new size, display, format, sync interval
// or window mode keeps it.
bool NeedsNewDevice(const FrameworkData& framework, const DXUTDeviceSettings& settings) {
  const DXUTDeviceSettings& current = framework.settings;
  return framework.device.device == nullptr || current.adapterOrdinal != settings.adapterOrdinal ||
         current.driverType != settings.driverType ||
         current.sampleDesc.Count != settings.sampleDesc.Count ||
         current.sampleDesc.Quality != settings.sampleDesc.Quality;
}

// Ends the current device and brings up one for settings on a window of the right
// pixel format.
HRESULT ReplaceDevice(FrameworkData& framework, DXUTDeviceSettings settings) {
  // Comes before the window is remade, because DestroyDevice still makes the old context current
  // on the old window.
  DestroyDevice();
  // The sample count belongs to the window's pixel format, so the window is remade when the count
  // differs and otherwise kept.
  if (settings.sampleDesc.Count != framework.windowSampleCount &&
      FAILED(RecreateWindowForSamples(settings.sampleDesc.Count))) {
    ReportFailure(u"Could not make a window for the chosen multisampling.",
                  kExitDeviceCreationFailed);
    return E_FAIL;
  }
  // Receives a pointer and may adjust the settings, so the device is created afterwards from what
  // it leaves.
  const HRESULT result = ApplyWindowMode(&settings);
  if (FAILED(result)) {
    ReportFailure(u"Could not place the window for the chosen display mode.",
                  kExitDeviceCreationFailed);
    return result;
  }
  return CreateDevice(framework, settings);
}

// A failure to place the window is returned without an error box, and the device and the recorded
// settings stay as they were.
HRESULT KeepDevice(FrameworkData& framework, DXUTDeviceSettings settings) {
  const HRESULT result = ApplyWindowMode(&settings);
  if (FAILED(result)) return result;
  framework.settings = settings;
  ResizeSwapChain();
  return S_OK;
}

}  // namespace

// Takes the new size from the window, not from the settings, and writes it back to both records.
// The order matters: the program and the framework let go of their views before the swap chain
// changes its buffers, and the resized callback runs once the new views exist. Failures are not
// returned but set quitPosted.
void ResizeSwapChain() {
  FrameworkData& framework = Framework();
  DeviceObjects& objects = framework.device;
  if (objects.device == nullptr) return;
  UINT width = 0;
  UINT height = 0;
  BackBufferSizeOfWindow(&width, &height);
  // A window without an area keeps its old buffers and views.
  if (width == 0 || height == 0) return;
  // The releasing callback answers a resized callback that succeeded, so it is left out when there
  // was none.
  if (objects.resizedCallbackSucceeded) CallReleasing();
  ReleaseViews(objects);
  framework.settings.width = objects.backBufferDesc.Width = width;
  framework.settings.height = objects.backBufferDesc.Height = height;
  // A full-screen size must not overwrite the size to return to.
  if (framework.settings.windowed) {
    framework.windowedWidth = width;
    framework.windowedHeight = height;
  }
  objects.swapChain->Update(SwapChainDesc(framework.settings, framework.window));
  if (FAILED(MakeViews(objects))) {
    framework.quitPosted = true;
    return;
  }
  if (FAILED(CallResized())) {
    // Called even though the resized callback failed, so that the program can release what it had
    // made by then.
    CallReleasing();
    framework.quitPosted = true;
    return;
  }
  objects.resizedCallbackSucceeded = true;
  ApplyCursorSettings();
}

void DestroyDevice() {
  FrameworkData& framework = Framework();
  DeviceObjects& objects = framework.device;
  // Tests the context, not the device, because the context is made first: a device that was only
  // half made is still cleaned up.
  if (objects.context == nullptr) return;
  // The callbacks and the releases below may delete GL objects, which needs their context to be
  // current.
  SDL_GL_MakeCurrent(framework.sdlWindow, objects.context);
  EndDeviceCallbacks();
  SafeRelease(objects.swapChain);
  SafeRelease(objects.device);
  SDL_GL_MakeCurrent(framework.sdlWindow, nullptr);
  SDL_GL_DeleteContext(objects.context);
  // Clears the pointers and flags together, so a second call returns at the test above.
  objects = DeviceObjects{};
}

HRESULT MoveDeviceToSettings(DXUTDeviceSettings settings) {
  FrameworkData& framework = Framework();
  return NeedsNewDevice(framework, settings) ? ReplaceDevice(framework, settings)
                                             : KeepDevice(framework, settings);
}
