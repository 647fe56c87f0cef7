// The desktop GL calls of the device on WebGL 2: capability and sampler filters, extension
// queries, and buffer maps kept as copies per buffer.
#include "platform/d3d10/web/webgl2_api.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

// The real calls, below the names the device uses.
#undef glEnable
#undef glDisable
#undef glSamplerParameterf
#undef glSamplerParameterfv
#undef glMapBufferRange
#undef glUnmapBuffer
#undef glDeleteBuffers
#undef glBindBuffer
#undef glBufferData
#undef glGetError

// WebGL 2 reads buffers back through getBufferSubData; the ES headers do not declare it.
extern "C" void glGetBufferSubData(GLenum target, GLintptr offset, GLsizeiptr size, void* data);

namespace {

// The capabilities passed on to WebGL. One that is not listed, such as GL_DEPTH_CLAMP or
// GL_MULTISAMPLE, is dropped silently by WebGlEnable and WebGlDisable, so a capability newly used
// by the device has no effect until it is added here.
bool IsWebGlCapability(GLenum capability) {
  switch (capability) {
    case GL_BLEND:
    case GL_CULL_FACE:
    case GL_DEPTH_TEST:
    case GL_DITHER:
    case GL_POLYGON_OFFSET_FILL:
    case GL_RASTERIZER_DISCARD:
    case GL_SAMPLE_ALPHA_TO_COVERAGE:
    case GL_SAMPLE_COVERAGE:
    case GL_SCISSOR_TEST:
    case GL_STENCIL_TEST:
      return true;
    default:
      return false;
  }
}

// A deny list, unlike the capabilities above: names other than these two go through, and WebGL
// judges them.
bool IsWebGlSamplerParameter(GLenum name) {
  return name != GL_TEXTURE_BORDER_COLOR && name != GL_TEXTURE_LOD_BIAS;
}

GLenum BindingOf(GLenum target) {
  switch (target) {
    case GL_ARRAY_BUFFER: return GL_ARRAY_BUFFER_BINDING;
    case GL_ELEMENT_ARRAY_BUFFER: return GL_ELEMENT_ARRAY_BUFFER_BINDING;
    case GL_COPY_READ_BUFFER: return GL_COPY_READ_BUFFER_BINDING;
    case GL_COPY_WRITE_BUFFER: return GL_COPY_WRITE_BUFFER_BINDING;
    case GL_UNIFORM_BUFFER: return GL_UNIFORM_BUFFER_BINDING;
    default: return 0;
  }
}

// The buffer bound to each target through WebGlBindBuffer; the element-array binding
// belongs to the vertex array and is asked for.
std::unordered_map<GLenum, GLuint>& Bindings() {
  static std::unordered_map<GLenum, GLuint> bindings;
  return bindings;
}

// The sizes glBufferData gave.
std::unordered_map<GLuint, GLsizeiptr>& Sizes() {
  static std::unordered_map<GLuint, GLsizeiptr> sizes;
  return sizes;
}

// Answers from the remembered bindings; a target not bound yet gives 0, the same as nothing bound.
// The element-array binding is queried because binding another vertex array changes it without a
// call to WebGlBindBuffer.
GLuint BoundBuffer(GLenum target) {
  if (target != GL_ELEMENT_ARRAY_BUFFER) {
    const auto found = Bindings().find(target);
    return found != Bindings().end() ? found->second : 0;
  }
  GLint name = 0;
  glGetIntegerv(BindingOf(target), &name);
  return static_cast<GLuint>(name);
}

// The buffer must be the one bound to target: a size that WebGlBufferData did not record is asked
// of the target, not of the name.
GLsizeiptr SizeOf(GLenum target, GLuint buffer) {
  const auto found = Sizes().find(buffer);
  if (found != Sizes().end()) return found->second;
  GLint size = 0;
  glGetBufferParameteriv(target, GL_BUFFER_SIZE, &size);
  return size;
}

bool errorChecksDeferred = false;

struct BufferCopy {
  std::vector<std::uint8_t> bytes;  // the whole buffer as last written back
  GLintptr mappedOffset = 0;
  GLsizeiptr mappedLength = 0;
  bool mapped = false;
};

// Keyed by buffer name. Pointers handed out by a map survive the insertion of other buffers,
// because unordered_map does not move its elements when it grows.
std::unordered_map<GLuint, BufferCopy>& Copies() {
  static std::unordered_map<GLuint, BufferCopy> copies;
  return copies;
}

}  // namespace

bool epoxy_has_gl_extension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint index = 0; index < count; ++index) {
    const auto* extension = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, index));
    if (extension != nullptr && std::strcmp(extension, name) == 0) return true;
  }
  return false;
}

void WebGlEnable(GLenum capability) {
  // With the header's macro undefined above, this is the GL call itself; otherwise the function
  // would call itself.
  if (IsWebGlCapability(capability)) glEnable(capability);
}

void WebGlDisable(GLenum capability) {
  if (IsWebGlCapability(capability)) glDisable(capability);
}

void WebGlSamplerParameterf(GLuint sampler, GLenum name, GLfloat value) {
  if (IsWebGlSamplerParameter(name)) glSamplerParameterf(sampler, name, value);
}

void WebGlSamplerParameterfv(GLuint sampler, GLenum name, const GLfloat* values) {
  if (IsWebGlSamplerParameter(name)) glSamplerParameterfv(sampler, name, values);
}

void* WebGlMapBufferRange(GLenum target, GLintptr offset, GLsizeiptr length, GLbitfield access) {
  const GLuint name = BoundBuffer(target);
  // Only maps that write are served; a read-only map, an empty range or a target with no buffer
  // gets null.
  if (name == 0 || (access & GL_MAP_WRITE_BIT) == 0 || offset < 0 || length <= 0) return nullptr;
  const GLsizeiptr size = SizeOf(target, name);
  // The range must end inside the buffer: of 1024 bytes, offset 960 with length 64 passes and
  // length 65 is refused.
  if (offset + length > size) return nullptr;
  BufferCopy& copy = Copies()[name];
  // A buffer has one mapped range at a time, since the copy remembers a single offset and length.
  if (copy.mapped) return nullptr;
  // Sizes differ while the copy is new or was erased by WebGlBufferData. Later maps skip the
  // readback and reuse the copy, which already holds what earlier maps wrote.
  if (copy.bytes.size() != static_cast<std::size_t>(size)) {
    // First map: the copy starts as what the buffer holds (its initial data).
    copy.bytes.resize(static_cast<std::size_t>(size));
    glGetBufferSubData(target, 0, size, copy.bytes.data());
  }
  copy.mapped = true;
  copy.mappedOffset = offset;
  copy.mappedLength = length;
  return copy.bytes.data() + offset;
}

GLboolean WebGlUnmapBuffer(GLenum target) {
  const auto found = Copies().find(BoundBuffer(target));
  if (found == Copies().end() || !found->second.mapped) return GL_FALSE;
  BufferCopy& copy = found->second;
  copy.mapped = false;
  // Only the mapped range is uploaded: offset 256 and length 64 send bytes 256 to 319 of the copy.
  // Bytes in it that the caller left alone go up with their earlier values.
  glBufferSubData(target, copy.mappedOffset, copy.mappedLength, copy.bytes.data() + copy.mappedOffset);
  return GL_TRUE;
}

void WebGlDeleteBuffers(GLsizei count, const GLuint* buffers) {
  for (GLsizei index = 0; index < count; ++index) {
    Copies().erase(buffers[index]);
    Sizes().erase(buffers[index]);
    // GL drops a deleted buffer from the current bindings, so the remembered ones must follow, or
    // BoundBuffer would return a dead name.
    for (auto& [target, bound] : Bindings()) {
      if (bound == buffers[index]) bound = 0;
    }
  }
  glDeleteBuffers(count, buffers);
}

void WebGlBindBuffer(GLenum target, GLuint buffer) {
  if (target != GL_ELEMENT_ARRAY_BUFFER) Bindings()[target] = buffer;
  glBindBuffer(target, buffer);
}

void WebGlBufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
  const GLuint buffer = BoundBuffer(target);
  if (buffer != 0) {
    Sizes()[buffer] = size;
    Copies().erase(buffer);  // new storage: the next map starts from its data
  }
  glBufferData(target, size, data, usage);
}

GLenum WebGlGetError() { return errorChecksDeferred ? GL_NO_ERROR : glGetError(); }

void DeferGlErrorChecks(bool deferred) { errorChecksDeferred = deferred; }

void ReportDeferredGlErrors() {
  // GL can hold several error flags and each call returns and clears one, so the loop runs until
  // none is left. It asks WebGL even while checks are deferred.
  for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
    std::fprintf(stderr, "d3d10: WebGL reported error 0x%04X during the last frames\n", error);
  }
}
