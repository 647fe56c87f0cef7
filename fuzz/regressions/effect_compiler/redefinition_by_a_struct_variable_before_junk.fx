float ow;struct{}ow
technique10{pass{SetVertexShader(CompileShader(p,S()));}}p