// Everything bound to a device's pipeline, as Direct3D's setters leave it.
#pragma once

#include <array>

#include "platform/d3d10/gl_buffer.h"
#include "platform/d3d10/gl_input_layout.h"
#include "platform/d3d10/gl_state_objects.h"
#include "platform/d3d10/gl_views.h"

struct VertexBufferBinding {
  PipelineBinding<GlBuffer> buffer;
  UINT stride = 0;
  UINT offset = 0;
};

// A null state object stands for the Direct3D default; no viewport set means the whole of
// the bound render target.
struct PipelineState {
  PipelineBinding<GlInputLayout> inputLayout;
  std::array<VertexBufferBinding, D3D10_IA_VERTEX_INPUT_RESOURCE_SLOT_COUNT> vertexBuffers;
  PipelineBinding<GlBuffer> indexBuffer;
  DXGI_FORMAT indexFormat = DXGI_FORMAT_UNKNOWN;
  UINT indexOffset = 0;
  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;

  std::array<PipelineBinding<GlShaderResourceView>, D3D10_COMMONSHADER_INPUT_RESOURCE_SLOT_COUNT>
      shaderResources;
  std::array<PipelineBinding<GlSamplerState>, D3D10_COMMONSHADER_SAMPLER_SLOT_COUNT> samplers;

  PipelineBinding<GlRasterizerState> rasterizer;
  std::array<D3D10_VIEWPORT, D3D10_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE> viewports{};
  UINT viewportCount = 0;

  std::array<PipelineBinding<GlRenderTargetView>, D3D10_SIMULTANEOUS_RENDER_TARGET_COUNT>
      renderTargets;
  PipelineBinding<GlDepthStencilView> depthStencil;
  PipelineBinding<GlBlendState> blend;
  std::array<FLOAT, 4> blendFactor{1.0f, 1.0f, 1.0f, 1.0f};
  UINT sampleMask = 0xFFFFFFFFu;
  PipelineBinding<GlDepthStencilState> depthStencilState;
  UINT stencilRef = 0;
};
