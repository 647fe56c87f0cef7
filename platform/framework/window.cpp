// The framework's window: creation, the pixel format for multisampling, windowed and
// full-screen placement, and the cursor in full screen.
#include <cmath>
#include <cstdio>

#include "platform/framework/framework_data.h"
#include "platform/framework/gl_context.h"
#include "platform/framework/window_icon.h"
#include "platform/framework/window_manager.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window_registry.h"

namespace {

// Creates the SDL window behind the framework's handle, replaces it when the sample count changes,
// and moves it between windowed and full screen. DXUTCreateWindow comes first, since the other
// operations use the SDL window it stores in the framework's data. ApplyWindowMode then enters the
// wanted mode, shows the window and writes the size it really got back into the settings. Sizes in
// the settings are pixels, while SDL places and sizes windows in its own coordinates.
constexpr int kDefaultWidth = 640;
constexpr int kDefaultHeight = 480;
// The window starts hidden, so it does not appear before ApplyWindowMode has placed and sized it.
constexpr Uint32 kWindowFlags =
    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

SDL_Window* NewSdlWindow(const std::u16string& title, int x, int y, int width, int height,
                         UINT sampleCount) {
  // SDL reads the GL attributes while it creates a window, so the sample count has to be set
  // first.
  SetGlAttributes(sampleCount);
  SDL_Window* window =
      SDL_CreateWindow(Utf16ToUtf8(title).c_str(), x, y, width, height, kWindowFlags);
  if (window == nullptr) {
    std::fprintf(stderr, "creating the window: SDL_CreateWindow failed: %s\n", SDL_GetError());
    return nullptr;
  }
  SetWindowIcon(window);
  return window;
}

// Window coordinates per back-buffer pixel (below 1 on high-density displays).
void PointsPerPixel(SDL_Window* window, float* x, float* y) {
  // A window 800 wide with 1600 pixels gives 0.5. A pixel size of zero gives 1 instead of a
  // division by zero.
  int points[2] = {0, 0};
  int pixels[2] = {0, 0};
  SDL_GetWindowSize(window, &points[0], &points[1]);
  SDL_GetWindowSizeInPixels(window, &pixels[0], &pixels[1]);
  *x = pixels[0] > 0 ? static_cast<float>(points[0]) / pixels[0] : 1.0f;
  *y = pixels[1] > 0 ? static_cast<float>(points[1]) / pixels[1] : 1.0f;
}

SDL_DisplayMode ClosestMode(const DXUTDeviceSettings& settings) {
  SDL_DisplayMode wanted{};
  wanted.w = static_cast<int>(settings.width);
  wanted.h = static_cast<int>(settings.height);
  // A zero denominator leaves the rate at 0, with no particular rate asked for. 60000/1001 is
  // about 59.94 and rounds to 60.
  if (settings.refreshRateDenominator != 0) {
    wanted.refresh_rate = static_cast<int>(std::lround(
        static_cast<double>(settings.refreshRateNumerator) / settings.refreshRateDenominator));
  }
  SDL_DisplayMode closest{};
  // When SDL finds no match, the wanted mode itself is returned, so callers need no failure path.
  if (SDL_GetClosestDisplayMode(static_cast<int>(settings.output), &wanted, &closest) == nullptr) {
    return wanted;
  }
  return closest;
}

// Without a window manager, full screen is a borderless window over the whole display.
HRESULT CoverDisplay(SDL_Window* window, int output, const SDL_DisplayMode& mode) {
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(output, &bounds) != 0) {
    std::fprintf(stderr, "full screen: SDL_GetDisplayBounds failed: %s\n", SDL_GetError());
    return E_FAIL;
  }
  SDL_SetWindowBordered(window, SDL_FALSE);
  SDL_SetWindowPosition(window, bounds.x, bounds.y);
  SDL_SetWindowSize(window, mode.w > 0 ? mode.w : bounds.w, mode.h > 0 ? mode.h : bounds.h);
  // SDL does not count this window as full screen, so the flag tells EnterWindowed to put back the
  // border and the position.
  Framework().coveringDisplay = true;
  return S_OK;
}

HRESULT EnterFullScreen(SDL_Window* window, const DXUTDeviceSettings& settings) {
  const int output = static_cast<int>(settings.output);
  if (!HasWindowManager(window)) return CoverDisplay(window, output, ClosestMode(settings));
  // SDL goes full screen on the display that holds the window, so the window is moved to the
  // wanted output first.
  if (SDL_GetWindowDisplayIndex(window) != output) {
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(output),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(output));
  }
  const SDL_DisplayMode mode = ClosestMode(settings);
  // The mode is set before full screen is entered because SDL_WINDOW_FULLSCREEN uses the window's
  // stored display mode.
  if (SDL_SetWindowDisplayMode(window, &mode) != 0) {
    std::fprintf(stderr, "full screen: SDL_SetWindowDisplayMode failed: %s\n", SDL_GetError());
    return E_FAIL;
  }
  if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
    std::fprintf(stderr, "full screen: SDL_SetWindowFullscreen failed: %s\n", SDL_GetError());
    return E_FAIL;
  }
  return S_OK;
}

HRESULT EnterWindowed(SDL_Window* window, const DXUTDeviceSettings& settings) {
  if (Framework().coveringDisplay) {
    Framework().coveringDisplay = false;
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (SDL_SetWindowFullscreen(window, 0) != 0) {
    std::fprintf(stderr, "windowed mode: SDL_SetWindowFullscreen failed: %s\n", SDL_GetError());
    return E_FAIL;
  }
  float pointsPerPixelX = 1.0f;
  float pointsPerPixelY = 1.0f;
  // Measured after full screen has been left, so the ratio is that of the windowed state. At 0.5,
  // settings of 1600 by 1200 pixels give a window of 800 by 600.
  PointsPerPixel(window, &pointsPerPixelX, &pointsPerPixelY);
  SDL_SetWindowSize(window, static_cast<int>(std::lround(settings.width * pointsPerPixelX)),
                    static_cast<int>(std::lround(settings.height * pointsPerPixelY)));
  return S_OK;
}

}  // namespace

HRESULT DXUTCreateWindow(const WCHAR* windowTitle) {
  FrameworkData& framework = Framework();
  if (!framework.initialised) DXUTInit();
  if (framework.window != nullptr) return S_FALSE;
  framework.windowTitle = windowTitle == nullptr ? std::u16string() : std::u16string(windowTitle);
  // Without SDL video no window is attempted, and the null pointer takes the same failure path as
  // a failed creation.
  SDL_Window* window = framework.videoStarted
                           ? NewSdlWindow(framework.windowTitle, SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kDefaultWidth, kDefaultHeight, 1)
                           : nullptr;
  if (window == nullptr) {
    framework.windowFailed = true;
    return E_FAIL;
  }
  framework.sdlWindow = window;
  framework.windowSampleCount = 1;
  framework.window = RegisterWindow(window, FrameworkWindowProcedure);
  ProbeRenderer();
  return S_OK;
}

// A window's multisampling is fixed at creation, so another count needs another window. The new
// one is made before the old one is destroyed: if that fails, the old window and its handle stay
// in use.
HRESULT RecreateWindowForSamples(UINT sampleCount) {
  FrameworkData& framework = Framework();
  SDL_Window* old = framework.sdlWindow;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(old, &x, &y);
  SDL_GetWindowSize(old, &width, &height);
  // A new window's position is where the window manager puts its frame, while x and y
  // are where the old one's client area was: ask for the frame's place, or each new
  // window would move by the width of the frame's edges.
  int top = 0, left = 0, bottom = 0, right = 0;
  // A client area at (100, 130) with a left edge of 4 and a top edge of 30 asks for (96, 100). If
  // SDL cannot tell the edges, the position is used as it is.
  if (SDL_GetWindowBordersSize(old, &top, &left, &bottom, &right) == 0) {
    x -= left;
    y -= top;
  }
  SDL_Window* window = NewSdlWindow(framework.windowTitle, x, y, width, height, sampleCount);
  if (window == nullptr) return E_FAIL;
  DeleteSpareContext();
  // Read while the old window still exists; a window that was hidden is replaced by a hidden one.
  const bool shown = (SDL_GetWindowFlags(old) & SDL_WINDOW_SHOWN) != 0;
  SDL_DestroyWindow(old);
  framework.sdlWindow = window;
  framework.windowSampleCount = sampleCount;
  // The program's handle keeps its value and only the SDL window behind it changes.
  RebindWindow(framework.window, window);
  if (shown) SDL_ShowWindow(window);
  return S_OK;
}

void BackBufferSizeOfWindow(UINT* width, UINT* height) {
  int pixelWidth = 0;
  int pixelHeight = 0;
  // The drawable size counts pixels, which can exceed the window size on high-density displays.
  SDL_GL_GetDrawableSize(Framework().sdlWindow, &pixelWidth, &pixelHeight);
  *width = static_cast<UINT>(pixelWidth);
  *height = static_cast<UINT>(pixelHeight);
}

HRESULT ApplyWindowMode(DXUTDeviceSettings* settings) {
  FrameworkData& framework = Framework();
  const HRESULT result = settings->windowed ? EnterWindowed(framework.sdlWindow, *settings)
                                            : EnterFullScreen(framework.sdlWindow, *settings);
  if (FAILED(result)) return result;
  SDL_ShowWindow(framework.sdlWindow);
  // The size asked for may not be the size granted, so the settings are overwritten with the real
  // one before it is remembered below.
  BackBufferSizeOfWindow(&settings->width, &settings->height);
  if (settings->windowed) {
    framework.windowedWidth = settings->width;
    framework.windowedHeight = settings->height;
  } else {
    framework.fullScreenMode = DXUTDisplayMode{settings->width, settings->height,
                                               settings->refreshRateNumerator,
                                               settings->refreshRateDenominator};
  }
  ApplyCursorSettings();
  return S_OK;
}

void ApplyCursorSettings() {
  FrameworkData& framework = Framework();
  if (framework.sdlWindow == nullptr) return;
  // Full screen counts only once a device exists, so before that the cursor is shown and free. In
  // full screen, showing and confining it are two separate choices.
  const bool fullScreen = framework.device.device != nullptr && !framework.settings.windowed;
  SDL_ShowCursor(!fullScreen || framework.showCursorWhenFullScreen ? SDL_ENABLE : SDL_DISABLE);
  SDL_SetWindowMouseGrab(framework.sdlWindow,
                         fullScreen && framework.clipCursorWhenFullScreen ? SDL_TRUE : SDL_FALSE);
}
