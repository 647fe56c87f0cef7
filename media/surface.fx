// surface.fx: draws a state's boundary surface, as orbital-render --surface does.
//
// Opaque and depth-tested, in the cloud's sign colours (purple where the wave function is
// positive, cyan where negative), lit by one light fixed to the eye (above left, in front),
// so the shape reads the same as the surface spins: ambient, diffuse and a white highlight.
// Both sides are lit, so a surface cut open by the near plane still shows its inside.

matrix World;
matrix View;
matrix Projection;

struct VertexInput {
    float3 position : POSITION;
    float3 normal : NORMAL;
    float4 color : COLOR;
};

struct PixelInput {
    float4 position : SV_POSITION;
    float3 normal : NORMAL;
    float3 toEye : TEXCOORD0;
    float4 color : COLOR;
};

// Toward the light in view space (x right, y up, z away from the eye), unit length.
static const float3 kToLight = float3(-0.4851f, 0.5821f, -0.6527f);
static const float kAmbient = 0.22f;
static const float kHighlight = 0.35f;
static const float kShininess = 40.0f;

PixelInput VS(VertexInput input)
{
    PixelInput output;
    float4 viewPosition = mul(mul(float4(input.position, 1.0f), World), View);
    output.position = mul(viewPosition, Projection);
    output.normal = mul(mul(input.normal, (float3x3)World), (float3x3)View);
    output.toEye = -viewPosition.xyz;
    output.color = input.color;
    return output;
}

float4 PS(PixelInput input) : SV_Target
{
    float3 toEye = normalize(input.toEye);
    float3 normal = normalize(input.normal);
    normal = dot(normal, toEye) < 0.0f ? -normal : normal;
    float diffuse = saturate(dot(normal, kToLight));
    float highlight = pow(saturate(dot(normal, normalize(kToLight + toEye))), kShininess);
    float3 lit = input.color.rgb * (kAmbient + (1.0f - kAmbient) * diffuse) + kHighlight * highlight;
    return float4(saturate(lit), 1.0f);
}

BlendState Opaque
{
    BlendEnable[0] = FALSE;
    RenderTargetWriteMask[0] = 0x0F;
};

DepthStencilState NearestInFront
{
    DepthEnable = TRUE;
    DepthWriteMask = ALL;
    DepthFunc = LESS;
};

RasterizerState BothSides
{
    FillMode = SOLID;
    CullMode = NONE;
};

technique10 Surface
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(NULL);
        SetPixelShader(CompileShader(ps_4_0, PS()));
        SetBlendState(Opaque, float4(0.0f, 0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
        SetDepthStencilState(NearestInFront, 0);
        SetRasterizerState(BothSides);
    }
}
