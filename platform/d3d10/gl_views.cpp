// Creating the views of a texture.
#include "platform/d3d10/gl_views.h"

#include "platform/d3d10/gl_check.h"
#include "platform/d3d10/gl_framebuffer.h"

namespace {

// The texture a view may be made of, or null after saying why.
GlTexture* ViewableTexture(const char* operation, ID3D10Resource* resource, const void* desc,
                           UINT requiredBindFlag) {
  // Any description is refused, even one that matches the whole texture, because its contents are
  // never examined.
  if (desc != nullptr) {
    ReportDeviceError("%s: view descriptions are not supported: pass null", operation);
    return nullptr;
  }
  // The cast yields null for a null resource and for one that is not a GlTexture, so one test
  // covers both as well as a missing bind flag.
  auto* texture = dynamic_cast<GlTexture*>(resource);
  if (texture == nullptr || (texture->desc().BindFlags & requiredBindFlag) == 0) {
    ReportDeviceError("%s: the resource is not a texture with bind flag 0x%x", operation,
                      requiredBindFlag);
    return nullptr;
  }
  return texture;
}

// Render-target and depth views: a framebuffer for each view of a GL texture.
template <typename View, typename Interface>
HRESULT CreateAttachableView(const char* operation, ID3D10Device* device,
                             ID3D10Resource* resource, const void* desc, UINT bindFlag,
                             Interface** view) {
  // Shared by both attachable kinds; the template argument picks the view class and bindFlag the
  // permission it needs. The output is cleared first, so a caller sees null after any later
  // failure.
  if (view == nullptr) return E_INVALIDARG;
  *view = nullptr;
  GlTexture* texture = ViewableTexture(operation, resource, desc, bindFlag);
  if (texture == nullptr) return E_INVALIDARG;
  GLuint framebuffer = 0;
  // Window buffers already belong to framebuffer 0, so 0 is the right value for their views. For
  // any other texture, 0 from CreateFramebufferFor means failure, and no view is made.
  if (!texture->isWindowBuffer()) {
    framebuffer = CreateFramebufferFor(*texture, operation);
    if (framebuffer == 0) return E_FAIL;
  }
  *view = new View(device, texture, framebuffer);
  return S_OK;
}

}  // namespace

HRESULT CreateGlShaderResourceView(ID3D10Device* device, ID3D10Resource* resource,
                                   const void* desc, ID3D10ShaderResourceView** view) {
  if (view == nullptr) return E_INVALIDARG;
  *view = nullptr;
  GlTexture* texture = ViewableTexture("CreateShaderResourceView", resource, desc,
                                       D3D10_BIND_SHADER_RESOURCE);
  // The view adds its own reference to the texture, so the caller may release theirs straight
  // away. Framebuffer 0 tells the view's destructor that there is none to delete.
  if (texture == nullptr) return E_INVALIDARG;
  *view = new GlShaderResourceView(device, texture, 0);
  return S_OK;
}

HRESULT CreateGlRenderTargetView(ID3D10Device* device, ID3D10Resource* resource,
                                 const void* desc, ID3D10RenderTargetView** view) {
  return CreateAttachableView<GlRenderTargetView>("CreateRenderTargetView", device, resource,
                                                  desc, D3D10_BIND_RENDER_TARGET, view);
}

HRESULT CreateGlDepthStencilView(ID3D10Device* device, ID3D10Resource* resource,
                                 const void* desc, ID3D10DepthStencilView** view) {
  // Depth views differ from colour ones only in the class created and the flag required.
  return CreateAttachableView<GlDepthStencilView>("CreateDepthStencilView", device, resource,
                                                  desc, D3D10_BIND_DEPTH_STENCIL, view);
}
