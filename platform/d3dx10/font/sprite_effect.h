// The built-in effect the sprite draws with: pixel-space quads, textured and coloured,
// alpha-blended, without depth test or culling; one per device.
#pragma once

#include <memory>

#include "platform/d3dx10/effect/effect.h"

// Vertex of a sprite quad as the effect reads it: position already in clip space.
struct SpriteVertex {
  float x, y;
  float u, v;
  float r, g, b, a;
  float textured;  // 1 samples the bound texture, 0 draws the plain colour
};

// The effect's one pass and its texture variable, and the input layout for SpriteVertex.
struct SpriteEffect {
  ID3D10Effect* effect = nullptr;
  ID3D10EffectPass* pass = nullptr;
  ID3D10EffectShaderResourceVariable* texture = nullptr;
  ID3D10InputLayout* layout = nullptr;
};

// The device's effect and layout, compiled at the first request and shared by its sprites
// until the last lets them go; null on failure, with the reason in *result.
std::shared_ptr<const SpriteEffect> SharedSpriteEffect(ID3D10Device* device, HRESULT* result);
