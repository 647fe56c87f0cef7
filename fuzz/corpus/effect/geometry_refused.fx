// Seeds the fuzzers with what geometry shaders cannot carry: stream output and a viewport
// index.
struct V { float4 position : SV_POSITION; uint viewport : SV_ViewportArrayIndex; };

V VS(float4 position : POSITION)
{
    V output;
    output.position = position;
    output.viewport = 0;
    return output;
}

[maxvertexcount(1)]
void GS(point V input[1], inout PointStream<V> stream) { stream.Append(input[0]); }

float4 PS(V input) : SV_Target { return 1; }

GeometryShader streamed = ConstructGSWithSO(CompileShader(gs_4_0, GS()), "SV_POSITION.xyzw");

technique10 Render2
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
        SetGeometryShader(ConstructGSWithSO(CompileShader(gs_4_0, GS()), "SV_POSITION.xy"));
        SetPixelShader(CompileShader(ps_4_0, PS()));
    }
}
