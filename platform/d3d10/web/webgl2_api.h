// OpenGL ES 3.0 as WebGL 2 offers it, with what the device calls of OpenGL 3.3 core: the
// enums by their GL values, the calls WebGL lacks mapped to their ES forms or, where WebGL
// has no such state (wireframe fill, depth clamp, sample masks, border colours, per-target
// blending), taking the state WebGL always has. Calls whose arguments WebGL rejects are
// filtered so that the device's error checks see only real errors.
#pragma once

#include <GLES3/gl3.h>

// Desktop enums the device's tables name.
#define GL_BGRA 0x80E1
#define GL_CLAMP_TO_BORDER 0x812D
#define GL_TEXTURE_BORDER_COLOR 0x1004
#define GL_TEXTURE_LOD_BIAS 0x8501
#define GL_TEXTURE_SWIZZLE_RGBA 0x8E46
#define GL_TEXTURE_MAX_ANISOTROPY_EXT 0x84FE
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_DEPTH_CLAMP 0x864F
#define GL_MULTISAMPLE 0x809D
#define GL_LINE_SMOOTH 0x0B20
#define GL_FRAMEBUFFER_SRGB 0x8DB9
#define GL_POLYGON_OFFSET_POINT 0x2A01
#define GL_POLYGON_OFFSET_LINE 0x2A02
#define GL_PRIMITIVE_RESTART 0x8F9D
#define GL_PROGRAM_POINT_SIZE 0x8642
#define GL_SAMPLE_MASK 0x8E51
#define GL_FIRST_VERTEX_CONVENTION 0x8E4D
#define GL_LOWER_LEFT 0x8CA1
#define GL_ZERO_TO_ONE 0x935F
#define GL_NEGATIVE_ONE_TO_ONE 0x935E
// WebGL 2 has no geometry stage: the device's tables name these, WebGL refuses them (the
// effect system fails a geometry shader for GLSL ES before it reaches the device).
#define GL_GEOMETRY_SHADER 0x8DD9
#define GL_LINES_ADJACENCY 0x000A
#define GL_LINE_STRIP_ADJACENCY 0x000B
#define GL_TRIANGLES_ADJACENCY 0x000C
#define GL_TRIANGLE_STRIP_ADJACENCY 0x000D

// The version the device's checks ask for: WebGL 2 has everything the device needs of
// OpenGL 3.3 core except what this header maps.
inline int epoxy_gl_version() { return 33; }
// Whether the context offers an extension (named as GL names it, "GL_EXT_...").
bool epoxy_has_gl_extension(const char* name);

// WebGL has no clip control: the translated shaders map depth to 0..1 themselves.
inline void glClipControl(GLenum, GLenum) {}
// Points are one pixel in the browser's rasteriser; fills are always solid.
inline void glPointSize(GLfloat) {}
inline void glPolygonMode(GLenum, GLenum) {}
// WebGL shades flat with the last vertex; nothing the device draws shades flat.
inline void glProvokingVertex(GLenum) {}
// WebGL 2 has no sample mask value; only the full mask is drawn.
inline void glSampleMaski(GLuint, GLbitfield) {}
inline void glClearDepth(double depth) { glClearDepthf(static_cast<GLfloat>(depth)); }
inline void glDepthRange(double nearValue, double farValue) {
  glDepthRangef(static_cast<GLfloat>(nearValue), static_cast<GLfloat>(farValue));
}
inline void glDrawBuffer(GLenum buffer) { glDrawBuffers(1, &buffer); }
// Blending is one state for all targets: target 0's.
inline void glEnablei(GLenum capability, GLuint index) {
  if (index == 0) glEnable(capability);
}
inline void glDisablei(GLenum capability, GLuint index) {
  if (index == 0) glDisable(capability);
}

// Colour masks are one state for all targets: target 0's.
inline void glColorMaski(GLuint index, GLboolean red, GLboolean green, GLboolean blue,
                         GLboolean alpha) {
  if (index == 0) glColorMask(red, green, blue, alpha);
}

// Capabilities WebGL lacks are skipped rather than raising GL_INVALID_ENUM.
void WebGlEnable(GLenum capability);
void WebGlDisable(GLenum capability);
#define glEnable WebGlEnable
#define glDisable WebGlDisable

// Sampler parameters WebGL lacks (border colour, LOD bias) are skipped.
void WebGlSamplerParameterf(GLuint sampler, GLenum name, GLfloat value);
void WebGlSamplerParameterfv(GLuint sampler, GLenum name, const GLfloat* values);
#define glSamplerParameterf WebGlSamplerParameterf
#define glSamplerParameterfv WebGlSamplerParameterfv

// WebGL cannot map buffers: a mapped range is a copy kept per buffer, written back whole at
// unmap, so that an unsynchronised map keeps what the caller does not overwrite. Bindings
// and sizes are remembered here: asking WebGL for them waits for the GPU process.
void* WebGlMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access);
GLboolean WebGlUnmapBuffer(GLenum target);
void WebGlDeleteBuffers(GLsizei count, const GLuint* buffers);
void WebGlBindBuffer(GLenum target, GLuint buffer);
void WebGlBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
#define glMapBufferRange WebGlMapBufferRange
#define glUnmapBuffer WebGlUnmapBuffer
#define glDeleteBuffers WebGlDeleteBuffers
#define glBindBuffer WebGlBindBuffer
#define glBufferData WebGlBufferData

// glGetError waits for the GPU process to finish everything asked of it. Inside frames
// (see DeferGlErrorChecks) it answers GL_NO_ERROR at once, and the errors of those frames
// are read once in a while by ReportDeferredGlErrors.
GLenum WebGlGetError();
#define glGetError WebGlGetError
// While deferred is true, glGetError does not ask WebGL.
void DeferGlErrorChecks(bool deferred);
// Asks WebGL for the errors of the frames since the last call and says them on stderr.
void ReportDeferredGlErrors();
