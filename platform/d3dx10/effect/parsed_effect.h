// What the parse stage hands on: the HLSL that glslang can compile, and the techniques,
// passes and state objects of the effect-level syntax around it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/d3d10/d3d10_types.h"

namespace fx {

// CompileShader(profile, entryPoint()) inside a pass.
struct ShaderReference {
  std::string profile;
  std::string entryPoint;
  int line = 0;
};

struct PassSource {
  std::string name;
  int line = 0;
  std::optional<ShaderReference> vertexShader;
  std::optional<ShaderReference> geometryShader;  // none: SetGeometryShader(NULL) or no call
  std::optional<ShaderReference> pixelShader;
  // Indices into ParsedEffect's state lists; -1 where the pass sets none (or NULL).
  int blendState = -1;
  FLOAT blendFactor[4] = {0, 0, 0, 0};
  UINT sampleMask = 0xFFFFFFFF;
  int depthStencilState = -1;
  UINT stencilRef = 0;
  int rasterizerState = -1;
};

struct TechniqueSource {
  std::string name;
  int line = 0;
  std::vector<PassSource> passes;
};

template <typename Desc>
struct StateSource {
  std::string name;
  int line = 0;
  Desc desc;
};

// `float4 vMeshColor = float4(1, 1, 1, 1);`: glslang drops such values, so the effect
// writes them into the constant buffers itself. Values in source order (matrices row by row).
struct InitialValue {
  std::string name;
  std::vector<double> values;
  int line = 0;
};

struct ParsedEffect {
  // The source with the effect-level syntax blanked out; line numbers are unchanged.
  std::string hlsl;
  std::vector<TechniqueSource> techniques;
  std::vector<StateSource<D3D10_BLEND_DESC>> blendStates;
  std::vector<StateSource<D3D10_DEPTH_STENCIL_DESC>> depthStencilStates;
  std::vector<StateSource<D3D10_RASTERIZER_DESC>> rasterizerStates;
  // Every file-scope SamplerState, with the values of its block or the defaults.
  std::vector<StateSource<D3D10_SAMPLER_DESC>> samplerStates;
  std::vector<InitialValue> initialValues;
};

}  // namespace fx
