/*
 * Changes the sample count in the current device settings, makes a device from them and asks
 * OpenGL what its back buffer really has. The framework needs an enumeration and settings before
 * the call. A final device with 1 sample replaces the last one tried.
 */
#include "tests/framework/offered_samples.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/framework/framework.h"

namespace {

int BackBufferSamples() {
  GLint bound = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  // GL_SAMPLES describes the bound draw framebuffer, so framebuffer 0 is bound for the query and
  // the former one put back. Without multisampling it reads 0, which becomes 1.
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  GLint samples = 0;
  glGetIntegerv(GL_SAMPLES, &samples);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(bound));
  return std::max(samples, 1);
}

bool MakeDeviceWithSamples(UINT count) {
  DXUTDeviceSettings settings = DXUTGetDeviceSettings();
  settings.sampleDesc.Count = count;
  settings.sampleDesc.Quality = 0;
  return SUCCEEDED(DXUTCreateDeviceFromSettings(&settings)) && DXUTGetD3D10Device() != nullptr;
}

}  // namespace

std::vector<OfferedSamples> DevicesForEachOfferedSampleCount() {
  std::vector<OfferedSamples> results;
  for (const UINT count : DXUTGetEnumeration()->renderers.front().multisampleCounts) {
    results.push_back({count, MakeDeviceWithSamples(count) ? BackBufferSamples() : -1});
  }
  MakeDeviceWithSamples(1);
  return results;
}
