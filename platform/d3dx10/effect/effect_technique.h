// A technique: its name and its passes in the order of the source.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx10/effect/effect.h"
#include "platform/d3dx10/effect/effect_pass.h"

namespace fx {

class EffectTechnique final : public ID3D10EffectTechnique {
 public:
  // The invalid technique; its passes are all invalidPass.
  explicit EffectTechnique(EffectPass& invalidPass);
  EffectTechnique(std::string name, std::vector<std::unique_ptr<EffectPass>> passes,
                  EffectPass& invalidPass);
  EffectTechnique(const EffectTechnique&) = delete;
  EffectTechnique& operator=(const EffectTechnique&) = delete;

  const std::string& Name() const { return name_; }

  BOOL IsValid() override;
  HRESULT GetDesc(D3D10_TECHNIQUE_DESC* desc) override;
  ID3D10EffectPass* GetPassByIndex(UINT index) override;
  ID3D10EffectPass* GetPassByName(LPCSTR name) override;

 private:
  bool valid_;
  std::string name_;
  std::vector<std::unique_ptr<EffectPass>> passes_;
  EffectPass& invalidPass_;
};

}  // namespace fx
