// ID3D10Device on the OpenGL 3.3 core context current when it was made. Setters record the
// pipeline state; Draw puts all of it into GL before drawing, so GL calls made elsewhere
// between draws (the effect's program, a sprite's own calls) cannot leave it stale.
#pragma once

#include "platform/d3d10/gl_api.h"

#include <memory>

#include "platform/d3d10/gl_pipeline_state.h"

class GlDevice final : public RefCounted<ID3D10Device> {
 public:
  GlDevice() = default;
  // Creates the device's GL objects and puts the default state into GL. False after saying
  // why on stderr.
  bool initialize();

  HRESULT CreateBuffer(const D3D10_BUFFER_DESC* desc, const D3D10_SUBRESOURCE_DATA* initialData,
                       ID3D10Buffer** buffer) override;
  HRESULT CreateTexture2D(const D3D10_TEXTURE2D_DESC* desc,
                          const D3D10_SUBRESOURCE_DATA* initialData,
                          ID3D10Texture2D** texture) override;
  void UpdateSubresource(ID3D10Resource* resource, UINT subresource, const D3D10_BOX* box,
                         const void* data, UINT rowPitch, UINT depthPitch) override;
  void CopyResource(ID3D10Resource* destination, ID3D10Resource* source) override;

  HRESULT CreateShaderResourceView(ID3D10Resource* resource, const void* desc,
                                   ID3D10ShaderResourceView** view) override;
  HRESULT CreateRenderTargetView(ID3D10Resource* resource, const void* desc,
                                 ID3D10RenderTargetView** view) override;
  HRESULT CreateDepthStencilView(ID3D10Resource* resource, const void* desc,
                                 ID3D10DepthStencilView** view) override;

  HRESULT CreateInputLayout(const D3D10_INPUT_ELEMENT_DESC* elements, UINT elementCount,
                            const void* signature, std::size_t signatureSize,
                            ID3D10InputLayout** layout) override;

  HRESULT CreateBlendState(const D3D10_BLEND_DESC* desc, ID3D10BlendState** state) override;
  HRESULT CreateDepthStencilState(const D3D10_DEPTH_STENCIL_DESC* desc,
                                  ID3D10DepthStencilState** state) override;
  HRESULT CreateRasterizerState(const D3D10_RASTERIZER_DESC* desc,
                                ID3D10RasterizerState** state) override;
  HRESULT CreateSamplerState(const D3D10_SAMPLER_DESC* desc, ID3D10SamplerState** state) override;

  void IASetInputLayout(ID3D10InputLayout* layout) override;
  void IAGetInputLayout(ID3D10InputLayout** layout) override;
  void IASetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers,
                          const UINT* strides, const UINT* offsets) override;
  void IAGetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer** buffers, UINT* strides,
                          UINT* offsets) override;
  void IASetIndexBuffer(ID3D10Buffer* buffer, DXGI_FORMAT format, UINT offset) override;
  void IAGetIndexBuffer(ID3D10Buffer** buffer, DXGI_FORMAT* format, UINT* offset) override;
  void IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY topology) override;
  void IAGetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY* topology) override;

  void PSSetShaderResources(UINT startSlot, UINT count,
                            ID3D10ShaderResourceView* const* views) override;
  void PSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) override;
  void PSGetShaderResources(UINT startSlot, UINT count, ID3D10ShaderResourceView** views) override;
  void PSGetSamplers(UINT startSlot, UINT count, ID3D10SamplerState** samplers) override;

  void RSSetState(ID3D10RasterizerState* state) override;
  void RSGetState(ID3D10RasterizerState** state) override;
  void RSSetViewports(UINT count, const D3D10_VIEWPORT* viewports) override;
  void RSGetViewports(UINT* count, D3D10_VIEWPORT* viewports) override;

  void OMSetRenderTargets(UINT count, ID3D10RenderTargetView* const* views,
                          ID3D10DepthStencilView* depthStencil) override;
  void OMGetRenderTargets(UINT count, ID3D10RenderTargetView** views,
                          ID3D10DepthStencilView** depthStencil) override;
  void OMSetBlendState(ID3D10BlendState* state, const FLOAT blendFactor[4],
                       UINT sampleMask) override;
  void OMGetBlendState(ID3D10BlendState** state, FLOAT blendFactor[4], UINT* sampleMask) override;
  void OMSetDepthStencilState(ID3D10DepthStencilState* state, UINT stencilRef) override;
  void OMGetDepthStencilState(ID3D10DepthStencilState** state, UINT* stencilRef) override;

  void ClearRenderTargetView(ID3D10RenderTargetView* view, const FLOAT color[4]) override;
  void ClearDepthStencilView(ID3D10DepthStencilView* view, UINT clearFlags, FLOAT depth,
                             BYTE stencil) override;

  void Draw(UINT vertexCount, UINT startVertex) override;
  void DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) override;

  void ClearState() override;
  void Flush() override;

  bool depthIsZeroToOne() const { return depthIsZeroToOne_; }
  void useGlDepthRange();
  // The primitive (GL_POINTS, GL_LINES, GL_TRIANGLES or an adjacency form) that the geometry
  // shader of a program takes, 0 for a program without one; Draw checks it against the
  // topology while that program is current.
  void setGeometryInput(GLuint program, GLenum primitive) {
    geometryProgram_ = program;
    geometryInput_ = primitive;
  }

 private:
  ~GlDevice() override;

  // Framebuffer attachments follow OMSetRenderTargets at once, so a released texture never
  // lingers attached.
  void attachRenderTargets();
  // The size of what is bound (render target 0, else the depth buffer); false if nothing is.
  bool targetSize(UINT* width, UINT* height) const;
  bool bindTargets();
  bool geometryShaderTakes(GLuint program, GLenum mode);
  // Everything a draw of count vertices or indices needs put into GL, with the vertices
  // read from baseVertex on; false (a misuse said once) when nothing is to be drawn.
  bool prepareDraw(const char* operation, UINT count, INT baseVertex, GLenum* mode);
  void checkDraw();
  void applyViewport(UINT targetWidth, UINT targetHeight);
  void applyOutputStates();
  void applyShaderResources();
  bool applyVertexInput(INT baseVertex);
  void applyFixedState();
  // Reports a misuse once per device and kind.
  void reportOnce(bool* reported, const char* message);

  void copyTextureToMemory(GlTexture& source, GlTexture& destination);
  void copyBuffer(GlBuffer& destination, GlBuffer& source);
  void copyTexture(GlTexture& destination, GlTexture& source);

  std::unique_ptr<PipelineState> state_ = std::make_unique<PipelineState>();
  GLuint vertexArray_ = 0;
  GLuint targetFramebuffer_ = 0;  // the bound render targets, unless they are the window's
  GLuint readFramebuffer_ = 0;    // for read-back
  GLuint defaultSampler_ = 0;     // Direct3D's default sampler, for slots with none set
  bool depthIsZeroToOne_ = false;
  bool windowTargets_ = false;  // the bound targets are framebuffer 0's
  bool targetsChecked_ = false;
  bool targetsComplete_ = false;
  bool vertexInputDirty_ = true;
  INT appliedBaseVertex_ = 0;  // the vertex the attribute pointers start at
  std::uint64_t enabledAttributes_ = 0;
  GLint textureUnits_ = 0;
  UINT shaderResourceSlotsUsed_ = 0;  // one past the highest slot ever set
  UINT samplerSlotsUsed_ = 0;
  bool reportedTopology_ = false;
  bool reportedProgram_ = false;
  bool reportedDrawError_ = false;
  bool reportedMixedTargets_ = false;
  bool reportedGeometryInput_ = false;
  bool reportedIndexBuffer_ = false;
  bool reportedBaseVertex_ = false;
  GLuint geometryProgram_ = 0;
  GLenum geometryInput_ = 0;
};
