matrix View;
technique10 Render2
{
    pass P0
    {
        SetVertexShader(CompileShader(vs_4_0, VS()));
