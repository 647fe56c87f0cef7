// Cost of the effect system: creating the viewer's effect from its file once the process
// is warm, and one frame of 10000 points through the effect against the same frame drawn
// with raw GL calls and the same GLSL, on the headless device.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/raw_gl_frame.h"
#include "platform/d3d10/headless_device.h"
#include "platform/d3dx10/d3dx_math.h"
#include "platform/d3dx10/effect/effect.h"
#include "platform/win32/utf16.h"

namespace {

const std::string kEffectPath = ORBITAL_SOURCE_DIR "/media/Kelvorn.fx";
constexpr UINT kPointCount = 10000;
// Pixels that a frame of the cloud lights at the least (its points overlap a little).
constexpr std::size_t kLeastCloudPixels = kPointCount / 4;

std::vector<PointVertex> CloudOfPoints() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> coordinate(-2.0f, 2.0f);
  std::vector<PointVertex> points(kPointCount);
  for (UINT i = 0; i < kPointCount; ++i) {
    const bool positive = i % 2 == 0;
    points[i] = {{coordinate(random), coordinate(random), coordinate(random), 1},
                 {positive ? 0.8f : 0.1f, positive ? 0.1f : 0.8f, 0.9f, 1}};
  }
  return points;
}

ID3D10Effect* CreateEffect(ID3D10Device* device) {
  const std::u16string path = Utf8ToUtf16(kEffectPath);
  ID3D10Effect* effect = nullptr;
  D3DX10CreateEffectFromFileW(path.c_str(), nullptr, nullptr, "fx_4_0",
                              D3D10_SHADER_ENABLE_STRICTNESS, 0, device, nullptr, nullptr, &effect,
                              nullptr, nullptr);
  return effect;
}

void effect_create_warm(benchmark::State& state) {
  const std::unique_ptr<HeadlessDevice> headless = HeadlessDevice::Create(640, 480);
  if (headless == nullptr) return state.SkipWithError("no headless device");
  ID3D10Effect* first = CreateEffect(headless->Device());
  if (first == nullptr) return state.SkipWithError("the effect does not compile");
  first->Release();
  for (auto _ : state) {
    ID3D10Effect* effect = CreateEffect(headless->Device());
    benchmark::DoNotOptimize(effect);
    effect->Release();
  }
}
BENCHMARK(effect_create_warm)->Unit(benchmark::kMillisecond);

// Both frames in turn, each timed on its own so that llvmpipe's drift hits both alike.
void frame_vs_raw_gl(benchmark::State& state) {
  const std::unique_ptr<HeadlessDevice> headless = HeadlessDevice::Create(640, 480);
  if (headless == nullptr) return state.SkipWithError("no headless device");
  ID3D10Device* device = headless->Device();
  ID3D10Effect* effect = CreateEffect(device);
  if (effect == nullptr) return state.SkipWithError("the effect does not compile");
  const std::vector<PointVertex> points = CloudOfPoints();

  ID3D10EffectTechnique* technique = effect->GetTechniqueByName("Render2");
  ID3D10EffectMatrixVariable* world = effect->GetVariableByName("World")->AsMatrix();
  ID3D10EffectMatrixVariable* view = effect->GetVariableByName("View")->AsMatrix();
  ID3D10EffectMatrixVariable* projection = effect->GetVariableByName("Projection")->AsMatrix();
  ID3D10EffectVectorVariable* meshColor = effect->GetVariableByName("vMeshColor")->AsVector();
  D3D10_PASS_DESC passDesc{};
  technique->GetPassByIndex(0)->GetDesc(&passDesc);
  const D3D10_INPUT_ELEMENT_DESC elements[2] = {
      {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
      {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D10_INPUT_PER_VERTEX_DATA, 0}};
  ID3D10InputLayout* layout = nullptr;
  ID3D10Buffer* buffer = nullptr;
  const D3D10_BUFFER_DESC bufferDesc{kPointCount * sizeof(PointVertex), D3D10_USAGE_DEFAULT,
                                     D3D10_BIND_VERTEX_BUFFER, 0, 0};
  const D3D10_SUBRESOURCE_DATA data{points.data(), 0, 0};
  if (FAILED(device->CreateInputLayout(elements, 2, passDesc.pIAInputSignature,
                                       passDesc.IAInputSignatureSize, &layout)) ||
      FAILED(device->CreateBuffer(&bufferDesc, &data, &buffer))) {
    return state.SkipWithError("no input layout or vertex buffer");
  }
  const UINT stride = sizeof(PointVertex), offset = 0;

  RawGlFrame raw;
  KelvornGlsl glsl;
  std::string error;
  if (!TranslateKelvorn(kEffectPath, &glsl, &error) || !raw.Create(glsl, points, error))
    return state.SkipWithError(error.c_str());
  const auto rawFrame = [&](const FrameValues& values) {
    raw.Draw(values);
    glFinish();
  };

  // As the hydrogen scene draws: the bindings made once stay in force.
  device->IASetInputLayout(layout);
  device->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
  device->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  const auto effectFrame = [&](const FrameValues& values) {
    projection->SetMatrix(values.projection);
    view->SetMatrix(values.view);
    world->SetMatrix(values.world);
    meshColor->SetFloatVector(values.meshColor);
    D3D10_TECHNIQUE_DESC desc{};
    technique->GetDesc(&desc);
    for (UINT pass = 0; pass < desc.Passes; ++pass) {
      technique->GetPassByIndex(pass)->Apply(0);
      device->Draw(kPointCount, 0);
    }
    glFinish();
  };

  using Clock = std::chrono::steady_clock;
  Clock::duration effectTime{}, rawTime{};
  int frame = 0;
  for (int warmUp = 0; warmUp < 5; ++warmUp) {
    effectFrame(ValuesOfFrame(frame));
    rawFrame(ValuesOfFrame(frame++));
  }
  // A frame that drew nothing would be cheap: each way must show the cloud once before it
  // is timed.
  const auto cloudPixels = [&](const auto& drawFrame) {
    const FLOAT black[4] = {0, 0, 0, 1};
    device->ClearRenderTargetView(headless->RenderTargetView(), black);
    drawFrame(ValuesOfFrame(frame));
    return headless->CountPixelsOtherThan(0x000000FF);
  };
  if (cloudPixels(effectFrame) < kLeastCloudPixels)
    return state.SkipWithError("the effect's frame shows no cloud");
  if (cloudPixels(rawFrame) < kLeastCloudPixels)
    return state.SkipWithError("the raw GL frame shows no cloud");
  for (auto _ : state) {
    const FrameValues values = ValuesOfFrame(frame++);
    const bool effectFirst = frame % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn == 0) == effectFirst) {
        effectFrame(values);
        effectTime += Clock::now() - start;
      } else {
        rawFrame(values);
        rawTime += Clock::now() - start;
      }
    }
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters["effect_frame_ms"] =
      std::chrono::duration<double, std::milli>(effectTime).count() / iterations;
  state.counters["raw_gl_frame_ms"] =
      std::chrono::duration<double, std::milli>(rawTime).count() / iterations;
  state.counters["ratio"] =
      static_cast<double>(effectTime.count()) / static_cast<double>(rawTime.count());
  layout->Release();
  buffer->Release();
  effect->Release();
}
BENCHMARK(frame_vs_raw_gl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
