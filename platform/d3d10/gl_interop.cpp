// The GL names behind views and states, for the effect system, the font and the sprite.
#include "platform/d3d10/gl_interop.h"

#include "platform/d3d10/gl_device.h"

GlName GlTextureOf(ID3D10ShaderResourceView* view) {
  return view != nullptr ? static_cast<GlShaderResourceView*>(view)->texture()->name() : 0;
}

GlName GlSamplerOf(ID3D10SamplerState* sampler) {
  return sampler != nullptr ? static_cast<GlSamplerState*>(sampler)->name() : 0;
}

bool GlDepthIsZeroToOne(ID3D10Device* device) {
  return device != nullptr && static_cast<GlDevice*>(device)->depthIsZeroToOne();
}

void SetGlGeometryInput(ID3D10Device* device, GlName program, unsigned int primitive) {
  if (device != nullptr) static_cast<GlDevice*>(device)->setGeometryInput(program, primitive);
}
