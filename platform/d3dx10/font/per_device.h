// One object per device, shared by the fonts or sprites made on it and destroyed with the
// last of them: glyphs of every font of a device go to the same atlas pages (so a batch of
// text in several fonts is one draw), and every sprite of a device draws with one compiled
// effect. The sharers hold the device, so an entry outlives its device never.
#pragma once

#include <map>
#include <memory>

#include "platform/d3d10/device.h"

template <typename Shared>
class PerDevice {
 public:
  // The device's object, or the one make() returns (a shared_ptr, null on failure) when
  // the device has none now.
  template <typename Make>
  std::shared_ptr<Shared> Get(ID3D10Device* device, Make make) {
    std::erase_if(objects_, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<Shared>& entry = objects_[device];
    std::shared_ptr<Shared> shared = entry.lock();
    if (shared == nullptr) {
      shared = make();
      entry = shared;
    }
    return shared;
  }

 private:
  std::map<ID3D10Device*, std::weak_ptr<Shared>> objects_;
};
