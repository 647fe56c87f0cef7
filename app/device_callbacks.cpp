// The device and frame callbacks.
#include "app/device_callbacks.h"

#include "app/shell_globals.h"
#include "platform/framework/dialogs/resource_cache.h"
#include "scene/hydrogen_scene.h"

namespace {

// Builds, resizes, draws and tears down what depends on the Direct3D 10 device. Creation fills the
// shell's globals step by step, and destruction copes with a partly filled set, so it serves both
// a failed creation and the normal end. Resizing and the frame callbacks use the scene without a
// null check, so they rely on a creation that succeeded.
constexpr FLOAT kSettingsBackground[4] = {0.0f, 0.125f, 0.3f, 1.0f};

// The steps of CreateDeviceObjects; the first negative result ends them.
HRESULT MakeDeviceObjects(ID3D10Device* device) {
  HRESULT result = dialogResources.OnD3D10CreateDevice(device);
  if (FAILED(result)) return result;
  result = settingsDialog.OnD3D10CreateDevice(device);
  if (FAILED(result)) return result;
  result = D3DX10CreateFontW(device, 15, 0, FW_BOLD, 1, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             u"Arial", &font);
  if (FAILED(result)) return result;
  result = D3DX10CreateSprite(device, 512, &sprite);
  if (FAILED(result)) return result;
  // Built from the font and the sprite, so both must exist by now.
  textWriter = new CDXUTTextHelper(font, sprite, 15);
  scene = new TDXHydrogenScene();
  // The global already holds the scene here, so DestroyDeviceObjects can delete it if its
  // resources fail.
  return scene->CreateResources(device);
}

}  // namespace

bool AcceptDevice(UINT, UINT, D3D10_DRIVER_TYPE, DXGI_FORMAT, bool, void*) { return true; }

bool AdjustDeviceSettings(DXUTDeviceSettings*, void*) { return true; }

HRESULT CreateDeviceObjects(ID3D10Device* device, const DXGI_SURFACE_DESC*, void*) {
  const HRESULT result = MakeDeviceObjects(device);
  // The framework calls DestroyDeviceObjects only for a device whose creation succeeded,
  // so what the earlier steps made is released here at once.
  if (FAILED(result)) DestroyDeviceObjects(nullptr);
  return result;
}

HRESULT ResizeDeviceObjects(ID3D10Device* device, IDXGISwapChain* swapChain,
                            const DXGI_SURFACE_DESC* backBufferDesc, void* userContext) {
  HRESULT result = dialogResources.OnD3D10ResizedSwapChain(device, backBufferDesc);
  if (FAILED(result)) return result;
  result = settingsDialog.OnD3D10ResizedSwapChain(device, backBufferDesc);
  if (FAILED(result)) return result;
  // A back buffer 640 wide puts the panel's left edge at 640 - 170 = 470.
  hud.SetLocation(static_cast<int>(backBufferDesc->Width) - kHudSize, 0);
  hud.SetSize(kHudSize, kHudSize);
  return scene->Resize(device, swapChain, backBufferDesc, userContext);
}

void UpdateFrame(double time, float elapsedTime, void* userContext) {
  // Runs while the settings dialog is shown too; only the scene's drawing pauses then.
  scene->Update(time, elapsedTime, userContext);
}

void RenderFrame(ID3D10Device* device, double time, float elapsedTime, void* userContext) {
  if (settingsDialog.IsActive()) {
    device->ClearRenderTargetView(DXUTGetD3D10RenderTargetView(), kSettingsBackground);
    settingsDialog.OnRender(elapsedTime);
    return;
  }
  scene->Render(device, time, elapsedTime, userContext);
  // Drawn after the scene so that the buttons lie on top of it.
  hud.OnRender(elapsedTime);
}

void ReleaseSwapChainObjects(void*) { dialogResources.OnD3D10ReleasingSwapChain(); }

void DestroyDeviceObjects(void*) {
  dialogResources.OnD3D10DestroyDevice();
  settingsDialog.OnD3D10DestroyDevice();
  DXUTGetGlobalResourceCache().OnDestroyDevice();
  SafeRelease(font);
  SafeRelease(sprite);
  delete textWriter;
  textWriter = nullptr;
  delete scene;
  // HandleHudEvent and RouteMessage test this pointer, so it must be null until the next device
  // makes a scene.
  scene = nullptr;
}
