// soft_sprites.fx: draws each point of the cloud as a round, soft sprite of a fixed size in
// pixels, the same at any zoom, instead of a single pixel.
//
// To use it, copy it over Kelvorn.fx in the folder the viewer runs in (keep the original
// Kelvorn.fx somewhere first), then start the viewer there as usual. To look at it without
// replacing anything, from media/:
//     orbital-render orbital_2s.dat --effect examples/soft_sprites.fx -o look.png
//
// A geometry shader turns each point into a square facing the screen, and the pixel shader
// makes it a disc that fades from the centre out. Sprites keep their sign's hue (purple for
// a positive wave function, cyan for a negative one), shaded by vMeshColor as the shipped
// effect does, and add up, so dense regions glow. Points of sign 0 are dropped.
// kDiameterPixels holds at a window 480 pixels high, the viewer's start size; in a larger
// or smaller window the sprites keep their share of its height (an effect is not told the
// window's size). kBrightness sets how much each sprite adds.

matrix World;
matrix View;
matrix Projection;
float4 vMeshColor;

static const float kDiameterPixels = 8.0f;
static const float kReferenceHeightPixels = 480.0f;
static const float kBrightness = 0.25f;
static const float kSignShare = 0.6f;
static const float kTintShare = 0.4f;
static const float kGlint = 0.12f;

struct VertexInput {
    float4 position : POSITION;
    float4 color : COLOR;
};

struct CloudPoint {
    float4 position : SV_POSITION;
    float4 color : COLOR;
};

struct SpriteVertex {
    float4 position : SV_POSITION;
    float4 color : COLOR;
    float2 corner : TEXCOORD0;  // -1..1 across the sprite
};

CloudPoint VS(VertexInput input)
{
    CloudPoint output;
    output.position = mul(mul(mul(input.position, World), View), Projection);
    float3 tint = vMeshColor.rgb;
    float3 shaded = input.color.rgb * (kSignShare + kTintShare * tint);
    output.color = float4(shaded + kGlint * tint * input.color.a, input.color.a);
    return output;
}

[maxvertexcount(4)]
void GS(point CloudPoint input[1], inout TriangleStream<SpriteVertex> stream)
{
    if (input[0].color.a == 0.0f) return;
    // Half the diameter in clip-space units of height; the projection's aspect keeps the
    // sprite round in a window that is not square.
    float radiusY = kDiameterPixels / kReferenceHeightPixels;
    float radiusX = radiusY * Projection._11 / Projection._22;
    SpriteVertex vertex;
    vertex.color = input[0].color;
    // Top left, top right, bottom left, bottom right: a strip turning clockwise on the
    // screen, which Direct3D draws as front faces.
    for (int i = 0; i < 4; ++i) {
        vertex.corner = float2(i & 1, i >> 1) * float2(2.0f, -2.0f) + float2(-1.0f, 1.0f);
        float2 offset = vertex.corner * float2(radiusX, radiusY) * input[0].position.w;
        vertex.position = input[0].position + float4(offset, 0.0f, 0.0f);
        stream.Append(vertex);
    }
}

float4 PS(SpriteVertex input) : SV_Target
{
    float distanceSquared = dot(input.corner, input.corner);
    if (distanceSquared > 1.0f) discard;
    float falloff = (1.0f - distanceSquared) * (1.0f - distanceSquared);
    return input.color * (kBrightness * falloff);
}

BlendState AdditiveGlow
{
    BlendEnable[0] = TRUE;
    SrcBlend = ONE;
    DestBlend = ONE;
    BlendOp = ADD;
    SrcBlendAlpha = ONE;
    DestBlendAlpha = ONE;
    BlendOpAlpha = ADD;
    RenderTargetWriteMask[0] = 0x0F;
};

DepthStencilState NoDepth
{
    DepthEnable = FALSE;
    DepthWriteMask = ZERO;
};

technique10 Render2
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(CompileShader(gs_4_0, GS()));
        SetPixelShader(CompileShader(ps_4_0, PS()));
        SetBlendState(AdditiveGlow, float4(0.0f, 0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
        SetDepthStencilState(NoDepth, 0);
    }
}
