// Kelvorn.fx: draws the hydrogen orbital's point cloud.
//
// Each point keeps its sign's hue (purple for a positive wave function, cyan for a
// negative one) and vMeshColor only modulates it: the sign colour is scaled by 0.6 to 1.0
// per channel by the tint and gets a faint glint of the tint on top. So a positive point
// always has far more red than green and a negative one far more green than red, whatever
// the tint, while the cloud's shade visibly cycles. Points are blended additively with
// no depth test or writes: the result does not depend on drawing order, dense regions
// glow brighter, and points of sign 0 (colour and alpha 0) add nothing, so stay invisible.

matrix World;
matrix View;
matrix Projection;
float4 vMeshColor;
Texture2D txDiffuse;

struct VertexInput {
    float4 position : POSITION;
    float4 color : COLOR;
};

struct PixelInput {
    float4 position : SV_POSITION;
    float4 color : COLOR;
};

static const float kSignShare = 0.6f;
static const float kTintShare = 0.4f;
static const float kGlint = 0.12f;

PixelInput VS(VertexInput input)
{
    PixelInput output;
    output.position = mul(input.position, World);
    output.position = mul(output.position, View);
    output.position = mul(output.position, Projection);

    float3 tint = vMeshColor.rgb;
    float3 shaded = input.color.rgb * (kSignShare + kTintShare * tint);
    output.color = float4(shaded + kGlint * tint * input.color.a, input.color.a);
    return output;
}

float4 PS(PixelInput input) : SV_Target
{
    return input.color;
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
        SetGeometryShader(NULL);
        SetPixelShader(CompileShader(ps_4_0, PS()));
        SetBlendState(AdditiveGlow, float4(0.0f, 0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
        SetDepthStencilState(NoDepth, 0);
    }
}
