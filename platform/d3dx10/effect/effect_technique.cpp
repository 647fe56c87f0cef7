// Technique descriptions and pass lookups.
#include "platform/d3dx10/effect/effect_technique.h"

namespace fx {

// Hands out passes by index or name and never returns null: a failed lookup yields the shared
// invalid pass, which is held by reference and must outlive the technique.
EffectTechnique::EffectTechnique(EffectPass& invalidPass)
    : valid_(false), invalidPass_(invalidPass) {}

EffectTechnique::EffectTechnique(std::string name, std::vector<std::unique_ptr<EffectPass>> passes,
                                 EffectPass& invalidPass)
    : valid_(true), name_(std::move(name)), passes_(std::move(passes)), invalidPass_(invalidPass) {}

BOOL EffectTechnique::IsValid() { return valid_ ? TRUE : FALSE; }

HRESULT EffectTechnique::GetDesc(D3D10_TECHNIQUE_DESC* desc) {
  if (!valid_) return E_FAIL;
  if (desc == nullptr) return E_INVALIDARG;
  desc->Name = name_.c_str();
  desc->Passes = static_cast<UINT>(passes_.size());
  desc->Annotations = 0;
  return S_OK;
}

ID3D10EffectPass* EffectTechnique::GetPassByIndex(UINT index) {
  // The invalid technique has no passes, so every index falls through to the invalid pass.
  return index < passes_.size() ? passes_[index].get() : &invalidPass_;
}

ID3D10EffectPass* EffectTechnique::GetPassByName(LPCSTR name) {
  if (name == nullptr) return &invalidPass_;
  for (const std::unique_ptr<EffectPass>& pass : passes_) {
    // Compares contents, case-sensitively; with duplicate names the first in source order wins.
    if (pass->Name() == name) return pass.get();
  }
  return &invalidPass_;
}

}  // namespace fx
