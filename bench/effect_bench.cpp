// Cost of the effect system: creating the viewer's effect from its file once the process
// is warm, one frame of 10000 points through the effect against the same frame drawn with
// raw GL calls and the same GLSL, and the sprite example's frame against the shipped
// effect's, on the headless device.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/raw_gl_frame.h"
#include "platform/d3d10/headless_device.h"
#include "platform/d3dx10/d3dx_math.h"
#include "platform/d3dx10/effect/effect.h"
#include "platform/win32/utf16.h"

namespace {

const std::string kEffectPath = ORBITAL_SOURCE_DIR "/media/Kelvorn.fx";
const std::string kSpriteEffectPath = ORBITAL_SOURCE_DIR "/media/examples/soft_sprites.fx";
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

ID3D10Effect* CreateEffect(ID3D10Device* device, const std::string& file = kEffectPath) {
  const std::u16string path = Utf8ToUtf16(file);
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

// The hydrogen scene's frame through an effect: its technique "Render2" applied pass by
// pass over a vertex buffer of the points, the bindings made once staying in force.
class EffectFrame {
 public:
  ~EffectFrame() {
    if (layout_ != nullptr) layout_->Release();
    if (buffer_ != nullptr) buffer_->Release();
    if (effect_ != nullptr) effect_->Release();
  }

  // Returns "" or why the frame cannot be drawn.
  std::string Create(ID3D10Device* device, const std::string& file,
                     const std::vector<PointVertex>& points) {
    device_ = device;
    effect_ = CreateEffect(device, file);
    if (effect_ == nullptr) return file + " does not compile";
    technique_ = effect_->GetTechniqueByName("Render2");
    world_ = effect_->GetVariableByName("World")->AsMatrix();
    view_ = effect_->GetVariableByName("View")->AsMatrix();
    projection_ = effect_->GetVariableByName("Projection")->AsMatrix();
    meshColor_ = effect_->GetVariableByName("vMeshColor")->AsVector();
    D3D10_PASS_DESC passDesc{};
    technique_->GetPassByIndex(0)->GetDesc(&passDesc);
    const D3D10_INPUT_ELEMENT_DESC elements[2] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 0, D3D10_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 16, D3D10_INPUT_PER_VERTEX_DATA, 0}};
    pointCount_ = static_cast<UINT>(points.size());
    const D3D10_BUFFER_DESC bufferDesc{pointCount_ * static_cast<UINT>(sizeof(PointVertex)),
                                       D3D10_USAGE_DEFAULT, D3D10_BIND_VERTEX_BUFFER, 0, 0};
    const D3D10_SUBRESOURCE_DATA data{points.data(), 0, 0};
    if (FAILED(device->CreateInputLayout(elements, 2, passDesc.pIAInputSignature,
                                         passDesc.IAInputSignatureSize, &layout_)) ||
        FAILED(device->CreateBuffer(&bufferDesc, &data, &buffer_))) {
      return "no input layout or vertex buffer for " + file;
    }
    return "";
  }

  // The input layout, the vertex buffer and the point-list topology, as the scene binds them.
  void Bind() {
    const UINT stride = sizeof(PointVertex), offset = 0;
    device_->IASetInputLayout(layout_);
    device_->IASetVertexBuffers(0, 1, &buffer_, &stride, &offset);
    device_->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  }

  // Needs Bind() first; its bindings stay in force across frames.
  void Draw(const FrameValues& values) {
    projection_->SetMatrix(values.projection);
    view_->SetMatrix(values.view);
    world_->SetMatrix(values.world);
    meshColor_->SetFloatVector(values.meshColor);
    D3D10_TECHNIQUE_DESC desc{};
    technique_->GetDesc(&desc);
    for (UINT pass = 0; pass < desc.Passes; ++pass) {
      technique_->GetPassByIndex(pass)->Apply(0);
      device_->Draw(pointCount_, 0);
    }
  }

 private:
  ID3D10Device* device_ = nullptr;
  ID3D10Effect* effect_ = nullptr;
  ID3D10EffectTechnique* technique_ = nullptr;
  ID3D10EffectMatrixVariable* world_ = nullptr;
  ID3D10EffectMatrixVariable* view_ = nullptr;
  ID3D10EffectMatrixVariable* projection_ = nullptr;
  ID3D10EffectVectorVariable* meshColor_ = nullptr;
  ID3D10InputLayout* layout_ = nullptr;
  ID3D10Buffer* buffer_ = nullptr;
  UINT pointCount_ = 0;
};

using Clock = std::chrono::steady_clock;
using Frame = std::function<void(const FrameValues&)>;

// Whether one frame, drawn on a cleared target, shows the cloud.
bool ShowsTheCloud(HeadlessDevice& headless, const Frame& draw, const FrameValues& values) {
  const FLOAT black[4] = {0, 0, 0, 1};
  headless.Device()->ClearRenderTargetView(headless.RenderTargetView(), black);
  draw(values);
  return headless.CountPixelsOtherThan(0x000000FF) >= kLeastCloudPixels;
}

// Two frames in turn, each timed on its own so that llvmpipe's drift hits both alike; sets
// the counters `<first>_frame_ms`, `<second>_frame_ms` and `ratio` (first over second).
// A frame that drew nothing would be cheap: each must show the cloud once after the
// warm-up, or nothing is timed.
void TimeInTurn(benchmark::State& state, HeadlessDevice& headless, const char* firstName,
                const Frame& first, const char* secondName, const Frame& second) {
  Clock::duration firstTime{}, secondTime{};
  int frame = 0;
  for (int warmUp = 0; warmUp < 5; ++warmUp) {
    first(ValuesOfFrame(frame));
    second(ValuesOfFrame(frame++));
  }
  for (const auto& [name, draw] : {std::pair{firstName, &first}, std::pair{secondName, &second}}) {
    if (!ShowsTheCloud(headless, *draw, ValuesOfFrame(frame))) {
      return state.SkipWithError((std::string("the ") + name + " frame shows no cloud").c_str());
    }
  }
  for (auto _ : state) {
    const FrameValues values = ValuesOfFrame(frame++);
    const bool firstFirst = frame % 2 == 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto start = Clock::now();
      if ((turn == 0) == firstFirst) {
        first(values);
        firstTime += Clock::now() - start;
      } else {
        second(values);
        secondTime += Clock::now() - start;
      }
    }
  }
  const double iterations = static_cast<double>(state.iterations());
  state.counters[std::string(firstName) + "_frame_ms"] =
      std::chrono::duration<double, std::milli>(firstTime).count() / iterations;
  state.counters[std::string(secondName) + "_frame_ms"] =
      std::chrono::duration<double, std::milli>(secondTime).count() / iterations;
  state.counters["ratio"] =
      static_cast<double>(firstTime.count()) / static_cast<double>(secondTime.count());
}

void frame_vs_raw_gl(benchmark::State& state) {
  const std::unique_ptr<HeadlessDevice> headless = HeadlessDevice::Create(640, 480);
  if (headless == nullptr) return state.SkipWithError("no headless device");
  const std::vector<PointVertex> points = CloudOfPoints();
  EffectFrame effect;
  std::string error = effect.Create(headless->Device(), kEffectPath, points);
  if (!error.empty()) return state.SkipWithError(error.c_str());

  RawGlFrame raw;
  KelvornGlsl glsl;
  if (!TranslateKelvorn(kEffectPath, &glsl, &error) || !raw.Create(glsl, points, error))
    return state.SkipWithError(error.c_str());
  effect.Bind();
  TimeInTurn(
      state, *headless, "effect",
      [&](const FrameValues& values) {
        effect.Draw(values);
        glFinish();
      },
      "raw_gl",
      [&](const FrameValues& values) {
        raw.Draw(values);
        glFinish();
      });
}
BENCHMARK(frame_vs_raw_gl)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The soft-sprite example against the shipped effect on the same cloud, each frame cleared
// first as the scene clears it.
void sprite_frame_vs_shipped(benchmark::State& state) {
  const std::unique_ptr<HeadlessDevice> headless = HeadlessDevice::Create(640, 480);
  if (headless == nullptr) return state.SkipWithError("no headless device");
  ID3D10Device* device = headless->Device();
  const std::vector<PointVertex> points = CloudOfPoints();
  EffectFrame sprites, shipped;
  std::string error = sprites.Create(device, kSpriteEffectPath, points);
  if (error.empty()) error = shipped.Create(device, kEffectPath, points);
  if (!error.empty()) return state.SkipWithError(error.c_str());

  const auto cleared = [&](EffectFrame& effect) {
    return [&](const FrameValues& values) {
      const float black[4] = {0, 0, 0, 1};
      device->ClearRenderTargetView(headless->RenderTargetView(), black);
      device->ClearDepthStencilView(headless->DepthStencilView(), D3D10_CLEAR_DEPTH, 1.0f, 0);
      effect.Bind();  // the two effects take turns
      effect.Draw(values);
      glFinish();
    };
  };
  TimeInTurn(state, *headless, "sprite", cleared(sprites), "shipped", cleared(shipped));
}
BENCHMARK(sprite_frame_vs_shipped)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
