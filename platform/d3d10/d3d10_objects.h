// The objects a device creates: resources, views, state objects and input layouts.
// Each starts with one reference (IUnknown) and belongs to the device that made it.
#pragma once

#include "platform/d3d10/d3d10_types.h"

struct ID3D10Device;

struct ID3D10DeviceChild : IUnknown {
  // The device that created this object, with a reference added.
  virtual void GetDevice(ID3D10Device** device) = 0;
};

struct ID3D10Resource : ID3D10DeviceChild {};

struct ID3D10Buffer : ID3D10Resource {
  virtual void GetDesc(D3D10_BUFFER_DESC* desc) = 0;
  // Dynamic buffers only (D3D10_USAGE_DYNAMIC with CPU write access): WRITE_DISCARD or
  // WRITE_NO_OVERWRITE. Other buffers fail with E_INVALIDARG.
  virtual HRESULT Map(D3D10_MAP mapType, UINT mapFlags, void** data) = 0;
  virtual void Unmap() = 0;
};

struct ID3D10Texture2D : ID3D10Resource {
  virtual void GetDesc(D3D10_TEXTURE2D_DESC* desc) = 0;
  // Staging textures with CPU read access may be mapped for reading, dynamic ones for
  // writing. Rows are top first.
  virtual HRESULT Map(UINT subresource, D3D10_MAP mapType, UINT mapFlags,
                      D3D10_MAPPED_TEXTURE2D* mapped) = 0;
  virtual void Unmap(UINT subresource) = 0;
};

struct ID3D10View : ID3D10DeviceChild {
  // The viewed resource, with a reference added.
  virtual void GetResource(ID3D10Resource** resource) = 0;
};
struct ID3D10ShaderResourceView : ID3D10View {};
struct ID3D10RenderTargetView : ID3D10View {};
struct ID3D10DepthStencilView : ID3D10View {};

struct ID3D10InputLayout : ID3D10DeviceChild {};

struct ID3D10BlendState : ID3D10DeviceChild {
  virtual void GetDesc(D3D10_BLEND_DESC* desc) = 0;
};
struct ID3D10DepthStencilState : ID3D10DeviceChild {
  virtual void GetDesc(D3D10_DEPTH_STENCIL_DESC* desc) = 0;
};
struct ID3D10RasterizerState : ID3D10DeviceChild {
  virtual void GetDesc(D3D10_RASTERIZER_DESC* desc) = 0;
};
struct ID3D10SamplerState : ID3D10DeviceChild {
  virtual void GetDesc(D3D10_SAMPLER_DESC* desc) = 0;
};
