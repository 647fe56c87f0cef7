// Runs the effect system's parse, compile and translate stages on Kelvorn.fx.
#include "bench/kelvorn_glsl.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/shader_compiler.h"

// Stops at the first stage that fails, with the reason in *error; *glsl is assigned only once both
// shaders have passed, so a failed call leaves it untouched.
bool TranslateKelvorn(const std::string& effectPath, KelvornGlsl* glsl, std::string* error) {
  std::ifstream file(effectPath);
  std::ostringstream source;
  source << file.rdbuf();
  const std::string text = source.str();
  fx::Diagnostics diagnostics("Kelvorn.fx", text);
  fx::ParsedEffect parsed;
  if (!fx::ParseEffect(text, diagnostics, parsed)) {
    *error = diagnostics.Text();
    return false;
  }
  fx::TranslatedShader shaders[2];
  const char* entries[2] = {"VS", "PS"};
  for (int i = 0; i < 2; ++i) {
    // Index 0 pairs entry VS with the vertex stage and index 1 PS with the pixel stage; the code
    // after the loop relies on that order.
    const fx::ShaderStage stage = i == 0 ? fx::ShaderStage::Vertex : fx::ShaderStage::Pixel;
    fx::CompiledShader compiled =
        fx::CompileHlsl({parsed.hlsl, "Kelvorn.fx", entries[i], stage, ""});
    if (!compiled.succeeded) {
      // Appends one message per line, then the reason, to whatever *error already holds.
      for (const fx::CompilerMessage& message : compiled.messages) *error += message.text + "\n";
      *error += compiled.unusable.reason;
      return false;
    }
    shaders[i] = std::move(compiled.translated);
  }
  // front() below needs at least one array, and only the vertex shader's first one gives
  // constantsName.
  if (shaders[0].uniformArrays.empty()) {
    *error = "the vertex shader has no constants";
    return false;
  }
  *glsl = {shaders[0].glsl, shaders[1].glsl, shaders[0].uniformArrays.front().glslName};
  return true;
}
