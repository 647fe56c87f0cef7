// Compile stage: our own interface to the HLSL compiler, so that the compiler behind it
// (glslang's HLSL front end today) can be replaced without touching the other stages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fx {

// The values travel to the compiler process and into the compile cache's keys.
enum class ShaderStage { Vertex, Pixel, Geometry };

struct ShaderCompileRequest {
  std::string_view source;      // HLSL, line numbers as in the user's file
  std::string_view sourceName;  // the file name that messages carry
  std::string_view entryPoint;  // empty: only check the source, making no SPIR-V
  ShaderStage stage;
  std::string_view preamble;  // `#define NAME VALUE` lines, ahead of the source
};

struct CompilerMessage {
  int line;  // 0 when the compiler names no line
  bool isError;
  std::string text;
};

struct CompiledShader {
  bool succeeded = false;
  // SPIR-V, with each HLSL semantic kept as a HlslSemanticGOOGLE decoration and
  // constant buffers laid out at their Direct3D offsets.
  std::vector<std::uint32_t> spirv;
  std::vector<CompilerMessage> messages;
  // The compiler process ended on this source (glslang crashed on it): a failed compile.
  bool compilerEnded = false;
};

CompiledShader CompileHlsl(const ShaderCompileRequest& request);

// Starts the compiler ahead of the first CompileHlsl, so that its start-up overlaps the
// caller's own; nothing when it runs already.
void StartHlslCompiler();

}  // namespace fx
