// GL shader compilation and program linking for the effect's passes.
#include "platform/d3dx10/effect/program_linker.h"

#include "platform/d3d10/gl_api.h"

#include <algorithm>

#include "platform/d3d10/gl_check.h"

namespace fx {
namespace {

// The info log of a shader or program, through the matching pair of GL queries.
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  if (length > 0) getLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

// Returns the shader, or 0 with the GL compiler's log in error.
GLuint CompileGlsl(GLenum stage, const std::string& glsl, std::string& error) {
  const GLuint shader = glCreateShader(stage);
  if (shader == 0) {
    error = "glCreateShader failed";
    return 0;
  }
  const char* text = glsl.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "pixel") +
            " shader: the GL compiler rejected the translated GLSL: " +
            InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// Each sampler uniform, once even when both stages use it, gets the next texture unit.
void AssignTextureUnits(GLuint program, const TranslatedShader& vertexShader,
                        const TranslatedShader& pixelShader,
                        std::vector<ProgramSampler>& samplers) {
  std::vector<std::string> seen;
  for (const TranslatedShader* shader : {&vertexShader, &pixelShader}) {
    for (const CombinedSampler& sampler : shader->samplers) {
      if (std::find(seen.begin(), seen.end(), sampler.glslName) != seen.end()) continue;
      seen.push_back(sampler.glslName);
      const auto unit = static_cast<unsigned int>(samplers.size());
      glUniform1i(glGetUniformLocation(program, sampler.glslName.c_str()),
                  static_cast<GLint>(unit));
      samplers.push_back({sampler.textureName, sampler.samplerName, unit});
    }
  }
}

void FindUniformArrays(GLuint program, const TranslatedShader& vertexShader,
                       const TranslatedShader& pixelShader,
                       std::vector<ProgramUniformArray>& arrays) {
  for (const TranslatedShader* shader : {&vertexShader, &pixelShader}) {
    for (const UniformArray& array : shader->uniformArrays) {
      const bool known =
          std::any_of(arrays.begin(), arrays.end(),
                      [&](const ProgramUniformArray& a) { return a.blockName == array.blockName; });
      if (known) continue;
      arrays.push_back({array.blockName, glGetUniformLocation(program, array.glslName.c_str()),
                        static_cast<int>(array.vec4Count), array.elementType});
    }
  }
}

}  // namespace

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (name_ != 0) glDeleteProgram(name_);
    name_ = other.name_;
    other.name_ = 0;
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (name_ != 0) glDeleteProgram(name_);
}

bool LinkProgram(const TranslatedShader& vertexShader, const TranslatedShader& pixelShader,
                 LinkedProgram& linked, std::string& error) {
  ReportEarlierGlErrors("linking an effect pass");
  const GLuint vertex = CompileGlsl(GL_VERTEX_SHADER, vertexShader.glsl, error);
  if (vertex == 0) return false;
  const GLuint pixel = CompileGlsl(GL_FRAGMENT_SHADER, pixelShader.glsl, error);
  if (pixel == 0) {
    glDeleteShader(vertex);
    return false;
  }
  GlProgram program(glCreateProgram());
  if (program.Name() == 0) {
    error = "glCreateProgram failed";
  } else {
    glAttachShader(program.Name(), vertex);
    glAttachShader(program.Name(), pixel);
    glLinkProgram(program.Name());
    GLint status = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &status);
    if (status != GL_TRUE)
      error = "the GL linker rejected the translated shaders: " +
              InfoLog(program.Name(), glGetProgramiv, glGetProgramInfoLog);
    glDetachShader(program.Name(), vertex);
    glDetachShader(program.Name(), pixel);
  }
  glDeleteShader(vertex);
  glDeleteShader(pixel);
  if (!error.empty()) return false;

  // glUniform1i needs the program current; the previous one may be a deleted program
  // that only lived on while it was current.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program.Name());
  AssignTextureUnits(program.Name(), vertexShader, pixelShader, linked.samplers);
  FindUniformArrays(program.Name(), vertexShader, pixelShader, linked.uniformArrays);
  glUseProgram(glIsProgram(static_cast<GLuint>(previous)) ? static_cast<GLuint>(previous) : 0);
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
    error = "setting up the linked program failed with GL error " + std::to_string(glError);
    return false;
  }
  linked.program = std::move(program);
  return true;
}

}  // namespace fx
