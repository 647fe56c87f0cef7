// The surface scene: the mesh in the viewer's frame, the effect, and the spin.
#include "tools/orbital-render/surface_scene.h"

#include <cstddef>
#include <iterator>
#include <utility>

#include "platform/framework/framework.h"
#include "platform/win32/message_box.h"
#include "scene/cloud_view.h"
#include "scene/point_file.h"
#include "scene/start_view.h"

namespace {

// Converts surface meshes into vertex and index buffers and draws them through one effect. The
// constructor converts the first frame in memory, CreateResources binds the effect and uploads
// that frame, and ShowFrame repeats the conversion and upload for another one. The converted
// arrays are kept after the upload because Render takes its index count from them. The offsets 0,
// 12 and 24 here follow DrawnVertex, three floats of position, three of normal and four of colour,
// and must change with it.
const D3D10_INPUT_ELEMENT_DESC kLayout[] = {
    {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"NORMAL", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 12, D3D10_INPUT_PER_VERTEX_DATA, 0},
    {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 24, D3D10_INPUT_PER_VERTEX_DATA, 0},
};

// An immutable buffer gets its contents at creation and cannot be refilled, so the data is passed
// here. Direct3D refuses a buffer of zero bytes, so elements must not be empty.
template <typename Element>
HRESULT CreateImmutableBuffer(ID3D10Device* device, const std::vector<Element>& elements, UINT bindFlags,
                              ID3D10Buffer** buffer) {
  const D3D10_BUFFER_DESC desc{static_cast<UINT>(elements.size() * sizeof(Element)),
                               D3D10_USAGE_IMMUTABLE, bindFlags, 0, 0};
  const D3D10_SUBRESOURCE_DATA data{elements.data(), 0, 0};
  return device->CreateBuffer(&desc, &data, buffer);
}

}  // namespace

// The parameter hides the member and has been moved from by the time the body runs, hence
// this->frames. The scale has to be set before ConvertMesh, which multiplies by it.
SurfaceScene::SurfaceScene(std::vector<const SurfaceMesh*> frames, double scale)
    : frames(std::move(frames)), units(static_cast<float>(scale)) {
  ConvertMesh(*this->frames[0]);
}

// Clearing keeps the arrays' capacity, so later frames of similar size reuse the memory.
void SurfaceScene::ConvertMesh(const SurfaceMesh& mesh) {
  vertices.clear();
  indices.clear();
  vertices.reserve(mesh.vertices.size());
  for (const SurfaceVertex& v : mesh.vertices) {
    // Swaps y and z for the viewer's frame. With units = 2 the point (1, 2, 3) becomes (2, 6, 4).
    // Normals are swapped but not scaled, so they stay unit vectors.
    vertices.push_back({{v.position[0] * units, v.position[2] * units, v.position[1] * units},
                        {v.normal[0], v.normal[2], v.normal[1]},
                        ColorOfSign(v.sign)});
  }
  indices.reserve(3 * mesh.triangles.size());
  // Vertices were copied in order, so the mesh's own indices still hold.
  for (const auto& triangle : mesh.triangles) indices.insert(indices.end(), triangle.begin(), triangle.end());
}

// The technique and the matrix variables are not released: they belong to the effect and end with
// it.
SurfaceScene::~SurfaceScene() {
  SafeRelease(indexBuffer);
  SafeRelease(vertexBuffer);
  SafeRelease(inputLayout);
  SafeRelease(effect);
}

// When a step fails, what was already created stays held until the destructor releases it.
HRESULT SurfaceScene::CreateResources(ID3D10Device* device) {
  HRESULT result = BindEffect(device);
  if (SUCCEEDED(result)) result = UploadMesh(device);
  if (FAILED(result)) return result;
  camera.SetViewPoint(kStartEye, kStartTarget);
  return S_OK;
}

HRESULT SurfaceScene::BindEffect(ID3D10Device* device) {
  HRESULT result = D3DX10CreateEffectFromFileW(u"surface.fx", nullptr, nullptr, "fx_4_0",
                                               D3D10_SHADER_ENABLE_STRICTNESS, 0, device, nullptr,
                                               nullptr, &effect, nullptr, nullptr);
  if (FAILED(result)) {
    MessageBoxW(nullptr, u"surface.fx cannot be used: see the compiler's messages above.", u"Error",
                MB_OK);
    return result;
  }
  technique = effect->GetTechniqueByName("Surface");
  worldVariable = effect->GetVariableByName("World")->AsMatrix();
  viewVariable = effect->GetVariableByName("View")->AsMatrix();
  projectionVariable = effect->GetVariableByName("Projection")->AsMatrix();
  D3D10_PASS_DESC passDesc{};
  // The layout is matched against the vertex shader's input signature, which the pass description
  // carries, so the effect has to be compiled first. Render uses this one layout for every pass.
  result = technique->GetPassByIndex(0)->GetDesc(&passDesc);
  if (FAILED(result)) return result;
  return device->CreateInputLayout(kLayout, std::size(kLayout), passDesc.pIAInputSignature,
                                   passDesc.IAInputSignatureSize, &inputLayout);
}

HRESULT SurfaceScene::UploadMesh(ID3D10Device* device) {
  // An empty mesh is no failure: no buffers are made and Render shows only the background. The
  // index buffer is created last, so when it exists the vertex buffer does too.
  if (indices.empty()) return S_OK;
  HRESULT result = CreateImmutableBuffer(device, vertices, D3D10_BIND_VERTEX_BUFFER, &vertexBuffer);
  if (SUCCEEDED(result))
    result = CreateImmutableBuffer(device, indices, D3D10_BIND_INDEX_BUFFER, &indexBuffer);
  return result;
}

HRESULT SurfaceScene::ShowFrame(ID3D10Device* device, unsigned index) {
  // Frame 0 was converted by the constructor and uploaded by CreateResources, so asking for it
  // first costs nothing. The index must be below the number of frames.
  if (index == shownFrame) return S_OK;
  ConvertMesh(*frames[index]);
  shownFrame = index;
  // Each frame's mesh has its own size: new buffers rather than refilled ones.
  SafeRelease(indexBuffer);
  SafeRelease(vertexBuffer);
  return UploadMesh(device);
}

int SurfaceScene::Update(double time, float elapsedTime, void*) {
  camera.Advance(elapsedTime);
  // The angle comes from the absolute time, not from summed steps, so a given time gives the same
  // pose at any frame rate. With the animation off, world keeps its last value, at first the
  // identity.
  if (rotationAnimation) D3DXMatrixRotationY(&world, SpinAngle(static_cast<float>(time)));
  return 0;
}

int SurfaceScene::Render(ID3D10Device* device, double, float, void*) {
  const FLOAT opaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  device->ClearRenderTargetView(DXUTGetD3D10RenderTargetView(), opaqueBlack);
  device->ClearDepthStencilView(DXUTGetD3D10DepthStencilView(), D3D10_CLEAR_DEPTH, 1.0f, 0);
  // Tested after the clears, so an empty mesh still gives a black picture and not the previous
  // frame's content.
  if (indexBuffer == nullptr) return 0;

  // The matrices must be set before Apply below, which is what passes the effect's values on to
  // the device.
  projectionVariable->SetMatrix(camera.ProjectionMatrix());
  viewVariable->SetMatrix(camera.ViewMatrix());
  worldVariable->SetMatrix(world);
  const UINT stride = sizeof(DrawnVertex);
  const UINT offset = 0;
  device->IASetInputLayout(inputLayout);
  device->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
  device->IASetIndexBuffer(indexBuffer, DXGI_FORMAT_R32_UINT, 0);
  device->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
  D3D10_TECHNIQUE_DESC techniqueDesc{};
  technique->GetDesc(&techniqueDesc);
  for (UINT pass = 0; pass < techniqueDesc.Passes; ++pass) {
    technique->GetPassByIndex(pass)->Apply(0);
    device->DrawIndexed(static_cast<UINT>(indices.size()), 0, 0);
  }
  return 0;
}

// The viewer's projection and arcball, so the surface is framed as the cloud is.
HRESULT SurfaceScene::Resize(ID3D10Device*, IDXGISwapChain*, const DXGI_SURFACE_DESC* backBufferDesc,
                             void*) {
  FitCameraToBackBuffer(camera, backBufferDesc->Width, backBufferDesc->Height);
  return S_OK;
}
