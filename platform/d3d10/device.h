// ID3D10Device: creation of device objects and the immediate pipeline state. Bindings
// stay in force across frames until they are changed. A new device holds the Direct3D
// defaults: depth test LESS with writes, no blending, solid fill with back faces culled
// (clockwise faces are front), and the whole render target as the viewport.
#pragma once

#include <cstddef>

#include "platform/d3d10/d3d10_objects.h"

struct ID3D10Device : IUnknown {
  // Resources. Initial data is copied during the call. IMMUTABLE needs initial data.
  virtual HRESULT CreateBuffer(const D3D10_BUFFER_DESC* desc,
                               const D3D10_SUBRESOURCE_DATA* initialData,
                               ID3D10Buffer** buffer) = 0;
  virtual HRESULT CreateTexture2D(const D3D10_TEXTURE2D_DESC* desc,
                                  const D3D10_SUBRESOURCE_DATA* initialData,
                                  ID3D10Texture2D** texture) = 0;
  // Writes a whole subresource or the box of it (rows top first).
  virtual void UpdateSubresource(ID3D10Resource* resource, UINT subresource, const D3D10_BOX* box,
                                 const void* data, UINT rowPitch, UINT depthPitch) = 0;
  // Copies one resource into another of the same size and format (for read-back).
  virtual void CopyResource(ID3D10Resource* destination, ID3D10Resource* source) = 0;

  // Views of a whole 2D texture; desc must be null (the texture's own format is used).
  virtual HRESULT CreateShaderResourceView(ID3D10Resource* resource, const void* desc,
                                           ID3D10ShaderResourceView** view) = 0;
  virtual HRESULT CreateRenderTargetView(ID3D10Resource* resource, const void* desc,
                                         ID3D10RenderTargetView** view) = 0;
  virtual HRESULT CreateDepthStencilView(ID3D10Resource* resource, const void* desc,
                                         ID3D10DepthStencilView** view) = 0;

  // Matches each element against the vertex-input signature of a compiled pass (bytes in
  // the format of input_signature.h). Fails with E_INVALIDARG when a shader input has no
  // element or an element's format cannot feed it.
  virtual HRESULT CreateInputLayout(const D3D10_INPUT_ELEMENT_DESC* elements, UINT elementCount,
                                    const void* signature, std::size_t signatureSize,
                                    ID3D10InputLayout** layout) = 0;

  virtual HRESULT CreateBlendState(const D3D10_BLEND_DESC* desc, ID3D10BlendState** state) = 0;
  virtual HRESULT CreateDepthStencilState(const D3D10_DEPTH_STENCIL_DESC* desc,
                                          ID3D10DepthStencilState** state) = 0;
  virtual HRESULT CreateRasterizerState(const D3D10_RASTERIZER_DESC* desc,
                                        ID3D10RasterizerState** state) = 0;
  virtual HRESULT CreateSamplerState(const D3D10_SAMPLER_DESC* desc,
                                     ID3D10SamplerState** state) = 0;

  // Input assembler. Getters add a reference to each object they return.
  virtual void IASetInputLayout(ID3D10InputLayout* layout) = 0;
  virtual void IAGetInputLayout(ID3D10InputLayout** layout) = 0;
  virtual void IASetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers,
                                  const UINT* strides, const UINT* offsets) = 0;
  virtual void IAGetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer** buffers,
                                  UINT* strides, UINT* offsets) = 0;
  // The indices DrawIndexed reads: DXGI_FORMAT_R16_UINT or R32_UINT, from a byte offset
  // into a buffer bound as an index buffer; null unbinds it.
  virtual void IASetIndexBuffer(ID3D10Buffer* buffer, DXGI_FORMAT format, UINT offset) = 0;
  virtual void IAGetIndexBuffer(ID3D10Buffer** buffer, DXGI_FORMAT* format, UINT* offset) = 0;
  virtual void IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY topology) = 0;
  virtual void IAGetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY* topology) = 0;

  // Pixel-shader resources and samplers, by slot.
  virtual void PSSetShaderResources(UINT startSlot, UINT count,
                                    ID3D10ShaderResourceView* const* views) = 0;
  virtual void PSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) = 0;
  // What the slots hold, each with a reference added; null for an empty slot.
  virtual void PSGetShaderResources(UINT startSlot, UINT count,
                                    ID3D10ShaderResourceView** views) = 0;
  virtual void PSGetSamplers(UINT startSlot, UINT count, ID3D10SamplerState** samplers) = 0;

  // Rasterizer. A null state restores the default.
  virtual void RSSetState(ID3D10RasterizerState* state) = 0;
  virtual void RSGetState(ID3D10RasterizerState** state) = 0;
  virtual void RSSetViewports(UINT count, const D3D10_VIEWPORT* viewports) = 0;
  virtual void RSGetViewports(UINT* count, D3D10_VIEWPORT* viewports) = 0;

  // Output merger. A null state restores the default.
  virtual void OMSetRenderTargets(UINT count, ID3D10RenderTargetView* const* views,
                                  ID3D10DepthStencilView* depthStencil) = 0;
  virtual void OMGetRenderTargets(UINT count, ID3D10RenderTargetView** views,
                                  ID3D10DepthStencilView** depthStencil) = 0;
  virtual void OMSetBlendState(ID3D10BlendState* state, const FLOAT blendFactor[4],
                               UINT sampleMask) = 0;
  virtual void OMGetBlendState(ID3D10BlendState** state, FLOAT blendFactor[4],
                               UINT* sampleMask) = 0;
  virtual void OMSetDepthStencilState(ID3D10DepthStencilState* state, UINT stencilRef) = 0;
  virtual void OMGetDepthStencilState(ID3D10DepthStencilState** state, UINT* stencilRef) = 0;

  virtual void ClearRenderTargetView(ID3D10RenderTargetView* view, const FLOAT color[4]) = 0;
  virtual void ClearDepthStencilView(ID3D10DepthStencilView* view, UINT clearFlags, FLOAT depth,
                                     BYTE stencil) = 0;

  // Draws with the bound input layout, vertex buffers, topology and the program and
  // constants of the last applied effect pass.
  virtual void Draw(UINT vertexCount, UINT startVertex) = 0;
  // The same for the vertices that indexCount indices of the bound index buffer name,
  // from index startIndex on, each index plus baseVertex; nothing without an index buffer.
  virtual void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) = 0;

  virtual void ClearState() = 0;
  virtual void Flush() = 0;
};
