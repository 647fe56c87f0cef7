// The sprite's HLSL effect, compiled at run time like any effect (and, for the page, ahead at
// its build, which needs the very same text).
#pragma once

#include <string_view>

// Holds the effect text and the name handed to the compiler with it. The technique Sprite, the
// variable spriteTexture and the vertex input semantics are matched from sprite_effect.cpp, so
// both sides must change together. Positions pass through unscaled at a fixed depth of 0.5.
inline constexpr const char* kSpriteEffectName = "sprite.fx";

// Colours blend with straight alpha: at alpha 0.25 the result is a quarter source and three
// quarters destination. Alpha itself is added unscaled, so 0.25 over 0.5 gives 0.25 + 0.75 * 0.5 =
// 0.625. The pixel shader samples before choosing, so even a plain quad needs a texture bound.
inline constexpr std::string_view kSpriteEffectSource = R"(
Texture2D spriteTexture;

SamplerState spriteSampler {
  Filter = MIN_MAG_MIP_POINT;
  AddressU = Clamp;
  AddressV = Clamp;
};

BlendState alphaBlend {
  BlendEnable[0] = TRUE;
  SrcBlend = SRC_ALPHA;
  DestBlend = INV_SRC_ALPHA;
  BlendOp = ADD;
  SrcBlendAlpha = ONE;
  DestBlendAlpha = INV_SRC_ALPHA;
  BlendOpAlpha = ADD;
  RenderTargetWriteMask[0] = 0x0F;
};

DepthStencilState noDepth {
  DepthEnable = FALSE;
  DepthWriteMask = ZERO;
};

RasterizerState noCull {
  FillMode = SOLID;
  CullMode = NONE;
};

struct SpriteVertex {
  float2 position : POSITION;
  float2 texCoord : TEXCOORD0;
  float4 color : COLOR0;
  float textured : TEXCOORD1;
};

struct SpritePixel {
  float4 position : SV_POSITION;
  float2 texCoord : TEXCOORD0;
  float4 color : COLOR0;
  float textured : TEXCOORD1;
};

SpritePixel SpriteVS(SpriteVertex input) {
  SpritePixel output;
  output.position = float4(input.position, 0.5, 1.0);
  output.texCoord = input.texCoord;
  output.color = input.color;
  output.textured = input.textured;
  return output;
}

float4 SpritePS(SpritePixel input) : SV_Target {
  // Plain quads share a draw with textured ones, so they skip the texel here.
  float4 texel = spriteTexture.Sample(spriteSampler, input.texCoord);
  return (input.textured > 0.5 ? texel : float4(1.0, 1.0, 1.0, 1.0)) * input.color;
}

technique10 Sprite {
  pass P0 {
    SetVertexShader(CompileShader(vs_4_0, SpriteVS()));
    SetGeometryShader(NULL);
    SetPixelShader(CompileShader(ps_4_0, SpritePS()));
    SetBlendState(alphaBlend, float4(0.0, 0.0, 0.0, 0.0), 0xFFFFFFFF);
    SetDepthStencilState(noDepth, 0);
    SetRasterizerState(noCull);
  }
}
)";
