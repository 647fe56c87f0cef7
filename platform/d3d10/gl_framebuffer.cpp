// Framebuffer objects: attachment points, attaching, completeness.
#include "platform/d3d10/gl_framebuffer.h"

#include "platform/d3d10/gl_check.h"

// Helpers for rendering into a texture: the format picks the attachment point, level 0 is attached
// there, and GL is asked whether the result is complete. CreateFramebufferFor runs these steps in
// that order for a single texture.
GLenum AttachmentPoint(const GlTextureFormat& format, UINT colorIndex) {
  if (!format.depth) return GL_COLOR_ATTACHMENT0 + colorIndex;
  return format.stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

void AttachTexture(GLenum target, GLenum attachment, GLuint texture) {
  glFramebufferTexture2D(target, attachment, GL_TEXTURE_2D, texture, 0);
}

bool FramebufferIsComplete(GLenum target, const char* operation) {
  const GLenum status = glCheckFramebufferStatus(target);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  const char* reason = "an unknown framebuffer status";
  switch (status) {
    case GL_FRAMEBUFFER_UNDEFINED: reason = "GL_FRAMEBUFFER_UNDEFINED"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
      reason = "GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT";
      break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
      reason = "GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT";
      break;
    case GL_FRAMEBUFFER_UNSUPPORTED: reason = "GL_FRAMEBUFFER_UNSUPPORTED"; break;
    case GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE:
      reason = "GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE (targets of different sample counts)";
      break;
    // Zero is not a status but the sign that the query itself failed, for instance on an invalid
    // target.
    case 0: reason = "glCheckFramebufferStatus failed"; break;
  }
  ReportDeviceError("%s: the framebuffer is incomplete: %s", operation, reason);
  return false;
}

GLuint CreateFramebufferFor(const GlTexture& texture, const char* operation) {
  GLuint framebuffer = 0;
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  const GLenum attachment = AttachmentPoint(texture.format(), 0);
  AttachTexture(GL_DRAW_FRAMEBUFFER, attachment, texture.name());
  // A new framebuffer draws to colour attachment 0 by default. With only a depth texture attached
  // nothing is there, and GL 3.3 would call the framebuffer incomplete, so drawing is set to
  // GL_NONE before the check.
  glDrawBuffer(texture.format().depth ? GL_NONE : attachment);
  // On failure nothing is left behind, and the binding goes back to 0. Callers must test for the 0
  // result, as it also names the default framebuffer.
  if (!GlSucceeded(operation) || !FramebufferIsComplete(GL_DRAW_FRAMEBUFFER, operation)) {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    return 0;
  }
  return framebuffer;
}
