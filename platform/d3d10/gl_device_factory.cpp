// Making a device on the current GL context, and the views of its window's back buffer.
#include "platform/d3d10/gl_device_factory.h"

#include "platform/d3d10/gl_check.h"
#include "platform/d3d10/gl_device.h"
#include "platform/d3d10/gl_views.h"

// Turns the GL context current on the calling thread into a device, and its default framebuffer
// into a colour view and a depth view. The device's output pointer is cleared early, so a failed
// creation leaves it null.
HRESULT CreateDeviceOnCurrentGlContext(ID3D10Device** device) {
  if (device == nullptr) return E_INVALIDARG;
  *device = nullptr;
  // Without a current context glGetString returns null. This has to be settled before the version
  // query, which needs a context too.
  if (glGetString(GL_VERSION) == nullptr) {
    ReportDeviceError("CreateDevice: no OpenGL context is current");
    return E_FAIL;
  }
  // The version is major times ten plus minor, so a 3.2 context gives 32 and is refused.
  if (epoxy_gl_version() < 33) {
    ReportDeviceError("CreateDevice: OpenGL 3.3 is needed, the context has %s",
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return E_FAIL;
  }
  auto* made = new GlDevice();
  if (!made->initialize()) {
    // Drops the creation reference of the half-made device.
    made->Release();
    return E_FAIL;
  }
  *device = made;
  return S_OK;
}

HRESULT CreateBackBufferViews(ID3D10Device* device, UINT width, UINT height,
                              ID3D10RenderTargetView** renderTarget,
                              ID3D10DepthStencilView** depthStencil) {
  if (device == nullptr || renderTarget == nullptr || depthStencil == nullptr || width == 0 ||
      height == 0) {
    return E_INVALIDARG;
  }
  GlTexture* color = CreateWindowBufferTexture(device, TextureStorage::WindowColor, width, height);
  GlTexture* depth = CreateWindowBufferTexture(device, TextureStorage::WindowDepth, width, height);
  // The views hold the textures.
  *renderTarget = new GlRenderTargetView(device, color, 0);
  *depthStencil = new GlDepthStencilView(device, depth, 0);
  // Gives up the creation references, leaving the textures' lifetime to the views.
  color->Release();
  depth->Release();
  return S_OK;
}
