// Link stage: one GL program from the translated shaders of a pass (vertex, an optional
// geometry shader, pixel), with the locations of its constant arrays and a texture unit for
// each of its samplers.
#pragma once

#include <string>
#include <vector>

#include "platform/d3dx10/effect/translated_shader.h"

namespace fx {

using GlProgramName = unsigned int;  // a GLuint

// Owns a GL program object; deletes it (on the current context) when it goes.
class GlProgram {
 public:
  GlProgram() = default;
  explicit GlProgram(GlProgramName name) : name_(name) {}
  GlProgram(GlProgram&& other) noexcept : name_(other.name_) { other.name_ = 0; }
  GlProgram& operator=(GlProgram&& other) noexcept;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  GlProgramName Name() const { return name_; }

 private:
  GlProgramName name_ = 0;
};

struct ProgramUniformArray {
  std::string blockName;
  int location;  // -1 when the GL linker dropped the array as unused
  int vec4Count;
  UniformElementType elementType;
};

struct ProgramSampler {
  std::string textureName;
  std::string samplerName;  // "" for Load
  unsigned int unit;        // the sampler uniform's texture unit, from 0 up
};

struct LinkedProgram {
  GlProgram program;
  std::vector<ProgramUniformArray> uniformArrays;
  std::vector<ProgramSampler> samplers;
};

// The translated shaders of one pass; geometry is null when the pass has none.
struct PassShaders {
  const TranslatedShader* vertex;
  const TranslatedShader* geometry;
  const TranslatedShader* pixel;
};

// Needs the GL context current. On failure returns false and says why in error.
bool LinkProgram(const PassShaders& shaders, LinkedProgram& linked, std::string& error);

}  // namespace fx
