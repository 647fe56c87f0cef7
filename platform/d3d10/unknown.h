// COM-style reference counting: every created object starts with one reference, and
// Release at zero frees it.
#pragma once

#include "platform/win32/types.h"

using ULONG = std::uint32_t;

struct IUnknown {
  // Adds a reference; returns the new count.
  virtual ULONG AddRef() = 0;
  // Gives up a reference; at zero the object is freed. Returns the new count.
  virtual ULONG Release() = 0;

 protected:
  virtual ~IUnknown() = default;
};

// Releases *object if it is not null and sets it to null.
template <typename T>
void SafeRelease(T*& object) {
  if (object != nullptr) {
    object->Release();
    object = nullptr;
  }
}
