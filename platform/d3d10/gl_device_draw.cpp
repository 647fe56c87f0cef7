// Drawing: the recorded pipeline state put into GL, the draw itself, and the clears.
#include <algorithm>
#include <cstdint>

#include "platform/d3d10/gl_check.h"
#include "platform/d3d10/gl_device.h"
#include "platform/d3d10/gl_framebuffer.h"
#include "platform/d3d10/gl_state_objects.h"

namespace {

// Anything but a listed topology returns false and leaves *mode untouched. prepareDraw turns that
// into a refused draw, so the GL_POINTS its callers start with never reaches GL by accident.
bool PrimitiveMode(D3D10_PRIMITIVE_TOPOLOGY topology, GLenum* mode) {
  switch (topology) {
    case D3D10_PRIMITIVE_TOPOLOGY_POINTLIST: *mode = GL_POINTS; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_LINELIST: *mode = GL_LINES; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_LINESTRIP: *mode = GL_LINE_STRIP; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST: *mode = GL_TRIANGLES; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP: *mode = GL_TRIANGLE_STRIP; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_LINELIST_ADJ: *mode = GL_LINES_ADJACENCY; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_LINESTRIP_ADJ: *mode = GL_LINE_STRIP_ADJACENCY; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST_ADJ: *mode = GL_TRIANGLES_ADJACENCY; return true;
    case D3D10_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP_ADJ:
      *mode = GL_TRIANGLE_STRIP_ADJACENCY;
      return true;
    case D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED: break;
  }
  return false;
}

// The primitive a geometry shader receives from a draw mode.
GLenum PrimitiveOfMode(GLenum mode) {
  // Lists and strips collapse to one value because a geometry shader sees assembled primitives:
  // GL_TRIANGLE_STRIP and GL_TRIANGLES both give GL_TRIANGLES. The results are the same set
  // SetGlGeometryInput accepts, so geometryShaderTakes can compare them with ==.
  switch (mode) {
    case GL_LINES:
    case GL_LINE_STRIP:
      return GL_LINES;
    case GL_LINES_ADJACENCY:
    case GL_LINE_STRIP_ADJACENCY:
      return GL_LINES_ADJACENCY;
    case GL_TRIANGLES:
    case GL_TRIANGLE_STRIP:
      return GL_TRIANGLES;
    case GL_TRIANGLES_ADJACENCY:
    case GL_TRIANGLE_STRIP_ADJACENCY:
      return GL_TRIANGLES_ADJACENCY;
    default:
      return GL_POINTS;
  }
}

const char* PrimitiveName(GLenum primitive) {
  switch (primitive) {
    case GL_LINES: return "lines";
    case GL_LINES_ADJACENCY: return "lines with adjacency";
    case GL_TRIANGLES: return "triangles";
    case GL_TRIANGLES_ADJACENCY: return "triangles with adjacency";
    default: return "points";
  }
}

// Picks the bound state's description, or the fallback when the slot is null. The result is a
// reference, so a temporary passed as fallback lives only to the end of the calling expression;
// the callers below use it directly as an argument.
template <typename State>
const auto& DescOr(const State* state, const decltype(state->desc())& fallback) {
  return state != nullptr ? state->desc() : fallback;
}

}  // namespace

void GlDevice::Draw(UINT vertexCount, UINT startVertex) {
  GLenum mode = GL_POINTS;
  if (!prepareDraw("Draw", vertexCount, 0, &mode)) return;
  glDrawArrays(mode, static_cast<GLint>(startVertex), static_cast<GLsizei>(vertexCount));
  checkDraw();
}

void GlDevice::DrawIndexed(UINT indexCount, UINT startIndex, INT baseVertex) {
  // Checked ahead of prepareDraw, so a draw without indices changes no GL state.
  const GlBuffer* indices = state_->indexBuffer.get();
  if (indices == nullptr) {
    reportOnce(&reportedIndexBuffer_, "DrawIndexed: no index buffer is bound");
    return;
  }
  GLenum mode = GL_POINTS;
  if (!prepareDraw("DrawIndexed", indexCount, baseVertex, &mode)) return;
  // Every index format other than R32_UINT is read as 16-bit. With indexOffset 64 and startIndex
  // 10, the byte offset is 64 + 10 * 2 = 84 for 16-bit indices and 64 + 10 * 4 = 104 for 32-bit
  // ones.
  const bool wide = state_->indexFormat == DXGI_FORMAT_R32_UINT;
  const std::uintptr_t offset =
      std::uintptr_t{state_->indexOffset} + std::uintptr_t{startIndex} * (wide ? 4u : 2u);
  // The element buffer is the vertex array's state: bound with it, every draw.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices->name());
  // The last argument is a byte offset into the bound element buffer, not a client address. The
  // base vertex does not appear here because applyVertexInput has already moved the attribute
  // offsets by it.
  glDrawElements(mode, static_cast<GLsizei>(indexCount), wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(offset));
  checkDraw();
}

// Runs the checks first, then puts targets, output states, shader resources and vertex input into
// GL. False means the caller must not issue the draw. Errors left by earlier calls are reported
// before anything else, so that checkDraw does not blame this draw for them.
bool GlDevice::prepareDraw(const char* operation, UINT count, INT baseVertex, GLenum* mode) {
  ReportEarlierGlErrors(operation);
  if (!PrimitiveMode(state_->topology, mode)) {
    reportOnce(&reportedTopology_, "Draw: no supported primitive topology is set");
    return false;
  }
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  if (program == 0) {
    reportOnce(&reportedProgram_, "Draw: no GL program is current (apply an effect pass first)");
    return false;
  }
  if (!geometryShaderTakes(static_cast<GLuint>(program), *mode)) return false;
  // An empty draw stops only after the checks above, so it still reports a missing topology or
  // program. A draw with no target bound is dropped without a message.
  if (count == 0 || !bindTargets()) return false;
  applyOutputStates();
  applyShaderResources();
  return applyVertexInput(baseVertex);
}

// Once one draw has failed, later errors are thrown away rather than left pending, or the next
// ReportEarlierGlErrors would find them and report on every frame.
void GlDevice::checkDraw() {
  if (reportedDrawError_) {
    DiscardGlErrors();
  } else {
    reportedDrawError_ = !GlSucceeded("Draw (later draw errors are not reported)");
  }
}

// Direct3D draws nothing when the topology does not give the geometry shader its primitive;
// GL would only raise an error.
bool GlDevice::geometryShaderTakes(GLuint program, GLenum mode) {
  // The recorded input belongs to one program. If another program is current, or the recorded
  // input is 0 (no geometry shader), there is nothing to compare and the draw goes ahead.
  if (program != geometryProgram_ || geometryInput_ == 0) return true;
  const GLenum given = PrimitiveOfMode(mode);
  if (given == geometryInput_) return true;
  if (!reportedGeometryInput_) {
    reportedGeometryInput_ = true;
    ReportDeviceError(
        "Draw: the geometry shader takes %s but the primitive topology gives %s, so nothing is "
        "drawn (reported once)",
        PrimitiveName(geometryInput_), PrimitiveName(given));
  }
  return false;
}

// Render target slot 0 decides the size, and the depth buffer does so only when that slot is
// empty. With neither, the outputs are left unset.
bool GlDevice::targetSize(UINT* width, UINT* height) const {
  const GlRenderTargetView* first = state_->renderTargets[0].get();
  const GlDepthStencilView* depth = state_->depthStencil.get();
  const GlTexture* target = first != nullptr ? first->texture()
                            : depth != nullptr ? depth->texture()
                                               : nullptr;
  if (target == nullptr) return false;
  *width = target->desc().Width;
  *height = target->desc().Height;
  return true;
}

bool GlDevice::bindTargets() {
  UINT width = 0;
  UINT height = 0;
  if (!targetSize(&width, &height)) return false;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, windowTargets_ ? 0 : targetFramebuffer_);
  // The completeness check runs once and its result is kept until targetsChecked_ is cleared, so
  // an incomplete framebuffer refuses every draw but is described only once. Framebuffer 0 skips
  // the check.
  if (!targetsChecked_) {
    targetsChecked_ = true;
    targetsComplete_ = windowTargets_ || FramebufferIsComplete(GL_DRAW_FRAMEBUFFER, "Draw");
  }
  if (!targetsComplete_) return false;
  applyViewport(width, height);
  return true;
}

void GlDevice::applyViewport(UINT targetWidth, UINT targetHeight) {
  // Only the first viewport is used, even when more are set.
  const D3D10_VIEWPORT viewport =
      state_->viewportCount > 0 ? state_->viewports[0]
                                : D3D10_VIEWPORT{0, 0, targetWidth, targetHeight, 0.0f, 1.0f};
  // GL counts rows from the bottom of the target.
  const auto bottom = static_cast<GLint>(targetHeight) - viewport.TopLeftY -
                      static_cast<GLint>(viewport.Height);
  // For a target 600 high, TopLeftY 100 and Height 200 give bottom = 600 - 100 - 200 = 300. The
  // arithmetic is signed, so a viewport reaching below the target gets a negative bottom instead
  // of wrapping.
  glViewport(viewport.TopLeftX, bottom, static_cast<GLsizei>(viewport.Width),
             static_cast<GLsizei>(viewport.Height));
  glDepthRange(viewport.MinDepth, viewport.MaxDepth);
}

void GlDevice::applyOutputStates() {
  ApplyBlendState(DescOr(state_->blend.get(), DefaultBlendDesc()), state_->blendFactor.data(),
                  state_->sampleMask);
  const GlRenderTargetView* first = state_->renderTargets[0].get();
  // Framebuffer 0 keeps its colour buffer even when only its depth view is bound, so colour writes
  // are masked off. This must follow ApplyBlendState, which would otherwise have the last word on
  // the write mask.
  if (windowTargets_ && first == nullptr) glColorMaski(0, GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  SetCapability(GL_FRAMEBUFFER_SRGB, first != nullptr && first->texture()->format().srgb);
  ApplyDepthStencilState(DescOr(state_->depthStencilState.get(), DefaultDepthStencilDesc()),
                         state_->stencilRef);
  ApplyRasterizerState(DescOr(state_->rasterizer.get(), DefaultRasterizerDesc()));
  applyFixedState();
}

// Set again at every draw, so that changes made by other code sharing the context do not carry
// over.
void GlDevice::applyFixedState() {
  glPointSize(1.0f);
  glDisable(GL_PROGRAM_POINT_SIZE);
  glDisable(GL_PRIMITIVE_RESTART);
  glDisable(GL_RASTERIZER_DISCARD);
  // Direct3D takes flat-shaded values from a primitive's first vertex, while GL defaults to the
  // last.
  glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
}

void GlDevice::applyShaderResources() {
  const auto units = static_cast<UINT>(textureUnits_);
  const UINT textureSlots = std::min(shaderResourceSlotsUsed_, units);
  // Covers at least every texture slot, so a texture without a sampler gets the default one: 2
  // sampler slots and 5 texture slots used give 5, if the units allow it.
  const UINT samplerSlots =
      std::min({std::max(samplerSlotsUsed_, textureSlots),
                static_cast<UINT>(state_->samplers.size()), units});
  for (UINT slot = 0; slot < textureSlots; ++slot) {
    const GlShaderResourceView* view = state_->shaderResources[slot].get();
    glActiveTexture(GL_TEXTURE0 + slot);
    // An empty slot binds 0, which keeps a texture from an earlier draw from being sampled.
    glBindTexture(GL_TEXTURE_2D, view != nullptr ? view->texture()->name() : 0);
  }
  for (UINT slot = 0; slot < samplerSlots; ++slot) {
    const GlSamplerState* sampler = state_->samplers[slot].get();
    glBindSampler(slot, sampler != nullptr ? sampler->name() : defaultSampler_);
  }
  glActiveTexture(GL_TEXTURE0);
}

// A base vertex moves where each attribute starts reading (WebGL 2 has no draw call that
// takes one), so it must not move any before its buffer's start.
bool GlDevice::applyVertexInput(INT baseVertex) {
  glBindVertexArray(vertexArray_);
  // The vertex array remembers its attribute setup, so an unchanged layout, buffers and base
  // vertex need only the bind above.
  if (!vertexInputDirty_ && baseVertex == appliedBaseVertex_) return true;
  if (baseVertex < 0) {
    reportOnce(&reportedBaseVertex_, "DrawIndexed: a negative base vertex is not supported");
    return false;
  }
  // Cleared only after the negative check, so a refused draw leaves the pending changes for the
  // next one.
  vertexInputDirty_ = false;
  appliedBaseVertex_ = baseVertex;
  std::uint64_t enabled = 0;
  if (const GlInputLayout* layout = state_->inputLayout.get()) {
    for (const VertexAttribute& attribute : layout->attributes()) {
      const VertexBufferBinding& binding = state_->vertexBuffers[attribute.slot];
      if (binding.buffer.get() == nullptr) continue;  // reads GL's constant (0, 0, 0, 1)
      glBindBuffer(GL_ARRAY_BUFFER, binding.buffer.get()->name());
      // With binding offset 256, attribute offset 12, stride 32 and base vertex 10, reading starts
      // at 256 + 12 + 320 = 588.
      const std::uintptr_t offset = std::uintptr_t{binding.offset} + attribute.offset +
                                    std::uintptr_t(baseVertex) * binding.stride;
      glVertexAttribPointer(attribute.location, attribute.format->size, attribute.format->type,
                            attribute.format->normalized, static_cast<GLsizei>(binding.stride),
                            reinterpret_cast<const void*>(offset));
      // Stride 0 means every vertex reads the same element in Direct3D but "packed" in GL;
      // a divisor makes GL read the first element throughout a non-instanced draw.
      glVertexAttribDivisor(attribute.location, binding.stride == 0 ? 1 : attribute.divisor);
      enabled |= std::uint64_t{1} << attribute.location;
    }
  }
  // Only locations that differ from the last setup are switched: going from 0b111 to 0b101
  // disables location 1 and touches nothing else.
  for (GLuint location = 0; location < 64; ++location) {
    const std::uint64_t bit = std::uint64_t{1} << location;
    if ((enabled & bit) != 0 && (enabledAttributes_ & bit) == 0) {
      glEnableVertexAttribArray(location);
    } else if ((enabled & bit) == 0 && (enabledAttributes_ & bit) != 0) {
      glDisableVertexAttribArray(location);
    }
  }
  enabledAttributes_ = enabled;
  // Each attribute captured its buffer in glVertexAttribPointer, so unbinding here does not affect
  // them.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

void GlDevice::ClearRenderTargetView(ID3D10RenderTargetView* view, const FLOAT color[4]) {
  if (view == nullptr || color == nullptr) return;
  const auto* target = static_cast<GlRenderTargetView*>(view);
  // A clear ignores the write masks and the scissor, and converts for an sRGB target.
  // glClear rather than glClearBuffer: Mesa ignores the latter on a single-buffered
  // framebuffer 0 (a pbuffer).
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer());
  // The state changed from here on is not restored; the next draw applies the pipeline state
  // again.
  glDisable(GL_SCISSOR_TEST);
  glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  SetCapability(GL_FRAMEBUFFER_SRGB, target->texture()->format().srgb);
  glClearColor(color[0], color[1], color[2], color[3]);
  glClear(GL_COLOR_BUFFER_BIT);
  GlSucceeded("ClearRenderTargetView");
}

void GlDevice::ClearDepthStencilView(ID3D10DepthStencilView* view, UINT clearFlags, FLOAT depth,
                                     BYTE stencil) {
  if (view == nullptr) return;
  const auto* target = static_cast<GlDepthStencilView*>(view);
  const bool clearDepth = (clearFlags & D3D10_CLEAR_DEPTH) != 0;
  // A stencil request on a format without stencil is dropped; if nothing else was asked for, the
  // function returns before touching GL.
  const bool clearStencil =
      (clearFlags & D3D10_CLEAR_STENCIL) != 0 && target->texture()->format().stencil;
  const GLbitfield buffers =
      (clearDepth ? GL_DEPTH_BUFFER_BIT : 0) | (clearStencil ? GL_STENCIL_BUFFER_BIT : 0);
  if (buffers == 0) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target->framebuffer());
  glDisable(GL_SCISSOR_TEST);
  // glClear obeys the depth and stencil write masks, so a mask left by an earlier draw could
  // otherwise block the clear.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearDepth(std::clamp(depth, 0.0f, 1.0f));
  glClearStencil(stencil);
  glClear(buffers);
  GlSucceeded("ClearDepthStencilView");
}
