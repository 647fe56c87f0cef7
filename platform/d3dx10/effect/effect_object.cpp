// The effect's lookups, reference count and teardown.
#include "platform/d3dx10/effect/effect_object.h"

namespace fx {

// Keeps everything an effect exposes alive behind one reference count, which starts at one for the
// creator. The builder adds buffers, textures, states, variables and techniques, and the public
// lookups then search them, answering a miss with a shared invalid object instead of null. The
// device reference taken here is given back last in the destructor.
Effect::Effect(ID3D10Device* device) : device_(device) { device_->AddRef(); }

Effect::~Effect() {
  // Members are destroyed only after this body has run, so the handles are cleared by hand before
  // the views and states are released.
  techniques_.clear();
  variables_.clear();
  for (const std::unique_ptr<TextureBinding>& texture : textures_) {
    if (texture->view != nullptr) texture->view->Release();
  }
  for (ID3D10DeviceChild* state : states_) state->Release();
  device_->Release();
}

ULONG Effect::AddRef() { return ++references_; }

ULONG Effect::Release() {
  // The count is kept in a local because the object may be gone by the return; the atomic
  // decrement lets just one caller see zero.
  const ULONG remaining = --references_;
  if (remaining == 0) delete this;
  return remaining;
}

BOOL Effect::IsValid() { return TRUE; }

ID3D10EffectTechnique* Effect::GetTechniqueByIndex(UINT index) {
  return index < techniques_.size() ? techniques_[index].get() : &invalidTechnique_;
}

ID3D10EffectTechnique* Effect::GetTechniqueByName(LPCSTR name) {
  if (name == nullptr) return &invalidTechnique_;
  for (const std::unique_ptr<EffectTechnique>& technique : techniques_) {
    if (technique->Name() == name) return technique.get();
  }
  return &invalidTechnique_;
}

ID3D10EffectVariable* Effect::GetVariableByName(LPCSTR name) {
  EffectVariable* variable = name != nullptr ? VariableNamed(name) : nullptr;
  return variable != nullptr ? variable : &invalidVariable_;
}

ConstantBuffer& Effect::ConstantBufferNamed(const std::string& name, std::uint32_t registerCount) {
  for (const std::unique_ptr<ConstantBuffer>& buffer : constantBuffers_) {
    if (buffer->Name() == name) {
      // The vector holds pointers, so references handed out earlier stay valid when more buffers
      // are added.
      buffer->Reserve(registerCount);
      return *buffer;
    }
  }
  return *constantBuffers_.emplace_back(std::make_unique<ConstantBuffer>(name, registerCount));
}

TextureBinding& Effect::TextureNamed(const std::string& name) {
  for (const std::unique_ptr<TextureBinding>& texture : textures_) {
    if (texture->name == name) return *texture;
  }
  // The view starts null, which the destructor checks before releasing.
  return *textures_.emplace_back(std::make_unique<TextureBinding>(TextureBinding{name, nullptr}));
}

EffectVariable* Effect::VariableNamed(std::string_view name) const {
  const auto found = variables_.find(name);
  return found != variables_.end() ? found->second.get() : nullptr;
}

void Effect::AddVariable(const std::string& name, std::unique_ptr<EffectVariable> variable) {
  // With a duplicate name emplace keeps the first variable, and the new one is destroyed.
  variables_.emplace(name, std::move(variable));
}

void Effect::HoldState(ID3D10DeviceChild* state) { states_.push_back(state); }

void Effect::AddTechnique(std::unique_ptr<EffectTechnique> technique) {
  techniques_.push_back(std::move(technique));
}

}  // namespace fx
