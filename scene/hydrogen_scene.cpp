// The hydrogen scene: effect binding, the vertex buffer, the spin, the mesh colour and drawing.
#include "scene/hydrogen_scene.h"

#include <cmath>
#include <cstddef>
#include <iterator>

#include "platform/framework/framework.h"
#include "platform/win32/message_box.h"
#include "scene/cloud_view.h"
#include "scene/start_view.h"

namespace {

constexpr UINT kVertexStride = sizeof(OrbitalVertex);
// Also the number of bytes read from the vertices array on upload, so the array must hold
// kOrbitalPointCount elements.
constexpr UINT kVertexBufferBytes = kOrbitalPointCount * kVertexStride;
constexpr UINT kDrawnVertexCount = kOrbitalPointCount;

// Offsets come from OrbitalVertex itself, so moving its fields is safe, but the semantics and
// formats must still fit the effect's input signature.
const D3D10_INPUT_ELEMENT_DESC kOrbitalVertexLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, offsetof(OrbitalVertex, position),
     D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, offsetof(OrbitalVertex, color),
     D3D10_INPUT_PER_VERTEX_DATA, 0},
};

// Maps a sine or cosine from -1..1 to a colour channel in 0..1: -1 gives 0, 0 gives 0.5 and 1
// gives 1.
float CycleChannel(double wave) { return static_cast<float>((wave + 1.0) * 0.5); }

}  // namespace

// The scene owns the array from here on; it must come from new[], because the destructor frees it
// with delete[].
TDXHydrogenScene::TDXHydrogenScene() { LoadPoints(vertices); }

TDXHydrogenScene::~TDXHydrogenScene() {
  delete[] vertices;
  vertices = nullptr;
  SafeRelease(vertexBuffer);
  SafeRelease(inputLayout);
  SafeRelease(effect);
}

// The buffer must exist before BindVertexBuffer hands it to the device. After a failure, whatever
// was already created stays in the members until the destructor releases it.
HRESULT TDXHydrogenScene::CreateResources(ID3D10Device* device) {
  HRESULT result = BindEffect(device);
  if (FAILED(result)) return result;
  result = CreateVertexBuffer(device);
  if (FAILED(result)) return result;
  BindVertexBuffer(device);

  D3DXMatrixIdentity(&world);
  camera.SetViewPoint(kStartEye, kStartTarget);
  return S_OK;
}

HRESULT TDXHydrogenScene::BindEffect(ID3D10Device* device) {
  HRESULT result = D3DX10CreateEffectFromFileW(
      u"Kelvorn.fx", nullptr, nullptr, "fx_4_0", D3D10_SHADER_ENABLE_STRICTNESS, 0, device,
      nullptr, nullptr, &effect, nullptr, nullptr);
  if (FAILED(result)) {
    MessageBoxW(nullptr,
                u"The FX file cannot be located.  Please run this executable from the "
                u"directory that contains the FX file.",
                u"Error", MB_OK);
    return result;
  }

  // The technique and variables belong to the effect: they are not released separately and must
  // not be used once it is gone. An unknown name yields an invalid object rather than null, which
  // is why the calls can be chained.
  technique = effect->GetTechniqueByName("Render2");
  worldVariable = effect->GetVariableByName("World")->AsMatrix();
  viewVariable = effect->GetVariableByName("View")->AsMatrix();
  projectionVariable = effect->GetVariableByName("Projection")->AsMatrix();
  meshColorVariable = effect->GetVariableByName("vMeshColor")->AsVector();
  diffuseVariable = effect->GetVariableByName("txDiffuse")->AsShaderResource();

  // An effect without "Render2" or its pass 0 has no input signature: fail with the
  // description's result rather than read one.
  D3D10_PASS_DESC passDesc{};
  result = technique->GetPassByIndex(0)->GetDesc(&passDesc);
  if (FAILED(result)) return result;
  // The layout is matched against pass 0 only, yet Render uses it for every pass, so further
  // passes need a compatible input signature.
  result = device->CreateInputLayout(kOrbitalVertexLayout, std::size(kOrbitalVertexLayout),
                                     passDesc.pIAInputSignature, passDesc.IAInputSignatureSize,
                                     &inputLayout);
  if (FAILED(result)) return result;
  device->IASetInputLayout(inputLayout);
  return S_OK;
}

HRESULT TDXHydrogenScene::CreateVertexBuffer(ID3D10Device* device) {
  D3D10_BUFFER_DESC desc{};
  desc.ByteWidth = kVertexBufferBytes;
  desc.Usage = D3D10_USAGE_DEFAULT;
  desc.BindFlags = D3D10_BIND_VERTEX_BUFFER;
  D3D10_SUBRESOURCE_DATA initialData{};
  // CreateBuffer copies the points, so later changes to the array do not reach the buffer.
  initialData.pSysMem = vertices;
  return device->CreateBuffer(&desc, &initialData, &vertexBuffer);
}

// Render sets no buffer, topology or layout itself; it relies on what is bound here and in
// BindEffect staying bound.
void TDXHydrogenScene::BindVertexBuffer(ID3D10Device* device) {
  const UINT stride = kVertexStride;
  const UINT offset = 0;
  device->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
  device->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
}

int TDXHydrogenScene::Update(double time, float elapsedTime, void*) {
  camera.Advance(elapsedTime);

  const float t = static_cast<float>(time);
  // The angle comes from the absolute time, not from added steps. With the animation off, world
  // keeps its last angle; switched off at 1 s (60 degrees) and on again at 3 s, the cloud jumps to
  // 180 degrees.
  if (rotationAnimation) D3DXMatrixRotationY(&world, SpinAngle(t));
  // The channels run at rates 1, 3 and 5, so the colour repeats every 2 pi seconds; at t = 0 it is
  // (0.5, 1, 0.5).
  meshColor.x = CycleChannel(std::sin(static_cast<double>(t)));
  meshColor.y = CycleChannel(std::cos(static_cast<double>(3.0f * t)));
  meshColor.z = CycleChannel(std::sin(static_cast<double>(5.0f * t)));
  return 0;
}

int TDXHydrogenScene::Render(ID3D10Device* device, double, float, void*) {
  const FLOAT opaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  device->ClearRenderTargetView(DXUTGetD3D10RenderTargetView(), opaqueBlack);
  // Depth 1 is the farthest value. Only the depth flag is given, so the stencil argument has no
  // effect.
  device->ClearDepthStencilView(DXUTGetD3D10DepthStencilView(), D3D10_CLEAR_DEPTH, 1.0f, 0);

  // The variables must be set before Apply, which is what passes their values to the device.
  projectionVariable->SetMatrix(camera.ProjectionMatrix());
  viewVariable->SetMatrix(camera.ViewMatrix());
  worldVariable->SetMatrix(world);
  meshColorVariable->SetFloatVector(meshColor);

  D3D10_TECHNIQUE_DESC techniqueDesc{};
  technique->GetDesc(&techniqueDesc);
  for (UINT pass = 0; pass < techniqueDesc.Passes; ++pass) {
    technique->GetPassByIndex(pass)->Apply(0);
    device->Draw(kDrawnVertexCount, 0);
  }
  return 0;
}

HRESULT TDXHydrogenScene::Resize(ID3D10Device*, IDXGISwapChain*,
                                 const DXGI_SURFACE_DESC* backBufferDesc, void*) {
  FitCameraToBackBuffer(camera, backBufferDesc->Width, backBufferDesc->Height);
  // Set again on each resize, so roles assigned elsewhere last only until the next one.
  camera.SetMouseButtonRoles(ButtonMaskMiddle, ButtonMaskWheel, ButtonMaskLeft);
  return S_OK;
}

LRESULT TDXHydrogenScene::HandleMessage(HWND window, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
  return camera.HandleInputMessage(window, message, wParam, lParam);
}
