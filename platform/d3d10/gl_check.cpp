// Reporting OpenGL errors and device misuse on stderr.
#include "platform/d3d10/gl_check.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

const char* GlErrorName(GLenum error) {
  switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    default: return "unknown GL error";
  }
}

// Drains the error queue; returns the first error (GL_NO_ERROR if none), listing all.
GLenum TakeGlErrors(std::string* names) {
  GLenum first = GL_NO_ERROR;
  // A lost context reports errors forever: bound the loop.
  for (int i = 0; i < 16; ++i) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) break;
    if (first == GL_NO_ERROR) first = error;
    if (!names->empty()) *names += ", ";
    *names += GlErrorName(error);
  }
  return first;
}

}  // namespace

void ReportDeviceError(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  std::fputs("d3d10: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
}

HRESULT GlResult(const char* operation) {
  std::string names;
  const GLenum error = TakeGlErrors(&names);
  if (error == GL_NO_ERROR) return S_OK;
  ReportDeviceError("%s: %s", operation, names.c_str());
  return error == GL_OUT_OF_MEMORY ? E_OUTOFMEMORY : E_FAIL;
}

bool GlSucceeded(const char* operation) { return GlResult(operation) == S_OK; }

void ReportEarlierGlErrors(const char* operation) {
  // Code that fails every frame would repeat this every frame: a few are enough.
  constexpr int kReportsShown = 3;
  static int reports = 0;
  std::string names;
  if (TakeGlErrors(&names) == GL_NO_ERROR || reports > kReportsShown) return;
  if (++reports > kReportsShown) {
    ReportDeviceError("further GL errors from calls outside the device are not reported");
    return;
  }
  ReportDeviceError("GL errors from calls made before %s, outside the device: %s", operation,
                    names.c_str());
}

void DiscardGlErrors() {
  std::string names;
  TakeGlErrors(&names);
}
