// Compile stage: our own interface to the HLSL compiler, so that the compiler behind it
// (glslang's HLSL front end today) can be replaced without touching the other stages. One
// call compiles, translates and reflects a shader, where the compiler runs: the caller
// receives GLSL text and plain structs, never SPIR-V.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/d3dx10/effect/shader_reflection.h"
#include "platform/d3dx10/effect/translated_shader.h"

namespace fx {

// The values travel to the compiler process and into the compile cache's keys.
enum class ShaderStage { Vertex, Pixel, Geometry };

struct ShaderCompileRequest {
  std::string_view source;      // HLSL, line numbers as in the user's file
  std::string_view sourceName;  // the file name that messages carry
  std::string_view entryPoint;  // empty: only check the source, making no shader
  ShaderStage stage;
  std::string_view preamble;  // `#define NAME VALUE` lines, ahead of the source
  TranslateOptions translation = {};
};

struct CompilerMessage {
  int line;  // 0 when the compiler names no line
  bool isError;
  std::string text;
};

// Why a shader that glslang compiled cannot be used on the device: a system value that GL
// cannot carry (semantic set), or a translation or reflection that failed.
struct UnusableShader {
  std::string semantic;
  std::string reason;  // "" when the shader can be used
};

struct CompiledShader {
  // Compiled, translated and reflected (for a request without an entry point: the source
  // is sound).
  bool succeeded = false;
  std::vector<CompilerMessage> messages;
  UnusableShader unusable;
  TranslatedShader translated;
  ShaderReflection reflection;
  // The compiler process ended on this source (glslang crashed on it, or it went over its
  // limits): a failed compile, and the next one starts a new process.
  bool compilerEnded = false;
};

CompiledShader CompileHlsl(const ShaderCompileRequest& request);

// Starts the compiler ahead of the first CompileHlsl, so that its start-up overlaps the
// caller's own; nothing when it runs already.
void StartHlslCompiler();

}  // namespace fx
