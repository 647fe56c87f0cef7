// glReadPixels of the default framebuffer's back buffer, rows turned top first.
#include "platform/framework/back_buffer_capture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>

namespace {

// The read state the device may rely on, put back afterwards.
struct SavedReadState {
  GLint readFramebuffer = 0;
  GLint readBuffer = 0;
  GLint packBuffer = 0;
  GLint packAlignment = 4;
  GLint packRowLength = 0;
};

// Leaves framebuffer 0 bound for reading. The read buffer setting belongs to the bound
// framebuffer, so it is queried after that bind, while the caller's binding has to be queried
// before it.
SavedReadState SaveReadState() {
  SavedReadState saved;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &saved.readFramebuffer);
  glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &saved.packBuffer);
  glGetIntegerv(GL_PACK_ALIGNMENT, &saved.packAlignment);
  glGetIntegerv(GL_PACK_ROW_LENGTH, &saved.packRowLength);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glGetIntegerv(GL_READ_BUFFER, &saved.readBuffer);
  return saved;
}

void RestoreReadState(const SavedReadState& saved) {
  // Must come before the caller's framebuffer is bound again, or the default framebuffer's setting
  // would land on that one.
  glReadBuffer(static_cast<GLenum>(saved.readBuffer));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(saved.readFramebuffer));
  glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(saved.packBuffer));
  glPixelStorei(GL_PACK_ALIGNMENT, saved.packAlignment);
  glPixelStorei(GL_PACK_ROW_LENGTH, saved.packRowLength);
}

// GL delivers the bottom row first. Rows are swapped in pairs from the outside in; with three
// rows, 0 and 2 change places and 1 stays.
void TurnRowsTopFirst(std::vector<std::uint8_t>& pixels, int width, int height) {
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                     pixels.begin() + bottom * rowBytes);
  }
}

}  // namespace

// A failed read shows only as an empty vector.
std::vector<std::uint8_t> ReadBackBuffer(int width, int height) {
  std::vector<std::uint8_t> pixels;
  ReadBackBufferInto(width, height, pixels);
  return pixels;
}

bool ReadBackBufferInto(int width, int height, std::vector<std::uint8_t>& pixels) {
  if (width <= 0 || height <= 0) {
    pixels.clear();
    return false;
  }
  while (glGetError() != GL_NO_ERROR) {
    // Errors left from earlier calls are not this read's.
  }
  const SavedReadState saved = SaveReadState();
  glReadBuffer(GL_BACK);
  // With a pack buffer bound, GL would take the pointer given to glReadPixels as an offset into
  // that buffer.
  glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Zero means rows are width pixels long, so they lie without gaps, as TurnRowsTopFirst expects.
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  pixels.resize(static_cast<std::size_t>(width) * height * 4);  // no work at the same size
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Fetched before the restore, so errors from the restoring calls are not taken for the read's.
  const GLenum error = glGetError();
  RestoreReadState(saved);
  if (error != GL_NO_ERROR) {
    std::fprintf(stderr, "reading the back buffer: glReadPixels failed with GL error 0x%04X\n", error);
    pixels.clear();
    return false;
  }
  TurnRowsTopFirst(pixels, width, height);
  return true;
}
