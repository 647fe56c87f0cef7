// The one enumeration before the first device: SDL's displays and their modes, and the
// renderer of the system's OpenGL with the multisample counts its pixel formats offer,
// read on a context of the framework's window that the first device then takes.
// AcceptDevice sees every candidate once.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/framework_data.h"
#include "platform/framework/gl_context.h"
#include "platform/framework/pixel_format_samples.h"
#include "platform/win32/utf16.h"

namespace {

// Gathers displays, modes and the renderer into the framework's enumeration, then lists the
// combinations the program accepts. ProbeRenderer has to succeed before EnsureEnumerated, which
// otherwise reports that OpenGL is unavailable. The context used for probing is kept as a spare,
// to be claimed through TakeSpareContext or destroyed by DeleteSpareContext.
DXUTDisplayMode ModeOf(const SDL_DisplayMode& mode) {
  // SDL gives a refresh rate of 0 when it is unknown; that becomes 0/0, while 60 becomes 60/1.
  return DXUTDisplayMode{static_cast<UINT>(mode.w), static_cast<UINT>(mode.h),
                         static_cast<UINT>(mode.refresh_rate), mode.refresh_rate > 0 ? 1u : 0u};
}

DXUTOutputInfo OutputInfo(int display) {
  DXUTOutputInfo info{};
  info.output = static_cast<UINT>(display);
  const char* name = SDL_GetDisplayName(display);
  info.name = Utf8ToUtf16(name == nullptr ? "" : name);
  SDL_Rect bounds{};
  SDL_GetDisplayBounds(display, &bounds);
  // SDL gives a size where RECT wants the far edges: x 1920 with width 1280 gives a right edge of
  // 3200.
  info.desktopCoordinates = RECT{bounds.x, bounds.y, bounds.x + bounds.w, bounds.y + bounds.h};
  SDL_DisplayMode mode{};
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0) info.desktopMode = ModeOf(mode);
  for (int index = 0; index < SDL_GetNumDisplayModes(display); ++index) {
    if (SDL_GetDisplayMode(display, index, &mode) == 0 && mode.w > 0 && mode.h > 0) {
      info.displayModes.push_back(ModeOf(mode));
    }
  }
  // A display that lists no usable modes still offers its desktop mode. The width stays 0 if that
  // could not be read either, and the list then stays empty.
  if (info.displayModes.empty() && info.desktopMode.width > 0) {
    info.displayModes.push_back(info.desktopMode);
  }
  return info;
}

}  // namespace

void ProbeRenderer() {
  FrameworkData& framework = Framework();
  SDL_GLContext context = CreateGlContext(framework.sdlWindow, framework.windowSampleCount);
  // Leaves probedRenderer unset, which EnsureEnumerated takes as the sign that OpenGL could not be
  // started.
  if (context == nullptr) return;
  // The name and the sample counts below are both read from the current context, so nothing may
  // make another one current in between.
  const std::string name = CurrentRendererName();
  DXUTRendererInfo renderer;
  renderer.driverType = DriverTypeOfRenderer(name);
  renderer.description = Utf8ToUtf16(name);
  renderer.multisampleCounts = SampleCountsLikeCurrentContext();
  framework.probedRenderer = renderer;
  framework.spareContext = context;
}

SDL_GLContext TakeSpareContext() {
  // Clears the stored handle as it returns it, so the context has one owner and a second call gets
  // null.
  return std::exchange(Framework().spareContext, nullptr);
}

void DeleteSpareContext() {
  FrameworkData& framework = Framework();
  if (framework.spareContext == nullptr) return;
  // Releases the context from this thread before it is deleted.
  SDL_GL_MakeCurrent(framework.sdlWindow, nullptr);
  SDL_GL_DeleteContext(TakeSpareContext());
}

namespace {

void CollectAcceptedCandidates(FrameworkData& framework) {
  const Callbacks& callbacks = framework.callbacks;
  const DXUTEnumeration& enumeration = *framework.enumeration;
  for (const DXUTOutputInfo& output : enumeration.outputs) {
    for (const DXUTRendererInfo& renderer : enumeration.renderers) {
      for (const DXGI_FORMAT format : enumeration.backBufferFormats) {
        // Two displays with one renderer and one format make 2 * 1 * 1 * 2 = 4 candidates,
        // windowed ahead of full screen within each combination.
        for (const bool windowed : {true, false}) {
          // With no callback set, every combination is accepted.
          if (callbacks.acceptDevice != nullptr &&
              !callbacks.acceptDevice(0, output.output, renderer.driverType, format, windowed,
                                      callbacks.acceptDeviceContext)) {
            continue;
          }
          DXUTDeviceSettings candidate{};
          candidate.output = output.output;
          candidate.driverType = renderer.driverType;
          candidate.backBufferFormat = format;
          candidate.windowed = windowed;
          framework.acceptedCandidates.push_back(candidate);
        }
      }
    }
  }
}

}  // namespace

bool EnsureEnumerated() {
  FrameworkData& framework = Framework();
  // Later calls answer from the stored result, without asking the callback or showing the error
  // again.
  if (framework.enumeration) return !framework.acceptedCandidates.empty();
  if (!framework.probedRenderer) {
    ReportFailure(u"This program needs OpenGL 3.3 (core profile), which could not be started.",
                  kExitNoOpenGl);
    return false;
  }
  DXUTEnumeration enumeration;
  enumeration.renderers.push_back(*framework.probedRenderer);
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    enumeration.outputs.push_back(OutputInfo(display));
  }
  enumeration.backBufferFormats.push_back(DXGI_FORMAT_R8G8B8A8_UNORM);
  // Has to be stored before candidates are collected, since CollectAcceptedCandidates reads it
  // from the framework data.
  framework.enumeration = std::move(enumeration);
  CollectAcceptedCandidates(framework);
  if (framework.acceptedCandidates.empty()) {
    ReportFailure(u"Could not find a display configuration that this program accepts.",
                  kExitNoAcceptableConfiguration);
    return false;
  }
  return true;
}
