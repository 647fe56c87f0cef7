// Shader-resource, render-target and depth-stencil views of a whole 2D texture. A view
// holds a reference to its texture; render-target and depth views of GL textures carry a
// framebuffer with just that texture attached, for clearing.
#pragma once

#include "platform/d3d10/gl_api.h"

#include "platform/d3d10/gl_texture.h"

template <typename Interface>
class GlView : public DeviceChild<Interface> {
 public:
  GlView(ID3D10Device* device, GlTexture* texture, GLuint framebuffer)
      : DeviceChild<Interface>(device), texture_(texture), framebuffer_(framebuffer) {
    texture_->AddRef();
  }

  void GetResource(ID3D10Resource** resource) override {
    if (resource == nullptr) return;
    texture_->AddRef();
    *resource = texture_;
  }

  GlTexture* texture() const { return texture_; }
  // The framebuffer with only this view attached; 0 for shader-resource views and for
  // views of the window's buffers (which are framebuffer 0).
  GLuint framebuffer() const { return framebuffer_; }

 protected:
  ~GlView() override {
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    texture_->Release();
  }

 private:
  GlTexture* texture_;
  GLuint framebuffer_;
};

class GlShaderResourceView final : public GlView<ID3D10ShaderResourceView> {
 public:
  using GlView::GlView;

 private:
  ~GlShaderResourceView() override = default;
};

class GlRenderTargetView final : public GlView<ID3D10RenderTargetView> {
 public:
  using GlView::GlView;

 private:
  ~GlRenderTargetView() override = default;
};

class GlDepthStencilView final : public GlView<ID3D10DepthStencilView> {
 public:
  using GlView::GlView;

 private:
  ~GlDepthStencilView() override = default;
};

// ID3D10Device::Create*View: desc must be null (the view covers the whole texture in its own
// format); the texture must carry the matching bind flag.
HRESULT CreateGlShaderResourceView(ID3D10Device* device, ID3D10Resource* resource,
                                   const void* desc, ID3D10ShaderResourceView** view);
HRESULT CreateGlRenderTargetView(ID3D10Device* device, ID3D10Resource* resource,
                                 const void* desc, ID3D10RenderTargetView** view);
HRESULT CreateGlDepthStencilView(ID3D10Device* device, ID3D10Resource* resource,
                                 const void* desc, ID3D10DepthStencilView** view);
