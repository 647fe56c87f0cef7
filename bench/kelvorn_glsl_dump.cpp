// Writes the effect system's GLSL of Kelvorn.fx as a C++ header, so that the raw-GL viewer
// starts without running the shader compiler.
#include <cstdio>
#include <fstream>

#include "bench/kelvorn_glsl.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: kelvorn_glsl_dump EFFECT_FILE HEADER\n");
    return 2;
  }
  KelvornGlsl glsl;
  std::string error;
  if (!TranslateKelvorn(argv[1], &glsl, &error)) {
    std::fprintf(stderr, "kelvorn_glsl_dump: %s\n", error.c_str());
    return 1;
  }
  std::ofstream header(argv[2]);
  header << "// Made by kelvorn_glsl_dump from Kelvorn.fx.\n#pragma once\n\n"
         << "#include \"bench/kelvorn_glsl.h\"\n\n"
         << "inline KelvornGlsl CompiledKelvorn() {\n  return {R\"glsl(" << glsl.vertexShader
         << ")glsl\",\n          R\"glsl(" << glsl.pixelShader << ")glsl\",\n          \""
         << glsl.constantsName << "\"};\n}\n";
  return header ? 0 : 1;
}
