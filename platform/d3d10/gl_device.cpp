// The device: its GL objects, object creation, and the pipeline setters and getters.
#include "platform/d3d10/gl_device.h"

#include <algorithm>

#include "platform/d3d10/gl_check.h"
#include "platform/d3d10/gl_framebuffer.h"

namespace {

// Downcasts an interface pointer to the class this device makes for it. The cast is unchecked, so
// an object created by some other implementation of the interface would give undefined behaviour.
// Null stays null, which is how the setters unbind a slot.
template <typename Object, typename Interface>
Object* Implementation(Interface* object) {
  return static_cast<Object*>(object);
}

// The slots [startSlot, startSlot + count) clipped to slotCount, reporting any cut.
UINT SlotsInRange(const char* operation, UINT startSlot, UINT count, std::size_t slotCount) {
  // Ruling out a start beyond the end first keeps the subtraction below from wrapping. A count of
  // 0 asks for nothing, so it passes without a message even with such a start.
  if (startSlot >= slotCount) {
    if (count != 0) ReportDeviceError("%s: slot %u is beyond the last", operation, startSlot);
    return 0;
  }
  // With 16 slots, a start of 14 and a count of 4, available is 2: a message is printed and 2 is
  // returned. Comparing count with what is left, instead of adding it to startSlot, also holds for
  // a huge count, where the sum would wrap round.
  const auto available = static_cast<UINT>(slotCount - startSlot);
  if (count > available) ReportDeviceError("%s: slots beyond the last are ignored", operation);
  return std::min(count, available);
}

}  // namespace

// Must run with the GL context current, before the device is used. Errors are collected once at
// the end, so a failure in any of the steps makes the whole call return false; the default sampler
// is checked separately by its name.
bool GlDevice::initialize() {
  // Clears errors left by earlier GL calls, which the check at the end would otherwise blame on
  // the device and turn into a failure.
  ReportEarlierGlErrors("creating the device");
  glGenVertexArrays(1, &vertexArray_);
  glGenFramebuffers(1, &targetFramebuffer_);
  glGenFramebuffers(1, &readFramebuffer_);
  glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &textureUnits_);
  defaultSampler_ = CreateGlSampler(DefaultSamplerDesc());
  // Direct3D clip space has depth 0..1, GL's default is -1..1. glClipControl, core since GL 4.5
  // and otherwise an extension, switches GL to the Direct3D range. epoxy_gl_version gives 45 for
  // 4.5, hence the comparison.
  depthIsZeroToOne_ =
      epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control");
  if (depthIsZeroToOne_) {
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
  } else {
    // Not a failure: the device still works, but depthIsZeroToOne() stays false so that callers
    // can tell that the conversion is left to the shaders.
    ReportDeviceError("glClipControl is missing: shaders must map depth to 0..1 themselves");
  }
  applyFixedState();
  applyOutputStates();
  return GlSucceeded("creating the device's GL objects") && defaultSampler_ != 0;
}

// Puts GL's own -1..1 clip depth back, for shaders that already output it. The flag is cleared as
// well, so depthIsZeroToOne() agrees with what GL does and a second call issues no GL command.
// Where glClipControl is missing the flag is already false and the missing function is not called.
void GlDevice::useGlDepthRange() {
  if (depthIsZeroToOne_) glClipControl(GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
  depthIsZeroToOne_ = false;
}

// The deletions act on the current context, so the one the device was made in has to be current
// still. GL ignores the name 0 in them, which covers an initialize that failed before making every
// object.
GlDevice::~GlDevice() {
  state_.reset();  // frees the objects that only the pipeline still held
  glDeleteSamplers(1, &defaultSampler_);
  glDeleteFramebuffers(1, &readFramebuffer_);
  glDeleteFramebuffers(1, &targetFramebuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

HRESULT GlDevice::CreateBuffer(const D3D10_BUFFER_DESC* desc,
                               const D3D10_SUBRESOURCE_DATA* initialData, ID3D10Buffer** buffer) {
  // Pending errors are drained first so that a failure reported during creation belongs to this
  // buffer and not to an earlier GL call. The other creation methods that begin this way do so for
  // the same reason.
  ReportEarlierGlErrors("CreateBuffer");
  return CreateGlBuffer(this, desc, initialData, buffer);
}

HRESULT GlDevice::CreateTexture2D(const D3D10_TEXTURE2D_DESC* desc,
                                  const D3D10_SUBRESOURCE_DATA* initialData,
                                  ID3D10Texture2D** texture) {
  ReportEarlierGlErrors("CreateTexture2D");
  return CreateGlTexture2D(this, desc, initialData, texture);
}

HRESULT GlDevice::CreateShaderResourceView(ID3D10Resource* resource, const void* desc,
                                           ID3D10ShaderResourceView** view) {
  return CreateGlShaderResourceView(this, resource, desc, view);
}

HRESULT GlDevice::CreateRenderTargetView(ID3D10Resource* resource, const void* desc,
                                         ID3D10RenderTargetView** view) {
  ReportEarlierGlErrors("CreateRenderTargetView");
  return CreateGlRenderTargetView(this, resource, desc, view);
}

HRESULT GlDevice::CreateDepthStencilView(ID3D10Resource* resource, const void* desc,
                                         ID3D10DepthStencilView** view) {
  ReportEarlierGlErrors("CreateDepthStencilView");
  return CreateGlDepthStencilView(this, resource, desc, view);
}

HRESULT GlDevice::CreateInputLayout(const D3D10_INPUT_ELEMENT_DESC* elements, UINT elementCount,
                                    const void* signature, std::size_t signatureSize,
                                    ID3D10InputLayout** layout) {
  return CreateGlInputLayout(this, elements, elementCount, signature, signatureSize, layout);
}

HRESULT GlDevice::CreateBlendState(const D3D10_BLEND_DESC* desc, ID3D10BlendState** state) {
  return CreateGlBlendState(this, desc, state);
}

HRESULT GlDevice::CreateDepthStencilState(const D3D10_DEPTH_STENCIL_DESC* desc,
                                          ID3D10DepthStencilState** state) {
  return CreateGlDepthStencilState(this, desc, state);
}

HRESULT GlDevice::CreateRasterizerState(const D3D10_RASTERIZER_DESC* desc,
                                        ID3D10RasterizerState** state) {
  return CreateGlRasterizerState(this, desc, state);
}

HRESULT GlDevice::CreateSamplerState(const D3D10_SAMPLER_DESC* desc, ID3D10SamplerState** state) {
  ReportEarlierGlErrors("CreateSamplerState");
  return CreateGlSamplerState(this, desc, state);
}

void GlDevice::IASetInputLayout(ID3D10InputLayout* layout) {
  state_->inputLayout.reset(Implementation<GlInputLayout>(layout));
  // Only marks the vertex input as out of date; no attribute pointer is set here. Layout and
  // buffers can thus be set in either order, and several changes between two draws cost one
  // update.
  vertexInputDirty_ = true;
}

void GlDevice::IAGetInputLayout(ID3D10InputLayout** layout) {
  state_->inputLayout.copyTo(layout);
}

void GlDevice::IASetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer* const* buffers,
                                  const UINT* strides, const UINT* offsets) {
  count = SlotsInRange("IASetVertexBuffers", startSlot, count, state_->vertexBuffers.size());
  for (UINT i = 0; i < count; ++i) {
    VertexBufferBinding& binding = state_->vertexBuffers[startSlot + i];
    // A null array stands for null in each slot of the range: no buffers unbinds them, and missing
    // strides or offsets are recorded as 0.
    binding.buffer.reset(buffers != nullptr ? Implementation<GlBuffer>(buffers[i]) : nullptr);
    binding.stride = strides != nullptr ? strides[i] : 0;
    binding.offset = offsets != nullptr ? offsets[i] : 0;
  }
  vertexInputDirty_ = true;
}

void GlDevice::IAGetVertexBuffers(UINT startSlot, UINT count, ID3D10Buffer** buffers,
                                  UINT* strides, UINT* offsets) {
  count = SlotsInRange("IAGetVertexBuffers", startSlot, count, state_->vertexBuffers.size());
  for (UINT i = 0; i < count; ++i) {
    const VertexBufferBinding& binding = state_->vertexBuffers[startSlot + i];
    if (buffers != nullptr) binding.buffer.copyTo(&buffers[i]);
    if (strides != nullptr) strides[i] = binding.stride;
    if (offsets != nullptr) offsets[i] = binding.offset;
  }
}

// An unusable buffer is reported and then treated as null, so the previous index buffer does not
// stay bound in its place. Format and offset are reset with it, and IAGetIndexBuffer then gives no
// buffer, DXGI_FORMAT_UNKNOWN and 0. Passing null takes the same path without a message.
void GlDevice::IASetIndexBuffer(ID3D10Buffer* buffer, DXGI_FORMAT format, UINT offset) {
  GlBuffer* indices = Implementation<GlBuffer>(buffer);
  if (indices != nullptr && (indices->desc().BindFlags & D3D10_BIND_INDEX_BUFFER) == 0) {
    ReportDeviceError("IASetIndexBuffer: the buffer was not made as an index buffer");
    indices = nullptr;
  } else if (indices != nullptr && format != DXGI_FORMAT_R16_UINT && format != DXGI_FORMAT_R32_UINT) {
    ReportDeviceError("IASetIndexBuffer: format %u is not DXGI_FORMAT_R16_UINT or R32_UINT", format);
    indices = nullptr;
  }
  state_->indexBuffer.reset(indices);
  state_->indexFormat = indices != nullptr ? format : DXGI_FORMAT_UNKNOWN;
  state_->indexOffset = indices != nullptr ? offset : 0;
}

void GlDevice::IAGetIndexBuffer(ID3D10Buffer** buffer, DXGI_FORMAT* format, UINT* offset) {
  if (buffer != nullptr) state_->indexBuffer.copyTo(buffer);
  if (format != nullptr) *format = state_->indexFormat;
  if (offset != nullptr) *offset = state_->indexOffset;
}

void GlDevice::IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY topology) {
  state_->topology = topology;
}

void GlDevice::IAGetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY* topology) {
  if (topology != nullptr) *topology = state_->topology;
}

void GlDevice::PSSetShaderResources(UINT startSlot, UINT count,
                                    ID3D10ShaderResourceView* const* views) {
  count = SlotsInRange("PSSetShaderResources", startSlot, count, state_->shaderResources.size());
  for (UINT i = 0; i < count; ++i) {
    ID3D10ShaderResourceView* view = views != nullptr ? views[i] : nullptr;
    // Direct3D has more slots than GL may have texture units: with 16 units, slot 16 is the first
    // one reported. The view is recorded all the same, so PSGetShaderResources still returns it.
    // Clearing such a slot with null is not reported.
    if (view != nullptr && startSlot + i >= static_cast<UINT>(textureUnits_)) {
      ReportDeviceError("PSSetShaderResources: slot %u is beyond GL's %d texture units",
                        startSlot + i, textureUnits_);
    }
    state_->shaderResources[startSlot + i].reset(Implementation<GlShaderResourceView>(view));
  }
  shaderResourceSlotsUsed_ = std::max(shaderResourceSlotsUsed_, startSlot + count);
}

void GlDevice::PSSetSamplers(UINT startSlot, UINT count, ID3D10SamplerState* const* samplers) {
  count = SlotsInRange("PSSetSamplers", startSlot, count, state_->samplers.size());
  for (UINT i = 0; i < count; ++i) {
    ID3D10SamplerState* sampler = samplers != nullptr ? samplers[i] : nullptr;
    state_->samplers[startSlot + i].reset(Implementation<GlSamplerState>(sampler));
  }
  samplerSlotsUsed_ = std::max(samplerSlotsUsed_, startSlot + count);
}

void GlDevice::PSGetShaderResources(UINT startSlot, UINT count,
                                    ID3D10ShaderResourceView** views) {
  if (views == nullptr) return;
  count = SlotsInRange("PSGetShaderResources", startSlot, count, state_->shaderResources.size());
  for (UINT i = 0; i < count; ++i) state_->shaderResources[startSlot + i].copyTo(&views[i]);
}

void GlDevice::PSGetSamplers(UINT startSlot, UINT count, ID3D10SamplerState** samplers) {
  if (samplers == nullptr) return;
  count = SlotsInRange("PSGetSamplers", startSlot, count, state_->samplers.size());
  for (UINT i = 0; i < count; ++i) state_->samplers[startSlot + i].copyTo(&samplers[i]);
}

void GlDevice::RSSetState(ID3D10RasterizerState* state) {
  state_->rasterizer.reset(Implementation<GlRasterizerState>(state));
}

void GlDevice::RSGetState(ID3D10RasterizerState** state) { state_->rasterizer.copyTo(state); }

void GlDevice::RSSetViewports(UINT count, const D3D10_VIEWPORT* viewports) {
  // Makes a null array mean no viewports, so that copy_n below has nothing to read from it.
  if (viewports == nullptr) count = 0;
  count = SlotsInRange("RSSetViewports", 0, count, state_->viewports.size());
  std::copy_n(viewports, count, state_->viewports.begin());
  // Entries past count keep their old values in the array; viewportCount is what marks them as
  // unset.
  state_->viewportCount = count;
}

// Without an array it only reports how many viewports are set. With one, *count is the caller's
// capacity and is left unchanged: after one viewport was set, a call with *count 3 gets that one
// followed by two zeroed ones.
void GlDevice::RSGetViewports(UINT* count, D3D10_VIEWPORT* viewports) {
  if (count == nullptr) return;
  if (viewports == nullptr) {
    *count = state_->viewportCount;
    return;
  }
  for (UINT i = 0; i < *count; ++i) {
    viewports[i] = i < state_->viewportCount ? state_->viewports[i] : D3D10_VIEWPORT{};
  }
}

void GlDevice::OMSetRenderTargets(UINT count, ID3D10RenderTargetView* const* views,
                                  ID3D10DepthStencilView* depthStencil) {
  if (views == nullptr) count = 0;
  count = SlotsInRange("OMSetRenderTargets", 0, count, state_->renderTargets.size());
  // Runs over all slots and not just count, since each call replaces the whole set: going from
  // three targets to one must unbind the other two, or draws would go on writing to them.
  for (UINT i = 0; i < state_->renderTargets.size(); ++i) {
    state_->renderTargets[i].reset(i < count ? Implementation<GlRenderTargetView>(views[i])
                                             : nullptr);
  }
  state_->depthStencil.reset(Implementation<GlDepthStencilView>(depthStencil));
  attachRenderTargets();
}

void GlDevice::OMGetRenderTargets(UINT count, ID3D10RenderTargetView** views,
                                  ID3D10DepthStencilView** depthStencil) {
  if (views != nullptr) {
    count = SlotsInRange("OMGetRenderTargets", 0, count, state_->renderTargets.size());
    for (UINT i = 0; i < count; ++i) state_->renderTargets[i].copyTo(&views[i]);
  }
  state_->depthStencil.copyTo(depthStencil);
}

void GlDevice::OMSetBlendState(ID3D10BlendState* state, const FLOAT blendFactor[4],
                               UINT sampleMask) {
  state_->blend.reset(Implementation<GlBlendState>(state));
  if (blendFactor != nullptr) {
    std::copy_n(blendFactor, 4, state_->blendFactor.begin());
  } else {
    // Direct3D takes a null blend factor as 1 in all four components, not as a request to keep the
    // last one.
    state_->blendFactor.fill(1.0f);
  }
  state_->sampleMask = sampleMask;
}

void GlDevice::OMGetBlendState(ID3D10BlendState** state, FLOAT blendFactor[4],
                               UINT* sampleMask) {
  state_->blend.copyTo(state);
  if (blendFactor != nullptr) std::copy_n(state_->blendFactor.begin(), 4, blendFactor);
  if (sampleMask != nullptr) *sampleMask = state_->sampleMask;
}

void GlDevice::OMSetDepthStencilState(ID3D10DepthStencilState* state, UINT stencilRef) {
  state_->depthStencilState.reset(Implementation<GlDepthStencilState>(state));
  state_->stencilRef = stencilRef;
}

void GlDevice::OMGetDepthStencilState(ID3D10DepthStencilState** state, UINT* stencilRef) {
  state_->depthStencilState.copyTo(state);
  if (stencilRef != nullptr) *stencilRef = state_->stencilRef;
}

void GlDevice::ClearState() {
  state_ = std::make_unique<PipelineState>();
  // Emptying the recorded state does not touch GL, so the framebuffer has to be brought in line
  // here, or it would keep the old textures attached. The vertex input is only marked, to be
  // redone later.
  attachRenderTargets();
  vertexInputDirty_ = true;
}

// Hands the queued commands to the driver without waiting for them to finish.
void GlDevice::Flush() { glFlush(); }

// Rebuilds the attachments of targetFramebuffer_ from the recorded views and decides whether
// drawing goes to the window instead. Has to follow every change to the recorded targets. It
// leaves targetFramebuffer_ bound as the draw framebuffer, even when the targets are the window's.
void GlDevice::attachRenderTargets() {
  const GlRenderTargetView* first = state_->renderTargets[0].get();
  const GlDepthStencilView* depth = state_->depthStencil.get();
  // Render target 0 decides between window and textures; the depth buffer decides only when slot 0
  // is empty, as in a depth-only pass. With neither, the targets do not count as the window's.
  const GlTexture* leading = first != nullptr ? first->texture()
                             : depth != nullptr ? depth->texture()
                                                : nullptr;
  windowTargets_ = leading != nullptr && leading->isWindowBuffer();
  // The attachments are about to change, so an earlier check of them no longer holds.
  targetsChecked_ = false;

  // Framebuffer 0 takes no attachments: views of the window's buffers attach nothing here.
  bool mixed = depth != nullptr && depth->texture()->isWindowBuffer() != windowTargets_;
  GLenum drawBuffers[D3D10_SIMULTANEOUS_RENDER_TARGET_COUNT];
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, targetFramebuffer_);
  for (UINT i = 0; i < state_->renderTargets.size(); ++i) {
    const GlRenderTargetView* view = state_->renderTargets[i].get();
    const bool windowView = view != nullptr && view->texture()->isWindowBuffer();
    // With window targets, the only view that fits is the window's own in slot 0; with textures,
    // any window view is out of place. For example, a texture in slot 0 and the back buffer in
    // slot 1 counts as mixed.
    if (view != nullptr && (windowTargets_ ? !(windowView && i == 0) : windowView)) {
      mixed = true;
    }
    // Keeps shader output i going to target i even with gaps: targets in slots 0 and 2 give
    // attachment 0, GL_NONE, attachment 2. An empty slot is also detached below, by attaching
    // texture 0.
    drawBuffers[i] = view != nullptr ? GL_COLOR_ATTACHMENT0 + i : GL_NONE;
    AttachTexture(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i,
                  view != nullptr ? view->texture()->name() : 0);
  }
  glDrawBuffers(D3D10_SIMULTANEOUS_RENDER_TARGET_COUNT, drawBuffers);
  // Clears the depth and the stencil point together before attaching the new buffer. Its
  // attachment point depends on its format, so a depth-only buffer replacing a depth-stencil one
  // could otherwise leave the old stencil attached.
  AttachTexture(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, 0);
  if (depth != nullptr) {
    AttachTexture(GL_DRAW_FRAMEBUFFER, AttachmentPoint(depth->texture()->format(), 0),
                  depth->texture()->name());
  }
  // The result is not needed; the call prints any error under this name and clears it, so that a
  // later check does not pick it up.
  GlSucceeded("OMSetRenderTargets: attaching the targets");
  if (mixed) {
    reportOnce(&reportedMixedTargets_,
               "OMSetRenderTargets: the window's back buffer (framebuffer 0) cannot be bound "
               "together with textures; only the window's buffers are used");
  }
}

// The flag is a member for one kind of misuse, so one kind does not silence another. It keeps a
// mistake repeated every frame from flooding stderr.
void GlDevice::reportOnce(bool* reported, const char* message) {
  if (*reported) return;
  *reported = true;
  // The message is passed as an argument and not as the format, so a percent sign in it is printed
  // as it is.
  ReportDeviceError("%s (reported once)", message);
}
