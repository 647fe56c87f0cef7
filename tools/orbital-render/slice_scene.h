// A slice drawn through the device: its picture as one texture over the back buffer, its
// labels written over it with the framework's font (Liberation Sans, as "Arial").
#pragma once

#include "platform/d3dx10/font/font.h"
#include "scene/scene.h"
#include "tools/orbital-render/slice_picture.h"

class SliceScene : public TDXScene {
 public:
  // The picture must have the back buffer's size.
  explicit SliceScene(SlicePicture picture);
  ~SliceScene() override;
  SliceScene(const SliceScene&) = delete;
  SliceScene& operator=(const SliceScene&) = delete;

  HRESULT CreateResources(ID3D10Device* device) override;
  // The slice does not change with time.
  int Update(double, float, void*) override { return 0; }
  int Render(ID3D10Device* device, double time, float elapsedTime, void* userContext) override;
  HRESULT Resize(ID3D10Device*, IDXGISwapChain*, const DXGI_SURFACE_DESC*, void*) override { return S_OK; }

 private:
  SlicePicture picture;
  ID3D10Texture2D* texture = nullptr;
  ID3D10ShaderResourceView* view = nullptr;
  ID3DX10Sprite* sprite = nullptr;
  ID3DX10Font* font = nullptr;
};
