// The boundary surface drawn as the viewer draws its cloud: the same camera, start view and
// spin, the mesh lit through the effect file "surface.fx" of the current folder; one mesh,
// or one per frame of a state's motion.
#pragma once

#include <vector>

#include "camera/model_viewer_camera.h"
#include "platform/d3dx10/d3dx_math.h"
#include "platform/d3dx10/effect/effect.h"
#include "scene/scene.h"
#include "tools/orbital-render/surface/surface_mesh.h"

class SurfaceScene : public TDXScene {
 public:
  // The meshes (at least one, each the caller's for the scene's life) in Bohr radii of the
  // physics frame, drawn `scale` viewer units per Bohr radius in the viewer's frame, as the
  // cloud's points are: (x, y, z) -> (x, z, y). The first is shown until ShowFrame.
  SurfaceScene(std::vector<const SurfaceMesh*> frames, double scale);
  ~SurfaceScene() override;
  SurfaceScene(const SurfaceScene&) = delete;
  SurfaceScene& operator=(const SurfaceScene&) = delete;

  // Compiles "surface.fx" (a failure is said in a message box) and uploads the mesh.
  HRESULT CreateResources(ID3D10Device* device) override;
  // Puts frame `index`'s mesh in the buffers (on the device of CreateResources).
  HRESULT ShowFrame(ID3D10Device* device, unsigned index);
  int Update(double time, float elapsedTime, void* userContext) override;
  int Render(ID3D10Device* device, double time, float elapsedTime, void* userContext) override;
  HRESULT Resize(ID3D10Device* device, IDXGISwapChain* swapChain,
                 const DXGI_SURFACE_DESC* backBufferDesc, void* userContext) override;

  CModelViewerCamera camera;

 private:
  struct DrawnVertex {
    float position[3];
    float normal[3];
    D3DXVECTOR4 color;
  };

  HRESULT BindEffect(ID3D10Device* device);
  void ConvertMesh(const SurfaceMesh& mesh);
  HRESULT UploadMesh(ID3D10Device* device);

  std::vector<const SurfaceMesh*> frames;
  unsigned shownFrame = 0;
  float units;  // viewer units per Bohr radius
  std::vector<DrawnVertex> vertices;
  std::vector<std::uint32_t> indices;
  ID3D10Effect* effect = nullptr;
  ID3D10EffectTechnique* technique = nullptr;
  ID3D10EffectMatrixVariable* worldVariable = nullptr;
  ID3D10EffectMatrixVariable* viewVariable = nullptr;
  ID3D10EffectMatrixVariable* projectionVariable = nullptr;
  ID3D10InputLayout* inputLayout = nullptr;
  ID3D10Buffer* vertexBuffer = nullptr;
  ID3D10Buffer* indexBuffer = nullptr;
  D3DXMATRIX world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};
