// The sprite's HLSL effect and its input layout, compiled at run time like any effect.
#include "platform/d3dx10/font/sprite_effect.h"

#include <cstddef>
#include <cstdio>
#include <string_view>

#include "platform/d3dx10/font/per_device.h"
#include "platform/d3dx10/font/sprite_effect_source.h"

namespace {

// Builds the effect, its pass, its texture variable and a matching input layout as one unit,
// shared per device. CreateSpriteEffect compiles the source, then finds the pass, then creates the
// layout, which needs that pass's input signature. The semantics in this table must agree with the
// vertex shader's inputs; offsetof follows a moved field, but a field whose type changes needs a
// new format here.
constexpr D3D10_INPUT_ELEMENT_DESC kSpriteVertexElements[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32_FLOAT, 0, offsetof(SpriteVertex, x),
     D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, offsetof(SpriteVertex, u),
     D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, offsetof(SpriteVertex, r),
     D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"TEXCOORD", 1, DXGI_FORMAT_R32_FLOAT, 0, offsetof(SpriteVertex, textured),
     D3D10_INPUT_PER_VERTEX_DATA, 0},
};

// The lookups are chained without null checks because Direct3D 10 effects answer an unknown name
// with an object whose IsValid is false.
HRESULT FindPassAndVariables(SpriteEffect* out) {
  ID3D10EffectTechnique* technique = out->effect->GetTechniqueByName("Sprite");
  out->pass = technique->GetPassByIndex(0);
  out->texture = out->effect->GetVariableByName("spriteTexture")->AsShaderResource();
  if (!out->pass->IsValid() || !out->texture->IsValid()) {
    std::fprintf(stderr, "sprite: the built-in effect lacks its pass or texture variable\n");
    return E_FAIL;
  }
  return S_OK;
}

HRESULT CreateLayout(ID3D10Device* device, SpriteEffect* out) {
  D3D10_PASS_DESC passDesc{};
  HRESULT result = out->pass->GetDesc(&passDesc);
  if (FAILED(result)) return result;
  result = device->CreateInputLayout(kSpriteVertexElements, std::size(kSpriteVertexElements),
                                     passDesc.pIAInputSignature, passDesc.IAInputSignatureSize,
                                     &out->layout);
  if (FAILED(result)) std::fprintf(stderr, "sprite: the vertex layout does not fit the effect\n");
  return result;
}

// The pass and the texture variable belong to the effect and have no reference of their own, so
// they are not released. This serves both as the shared pointer's deleter and as cleanup after a
// partial creation.
void ReleaseSpriteEffect(SpriteEffect* effect) {
  SafeRelease(effect->layout);
  SafeRelease(effect->effect);
  delete effect;
}

// On failure out may be partly filled; the caller frees it.
HRESULT CreateSpriteEffect(ID3D10Device* device, SpriteEffect* out) {
  HRESULT result = D3DX10CreateEffectFromMemory(
      kSpriteEffectSource.data(), kSpriteEffectSource.size(), kSpriteEffectName, nullptr, nullptr,
      "fx_4_0", D3D10_SHADER_ENABLE_STRICTNESS, 0, device, nullptr, nullptr, &out->effect, nullptr,
      nullptr);
  if (SUCCEEDED(result)) result = FindPassAndVariables(out);
  if (SUCCEEDED(result)) result = CreateLayout(device, out);
  return result;
}

PerDevice<const SpriteEffect> effects;

}  // namespace

std::shared_ptr<const SpriteEffect> SharedSpriteEffect(ID3D10Device* device, HRESULT* result) {
  *result = S_OK;
  return effects.Get(device, [device, result]() -> std::shared_ptr<const SpriteEffect> {
    auto* effect = new SpriteEffect{};
    *result = CreateSpriteEffect(device, effect);
    if (FAILED(*result)) {
      ReleaseSpriteEffect(effect);
      return nullptr;
    }
    // The custom deleter is needed because a plain delete would leave the effect's and the
    // layout's references unreleased.
    return std::shared_ptr<const SpriteEffect>(effect, ReleaseSpriteEffect);
  });
}
