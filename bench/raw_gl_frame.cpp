// The raw-GL reference frame.
#include "bench/raw_gl_frame.h"

#include <cmath>
#include <cstdint>

// Computes the values of one frame of a spinning point cloud and draws it with direct GL calls.
// Create links the program, finds the constant array and uploads the points once; Draw then fills
// the constants, sets the blend and depth state and issues the draw. Create, Draw and the
// destructor all act on the current GL context, which must be the one that owns the names.
FrameValues ValuesOfFrame(int frame) {
  FrameValues values;
  D3DXMatrixRotationY(&values.world, 0.01f * static_cast<float>(frame));
  const D3DXVECTOR3 eye(0, 3, -6), target(0, 0, 0), up(0, 1, 0);
  D3DXMatrixLookAtLH(&values.view, &eye, &target, &up);
  D3DXMatrixPerspectiveFovLH(&values.projection, 0.7853982f, 640.0f / 480.0f, 0.1f, 100.0f);
  const float t = 0.01f * static_cast<float>(frame);
  // Sine and cosine run from -1 to 1, so each channel is mapped to 0 to 1: frame 0 gives 0.5, 1,
  // 0.5.
  values.meshColor[0] = (std::sin(t) + 1) * 0.5f;
  values.meshColor[1] = (std::cos(3 * t) + 1) * 0.5f;
  values.meshColor[2] = (std::sin(5 * t) + 1) * 0.5f;
  values.meshColor[3] = 1;
  return values;
}

bool RawGlFrame::Create(const KelvornGlsl& glsl, const std::vector<PointVertex>& points,
                        std::string& error) {
  program_ = glCreateProgram();
  const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
  const std::string* sources[2] = {&glsl.vertexShader, &glsl.pixelShader};
  for (int i = 0; i < 2; ++i) {
    const GLuint shader = glCreateShader(stages[i]);
    const char* text = sources[i]->c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program_, shader);
    // An attached shader is only flagged for deletion, and goes away with the program.
    glDeleteShader(shader);
  }
  glLinkProgram(program_);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    error = "raw program does not link";
    return false;
  }
  constants_ = glGetUniformLocation(program_, glsl.constantsName.c_str());

  pointCount_ = static_cast<GLsizei>(points.size());
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(points.size() * sizeof(PointVertex)),
               points.data(), GL_STATIC_DRAW);
  for (GLuint location = 0; location < 2; ++location) {
    glEnableVertexAttribArray(location);
    // Location 0 reads the position at byte 0 and location 1 the colour at byte 16.
    glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(PointVertex),
                          reinterpret_cast<const void*>(std::uintptr_t{location} * 16));
  }
  glBindVertexArray(0);
  return glGetError() == GL_NO_ERROR;
}

RawGlFrame::~RawGlFrame() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vertexArray_);
  glDeleteProgram(program_);
}

void RawGlFrame::Draw(const FrameValues& values) {
  float registers[13][4];
  const D3DXMATRIX* matrices[3] = {&values.world, &values.view, &values.projection};
  for (int m = 0; m < 3; ++m) {
    for (int row = 0; row < 4; ++row) {
      // This transposes: each register holds one matrix column, so the world matrix's _41 (row 3,
      // column 0) lands in registers[0][3].
      for (int column = 0; column < 4; ++column)
        registers[m * 4 + column][row] = (*matrices[m])(row, column);
    }
  }
  for (int i = 0; i < 4; ++i) registers[12][i] = values.meshColor[i];
  glUseProgram(program_);
  glUniform4fv(constants_, 13, &registers[0][0]);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_POINTS, 0, pointCount_);
  glBindVertexArray(0);
}
