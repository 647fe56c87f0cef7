// A program for the leak-report test: makes a device through the framework on SDL's
// offscreen driver, replaces it by a multisampled one (a new window and context: Mesa then
// keeps blocks that LeakSanitizer finds at exit) and ends it, and with the argument "leak"
// also loses a block of its own.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/framework/framework.h"

#ifdef LEAK_PROBE_WITHOUT_SUPPRESSIONS
// Replaces the build's driver suppressions, to show what they pass over.
extern "C" const char* __lsan_default_suppressions() { return ""; }
#endif

constexpr std::size_t kOwnLeakBytes = 4321;
// Written through volatile, so that the lost block is really allocated and dropped.
char* volatile lostBlock = nullptr;

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("ORBITAL_VIEWER_MESSAGES", "stderr", 1);
  if (FAILED(DXUTInit(false, true, nullptr, false)) || FAILED(DXUTCreateWindow(u"leak probe")) ||
      FAILED(DXUTCreateDevice(true, 64, 64))) {
    std::fputs("leak probe: no device\n", stderr);
    return 3;
  }
  DXUTDeviceSettings settings = DXUTGetDeviceSettings();
  settings.sampleDesc.Count = DXUTGetEnumeration()->renderers.front().multisampleCounts.back();
  DXUTCreateDeviceFromSettings(&settings);
  DXUTShutdown();

  if (argc > 1 && std::string_view(argv[1]) == "leak") {
    lostBlock = new char[kOwnLeakBytes];
    lostBlock = nullptr;
  }
  return 0;
}
