// The reference count behind the font's and sprite's IUnknown: one reference at creation,
// freed by the Release that brings it to zero.
#pragma once

#include "platform/d3d10/unknown.h"

template <typename Interface>
class RefCounted : public Interface {
 public:
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  RefCounted() = default;
  ~RefCounted() override = default;

 private:
  ULONG references_ = 1;
};
