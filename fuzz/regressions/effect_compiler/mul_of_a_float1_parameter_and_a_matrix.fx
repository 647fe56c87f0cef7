matrix World;
float4 VS(float1 p : POSITION) : SV_POSITION { return mul(p, World); }
float4 PS() : SV_Target { return 1; }
technique10 Render2 { pass P0 { SetVertexShader(CompileShader(vs_4_0, VS())); SetPixelShader(CompileShader(ps_4_0, PS())); } }
