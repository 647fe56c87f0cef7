// The ID3D10Effect: owns its techniques, variables, constant buffers, textures and state
// objects, and holds a reference to its device. The builder fills it.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/d3dx10/effect/constant_buffer.h"
#include "platform/d3dx10/effect/effect.h"
#include "platform/d3dx10/effect/effect_pass.h"
#include "platform/d3dx10/effect/effect_technique.h"
#include "platform/d3dx10/effect/effect_variable.h"

namespace fx {

class Effect final : public ID3D10Effect {
 public:
  explicit Effect(ID3D10Device* device);
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  ULONG AddRef() override;
  ULONG Release() override;
  BOOL IsValid() override;
  ID3D10EffectTechnique* GetTechniqueByIndex(UINT index) override;
  ID3D10EffectTechnique* GetTechniqueByName(LPCSTR name) override;
  ID3D10EffectVariable* GetVariableByName(LPCSTR name) override;

  // For the builder.
  ID3D10Device* Device() const { return device_; }
  EffectVariable& InvalidVariable() { return invalidVariable_; }
  EffectPass& InvalidPass() { return invalidPass_; }
  // The buffer of that name, made or grown to at least registerCount registers.
  ConstantBuffer& ConstantBufferNamed(const std::string& name, std::uint32_t registerCount);
  // The texture of that name, made on first use.
  TextureBinding& TextureNamed(const std::string& name);
  // The variable of that name, or null.
  EffectVariable* VariableNamed(std::string_view name) const;
  void AddVariable(const std::string& name, std::unique_ptr<EffectVariable> variable);
  // Takes over one reference to a state object, released with the effect.
  void HoldState(ID3D10DeviceChild* state);
  void AddTechnique(std::unique_ptr<EffectTechnique> technique);

 private:
  ~Effect() override;

  std::atomic<ULONG> references_{1};
  ID3D10Device* device_;
  // Declared so that the handles go before what they point into.
  std::vector<std::unique_ptr<ConstantBuffer>> constantBuffers_;
  std::vector<std::unique_ptr<TextureBinding>> textures_;
  std::vector<ID3D10DeviceChild*> states_;
  EffectVariable invalidVariable_;
  EffectPass invalidPass_;
  EffectTechnique invalidTechnique_{invalidPass_};
  std::map<std::string, std::unique_ptr<EffectVariable>, std::less<>> variables_;
  std::vector<std::unique_ptr<EffectTechnique>> techniques_;
};

}  // namespace fx
