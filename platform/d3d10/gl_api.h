// The GL the device and the effects call: OpenGL 3.3 core through libepoxy on Linux,
// WebGL 2 (OpenGL ES 3.0) in the browser, where the few desktop-only calls are mapped.
#pragma once

#ifdef __EMSCRIPTEN__
#include "platform/d3d10/web/webgl2_api.h"
#else
#include <epoxy/gl.h>
#endif
