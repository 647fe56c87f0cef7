// The device state a sprite batch changes, captured so that it can be put back.
#pragma once

#include "platform/d3d10/device.h"

class DeviceStateSnapshot {
 public:
  DeviceStateSnapshot() = default;
  ~DeviceStateSnapshot() { Clear(); }

  DeviceStateSnapshot(const DeviceStateSnapshot&) = delete;
  DeviceStateSnapshot& operator=(const DeviceStateSnapshot&) = delete;

  // Records the input layout, vertex buffer of slot 0, topology, blend, depth-stencil
  // and rasterizer states and the viewports, holding references to the objects.
  void Capture(ID3D10Device* device);
  // Sets the recorded state on the device again and lets go of the references.
  void Restore(ID3D10Device* device);
  // Lets go of the references without restoring.
  void Clear();

 private:
  ID3D10InputLayout* layout_ = nullptr;
  ID3D10Buffer* vertexBuffer_ = nullptr;
  UINT stride_ = 0;
  UINT offset_ = 0;
  D3D10_PRIMITIVE_TOPOLOGY topology_ = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;
  ID3D10BlendState* blend_ = nullptr;
  FLOAT blendFactor_[4] = {};
  UINT sampleMask_ = 0xFFFFFFFF;
  ID3D10DepthStencilState* depthStencil_ = nullptr;
  UINT stencilRef_ = 0;
  ID3D10RasterizerState* rasterizer_ = nullptr;
  D3D10_VIEWPORT viewports_[D3D10_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE] = {};
  UINT viewportCount_ = 0;
};
