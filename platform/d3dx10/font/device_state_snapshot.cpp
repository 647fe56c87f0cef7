// Capture and restore of the state a sprite batch changes, through the device's getters.
#include "platform/d3dx10/font/device_state_snapshot.h"

// Carries pipeline state across other drawing: Capture drops what an earlier capture held and
// reads the state through getters that add a reference to each object, and Restore sets it back
// before Clear gives those references up.
void DeviceStateSnapshot::Capture(ID3D10Device* device) {
  Clear();
  device->IAGetInputLayout(&layout_);
  device->IAGetVertexBuffers(0, 1, &vertexBuffer_, &stride_, &offset_);
  device->IAGetPrimitiveTopology(&topology_);
  device->OMGetBlendState(&blend_, blendFactor_, &sampleMask_);
  device->OMGetDepthStencilState(&depthStencil_, &stencilRef_);
  device->RSGetState(&rasterizer_);
  // The count goes in as the capacity of viewports_ and comes back as the number written, which
  // Restore passes on.
  viewportCount_ = D3D10_VIEWPORT_AND_SCISSORRECT_OBJECT_COUNT_PER_PIPELINE;
  device->RSGetViewports(&viewportCount_, viewports_);
}

void DeviceStateSnapshot::Restore(ID3D10Device* device) {
  device->IASetInputLayout(layout_);
  device->IASetVertexBuffers(0, 1, &vertexBuffer_, &stride_, &offset_);
  device->IASetPrimitiveTopology(topology_);
  device->OMSetBlendState(blend_, blendFactor_, sampleMask_);
  device->OMSetDepthStencilState(depthStencil_, stencilRef_);
  device->RSSetState(rasterizer_);
  device->RSSetViewports(viewportCount_, viewports_);
  Clear();
}

void DeviceStateSnapshot::Clear() {
  SafeRelease(layout_);
  SafeRelease(vertexBuffer_);
  SafeRelease(blend_);
  SafeRelease(depthStencil_);
  SafeRelease(rasterizer_);
}
