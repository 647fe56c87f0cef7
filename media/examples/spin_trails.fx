// spin_trails.fx: draws each point of the cloud with a short fading trail along the circle
// it travels as the cloud spins, so the cloud looks like a swirl.
//
// To use it, copy it over Kelvorn.fx in the folder the viewer runs in (keep the original
// Kelvorn.fx somewhere first), then start the viewer there as usual. To look at it without
// replacing anything, from media/:
//     orbital-render orbital_2s.dat --effect examples/spin_trails.fx -o look.png
//
// A geometry shader turns each point into a strip of lines through the places it held over
// the last kTrailDegrees of the spin about the vertical axis (an effect is not told whether
// the spin runs, so the trail is always drawn). The head keeps its sign's hue (purple for a
// positive wave function, cyan for a negative one), shaded by vMeshColor as the shipped
// effect does, and the trail fades to nothing. Lines add up like the shipped effect's
// points, with no depth test. Points of sign 0 are dropped.

matrix World;
matrix View;
matrix Projection;
float4 vMeshColor;

static const float kTrailDegrees = 14.0f;
static const int kTrailSegments = 6;
static const float kSignShare = 0.6f;
static const float kTintShare = 0.4f;
static const float kGlint = 0.12f;

struct VertexInput {
    float4 position : POSITION;
    float4 color : COLOR;
};

struct CloudPoint {
    float4 scenePosition : TEXCOORD0;
    float4 color : COLOR;
};

struct TrailVertex {
    float4 position : SV_POSITION;
    float4 color : COLOR;
};

CloudPoint VS(VertexInput input)
{
    CloudPoint output;
    output.scenePosition = input.position;
    float3 tint = vMeshColor.rgb;
    float3 shaded = input.color.rgb * (kSignShare + kTintShare * tint);
    output.color = float4(shaded + kGlint * tint * input.color.a, input.color.a);
    return output;
}

// Where the point was `angle` radians of spin ago: World turns it further about the
// vertical axis as the time runs.
float4 TurnedBack(float4 position, float angle)
{
    float s = sin(angle);
    float c = cos(angle);
    return float4(position.x * c - position.z * s, position.y, position.x * s + position.z * c,
                  position.w);
}

[maxvertexcount(7)]
void GS(point CloudPoint input[1], inout LineStream<TrailVertex> stream)
{
    if (input[0].color.a == 0.0f) return;
    float step = radians(kTrailDegrees) / kTrailSegments;
    TrailVertex vertex;
    for (int i = 0; i <= kTrailSegments; ++i) {
        float fade = 1.0f - (float)i / kTrailSegments;
        float4 place = TurnedBack(input[0].scenePosition, step * i);
        vertex.position = mul(mul(mul(place, World), View), Projection);
        vertex.color = input[0].color * fade;
        stream.Append(vertex);
    }
}

float4 PS(TrailVertex input) : SV_Target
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
        SetGeometryShader(CompileShader(gs_4_0, GS()));
        SetPixelShader(CompileShader(ps_4_0, PS()));
        SetBlendState(AdditiveGlow, float4(0.0f, 0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
        SetDepthStencilState(NoDepth, 0);
    }
}
