// orbital-page-shaders: makes, at the page's build, the compiled shaders of the page's own
// effects (the sprite's and the effect files given) as the page asks for them, GLSL ES 3.00
// with clip-space depth mapped for WebGL, through this build's HLSL compiler process, each as
// a compile-cache entry in OUT_FOLDER. A file is named in its compile as the page names it,
// by its file name. An effect that does not compile fails the build.
//   orbital-page-shaders OUT_FOLDER [EFFECT_FILE...]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/d3dx10/effect/cache_entry.h"
#include "platform/d3dx10/effect/compile_protocol.h"
#include "platform/d3dx10/effect/diagnostics.h"
#include "platform/d3dx10/effect/effect_parser.h"
#include "platform/d3dx10/effect/page_shaders.h"
#include "platform/d3dx10/effect/pass_translation.h"
#include "platform/d3dx10/effect/shader_compiler.h"
#include "platform/d3dx10/font/sprite_effect_source.h"

namespace {

namespace fs = std::filesystem;

struct PageEffect {
  std::string name;
  std::string text;
};

// WebGL has no glClipControl: the page's device always maps clip-space depth.
constexpr bool kPageFixesUpClipDepth = true;

bool WriteEntry(const fs::path& folder, const fx::ShaderCompileRequest& request,
                const fx::CompiledShader& compiled) {
  const std::string requestBytes = fx::RequestBytes(request);
  std::ofstream out(folder / fx::CacheEntryName(fx::kPageShadersIdentity, requestBytes),
                    std::ios::binary | std::ios::trunc);
  out << fx::CacheEntryBytes(fx::kPageShadersIdentity, requestBytes, compiled);
  return static_cast<bool>(out.flush());
}

bool CompileShader(const fs::path& folder, const PageEffect& effect, const std::string& hlsl,
                   const std::optional<fx::ShaderReference>& shader, fx::ShaderStage stage,
                   const fx::TranslateOptions& options) {
  if (!shader) return true;
  const fx::ShaderCompileRequest request{hlsl, effect.name, shader->entryPoint, stage, "", options};
  const fx::CompiledShader compiled = fx::CompileHlsl(request);
  for (const fx::CompilerMessage& message : compiled.messages)
    std::fprintf(stderr, "%s(%d): %s\n", effect.name.c_str(), message.line, message.text.c_str());
  if (!compiled.succeeded) {
    std::fprintf(stderr, "orbital-page-shaders: %s: %s does not compile\n", effect.name.c_str(),
                 shader->entryPoint.c_str());
    return false;
  }
  return WriteEntry(folder, request, compiled);
}

bool CompileEffect(const fs::path& folder, const PageEffect& effect) {
  fx::Diagnostics diagnostics(effect.name, effect.text);
  fx::ParsedEffect parsed;
  if (!fx::ParseEffect(effect.text, diagnostics, parsed)) {
    std::fprintf(stderr, "%s", diagnostics.Text().c_str());
    return false;
  }
  bool compiled = true;
  for (const fx::TechniqueSource& technique : parsed.techniques) {
    for (const fx::PassSource& pass : technique.passes) {
      const fx::PassTranslation translation = fx::PassTranslationOf(
          pass.geometryShader.has_value(), kPageFixesUpClipDepth, fx::GlslDialect::Essl300);
      compiled = CompileShader(folder, effect, parsed.hlsl, pass.vertexShader,
                               fx::ShaderStage::Vertex, translation.vertex) &&
                 CompileShader(folder, effect, parsed.hlsl, pass.geometryShader,
                               fx::ShaderStage::Geometry, translation.geometry) &&
                 CompileShader(folder, effect, parsed.hlsl, pass.pixelShader,
                               fx::ShaderStage::Pixel, translation.pixel) &&
                 compiled;
    }
  }
  return compiled;
}

bool ReadEffect(const fs::path& file, std::vector<PageEffect>& effects) {
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return false;
  effects.push_back({file.filename().string(), std::move(text)});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: orbital-page-shaders OUT_FOLDER [EFFECT_FILE...]\n");
    return 2;
  }
  // What ships is made by this build's compiler alone, never taken from the user's cache.
  setenv("ORBITAL_HLSL_CACHE", "off", 1);
  const fs::path folder = argv[1];
  std::error_code error;
  fs::remove_all(folder, error);
  fs::create_directories(folder, error);
  std::vector<PageEffect> effects{{kSpriteEffectName, std::string(kSpriteEffectSource)}};
  for (int i = 2; i < argc; ++i) {
    if (!ReadEffect(argv[i], effects)) {
      std::fprintf(stderr, "orbital-page-shaders: cannot read %s\n", argv[i]);
      return 1;
    }
  }
  bool made = !error;
  for (const PageEffect& effect : effects) made = CompileEffect(folder, effect) && made;
  return made ? 0 : 1;
}
