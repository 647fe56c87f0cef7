// Attaching textures to GL framebuffer objects and checking that GL accepts the result.
#pragma once

#include "platform/d3d10/gl_api.h"

#include "platform/d3d10/gl_texture.h"

// GL_COLOR_ATTACHMENT0 + index for colour formats; the depth or depth-stencil point otherwise.
GLenum AttachmentPoint(const GlTextureFormat& format, UINT colorIndex);

// Attaches level 0 of texture (0 detaches) at attachment of the framebuffer bound to target.
void AttachTexture(GLenum target, GLenum attachment, GLuint texture);

// True when the framebuffer bound to target is complete; otherwise says why on stderr.
bool FramebufferIsComplete(GLenum target, const char* operation);

// A new framebuffer with only texture attached (and drawn to, for a colour texture); 0 and a
// message when GL refuses it. Leaves it bound to GL_DRAW_FRAMEBUFFER.
GLuint CreateFramebufferFor(const GlTexture& texture, const char* operation);
