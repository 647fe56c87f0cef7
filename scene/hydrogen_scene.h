// TDXHydrogenScene: the hydrogen orbital's point cloud, spun about the vertical axis and
// drawn through the effect file "Kelvorn.fx" and a model-viewer camera.
#pragma once

#include "camera/model_viewer_camera.h"
#include "platform/d3dx10/d3dx_math.h"
#include "platform/d3dx10/effect/effect.h"
#include "scene/orbital_points.h"
#include "scene/scene.h"

class TDXHydrogenScene : public TDXScene {
 public:
  // Reads the point file named by dataFilePath (a file that cannot be opened is reported
  // in a message box and gives zero vertices); makes no device objects yet.
  TDXHydrogenScene();
  // Frees the vertices, then releases the vertex buffer, the input layout and the effect.
  ~TDXHydrogenScene() override;
  TDXHydrogenScene(const TDXHydrogenScene&) = delete;
  TDXHydrogenScene& operator=(const TDXHydrogenScene&) = delete;

  // Binds "Kelvorn.fx" from the current directory (a failure shows a message box),
  // uploads the points, sets the input bindings and places the camera.
  HRESULT CreateResources(ID3D10Device* device) override;
  // Advances the camera; spins the cloud to the angle of `time` while rotationAnimation
  // is set, and cycles the mesh colour with `time` always.
  int Update(double time, float elapsedTime, void* userContext) override;
  // Clears the framework's current views and draws the points once per pass of "Render2".
  int Render(ID3D10Device* device, double time, float elapsedTime, void* userContext) override;
  // Sets the camera's projection, arcball size and mouse-button roles for the back buffer;
  // a back buffer with a zero side keeps the previous projection.
  HRESULT Resize(ID3D10Device* device, IDXGISwapChain* swapChain,
                 const DXGI_SURFACE_DESC* backBufferDesc, void* userContext) override;
  // Hands the message to the camera.
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  // The scene's state, open for inspection; only the scene's own operations write it.
  ID3D10Effect* effect = nullptr;
  ID3D10InputLayout* inputLayout = nullptr;
  ID3D10EffectTechnique* technique = nullptr;  // "Render2"; belongs to effect
  ID3D10Buffer* vertexBuffer = nullptr;
  ID3D10EffectMatrixVariable* worldVariable = nullptr;  // variables belong to effect
  ID3D10EffectMatrixVariable* viewVariable = nullptr;
  ID3D10EffectMatrixVariable* projectionVariable = nullptr;
  ID3D10EffectVectorVariable* meshColorVariable = nullptr;
  ID3D10EffectShaderResourceVariable* diffuseVariable = nullptr;  // looked up, never used
  D3DXMATRIX world{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // the spin about Y
  D3DXVECTOR4 meshColor{0.7f, 0.7f, 0.7f, 1.0f};
  CModelViewerCamera camera;
  OrbitalVertex* vertices = nullptr;  // kOrbitalPointCount of them; owned

 private:
  HRESULT BindEffect(ID3D10Device* device);
  HRESULT CreateVertexBuffer(ID3D10Device* device);
  void BindVertexBuffer(ID3D10Device* device);
};
