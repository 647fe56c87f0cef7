// Compiling the test programs and building their signatures.
#include "test_program.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The helpers turn GLSL sources into a linked program and vertex input descriptions into the bytes
// CreateInputLayout takes. Compile and link errors become non-fatal test failures carrying the GL
// log, so the running test continues. The position and colour shaders and PositionColorSignature
// form a set: their locations have to agree.
GLuint CompileStage(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    ADD_FAILURE() << "shader does not compile: " << log;
  }
  return shader;
}

}  // namespace

std::vector<unsigned char> MakeSignature(const std::vector<SignatureInput>& inputs) {
  const InputSignatureHeader header{InputSignatureHeader::kMagic,
                                    static_cast<std::uint32_t>(inputs.size())};
  // The layout is one header followed directly by the elements, so element i starts at sizeof
  // header + i * sizeof element.
  std::vector<unsigned char> bytes(sizeof header + inputs.size() * sizeof(InputSignatureElement));
  std::memcpy(bytes.data(), &header, sizeof header);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    InputSignatureElement element{};
    // The element is zeroed and the copy stops one byte short, so the name is always terminated; a
    // longer one is cut.
    std::strncpy(element.semanticName, inputs[i].semanticName, sizeof element.semanticName - 1);
    element.semanticIndex = inputs[i].semanticIndex;
    element.location = inputs[i].location;
    element.componentCount = inputs[i].componentCount;
    element.componentType = inputs[i].componentType;
    std::memcpy(bytes.data() + sizeof header + i * sizeof element, &element, sizeof element);
  }
  return bytes;
}

TestProgram::TestProgram(const std::string& vertexSource, const std::string& fragmentSource) {
  const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource);
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // An attached shader is only marked for deletion here. GL frees it once the program is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    ADD_FAILURE() << "program does not link: " << log;
  }
}

TestProgram::~TestProgram() {
  // GL puts off deleting a program that is in use, so the current program is unbound first. The GL
  // context must still be current.
  glUseProgram(0);
  glDeleteProgram(program_);
}

const std::string& PositionColorVertexShader() {
  static const std::string source = R"(#version 330 core
layout(location = 0) in vec4 position;
layout(location = 1) in vec4 color;
out vec4 vertexColor;
void main() {
  gl_Position = position;
  vertexColor = color;
}
)";
  return source;
}

const std::string& ColorFragmentShader() {
  static const std::string source = R"(#version 330 core
in vec4 vertexColor;
out vec4 fragmentColor;
void main() { fragmentColor = vertexColor; }
)";
  return source;
}

std::vector<unsigned char> PositionColorSignature() {
  // Semantic index 0 for both, locations 0 and 1 as in PositionColorVertexShader, and four
  // components each. The component type defaults to Float32.
  return MakeSignature({{"POSITION", 0, 0, 4}, {"COLOR", 0, 1, 4}});
}
