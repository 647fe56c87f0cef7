// Applying a pass: program (and its geometry shader's primitive for the device), constants
// uploaded when they changed, textures, states.
#include "platform/d3dx10/effect/effect_pass.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "platform/d3d10/gl_interop.h"

namespace fx {
namespace {

// Puts a pass into effect on the device. Apply makes the linked program current first, because the
// glUniform calls write to whichever program is in use, and then hands textures, samplers and
// state objects to the Direct3D device. Those come from the setup the pass was built with, through
// pointers it only borrows, so the effect must outlive the pass. A default-constructed pass
// reports failure instead of acting.
GLenum GlPrimitive(GeometryInput input) {
  switch (input) {
    case GeometryInput::Points:
      return GL_POINTS;
    case GeometryInput::Lines:
      return GL_LINES;
    case GeometryInput::LinesAdjacency:
      return GL_LINES_ADJACENCY;
    case GeometryInput::Triangles:
      return GL_TRIANGLES;
    case GeometryInput::TrianglesAdjacency:
      return GL_TRIANGLES_ADJACENCY;
    case GeometryInput::None:
      break;
  }
  return 0;
}

}  // namespace

EffectPass::EffectPass(PassSetup setup) : valid_(true), setup_(std::move(setup)) {}

BOOL EffectPass::IsValid() { return valid_ ? TRUE : FALSE; }

HRESULT EffectPass::GetDesc(D3D10_PASS_DESC* desc) {
  if (!valid_) return E_FAIL;
  if (desc == nullptr) return E_INVALIDARG;
  // The name and signature pointers lead into the pass's own storage, so they are good only as
  // long as the pass lives.
  desc->Name = setup_.name.c_str();
  desc->Annotations = 0;
  desc->pIAInputSignature = setup_.inputSignature.data();
  desc->IAInputSignatureSize = setup_.inputSignature.size();
  desc->StencilRef = setup_.stencilRef;
  desc->SampleMask = setup_.sampleMask;
  std::copy(std::begin(setup_.blendFactor), std::end(setup_.blendFactor), desc->BlendFactor);
  return S_OK;
}

HRESULT EffectPass::Apply(UINT flags) {
  if (!valid_) return E_FAIL;
  if (flags != 0) return E_INVALIDARG;
  glUseProgram(setup_.program.Name());
  SetGlGeometryInput(setup_.device, setup_.program.Name(), GlPrimitive(setup_.geometryInput));
  UploadChangedConstants();
  BindTextures();
  SetStates();
  return S_OK;
}

// Uniforms belong to the program, so each pass's program is brought up to date on its own.
void EffectPass::UploadChangedConstants() {
  for (PassConstantArray& array : setup_.constantArrays) {
    // A negative location means the program has no such uniform. Otherwise the versions decide:
    // with the buffer at 5 and the last upload at 3, the array is sent and 5 recorded, and later
    // calls skip it until the version moves again.
    if (array.location < 0 || array.uploadedVersion == array.buffer->Version()) continue;
    const std::uint32_t* words = array.buffer->Words();
    switch (array.elementType) {
      case UniformElementType::Float:
        glUniform4fv(array.location, array.vec4Count, reinterpret_cast<const GLfloat*>(words));
        break;
      case UniformElementType::Int:
        glUniform4iv(array.location, array.vec4Count, reinterpret_cast<const GLint*>(words));
        break;
      case UniformElementType::UInt:
        glUniform4uiv(array.location, array.vec4Count, words);
        break;
    }
    array.uploadedVersion = array.buffer->Version();
  }
}

void EffectPass::BindTextures() {
  for (const PassTextureUnit& unit : setup_.textureUnits) {
    // The view is read through the binding on each Apply, so a view set on the variable afterwards
    // reaches the device only with the next Apply.
    setup_.device->PSSetShaderResources(unit.unit, 1, &unit.texture->view);
    setup_.device->PSSetSamplers(unit.unit, 1, &unit.sampler);
  }
}

void EffectPass::SetStates() {
  setup_.device->OMSetBlendState(setup_.blendState, setup_.blendFactor, setup_.sampleMask);
  setup_.device->OMSetDepthStencilState(setup_.depthStencilState, setup_.stencilRef);
  setup_.device->RSSetState(setup_.rasterizerState);
}

}  // namespace fx
