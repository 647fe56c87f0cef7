// A pass of a technique: its GL program, the constant arrays and textures it reads, and
// the states and input signature it was declared with.
#pragma once

#include <string>
#include <vector>

#include "platform/d3dx10/effect/constant_buffer.h"
#include "platform/d3dx10/effect/effect.h"
#include "platform/d3dx10/effect/effect_variable.h"
#include "platform/d3dx10/effect/program_linker.h"
#include "platform/d3dx10/effect/shader_reflection.h"

namespace fx {

// A constant buffer as one program reads it, with the version last uploaded there.
struct PassConstantArray {
  ConstantBuffer* buffer;
  int location;
  int vec4Count;
  UniformElementType elementType;
  std::uint64_t uploadedVersion = 0;
};

// A texture unit of the program: slot `unit` of the device's pixel-shader resources and
// samplers (a null sampler is the device's default).
struct PassTextureUnit {
  unsigned int unit;
  TextureBinding* texture;
  ID3D10SamplerState* sampler;
};

// Everything a valid pass is made of. Pointers are borrowed from the effect.
struct PassSetup {
  std::string name;
  ID3D10Device* device = nullptr;
  GlProgram program;
  std::vector<PassConstantArray> constantArrays;
  std::vector<PassTextureUnit> textureUnits;
  ID3D10BlendState* blendState = nullptr;  // null: the Direct3D default
  FLOAT blendFactor[4] = {0, 0, 0, 0};
  UINT sampleMask = 0xFFFFFFFF;
  ID3D10DepthStencilState* depthStencilState = nullptr;
  UINT stencilRef = 0;
  ID3D10RasterizerState* rasterizerState = nullptr;
  std::vector<BYTE> inputSignature;
  GeometryInput geometryInput = GeometryInput::None;  // None: the pass has no geometry shader
};

class EffectPass final : public ID3D10EffectPass {
 public:
  // The invalid pass.
  EffectPass() = default;
  explicit EffectPass(PassSetup setup);
  EffectPass(const EffectPass&) = delete;
  EffectPass& operator=(const EffectPass&) = delete;

  const std::string& Name() const { return setup_.name; }

  BOOL IsValid() override;
  HRESULT GetDesc(D3D10_PASS_DESC* desc) override;
  HRESULT Apply(UINT flags) override;

 private:
  void UploadChangedConstants();
  void BindTextures();
  void SetStates();

  bool valid_ = false;
  PassSetup setup_;
};

}  // namespace fx
