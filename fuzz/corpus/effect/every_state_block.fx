// Every effect-level construct the parser reads, once each.
cbuffer PerFrame : register(b0)
{
    matrix World;
    float4 vMeshColor = float4(0.7f, 0.7f, 0.7f, 1.0f);
    float scale < string UIName = "Scale"; > = -1.5e-1;
};
static const float kShare = 0.6f;
bool enabled = true;
uint mask = 0x0Fu;
Texture2D txDiffuse;
SamplerState samLinear
{
    Filter = MIN_MAG_MIP_LINEAR;
    AddressU = Wrap;
    AddressV = Clamp;
    BorderColor = float4(0, 0, 0, 1);
};
SamplerState samPoint : register(s1);
BlendState Additive < int order = 1; >
{
    BlendEnable[0] = TRUE;
    SrcBlend = ONE;
    DestBlend = ONE;
    RenderTargetWriteMask[0] = 0x0F;
};
DepthStencilState NoDepth
{
    DepthEnable = FALSE;
    DepthWriteMask = ZERO;
    DepthFunc = LESS_EQUAL;
};
RasterizerState Wire
{
    FillMode = WIREFRAME;
    CullMode = NONE;
    DepthBias = -2;
};
float4 VS(float4 p : POSITION) : SV_POSITION { return p * kShare; }
float4 PS(float4 p : SV_POSITION) : SV_Target { return txDiffuse.Sample(samLinear, p.xy); }
technique10 Render2 < string Name = "x"; >
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(NULL);
        SetPixelShader(CompileShader(ps_4_0, PS()));
        SetBlendState(Additive, float4(0.0f, 0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
        SetDepthStencilState(NoDepth, 0);
        SetRasterizerState(Wire);
    };
    pass P1
    {
        SetVertexShader(NULL);
        SetPixelShader(CompileShader(ps_4_0, PS()));
        SetBlendState(NULL, float4(1, 1, 1, 1), 0);
        SetDepthStencilState(NULL, 1);
        SetRasterizerState(NULL);
    }
};
