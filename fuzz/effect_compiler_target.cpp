// Fuzz target of the effect compiler's stages that need no GL context: the parser, then
// for each shader a pass names the HLSL compiler, which translates and reflects too, as
// effect creation runs them. glslang and SPIRV-Cross run in the compiler process, which a
// source may crash: that compile fails, and the input is kept in the folder that
// ORBITAL_FUZZ_COMPILER_CRASHES names (fuzz/run sets it), so that the run reports it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/fuzz_targets.h"
#include "platform/d3dx10/effect/compiled_shader_check.h"
#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_compiler.h"

namespace {

// Whether the compile ended the compiler process.
bool CompileStage(const fx::ParsedEffect& parsed, const fx::ShaderReference& shader,
                  fx::ShaderStage stage) {
  const fx::CompiledShader compiled =
      fx::CompileHlsl({parsed.hlsl, "fuzz.fx", shader.entryPoint, stage, ""});
  if (!compiled.succeeded) return compiled.compilerEnded;
  FUZZ_CHECK(!compiled.translated.glsl.empty());
  FUZZ_CHECK(fx::CompiledShaderProblem(compiled, shader.entryPoint).empty());
  return false;
}

// Named by its bytes, so an input kept twice is one file.
void KeepCompilerCrash(std::string_view source) {
  const char* folder = std::getenv("ORBITAL_FUZZ_COMPILER_CRASHES");
  if (folder == nullptr || folder[0] == '\0') return;
  char name[32];
  std::snprintf(name, sizeof name, "/%016zx.fx", std::hash<std::string_view>{}(source));
  std::ofstream file(std::string(folder) + name, std::ios::binary | std::ios::trunc);
  file.write(source.data(), static_cast<std::streamsize>(source.size()));
}

}  // namespace

int FuzzEffectCompiler(const std::uint8_t* data, std::size_t size) {
  const std::string_view source(reinterpret_cast<const char*>(data), size);
  fx::Diagnostics diagnostics("fuzz.fx", source);
  fx::ParsedEffect parsed;
  if (!fx::ParseEffect(source, diagnostics, parsed)) return 0;
  bool compilerEnded = false;
  for (const fx::TechniqueSource& technique : parsed.techniques) {
    for (const fx::PassSource& pass : technique.passes) {
      if (pass.vertexShader)
        compilerEnded |= CompileStage(parsed, *pass.vertexShader, fx::ShaderStage::Vertex);
      if (pass.geometryShader)
        compilerEnded |= CompileStage(parsed, *pass.geometryShader, fx::ShaderStage::Geometry);
      if (pass.pixelShader)
        compilerEnded |= CompileStage(parsed, *pass.pixelShader, fx::ShaderStage::Pixel);
    }
  }
  if (compilerEnded) KeepCompilerCrash(source);
  return 0;
}
