// How each DXGI format is stored in a GL texture and read as a GL vertex attribute.
#pragma once

#include "platform/d3d10/gl_api.h"

#include "platform/d3d10/dxgi.h"
#include "platform/d3d10/input_signature.h"

struct GlTextureFormat {
  DXGI_FORMAT format;
  GLenum internalFormat;
  GLenum pixelFormat;  // of client memory, as D3D lays it out
  GLenum pixelType;
  UINT bytesPerPixel;
  bool depth;
  bool stencil;
  bool alphaOnly;  // sampled as (0, 0, 0, r): A8_UNORM kept in a one-channel texture
  bool srgb;
};

// Null for a format that cannot be a texture here.
const GlTextureFormat* FindTextureFormat(DXGI_FORMAT format);

struct GlVertexFormat {
  DXGI_FORMAT format;
  GLint size;  // components, or GL_BGRA for B8G8R8A8
  GLenum type;
  GLboolean normalized;
  SignatureComponentType componentType;  // what a shader reads it as
  UINT bytes;
};

// Null for a format that cannot feed a vertex attribute.
const GlVertexFormat* FindVertexFormat(DXGI_FORMAT format);
