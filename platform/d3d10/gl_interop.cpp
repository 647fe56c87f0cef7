// The GL names behind views and states, for the effect system, the font and the sprite.
#include "platform/d3d10/gl_interop.h"

#include "platform/d3d10/gl_device.h"

bool GlDepthIsZeroToOne(ID3D10Device* device) {
  return device != nullptr && static_cast<GlDevice*>(device)->depthIsZeroToOne();
}

bool GlShadersAreEssl300() {
#ifdef __EMSCRIPTEN__
  return true;
#else
  return false;
#endif
}

void UseGlDepthRange(ID3D10Device* device) {
  if (device != nullptr) static_cast<GlDevice*>(device)->useGlDepthRange();
}

void SetGlGeometryInput(ID3D10Device* device, GlName program, unsigned int primitive) {
  if (device != nullptr) static_cast<GlDevice*>(device)->setGeometryInput(program, primitive);
}
