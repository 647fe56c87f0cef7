// GL shader compilation and program linking for the effect's passes.
#include "platform/d3dx10/effect/program_linker.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/d3d10/gl_check.h"

namespace fx {
namespace {

// The info log of a shader or program, through the matching pair of GL queries.
template <typename GetParameter, typename GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length includes the closing NUL: a log of "bad" and a newline reports 5, and the loop
  // below trims it to the three letters. A length of 0 means no log, and the second query is
  // skipped.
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
    // Messages use Direct3D's word for the fragment stage, since the effect's author wrote a pixel
    // shader.
    const char* stageName = stage == GL_VERTEX_SHADER     ? "vertex"
                            : stage == GL_GEOMETRY_SHADER ? "geometry"
                                                          : "pixel";
    // The log belongs to the shader object, so it has to be read before glDeleteShader.
    error = std::string(stageName) +
            " shader: the GL compiler rejected the translated GLSL: " +
            InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

// The translated shader is only borrowed and must outlive the list.
struct StageSource {
  GLenum stage;
  const TranslatedShader* shader;
};

// The pass's shaders in pipeline order, without the missing geometry shader.
std::vector<StageSource> StagesOf(const PassShaders& shaders) {
  // The vertex and pixel shaders are required: the later steps dereference both pointers without a
  // check.
  std::vector<StageSource> stages{{GL_VERTEX_SHADER, shaders.vertex}};
  if (shaders.geometry != nullptr) stages.push_back({GL_GEOMETRY_SHADER, shaders.geometry});
  stages.push_back({GL_FRAGMENT_SHADER, shaders.pixel});
  return stages;
}

// Each sampler uniform, once even when several stages use it, gets the next texture unit.
void AssignTextureUnits(GLuint program, const std::vector<StageSource>& stages,
                        std::vector<ProgramSampler>& samplers) {
  // A uniform of the same name in two stages is one uniform in the linked program, so it must get
  // one unit. If the vertex shader uses A and the pixel shader uses A and B, A gets unit 0 and B
  // unit 1.
  std::vector<std::string> seen;
  for (const auto& [stage, shader] : stages) {
    for (const CombinedSampler& sampler : shader->samplers) {
      if (std::find(seen.begin(), seen.end(), sampler.glslName) != seen.end()) continue;
      seen.push_back(sampler.glslName);
      // Units are counted by the size of the list, so samplers has to come in empty for them to
      // start at 0. A sampler the GL linker dropped still takes a unit; glUniform1i ignores its
      // location of -1.
      const auto unit = static_cast<unsigned int>(samplers.size());
      glUniform1i(glGetUniformLocation(program, sampler.glslName.c_str()),
                  static_cast<GLint>(unit));
      samplers.push_back({sampler.textureName, sampler.samplerName, unit});
    }
  }
}

// Blocks are matched by blockName, and the first stage that has one supplies its count and element
// type. Locations hold until the program is linked again.
void FindUniformArrays(GLuint program, const std::vector<StageSource>& stages,
                       std::vector<ProgramUniformArray>& arrays) {
  for (const auto& [stage, shader] : stages) {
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

void DeleteShaders(const std::vector<GLuint>& shaders) {
  for (const GLuint shader : shaders) glDeleteShader(shader);
}

// The shaders of every stage, or none with the GL compiler's complaint in error.
std::vector<GLuint> CompileStages(const std::vector<StageSource>& stages, std::string& error) {
  std::vector<GLuint> compiled;
  for (const auto& [stage, shader] : stages) {
    const GLuint name = CompileGlsl(stage, shader->glsl, error);
    if (name == 0) {
      // The stages compiled so far are released here, so the caller has nothing to clean up. An
      // empty result can only mean failure, because StagesOf gives at least two stages.
      DeleteShaders(compiled);
      return {};
    }
    compiled.push_back(name);
  }
  return compiled;
}

}  // namespace

// The program held so far is deleted before the other's name is taken over, and the source is set
// to 0 so that only one object deletes the name. Without the self-check, assigning an object to
// itself would delete its program.
GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  if (this != &other) {
    if (name_ != 0) glDeleteProgram(name_);
    name_ = other.name_;
    other.name_ = 0;
  }
  return *this;
}

// A default or moved-from object holds 0 and makes no GL call here.
GlProgram::~GlProgram() {
  if (name_ != 0) glDeleteProgram(name_);
}

// The error string also serves as the failure flag halfway through, so it must be empty on entry.
// linked.program is replaced only on success, while the sampler and array lists may already be
// filled when the last check fails.
bool LinkProgram(const PassShaders& shaders, LinkedProgram& linked, std::string& error) {
  // Errors raised before this point must not reach the glGetError check at the end, which would
  // blame them on this link.
  ReportEarlierGlErrors("linking an effect pass");
  const std::vector<StageSource> stages = StagesOf(shaders);
  const std::vector<GLuint> compiled = CompileStages(stages, error);
  if (compiled.empty()) return false;
  // From here the GlProgram owns the name, so each early return deletes the program.
  GlProgram program(glCreateProgram());
  if (program.Name() == 0) {
    error = "glCreateProgram failed";
  } else {
    for (const GLuint shader : compiled) glAttachShader(program.Name(), shader);
    glLinkProgram(program.Name());
    GLint status = GL_FALSE;
    glGetProgramiv(program.Name(), GL_LINK_STATUS, &status);
    if (status != GL_TRUE)
      error = "the GL linker rejected the translated shaders: " +
              InfoLog(program.Name(), glGetProgramiv, glGetProgramInfoLog);
    // A linked program no longer needs its shader objects. Detaching them lets DeleteShaders free
    // them at once; while attached they would only be marked for deletion. This happens after a
    // failed link too.
    for (const GLuint shader : compiled) glDetachShader(program.Name(), shader);
  }
  DeleteShaders(compiled);
  if (!error.empty()) return false;

  // glUniform1i needs the program current; the previous one may be a deleted program
  // that only lived on while it was current.
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  glUseProgram(program.Name());
  AssignTextureUnits(program.Name(), stages, linked.samplers);
  FindUniformArrays(program.Name(), stages, linked.uniformArrays);
  // The name is tested after the switch to the new program, because that switch is what finally
  // removes a program already marked for deletion. A previous name of 0 is no program and gives 0
  // again.
  glUseProgram(glIsProgram(static_cast<GLuint>(previous)) ? static_cast<GLuint>(previous) : 0);
  if (const GLenum glError = glGetError(); glError != GL_NO_ERROR) {
    error = "setting up the linked program failed with GL error " + std::to_string(glError);
    return false;
  }
  // The move deletes any program that linked held before.
  linked.program = std::move(program);
  return true;
}

}  // namespace fx
