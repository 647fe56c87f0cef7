// The application framework: callback registration, start-up, window, device and swap
// chain, main loop, device changes, full-screen toggle, enumeration and shutdown, for
// both platforms: on Linux over SDL2 with an OpenGL 3.3 core context per device, in the
// page over emscripten's HTML5 API with a WebGL 2 context. Everything happens on the
// thread that calls DXUTMainLoop, and callbacks may nest (a message callback may toggle
// full screen, which runs the device callbacks before it returns).
//
// Lifetime: the framework's state is made on first use and destroyed during process
// exit, which destroys the device (swap-chain-releasing, then device-destroyed callback)
// after wWinMain has returned. Objects constructed before wWinMain must not call the
// framework from their constructors, so that they outlive its shutdown.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d10/device.h"
#include "platform/d3d10/dxgi.h"
#include "platform/framework/framework_state.h"
#include "platform/win32/hresult.h"
#include "platform/win32/types.h"

// The settings of one device and its swap chain. AdjustDeviceSettings receives the
// settings about to be used and may change them.
struct DXUTDeviceSettings {
  UINT adapterOrdinal;           // always 0: the system's one OpenGL implementation
  UINT output;                   // display index: where the window goes full screen
  D3D10_DRIVER_TYPE driverType;  // HARDWARE for a GPU driver, WARP for a software rasterizer
  bool windowed;
  UINT width;   // back-buffer size in pixels
  UINT height;
  DXGI_FORMAT backBufferFormat;  // DXGI_FORMAT_R8G8B8A8_UNORM
  UINT refreshRateNumerator;     // full screen only; 0 / 0 keeps the display's current rate
  UINT refreshRateDenominator;
  DXGI_SAMPLE_DESC sampleDesc;   // Count 1 = no multisampling; Quality 0
  UINT syncInterval;             // 0 presents at once, 1 waits for vertical sync
};

// What the framework found before the first device: displays with their modes, and the
// renderers with the multisample counts each supports.
struct DXUTDisplayMode {
  UINT width;
  UINT height;
  UINT refreshRateNumerator;  // 0 when the display does not say
  UINT refreshRateDenominator;
};

struct DXUTOutputInfo {
  UINT output;                // display index
  std::u16string name;        // as the system names the display
  RECT desktopCoordinates;    // the display's rectangle on the desktop
  std::vector<DXUTDisplayMode> displayModes;  // full-screen modes, largest first
  DXUTDisplayMode desktopMode;                // the mode in use now
};

struct DXUTRendererInfo {
  D3D10_DRIVER_TYPE driverType;
  std::u16string description;            // the OpenGL renderer string
  std::vector<UINT> multisampleCounts;   // always starts with 1
};

struct DXUTEnumeration {
  std::vector<DXUTOutputInfo> outputs;
  std::vector<DXUTRendererInfo> renderers;
  std::vector<DXGI_FORMAT> backBufferFormats;
};

// The ten callbacks. userContext is the pointer given at registration.
using LPDXUTCALLBACKISD3D10DEVICEACCEPTABLE = bool (*)(UINT adapterOrdinal, UINT outputOrdinal,
                                                       D3D10_DRIVER_TYPE driverType,
                                                       DXGI_FORMAT backBufferFormat,
                                                       bool windowed, void* userContext);
using LPDXUTCALLBACKMODIFYDEVICESETTINGS = bool (*)(DXUTDeviceSettings* deviceSettings,
                                                    void* userContext);
using LPDXUTCALLBACKD3D10DEVICECREATED = HRESULT (*)(ID3D10Device* device,
                                                     const DXGI_SURFACE_DESC* backBufferDesc,
                                                     void* userContext);
using LPDXUTCALLBACKD3D10SWAPCHAINRESIZED = HRESULT (*)(ID3D10Device* device,
                                                        IDXGISwapChain* swapChain,
                                                        const DXGI_SURFACE_DESC* backBufferDesc,
                                                        void* userContext);
using LPDXUTCALLBACKFRAMEMOVE = void (*)(double time, float elapsedTime, void* userContext);
using LPDXUTCALLBACKD3D10FRAMERENDER = void (*)(ID3D10Device* device, double time,
                                                float elapsedTime, void* userContext);
using LPDXUTCALLBACKMSGPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          bool* noFurtherProcessing, void* userContext);
using LPDXUTCALLBACKKEYBOARD = void (*)(UINT keyCode, bool keyDown, bool altDown,
                                        void* userContext);
using LPDXUTCALLBACKD3D10SWAPCHAINRELEASING = void (*)(void* userContext);
using LPDXUTCALLBACKD3D10DEVICEDESTROYED = void (*)(void* userContext);

// Registration; a null function unregisters. Called once per candidate configuration
// during the one enumeration before the first device; false drops the candidate.
void DXUTSetCallbackD3D10DeviceAcceptable(LPDXUTCALLBACKISD3D10DEVICEACCEPTABLE callback,
                                          void* userContext = nullptr);
// At the start of every device creation or change; false cancels it.
void DXUTSetCallbackDeviceChanging(LPDXUTCALLBACKMODIFYDEVICESETTINGS callback,
                                   void* userContext = nullptr);
// After a device and its swap chain exist, before the back-buffer views; negative fails
// the creation (exit code 8, no device-destroyed callback for it).
void DXUTSetCallbackD3D10DeviceCreated(LPDXUTCALLBACKD3D10DEVICECREATED callback,
                                       void* userContext = nullptr);
// After the views exist and after every resize of the back buffer; negative at creation
// fails it (exit code 9), negative later ends the main loop.
void DXUTSetCallbackD3D10SwapChainResized(LPDXUTCALLBACKD3D10SWAPCHAINRESIZED callback,
                                          void* userContext = nullptr);
// Before every resize of the back buffer and before the device is destroyed.
void DXUTSetCallbackD3D10SwapChainReleasing(LPDXUTCALLBACKD3D10SWAPCHAINRELEASING callback,
                                            void* userContext = nullptr);
// When a device whose created callback succeeded is destroyed.
void DXUTSetCallbackD3D10DeviceDestroyed(LPDXUTCALLBACKD3D10DEVICEDESTROYED callback,
                                         void* userContext = nullptr);
// Once per frame, before the render callback.
void DXUTSetCallbackFrameMove(LPDXUTCALLBACKFRAMEMOVE callback, void* userContext = nullptr);
// Once per frame unless rendering is paused or the window minimised; then the framework
// presents. While rendering is paused, also once per WM_PAINT with the last frame's times.
void DXUTSetCallbackD3D10FrameRender(LPDXUTCALLBACKD3D10FRAMERENDER callback,
                                     void* userContext = nullptr);
// Every message of the window procedure (for keys after the keyboard callback). Setting
// *noFurtherProcessing makes the window procedure return the result without the
// framework's own handling (Escape closes, Pause stops the time, Alt+Enter toggles).
void DXUTSetCallbackMsgProc(LPDXUTCALLBACKMSGPROC callback, void* userContext = nullptr);
// WM_KEYDOWN, WM_SYSKEYDOWN, WM_KEYUP and WM_SYSKEYUP, before the message callback.
void DXUTSetCallbackKeyboard(LPDXUTCALLBACKKEYBOARD callback, void* userContext = nullptr);

// Start-up. parseCommandLine reads the framework's switches from the process's command
// line (after the program name) and from ORBITAL_VIEWER_SWITCHES; extraCommandLine
// (may be null) is read after them. showMsgBoxOnError shows device failures in error
// boxes captioned with the window's caption. The framework takes no locks whatever
// threadSafe says: it runs on one thread. Also sets the user's locale for text.
HRESULT DXUTInit(bool parseCommandLine = true, bool showMsgBoxOnError = true,
                 const WCHAR* extraCommandLine = nullptr, bool threadSafe = true);

// Show and clip the cursor in full-screen mode; applied now and on every device creation
// and resize.
void DXUTSetCursorSettings(bool showCursorWhenFullScreen, bool clipCursorWhenFullScreen);

// Creates the (still hidden) resizable window with the caption, which also captions the
// framework's error boxes. Fails with E_FAIL, showing nothing, when SDL cannot make it.
HRESULT DXUTCreateWindow(const WCHAR* windowTitle);

// Enumerates (once), then creates the first device: windowed or full screen, with the
// suggested back-buffer size (0 = 640 x 480), overridden by the switches. On return the
// device callbacks have run; on failure there is no device and an exit code is recorded.
HRESULT DXUTCreateDevice(bool windowed = true, int suggestedWidth = 0, int suggestedHeight = 0);

// Moves to new settings: a change of renderer or multisampling makes a new device (release,
// destroy, create, resize callbacks); any other change resizes the swap chain (release,
// resize). The device-changing callback runs first in both cases. Safe inside callbacks.
HRESULT DXUTCreateDeviceFromSettings(const DXUTDeviceSettings* settings);

// Switches between windowed and full screen, keeping the other settings; the windowed
// size comes back when returning to windowed mode.
HRESULT DXUTToggleFullScreen();

// Dispatches window messages and, whenever none waits, makes one frame. Returns when the
// window has been closed (S_OK) or at once when there is no device (E_FAIL; the exit code
// then stays as recorded, or becomes 1).
HRESULT DXUTMainLoop();

// 0 after a normal close, otherwise the code of the last failure: 1 no device,
// 2 no OpenGL 3.3 core, 3 no acceptable configuration, 6 device creation failed,
// 8 device-created callback failed, 9 swap-chain-resized callback failed at creation.
int DXUTGetExitCode();

// Destroys the device (release and destroy callbacks), the window and SDL, and returns
// the framework to its state at process start. Runs by itself during process exit.
void DXUTShutdown();

// Stops the running time and/or rendering; calls nest (each true needs a false).
void DXUTPause(bool pauseTime, bool pauseRendering);
bool DXUTIsTimePaused();
bool DXUTIsRenderingPaused();

// The current device settings (zero before the first device).
DXUTDeviceSettings DXUTGetDeviceSettings();
// Null before the first device creation has enumerated.
const DXUTEnumeration* DXUTGetEnumeration();
bool DXUTIsWindowed();

// The current device and its objects, null (zero) when there is none. No reference added.
ID3D10Device* DXUTGetD3D10Device();
IDXGISwapChain* DXUTGetDXGISwapChain();
ID3D10RenderTargetView* DXUTGetD3D10RenderTargetView();
ID3D10DepthStencilView* DXUTGetD3D10DepthStencilView();
const DXGI_SURFACE_DESC* DXUTGetD3D10BackBufferSurfaceDesc();
