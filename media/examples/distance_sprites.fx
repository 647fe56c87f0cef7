// distance_sprites.fx: draws each point of the cloud as a small lit ball of a fixed size in
// the scene, so near points look bigger than far ones and zooming in makes every ball grow.
//
// To use it, copy it over Kelvorn.fx in the folder the viewer runs in (keep the original
// Kelvorn.fx somewhere first), then start the viewer there as usual. To look at it without
// replacing anything, from media/:
//     orbital-render orbital_2s.dat --effect examples/distance_sprites.fx -o look.png
//
// A geometry shader turns each point into a square facing the eye, kRadius scene units
// across from the centre (the cloud of the shipped files is about 4.5 units wide), placed
// in view space before the projection, so the perspective scales it. The pixel shader makes
// it a ball lit from the upper left in its sign's hue (purple for a positive wave function,
// cyan for a negative one) shaded by vMeshColor. Balls are opaque and depth-tested, so near
// ones hide far ones. Points of sign 0 are dropped.

matrix World;
matrix View;
matrix Projection;
float4 vMeshColor;

static const float kRadius = 0.035f;
static const float kSignShare = 0.6f;
static const float kTintShare = 0.4f;
static const float3 kToLight = float3(-0.5f, 0.6f, -0.62f);  // in view space, towards the eye
static const float kAmbient = 0.25f;

struct VertexInput {
    float4 position : POSITION;
    float4 color : COLOR;
};

struct ViewPoint {
    float4 viewPosition : TEXCOORD1;
    float4 color : COLOR;
};

struct BallVertex {
    float4 position : SV_POSITION;
    float4 color : COLOR;
    float2 corner : TEXCOORD0;  // -1..1 across the ball
};

ViewPoint VS(VertexInput input)
{
    ViewPoint output;
    output.viewPosition = mul(mul(input.position, World), View);
    float3 shaded = input.color.rgb * (kSignShare + kTintShare * vMeshColor.rgb);
    output.color = float4(shaded, input.color.a);
    return output;
}

[maxvertexcount(4)]
void GS(point ViewPoint input[1], inout TriangleStream<BallVertex> stream)
{
    if (input[0].color.a == 0.0f) return;
    BallVertex vertex;
    vertex.color = input[0].color;
    // Top left, top right, bottom left, bottom right: a strip turning clockwise on the
    // screen, which Direct3D draws as front faces.
    for (int i = 0; i < 4; ++i) {
        vertex.corner = float2(i & 1, i >> 1) * float2(2.0f, -2.0f) + float2(-1.0f, 1.0f);
        float4 corner = input[0].viewPosition + float4(vertex.corner * kRadius, 0.0f, 0.0f);
        vertex.position = mul(corner, Projection);
        stream.Append(vertex);
    }
}

float4 PS(BallVertex input) : SV_Target
{
    float distanceSquared = dot(input.corner, input.corner);
    if (distanceSquared > 1.0f) discard;
    // The ball's surface normal, facing the eye (view space looks along +z).
    float3 normal = float3(input.corner.x, input.corner.y, -sqrt(1.0f - distanceSquared));
    float3 toLight = normalize(kToLight);
    float diffuse = saturate(dot(normal, toLight));
    float3 halfway = normalize(toLight + float3(0.0f, 0.0f, -1.0f));
    float highlight = pow(saturate(dot(normal, halfway)), 24.0f);
    float3 lit = input.color.rgb * (kAmbient + (1.0f - kAmbient) * diffuse) + 0.35f * highlight;
    return float4(lit, 1.0f);
}

DepthStencilState NearestWins
{
    DepthEnable = TRUE;
    DepthWriteMask = ALL;
    DepthFunc = LESS;
};

technique10 Render2
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(CompileShader(gs_4_0, GS()));
        SetPixelShader(CompileShader(ps_4_0, PS()));
        SetBlendState(NULL, float4(0.0f, 0.0f, 0.0f, 0.0f), 0xFFFFFFFF);
        SetDepthStencilState(NearestWins, 0);
    }
}
