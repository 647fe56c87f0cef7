// The first effect creation in a fresh process, as the viewer meets it at start-up: prints
// its time in milliseconds (the headless device is made before the clock starts).
#include <chrono>
#include <cstdio>

#include "platform/d3d10/headless_device.h"
#include "platform/d3dx10/effect/effect.h"
#include "platform/win32/utf16.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: effect_cold_start EFFECT.fx\n");
    return 2;
  }
  const std::unique_ptr<HeadlessDevice> headless = HeadlessDevice::Create(640, 480);
  if (headless == nullptr) return 1;
  const std::u16string path = Utf8ToUtf16(argv[1]);
  ID3D10Effect* effect = nullptr;
  const auto start = std::chrono::steady_clock::now();
  const HRESULT result = D3DX10CreateEffectFromFileW(
      path.c_str(), nullptr, nullptr, "fx_4_0", D3D10_SHADER_ENABLE_STRICTNESS, 0,
      headless->Device(), nullptr, nullptr, &effect, nullptr, nullptr);
  const auto end = std::chrono::steady_clock::now();
  if (FAILED(result)) return 1;
  effect->Release();
  std::printf("%.3f\n", std::chrono::duration<double, std::milli>(end - start).count());
  return 0;
}
