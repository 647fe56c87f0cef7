// glslang's HLSL front end to SPIR-V, in the calling process.
#include "platform/d3dx10/effect/glslang_compiler.h"

#include <glslang/MachineIndependent/localintermediate.h>
#include <glslang/Public/ResourceLimits.h>
#include <glslang/Public/ShaderLang.h>
#include <glslang/SPIRV/GlslangToSpv.h>

#include <charconv>
#include <mutex>

namespace fx {
namespace {

// "name:12: text" or "name(12): text" after the name; 0 when the line names none.
int LineAfterName(std::string_view& rest) {
  // The character that opens the line number decides which one must close it: a colon pairs with a
  // colon, a parenthesis with its counterpart.
  const char closing = rest.starts_with(':') ? ':' : rest.starts_with('(') ? ')' : '\0';
  if (closing == '\0') return 0;
  int line = 0;
  const auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), line);
  // A number with no digits, one out of int's range, or one that runs to the end of the text or
  // stops at another character is no line number, and rest stays as it was.
  if (error != std::errc() || end == rest.data() + rest.size() || *end != closing) return 0;
  // With ":12: text" this drops the four characters ":12:". With "(12): text" it drops "(12)" and
  // the next line takes the colon.
  rest.remove_prefix(static_cast<std::size_t>(end - rest.data()) + 1);
  if (rest.starts_with(':')) rest.remove_prefix(1);
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  return line;
}

// glslang's log, one message a line; its closing count of errors is dropped.
void AddLogMessages(std::string_view log, std::string_view sourceName,
                    std::vector<CompilerMessage>& messages) {
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    std::string_view rest = log.substr(0, end);
    // A last line without a newline leaves the log empty, which ends the loop.
    log = end == std::string_view::npos ? std::string_view() : log.substr(end + 1);
    // A line with neither prefix is kept as an error.
    bool isError = true;
    if (rest.starts_with("ERROR: ")) {
      rest.remove_prefix(7);
    } else if (rest.starts_with("WARNING: ")) {
      rest.remove_prefix(9);
      isError = false;
    }
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.remove_suffix(1);
    if (rest.empty() || rest.find("compilation errors.") != std::string_view::npos) continue;
    int line = 0;
    if (rest.starts_with(sourceName)) {
      std::string_view afterName = rest.substr(sourceName.size());
      line = LineAfterName(afterName);
      if (line > 0) rest = afterName;
    }
    messages.push_back({line, isError, std::string(rest)});
  }
}

EShLanguage GlslangStage(ShaderStage stage) {
  switch (stage) {
    case ShaderStage::Vertex:
      return EShLangVertex;
    case ShaderStage::Geometry:
      return EShLangGeometry;
    case ShaderStage::Pixel:
      // Leaves the switch for the return below, which also covers a value outside the enumeration.
      break;
  }
  return EShLangFragment;
}

SpirvShader CompileWithGlslang(const ShaderCompileRequest& request) {
  SpirvShader compiled;
  const EShLanguage stage = GlslangStage(request.stage);
  const std::string source(request.source);
  const std::string sourceName(request.sourceName);
  const std::string entryPoint(request.entryPoint);
  const std::string preamble(request.preamble);
  // The shader keeps pointers to the text, its length, its name and the preamble, not copies, so
  // these locals must live until parsing is done.
  const char* sourceText = source.c_str();
  const int sourceLength = static_cast<int>(source.size());
  const char* sourceNameText = sourceName.c_str();

  glslang::TShader shader(stage);
  shader.setStringsWithLengthsAndNames(&sourceText, &sourceLength, &sourceNameText, 1);
  shader.setPreamble(preamble.c_str());
  shader.setEntryPoint(entryPoint.c_str());
  shader.setEnvInput(glslang::EShSourceHlsl, stage, glslang::EShClientOpenGL, 100);
  shader.setEnvClient(glslang::EShClientOpenGL, glslang::EShTargetOpenGL_450);
  shader.setEnvTarget(glslang::EShTargetSpv, glslang::EShTargetSpv_1_0);
  // Makes glslang emit the HlslSemanticGOOGLE decorations that SpirvShader promises.
  shader.setEnvTargetHlslFunctionality1();
  shader.setAutoMapBindings(true);
  shader.setAutoMapLocations(true);
  // EShMsgHlslOffsets packs constant buffers by Direct3D's rule: in { float a; float3 b; } b
  // starts at byte 4, since it still fits in the 16-byte register, where std140 would put it at
  // 16.
  const auto messages =
      static_cast<EShMessages>(EShMsgReadHlsl | EShMsgSpvRules | EShMsgHlslOffsets);

  const bool parsed = shader.parse(GetDefaultResources(), 100, false, messages);
  // Read before the result is checked, so that warnings of a successful parse are reported too.
  AddLogMessages(shader.getInfoLog(), sourceName, compiled.messages);
  // A request without an entry point is only parsed: it can succeed with empty spirv.
  if (!parsed || entryPoint.empty()) {
    compiled.succeeded = parsed;
    return compiled;
  }

  // Declared after shader so that it is destroyed first, as it holds a pointer to it.
  glslang::TProgram program;
  program.addShader(&shader);
  const bool linked = program.link(messages);
  AddLogMessages(program.getInfoLog(), sourceName, compiled.messages);
  if (!linked) return compiled;
  const glslang::TIntermediate* intermediate = program.getIntermediate(stage);
  // For HLSL a missing entry point is only a warning at link time, so it has to be detected here;
  // the error below replaces glslang's message and names the function.
  if (intermediate == nullptr || intermediate->getNumEntryPoints() == 0) {
    std::erase_if(compiled.messages, [](const CompilerMessage& m) {
      return m.text.find("Entry point not found") != std::string::npos;
    });
    compiled.messages.push_back({0, true, "entry point '" + entryPoint + "' not found"});
    return compiled;
  }

  glslang::SpvOptions options;
  options.disableOptimizer = true;
  options.validate = false;
  spv::SpvBuildLogger logger;
  glslang::GlslangToSpv(*intermediate, compiled.spirv, &logger, &options);
  AddLogMessages(logger.getAllMessages(), sourceName, compiled.messages);
  // Success depends on words having been produced, not on what the logger reported.
  compiled.succeeded = !compiled.spirv.empty();
  return compiled;
}

}  // namespace

SpirvShader CompileToSpirv(const ShaderCompileRequest& request) {
  // glslang is initialised once per process; concurrent first callers wait until that is done.
  static std::once_flag once;
  std::call_once(once, [] { glslang::InitializeProcess(); });
  return CompileWithGlslang(request);
}

void BuildBuiltInTables() {
  constexpr std::string_view kSource =
      "float4 VS(float4 p : POSITION) : SV_POSITION { return p; }\n"
      "float4 PS() : SV_Target { return float4(1, 1, 1, 1); }\n";
  // The results are discarded. Geometry is not compiled here, so its tables wait for the first
  // geometry request.
  CompileToSpirv({kSource, "built-in tables", "VS", ShaderStage::Vertex, ""});
  CompileToSpirv({kSource, "built-in tables", "PS", ShaderStage::Pixel, ""});
}

}  // namespace fx
