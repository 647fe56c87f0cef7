// The COM-style reference counting shared by the device and every object it creates, with
// the live-object count that tests read.
#pragma once

#include "platform/d3d10/device.h"

// Counts itself in LiveDeviceObjectCount() for as long as it exists.
class LiveObjectToken {
 public:
  LiveObjectToken();
  ~LiveObjectToken();
  LiveObjectToken(const LiveObjectToken&) = delete;
  LiveObjectToken& operator=(const LiveObjectToken&) = delete;
};

// An interface implementation that starts with one reference and frees itself when the
// last one is given up.
template <typename Interface>
class RefCounted : public Interface {
 public:
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  ULONG references_ = 1;
  LiveObjectToken token_;
};

// An object made by a device. While anyone holds a reference to it, it holds one on its
// device, as Direct3D objects do. The device's pipeline bindings are counted apart from
// those references (so a bound object and its device never keep each other alive): an
// object whose last reference is released while it is still bound is freed when it is
// unbound, at the latest when the device goes.
template <typename Interface>
class DeviceChild : public Interface {
 public:
  explicit DeviceChild(ID3D10Device* device) : device_(device) { device_->AddRef(); }

  ULONG AddRef() override {
    if (references_++ == 0) {
      device_->AddRef();
      holdsDevice_ = true;
    }
    return references_;
  }

  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) {
      if (bindings_ == 0) {
        delete this;
      } else {
        // The device may go now and, unbinding this object, free it: touch nothing after.
        holdsDevice_ = false;
        device_->Release();
      }
    }
    return left;
  }

  void GetDevice(ID3D10Device** device) override {
    device_->AddRef();
    *device = device_;
  }

  // Called by the device's pipeline bindings only.
  void AddPipelineBinding() { ++bindings_; }
  void ReleasePipelineBinding() {
    if (--bindings_ == 0 && references_ == 0) delete this;
  }

 protected:
  ~DeviceChild() override {
    if (holdsDevice_) device_->Release();
  }

 private:
  ID3D10Device* device_;
  ULONG references_ = 1;
  ULONG bindings_ = 0;
  bool holdsDevice_ = true;
  LiveObjectToken token_;
};

// One pipeline slot's hold on a bound object (see DeviceChild).
template <typename Object>
class PipelineBinding {
 public:
  PipelineBinding() = default;
  ~PipelineBinding() { reset(nullptr); }
  PipelineBinding(const PipelineBinding&) = delete;
  PipelineBinding& operator=(const PipelineBinding&) = delete;

  void reset(Object* object) {
    if (object != nullptr) object->AddPipelineBinding();
    Object* previous = object_;
    object_ = object;
    if (previous != nullptr) previous->ReleasePipelineBinding();
  }
  Object* get() const { return object_; }

  // The bound object with a reference added for the caller, as Direct3D getters return it.
  template <typename Interface>
  void copyTo(Interface** out) const {
    if (out == nullptr) return;
    if (object_ != nullptr) object_->AddRef();
    *out = object_;
  }

 private:
  Object* object_ = nullptr;
};
