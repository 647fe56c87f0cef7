// ID3D10InputLayout: the vertex attributes a program's inputs read, each from a slot's
// buffer at an offset, in a format.
#pragma once

#include "platform/d3d10/gl_api.h"

#include <vector>

#include "platform/d3d10/gl_formats.h"
#include "platform/d3d10/ref_counted.h"

struct VertexAttribute {
  GLuint location;  // the program's attribute, from the signature
  UINT slot;
  UINT offset;      // bytes from the start of a vertex
  const GlVertexFormat* format;
  GLuint divisor;   // 0 per vertex, else instances per element
};

class GlInputLayout final : public DeviceChild<ID3D10InputLayout> {
 public:
  GlInputLayout(ID3D10Device* device, std::vector<VertexAttribute> attributes)
      : DeviceChild(device), attributes_(std::move(attributes)) {}
  const std::vector<VertexAttribute>& attributes() const { return attributes_; }

 private:
  ~GlInputLayout() override = default;
  std::vector<VertexAttribute> attributes_;
};

// ID3D10Device::CreateInputLayout against signature bytes of input_signature.h.
HRESULT CreateGlInputLayout(ID3D10Device* device, const D3D10_INPUT_ELEMENT_DESC* elements,
                            UINT elementCount, const void* signature, std::size_t signatureSize,
                            ID3D10InputLayout** layout);
