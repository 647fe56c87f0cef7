// What the effect system, the font and the sprite need from the device's OpenGL side.
//
// The device applies its whole pipeline state to GL at every Draw: render targets,
// viewport, blend, depth-stencil and rasterizer states, the vertex input of the bound
// layout, and the shader resources and samplers of each slot. So pass states must be set
// through the device (Create*State, OMSetBlendState, OMSetDepthStencilState, RSSetState),
// and textures through PSSetShaderResources / PSSetSamplers: slot N is GL texture unit N,
// so a program's sampler uniform for slot N is set to N. The program is the one thing the
// device does not touch: Draw uses whatever program glUseProgram made current.
#pragma once

#include "platform/d3d10/device.h"

using GlName = unsigned int;  // a GLuint

// An effect pass about to draw with its program says which primitive the program's geometry
// shader takes (GL_POINTS, GL_LINES, GL_LINES_ADJACENCY, GL_TRIANGLES,
// GL_TRIANGLES_ADJACENCY; 0 without one), so that Draw refuses a topology the shader cannot
// take, as Direct3D does, with a message rather than a GL error.
void SetGlGeometryInput(ID3D10Device* device, GlName program, unsigned int primitive);

// True when the device's context clips depth to 0..1 as Direct3D does (glClipControl);
// false means shaders must map clip-space z themselves (SPIRV-Cross's depth fix-up).
bool GlDepthIsZeroToOne(ID3D10Device* device);

// True where the device's context is WebGL 2, whose shaders are GLSL ES 3.00; false on
// OpenGL 3.3 core (GLSL 3.30).
bool GlShadersAreEssl300();

// Puts the device's context in GL's own depth range (-1..1), as on a renderer without
// glClipControl, so that effects created afterwards map clip-space z themselves: that path
// can then be drawn on any renderer, for its tests.
void UseGlDepthRange(ID3D10Device* device);
