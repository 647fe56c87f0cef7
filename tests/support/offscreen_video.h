// The video the in-process tests of the framework run on: SDL's offscreen driver on Mesa's
// software renderer, whatever the machine's GPU, so that every test meets the same
// renderer, and with it the multisample counts that make a new device (llvmpipe offers 4x).
#pragma once

#include <cstdlib>

inline void UseOffscreenSoftwareVideo() {
  constexpr int kKeepExisting = 0;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("LANG", "C.UTF-8", 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", kKeepExisting);
  setenv("GALLIUM_DRIVER", "llvmpipe", kKeepExisting);
}
