// The device operations the program and the settings dialog call: the first device,
// the check of chosen settings, and the full-screen toggle.
#include <algorithm>
#include <cstdio>

#include "platform/framework/core/device_change.h"
#include "platform/framework/framework_data.h"

namespace {

// Chooses and checks the settings a device is made with, before ChangeDevice acts on them.
// DXUTCreateDevice builds the first settings and moves them to an accepted candidate;
// ProblemWithSettings judges settings chosen elsewhere, and CompleteToggledSettings finishes those
// of a full-screen toggle. They share the enumeration and the accepted candidates in
// FrameworkData, which have to be filled before anything is matched against them. These two
// constants are the size used when nothing else gives one.
constexpr UINT kDefaultWidth = 640;
constexpr UINT kDefaultHeight = 480;

// These four fields alone make up a candidate. Size, multisampling and sync interval are not
// compared, so an accepted candidate covers every back buffer size.
bool SameCandidate(const DXUTDeviceSettings& a, const DXUTDeviceSettings& b) {
  return a.output == b.output && a.driverType == b.driverType &&
         a.backBufferFormat == b.backBufferFormat && a.windowed == b.windowed;
}

bool IsAccepted(const FrameworkData& framework, const DXUTDeviceSettings& settings) {
  const auto& candidates = framework.acceptedCandidates;
  return std::any_of(candidates.begin(), candidates.end(), [&](const DXUTDeviceSettings& candidate) {
    return SameCandidate(candidate, settings);
  });
}

// The pointer leads into the enumeration's own list and is good only while that list stays
// unchanged. The enumeration must exist before the call.
const DXUTRendererInfo* RendererFor(const FrameworkData& framework, D3D10_DRIVER_TYPE driverType) {
  for (const DXUTRendererInfo& renderer : framework.enumeration->renderers) {
    if (renderer.driverType == driverType) return &renderer;
  }
  return nullptr;
}

// A GPU driver where there is one.
D3D10_DRIVER_TYPE PreferredDriverType(const FrameworkData& framework) {
  return RendererFor(framework, D3D10_DRIVER_TYPE_HARDWARE) != nullptr
             ? D3D10_DRIVER_TYPE_HARDWARE
             : framework.enumeration->renderers.front().driverType;
}

// The accepted candidate nearest to settings: the same mode first.
void MatchAcceptedCandidate(const FrameworkData& framework, DXUTDeviceSettings* settings) {
  // Settings that are already accepted stay untouched, even if another candidate comes earlier in
  // the list.
  if (IsAccepted(framework, *settings)) return;
  const auto& candidates = framework.acceptedCandidates;
  auto match = std::find_if(candidates.begin(), candidates.end(), [&](const DXUTDeviceSettings& c) {
    return c.windowed == settings->windowed;
  });
  // With no candidate of the same mode the first one is taken, which turns windowed into full
  // screen or the reverse. The list must not be empty, as match is read next.
  if (match == candidates.end()) match = candidates.begin();
  settings->output = match->output;
  settings->driverType = match->driverType;
  settings->backBufferFormat = match->backBufferFormat;
  settings->windowed = match->windowed;
}

DXUTDisplayMode DesktopModeOf(const FrameworkData& framework, UINT output) {
  const auto& outputs = framework.enumeration->outputs;
  // An unknown display yields a mode of size 0, which FirstSettings takes as a sign to use the
  // default size.
  return output < outputs.size() ? outputs[output].desktopMode : DXUTDisplayMode{};
}

DXUTDeviceSettings FirstSettings(const FrameworkData& framework, bool windowed, int suggestedWidth,
                                 int suggestedHeight) {
  const FrameworkSwitches& switches = framework.switches;
  DXUTDeviceSettings settings{};
  const int display = SDL_GetWindowDisplayIndex(framework.sdlWindow);
  // SDL reports a failure as a negative index, which becomes display 0 here.
  settings.output = display > 0 ? static_cast<UINT>(display) : 0;
  settings.driverType = PreferredDriverType(framework);
  settings.windowed = switches.windowed.value_or(windowed);
  const DXUTDisplayMode desktop = DesktopModeOf(framework, settings.output);
  const UINT defaultWidth = settings.windowed || desktop.width == 0 ? kDefaultWidth : desktop.width;
  const UINT defaultHeight = settings.windowed || desktop.height == 0 ? kDefaultHeight : desktop.height;
  // A switch comes before the suggestion, and the suggestion before the default, for each side on
  // its own. Full screen on a 1920 by 1080 desktop with -width:800 and no suggestion gives 800 by
  // 1080.
  settings.width = switches.width.value_or(suggestedWidth > 0 ? suggestedWidth : defaultWidth);
  settings.height = switches.height.value_or(suggestedHeight > 0 ? suggestedHeight : defaultHeight);
  settings.backBufferFormat = DXGI_FORMAT_R8G8B8A8_UNORM;
  settings.sampleDesc = DXGI_SAMPLE_DESC{1, 0};
  settings.syncInterval = switches.syncInterval.value_or(1);
  return settings;
}

// Why settings cannot be used, or null.
const char* ProblemWith(const FrameworkData& framework, const DXUTDeviceSettings& settings) {
  // Has to come first, because the checks below read the enumeration.
  if (!framework.enumeration) return "there is no device yet";
  if (settings.adapterOrdinal != 0) return "there is only adapter 0";
  if (settings.output >= framework.enumeration->outputs.size()) return "no such display";
  const DXUTRendererInfo* renderer = RendererFor(framework, settings.driverType);
  if (renderer == nullptr) return "no renderer of that driver type";
  const auto& counts = renderer->multisampleCounts;
  // The sample count must be one the renderer lists; a count between two listed ones is not
  // rounded.
  if (std::find(counts.begin(), counts.end(), settings.sampleDesc.Count) == counts.end() ||
      settings.sampleDesc.Quality != 0) {
    return "the renderer does not offer that multisampling";
  }
  if (settings.width == 0 || settings.height == 0) return "the back buffer has no size";
  if (!IsAccepted(framework, settings)) return "the program does not accept that configuration";
  return nullptr;
}

}  // namespace

HRESULT DXUTCreateDevice(bool windowed, int suggestedWidth, int suggestedHeight) {
  FrameworkData& framework = Framework();
  if (framework.window == nullptr) {
    if (!framework.windowFailed) {
      std::fprintf(stderr, "DXUTCreateDevice: there is no window to create the device for\n");
    }
    return E_FAIL;
  }
  // S_FALSE passes SUCCEEDED, so a second call counts as a success and leaves the running device
  // and its settings alone.
  if (framework.device.device != nullptr) return S_FALSE;
  if (!EnsureEnumerated()) return E_FAIL;
  DXUTDeviceSettings settings = FirstSettings(framework, windowed, suggestedWidth, suggestedHeight);
  // The first settings ask for a fixed format and a preferred driver type, which the program may
  // not have accepted, so they are matched before the device is made.
  MatchAcceptedCandidate(framework, &settings);
  return ChangeDevice(settings);
}

const char* ProblemWithSettings(const DXUTDeviceSettings& settings) {
  return ProblemWith(Framework(), settings);
}

// Full screen in the last full-screen mode (else the desktop's); then the accepted
// candidate nearest to the toggled settings.
void CompleteToggledSettings(DXUTDeviceSettings* settings) {
  const FrameworkData& framework = Framework();
  if (!settings->windowed) {
    // A width of 0 means that no full-screen mode has been recorded yet.
    DXUTDisplayMode mode = framework.fullScreenMode;
    if (mode.width == 0) mode = DesktopModeOf(framework, settings->output);
    settings->width = mode.width;
    settings->height = mode.height;
    settings->refreshRateNumerator = mode.refreshRateNumerator;
    settings->refreshRateDenominator = mode.refreshRateDenominator;
  }
  // Matching comes last because it can change the display, driver type, format and mode, but
  // leaves the size set above.
  MatchAcceptedCandidate(framework, settings);
}
