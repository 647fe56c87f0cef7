// The device in the browser: the one renderer (the browser's WebGL 2) enumerated once, the
// device made on the canvas's context with its callbacks in the framework's order, resizes
// of the canvas, changes (new multisampling needs a new canvas and context), full screen
// through the page, and the end of the device.
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>

#include "platform/d3d10/gl_device_factory.h"
#include "platform/framework/core/device_change.h"
#include "platform/framework/core/device_views.h"
#include "platform/framework/web/canvas.h"
#include "platform/framework/web/canvas_events.h"
#include "platform/framework/web/web_framework.h"
#include "platform/win32/utf16.h"

namespace {

// Enumerates the one renderer, then makes, resizes and destroys the device. DXUTCreateDevice
// assembles the first settings and passes them to ChangeDevice; MoveDeviceToSettings then either
// rebuilds the device or keeps it and resizes. A rebuild sizes the canvas, makes context, device
// and swap chain in that order, and calls the program last; teardown goes the other way and
// destroys the context last. The shared state is the one WebFramework, whose enumeration must be
// filled before full-screen settings are completed.
constexpr UINT kDefaultWidth = 640;
constexpr UINT kDefaultHeight = 480;
constexpr DXGI_FORMAT kBackBufferFormat = DXGI_FORMAT_R8G8B8A8_UNORM;

// The browser's screen is the one display; its only mode is its size.
DXUTOutputInfo ScreenOutput() {
  int width = 0, height = 0;
  ScreenSize(&width, &height);
  // The zeros are the refresh rate's numerator and denominator, left unset. This mode is also
  // stored as the desktop mode, from which CompleteToggledSettings takes the full-screen size.
  const DXUTDisplayMode mode{static_cast<UINT>(width), static_cast<UINT>(height), 0, 0};
  return DXUTOutputInfo{0, u"Browser screen", RECT{0, 0, width, height}, {mode}, mode};
}

// Multisample counts of the browser's WebGL 2: without, and its antialiasing (the browser
// chooses the count it gives; GL_MAX_SAMPLES bounds it).
std::vector<UINT> MultisampleCounts() {
  const UINT most = MaxCanvasSamples();
  std::vector<UINT> counts{1};
  // A bound of 8 gives {1, 4} and a bound of 2 gives {1}; ProblemWith refuses counts outside this
  // list.
  if (most >= 4) counts.push_back(4);
  return counts;
}

// The canvas at the settings' size: the back buffer is the canvas's, one pixel per CSS
// pixel; full screen is the page's request (the browser scales the canvas to the screen).
void ApplyCanvasMode(WebFramework& framework, const DXUTDeviceSettings& settings) {
  if (settings.windowed) {
    ExitFullScreen();
  } else if (!IsFullScreen() && !RequestFullScreen()) {
    // A refusal does not stop the change. The main loop's FollowCanvas finds full-screen settings
    // on a canvas that is not full screen and toggles back.
    std::fprintf(stderr, "DXUTToggleFullScreen: the browser offers no full screen\n");
  }
  SetCanvasSize(static_cast<int>(settings.width), static_cast<int>(settings.height));
  // Only windowed sizes are kept here: after 800 by 600 and a switch to a 1920 by 1080 screen,
  // these fields still hold 800 and 600.
  if (settings.windowed) {
    framework.windowedWidth = settings.width;
    framework.windowedHeight = settings.height;
  }
}

HRESULT MakeDeviceObjects(WebFramework& framework, const DXUTDeviceSettings& settings,
                          bool replaceCanvas) {
  WebDevice& objects = framework.device;
  objects.context = CreateCanvasContext(settings.sampleDesc.Count, replaceCanvas);
  if (objects.context == 0) return E_FAIL;
  ListenToCanvas();
  const HRESULT result = CreateDeviceOnCurrentGlContext(&objects.device);
  // The context stays stored in framework.device on this path. DestroyDevice tests the context
  // rather than the device, so it can still end it.
  if (FAILED(result)) {
    std::fprintf(stderr, "CreateDeviceOnCurrentGlContext failed with 0x%08X\n",
                 static_cast<unsigned>(result));
    return result;
  }
  objects.swapChain = new CanvasSwapChain(SwapChainDesc(settings, framework.window));
  objects.backBufferDesc =
      DXGI_SURFACE_DESC{settings.width, settings.height, settings.backBufferFormat, settings.sampleDesc};
  return S_OK;
}

HRESULT CreateDevice(WebFramework& framework, const DXUTDeviceSettings& settings,
                     bool replaceCanvas) {
  framework.settings = settings;
  ApplyCanvasMode(framework, settings);
  if (FAILED(MakeDeviceObjects(framework, settings, replaceCanvas))) {
    return AbandonNewDevice(E_FAIL, u"Could not create the graphics device.",
                            kExitDeviceCreationFailed);
  }
  // By now the settings, device, swap chain and back-buffer description are all in place for the
  // callbacks.
  return CallNewDeviceCallbacks();
}

// A WebGL context's antialiasing is fixed when it is made, so going from 1 sample to 4 needs a new
// device. Going from 640 by 480 to 800 by 600 at the same count and quality does not.
bool NeedsNewDevice(const WebFramework& framework, const DXUTDeviceSettings& settings) {
  const DXUTDeviceSettings& current = framework.settings;
  return framework.device.device == nullptr ||
         current.sampleDesc.Count != settings.sampleDesc.Count ||
         current.sampleDesc.Quality != settings.sampleDesc.Quality;
}

bool IsAccepted(const WebFramework& framework, bool windowed) {
  const Callbacks& callbacks = framework.callbacks;
  return callbacks.acceptDevice == nullptr ||
         callbacks.acceptDevice(0, 0, D3D10_DRIVER_TYPE_HARDWARE, kBackBufferFormat, windowed,
                                callbacks.acceptDeviceContext);
}

// Null means the settings can be used; otherwise the text names the first obstacle. The
// enumeration is tested first because the sample counts are read from it.
const char* ProblemWith(const WebFramework& framework, const DXUTDeviceSettings& settings) {
  if (!framework.enumeration) return "there is no device yet";
  if (settings.adapterOrdinal != 0 || settings.output != 0) return "there is only the one screen";
  if (settings.driverType != D3D10_DRIVER_TYPE_HARDWARE) return "the browser's WebGL is the renderer";
  const auto& counts = framework.enumeration->renderers.front().multisampleCounts;
  if (std::find(counts.begin(), counts.end(), settings.sampleDesc.Count) == counts.end() ||
      settings.sampleDesc.Quality != 0) {
    return "the browser does not offer that multisampling";
  }
  if (settings.width == 0 || settings.height == 0) return "the back buffer has no size";
  return nullptr;
}

}  // namespace

bool EnsureEnumerated() {
  WebFramework& framework = Framework();
  if (framework.enumeration) return true;
  // The renderer is the one of the canvas's first context, which the first device takes.
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE probe = CreateCanvasContext(1, false);
  if (probe == 0) {
    ReportFailure(u"Could not initialize OpenGL 3.3.", kExitNoOpenGl);
    return false;
  }
  // The renderer's name and the sample bound are read before the probe context is destroyed.
  DXUTRendererInfo renderer{D3D10_DRIVER_TYPE_HARDWARE, Utf8ToUtf16(CanvasRenderer()),
                            MultisampleCounts()};
  emscripten_webgl_make_context_current(0);
  emscripten_webgl_destroy_context(probe);
  framework.enumeration = DXUTEnumeration{{ScreenOutput()}, {renderer}, {kBackBufferFormat}};
  // One accepted mode is enough, so full screen is asked about only when windowed is refused.
  if (!IsAccepted(framework, true) && !IsAccepted(framework, false)) {
    ReportFailure(u"Could not find a display configuration that this program accepts.",
                  kExitNoAcceptableConfiguration);
    return false;
  }
  return true;
}

void ResizeSwapChain() {
  WebFramework& framework = Framework();
  WebDevice& objects = framework.device;
  if (objects.device == nullptr) return;
  int width = 0, height = 0;
  CanvasSize(&width, &height);
  // A canvas with no area leaves the device at its old size until a later call finds a real one.
  if (width <= 0 || height <= 0) return;
  // The program lets go of its size-dependent objects before the views go, and gets its resized
  // callback only after the new views exist. Releasing is called only if the last resized callback
  // succeeded.
  if (objects.resizedCallbackSucceeded) CallReleasing();
  ReleaseViews(objects);
  framework.settings.width = objects.backBufferDesc.Width = static_cast<UINT>(width);
  framework.settings.height = objects.backBufferDesc.Height = static_cast<UINT>(height);
  if (framework.settings.windowed) {
    framework.windowedWidth = framework.settings.width;
    framework.windowedHeight = framework.settings.height;
  }
  objects.swapChain->Update(SwapChainDesc(framework.settings, framework.window));
  // This function returns nothing, so failure is told through quitPosted, which DXUTMainLoop tests
  // again before it makes a frame.
  if (FAILED(MakeViews(objects)) || FAILED(CallResized())) {
    framework.quitPosted = true;
    return;
  }
  objects.resizedCallbackSucceeded = true;
}

void DestroyDevice() {
  WebFramework& framework = Framework();
  WebDevice& objects = framework.device;
  if (objects.context == 0) return;
  // GL objects can be freed only in their own context, so it is made current before the callbacks
  // and releases.
  emscripten_webgl_make_context_current(objects.context);
  EndDeviceCallbacks();
  SafeRelease(objects.swapChain);
  SafeRelease(objects.device);
  emscripten_webgl_make_context_current(0);
  emscripten_webgl_destroy_context(objects.context);
  // A fresh WebDevice clears the pointers and the context handle, so a second call returns at
  // once. It also drops the fences that belonged to the old context.
  objects = WebDevice{};
}

HRESULT MoveDeviceToSettings(DXUTDeviceSettings settings) {
  WebFramework& framework = Framework();
  if (NeedsNewDevice(framework, settings)) {
    // Read before DestroyDevice clears it. A canvas keeps the context type and antialiasing it
    // first gave, so a later device asks for a new canvas, while the first takes the probed one.
    const bool hadDevice = framework.device.device != nullptr;
    DestroyDevice();
    return CreateDevice(framework, settings, hadDevice);
  }
  // The order matters: ResizeSwapChain reads the size from the canvas, and the windowed flag and
  // swap chain description from the stored settings, so both must be up to date before it runs.
  ApplyCanvasMode(framework, settings);
  framework.settings = settings;
  ResizeSwapChain();
  return S_OK;
}

HRESULT DXUTCreateDevice(bool /*windowed*/, int suggestedWidth, int suggestedHeight) {
  WebFramework& framework = Framework();
  if (framework.window == nullptr) {
    std::fprintf(stderr, "DXUTCreateDevice: there is no window to create the device for\n");
    return E_FAIL;
  }
  if (framework.device.device != nullptr) return S_FALSE;
  if (!EnsureEnumerated()) return E_FAIL;
  const FrameworkSwitches& switches = framework.switches;
  DXUTDeviceSettings settings{};
  settings.driverType = D3D10_DRIVER_TYPE_HARDWARE;
  // A page starts in its window: full screen needs the user's gesture.
  settings.windowed = true;
  // A switch wins over the program's suggestion, and a suggestion of zero or less gives the
  // default: no switch with 0 gives 640, a switch of 1024 with 800 gives 1024.
  settings.width = switches.width.value_or(suggestedWidth > 0 ? suggestedWidth : kDefaultWidth);
  settings.height = switches.height.value_or(suggestedHeight > 0 ? suggestedHeight : kDefaultHeight);
  settings.backBufferFormat = kBackBufferFormat;
  settings.sampleDesc = DXGI_SAMPLE_DESC{1, 0};
  // An interval of 0 makes the main loop pace itself by fences instead of animation frames.
  settings.syncInterval = switches.syncInterval.value_or(1);
  return ChangeDevice(settings);
}

const char* ProblemWithSettings(const DXUTDeviceSettings& settings) {
  return ProblemWith(Framework(), settings);
}

// Full screen at the browser's screen size.
void CompleteToggledSettings(DXUTDeviceSettings* settings) {
  if (settings->windowed) return;
  const DXUTDisplayMode screen = Framework().enumeration->outputs.front().desktopMode;
  settings->width = screen.width;
  settings->height = screen.height;
}
