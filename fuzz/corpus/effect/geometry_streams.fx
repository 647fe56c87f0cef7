// Seeds the fuzzers with geometry shaders: every input and stream kind, strips restarted,
// a system value read, a texture sampled in the geometry stage.
matrix World;
matrix View;
matrix Projection;
float4 vMeshColor;
Texture2D txRamp;
SamplerState samLinear { Filter = MIN_MAG_MIP_LINEAR; };

struct V { float4 position : SV_POSITION; float4 color : COLOR; };

V VS(float4 position : POSITION, float4 color : COLOR)
{
    V output;
    output.position = mul(mul(mul(position, World), View), Projection);
    output.color = color * vMeshColor;
    return output;
}

[maxvertexcount(4)]
void Quad(point V input[1], uint id : SV_PrimitiveID, inout TriangleStream<V> stream)
{
    V vertex = input[0];
    for (int i = 0; i < 4; ++i) {
        vertex.position = input[0].position + float4(i & 1, i >> 1, 0, 0) * 0.01f * (id % 3);
        stream.Append(vertex);
    }
    stream.RestartStrip();
}

[maxvertexcount(6)]
void Edges(triangle V input[3], inout LineStream<V> stream)
{
    for (int i = 0; i < 3; ++i) {
        stream.Append(input[i]);
        stream.Append(input[(i + 1) % 3]);
        stream.RestartStrip();
    }
}

[maxvertexcount(2)]
void Ends(lineadj V input[4], inout PointStream<V> stream)
{
    V vertex = input[1];
    vertex.color = txRamp.SampleLevel(samLinear, float2(0.5f, 0.5f), 0);
    stream.Append(vertex);
    stream.Append(input[2]);
}

[maxvertexcount(3)]
void Same(triangleadj V input[6], inout TriangleStream<V> stream)
{
    stream.Append(input[0]);
    stream.Append(input[2]);
    stream.Append(input[4]);
}

float4 PS(V input) : SV_Target { return input.color; }

technique10 Render2
{
    pass Quads
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(CompileShader(gs_4_0, Quad()));
        SetPixelShader(CompileShader(ps_4_0, PS()));
    }
    pass Lines
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(CompileShader(gs_4_0, Edges()));
        SetPixelShader(CompileShader(ps_4_0, PS()));
    }
    pass Points
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(CompileShader(gs_4_0, Ends()));
        SetPixelShader(CompileShader(ps_4_0, PS()));
    }
    pass Adjacent
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(CompileShader(gs_4_0, Same()));
        SetPixelShader(CompileShader(ps_4_0, PS()));
    }
    pass None
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(NULL);
        SetPixelShader(CompileShader(ps_4_0, PS()));
    }
}
