// The viewer's frame drawn with raw GL calls and the effect's own GLSL: the reference the
// viewer's and the effect system's frame costs are measured against.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "bench/kelvorn_glsl.h"
#include "platform/d3dx10/d3dx_math.h"

struct PointVertex {
  float position[4];
  float color[4];
};

// The matrices and colour of one frame of the hydrogen scene.
struct FrameValues {
  D3DXMATRIX world, view, projection;
  float meshColor[4];
};

// Frame `frame` of a spinning cloud seen from the viewer's start view at 640 x 480.
FrameValues ValuesOfFrame(int frame);

class RawGlFrame {
 public:
  // Links the program and uploads the points on the current GL context.
  bool Create(const KelvornGlsl& glsl, const std::vector<PointVertex>& points, std::string& error);
  ~RawGlFrame();

  // The pass's states (additive, no depth), the constants in the effect's layout (World,
  // View, Projection as HLSL column-major matrices, then vMeshColor), the draw.
  void Draw(const FrameValues& values);

 private:
  GLuint program_ = 0;
  GLint constants_ = -1;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  GLsizei pointCount_ = 0;
};
