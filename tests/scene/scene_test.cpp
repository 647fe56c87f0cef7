// The hydrogen scene on a headless device: effect binding and its failures, the bindings it
// leaves, the spin and mesh colour over time, resizing, input roles and teardown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <utility>

#include "platform/d3d10/live_objects.h"
#include "platform/win32/window_messages.h"
#include "tests/scene/data_file_path_for_tests.h"
#include "tests/scene/scene_fixture.h"
#include "tests/scene/stderr_capture.h"
#include "tests/scene/temporary_directory.h"
#include "tests/support/recording_platform.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// Allowed difference per matrix element where the expected value is computed by another route than
// the scene's.
constexpr float kTolerance = 1e-5f;
// Matched against a whole captured line, caption included, so any change of wording or spacing
// makes the test fail.
const char kMissingEffectMessage[] =
    "Error: The FX file cannot be located.  Please run this executable from the directory "
    "that contains the FX file.";

D3DXMATRIX Identity() {
  D3DXMATRIX m;
  D3DXMatrixIdentity(&m);
  return m;
}

D3DXMATRIX RotationY(float angle) {
  D3DXMATRIX m;
  D3DXMatrixRotationY(&m, angle);
  return m;
}

// The view the camera is expected to start with. The eye lies sqrt(0 + 9 + 36) = sqrt(45), about
// 6.708, from the target, the distance the wheel and drag tests count from.
D3DXMATRIX StartView() {
  const D3DXVECTOR3 eye(0, 3, -6), target(0, 0, 0), up(0, 1, 0);
  D3DXMATRIX m;
  D3DXMatrixLookAtLH(&m, &eye, &target, &up);
  return m;
}

// Failures name the element by row and column counted from 1, so i = 0, j = 1 prints "element 12",
// matching the member _12.
void ExpectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected,
                float tolerance = kTolerance) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      EXPECT_NEAR(actual(i, j), expected(i, j), tolerance) << "element " << i + 1 << j + 1;
}

// The distance from the eye to the target point at the origin.
float EyeDistance(const D3DXMATRIX& view) {
  // With row vectors the fourth row is where the view takes the origin. A view only rotates and
  // moves, so that vector's length is the eye's distance from the origin.
  const D3DXVECTOR3 originInView(view._41, view._42, view._43);
  return D3DXVec3Length(&originInView);
}

// Packs a mouse position as window messages carry it, y in the high 16 bits and x in the low: (80,
// 60) gives 60 * 65536 + 80 = 3932240. The mask keeps the sign bits of a negative x out of y.
LPARAM PointParam(int x, int y) { return static_cast<LPARAM>((y << 16) | (x & 0xFFFF)); }

class HydrogenScene : public SceneFixture {
 protected:
  // A failed ASSERT here returns only from this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE to stop before using a scene that was not made.
  void CreateReady() {
    ASSERT_EQ(CreateScene(), S_OK);
    ResizeToDevice();
  }
};

// Nothing is drawn or updated here: the bindings read back from the device are those creation
// itself left, and the world matrix is still the identity.
TEST_F(HydrogenScene, BindsTheShippedEffectAndLeavesItsBindingsInForce) {
  std::vector<std::string> messages;
  HRESULT result = E_FAIL;
  messages = StderrLinesOf([&] { result = CreateScene(); });
  ASSERT_EQ(result, S_OK);
  EXPECT_THAT(messages, IsEmpty());

  EXPECT_TRUE(scene->technique->IsValid());
  EXPECT_TRUE(scene->worldVariable->IsValid());
  EXPECT_TRUE(scene->viewVariable->IsValid());
  EXPECT_TRUE(scene->projectionVariable->IsValid());
  EXPECT_TRUE(scene->meshColorVariable->IsValid());
  EXPECT_TRUE(scene->diffuseVariable->IsValid());

  // The IAGet calls add a reference to what they return, hence a SafeRelease after each
  // comparison.
  ID3D10InputLayout* layout = nullptr;
  Device()->IAGetInputLayout(&layout);
  EXPECT_EQ(layout, scene->inputLayout);
  SafeRelease(layout);

  ID3D10Buffer* buffer = nullptr;
  // The offset starts at 1 so that the expected 0 must have been written by the call.
  UINT stride = 0, offset = 1;
  Device()->IAGetVertexBuffers(0, 1, &buffer, &stride, &offset);
  EXPECT_EQ(buffer, scene->vertexBuffer);
  EXPECT_EQ(stride, 32u);
  EXPECT_EQ(offset, 0u);
  SafeRelease(buffer);

  D3D10_BUFFER_DESC desc{};
  scene->vertexBuffer->GetDesc(&desc);
  // 10,000 vertices of 32 bytes, each being two vectors of four floats.
  EXPECT_EQ(desc.ByteWidth, 320000u);
  EXPECT_EQ(desc.Usage, D3D10_USAGE_DEFAULT);
  EXPECT_EQ(desc.BindFlags, UINT{D3D10_BIND_VERTEX_BUFFER});
  EXPECT_EQ(desc.CPUAccessFlags, 0u);

  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;
  Device()->IAGetPrimitiveTopology(&topology);
  EXPECT_EQ(topology, D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);

  EXPECT_EQ(scene->world, Identity());
  ExpectNear(scene->camera.ViewMatrix(), StartView());
}

TEST_F(HydrogenScene, WithoutTheEffectFileShowsTheMessageAndFails) {
  TemporaryDirectory empty;
  RunFrom(empty.path());
  HRESULT result = S_OK;
  const auto messages = StderrLinesOf([&] { result = CreateScene(); });
  // Failure codes are negative HRESULTs, so any of them passes.
  EXPECT_LT(result, 0);
  EXPECT_THAT(messages, Contains(kMissingEffectMessage));
  EXPECT_EQ(scene->effect, nullptr);
  EXPECT_EQ(scene->inputLayout, nullptr);
  EXPECT_EQ(scene->vertexBuffer, nullptr);
}

// A name the effect lacks yields an invalid variable object, not a null pointer, so IsValid can
// still be called on it. Drawing a frame shows that setting the colour through it is harmless and
// silent.
TEST_F(HydrogenScene, AcceptsAnEffectWithoutMeshColour) {
  RunWithEffect("no_mesh_color.fx");
  ASSERT_EQ(CreateScene(), S_OK);
  ResizeToDevice();
  EXPECT_FALSE(scene->meshColorVariable->IsValid());
  const auto messages = StderrLinesOf([&] { DrawFrameAt(1.0); });
  EXPECT_THAT(messages, IsEmpty());
}

// The effect is loaded before the technique is looked up, so it is held when creation fails, while
// the input layout is not yet made.
TEST_F(HydrogenScene, AnEffectWithoutRender2FailsWithoutAMessage) {
  RunWithEffect("no_render2.fx");
  HRESULT result = S_OK;
  const auto messages = StderrLinesOf([&] { result = CreateScene(); });
  EXPECT_LT(result, 0);
  EXPECT_THAT(messages, Not(Contains(kMissingEffectMessage)));
  EXPECT_NE(scene->effect, nullptr);
  EXPECT_EQ(scene->inputLayout, nullptr);
}

// Creation stops between the effect and the vertex buffer. The count is taken before CreateScene,
// so equality after the reset shows that the scene's destructor releases what a half-finished
// creation left.
TEST_F(HydrogenScene, AnInputTheLayoutCannotFeedFailsAndTheEffectIsStillReleased) {
  RunWithEffect("needs_texcoord.fx");
  const std::size_t before = LiveDeviceObjectCount();
  HRESULT result = S_OK;
  const auto messages = StderrLinesOf([&] { result = CreateScene(); });
  EXPECT_LT(result, 0);
  EXPECT_THAT(messages, Not(Contains(kMissingEffectMessage)));  // the device may say why
  EXPECT_NE(scene->effect, nullptr);
  EXPECT_EQ(scene->vertexBuffer, nullptr);
  scene.reset();
  EXPECT_EQ(LiveDeviceObjectCount(), before);
}

TEST_F(HydrogenScene, ReleasesEveryDeviceObjectItMade) {
  const std::size_t before = LiveDeviceObjectCount();
  ASSERT_NO_FATAL_FAILURE(CreateReady());
  DrawFrameAt(0.5);
  // Without this check the final equality would also hold if the scene had made nothing.
  EXPECT_GT(LiveDeviceObjectCount(), before);
  Device()->ClearState();  // unbind, so that the released objects are freed at once
  scene.reset();
  EXPECT_EQ(LiveDeviceObjectCount(), before);
}

TEST_F(HydrogenScene, AMissingPointFileStillGivesAWorkingSceneOfZeroVertices) {
  SetDataFilePath("no such orbital.dat");
  HRESULT result = E_FAIL;
  const auto messages = StderrLinesOf([&] { result = CreateScene(); });
  // ElementsAre demands exactly this one line, so the failure must be reported once only.
  EXPECT_THAT(messages, ElementsAre("ファイルが開けません: no such orbital.dat"));
  EXPECT_EQ(result, S_OK);
  for (std::size_t i = 0; i < kOrbitalPointCount; ++i) {
    const OrbitalVertex& v = scene->vertices[i];
    // ASSERT ends the test at the first vertex that is not zero, instead of reporting up to
    // 10,000.
    ASSERT_EQ(v.position, D3DXVECTOR4(0, 0, 0, 0)) << i;
    ASSERT_EQ(v.color, D3DXVECTOR4(0, 0, 0, 0)) << i;
  }
}

TEST_F(HydrogenScene, MeshColourStartsGreyAndIsHalfGreenHalfAtTimeZero) {
  ASSERT_NO_FATAL_FAILURE(CreateReady());
  EXPECT_EQ(scene->meshColor, D3DXVECTOR4(0.7f, 0.7f, 0.7f, 1.0f));
  scene->Update(0.0, 0.0f, nullptr);
  // Each channel is (wave + 1) * 0.5: sin 0 = 0 gives 0.5 for red and blue, cos 0 = 1 gives 1 for
  // green.
  EXPECT_EQ(scene->meshColor, D3DXVECTOR4(0.5f, 1.0f, 0.5f, 1.0f));
  EXPECT_EQ(scene->world, RotationY(0.0f));
}

TEST_F(HydrogenScene, MeshColourFollowsTheTimeAsAFloat) {
  ASSERT_NO_FATAL_FAILURE(CreateReady());
  const double time = 2.0000001234;  // not a float: the colour uses the float nearest
  scene->Update(time, 0.0f, nullptr);
  const float t = static_cast<float>(time);
  EXPECT_EQ(scene->meshColor.x, static_cast<float>((std::sin(double{t}) + 1.0) * 0.5));
  // The multiple of t is formed in float and only then widened for the cosine; the result is
  // rounded to float at the end. Multiplying in double could change the last bit and break the
  // exact comparison.
  EXPECT_EQ(scene->meshColor.y, static_cast<float>((std::cos(double{3.0f * t}) + 1.0) * 0.5));
  EXPECT_EQ(scene->meshColor.z, static_cast<float>((std::sin(double{5.0f * t}) + 1.0) * 0.5));
  EXPECT_EQ(scene->meshColor.w, 1.0f);
}

// The angle is the float product t x pi x (1/180) x 60 taken from the left: at 1 s, 2 s and
// 3.7 s that is not the float nearest the exact angle, which a product in double gives.
TEST_F(HydrogenScene, TurnsSixtyDegreesPerSecondAFullCircleInSixSeconds) {
  ASSERT_NO_FATAL_FAILURE(CreateReady());
  for (const double time : {0.75, 1.0, 1.5, 2.0, 3.0, 3.7, 6.0, 7.5}) {
    scene->Update(time, 0.0f, nullptr);
    SCOPED_TRACE(time);
    // First the angle by definition, within tolerance: 1.5 s is a quarter turn, and 7.5 s, a full
    // turn later, is the same one.
    ExpectNear(scene->world, RotationY(static_cast<float>(time / 6.0 * 2.0 * std::numbers::pi)),
               1e-5f);
    const float t = static_cast<float>(time);
    // Then the exact bits, which depend on the order of the float products.
    EXPECT_EQ(scene->world, RotationY(t * 3.1415927f * 0.0055555557f * 60.0f));
  }
  scene->Update(6.0, 0.0f, nullptr);
  ExpectNear(scene->world, Identity());
}

// The angle comes from the absolute time, not from a sum of steps, so time spent with the spin off
// is not subtracted when it resumes: 4.5 s gives 4.5 * 60 = 270 degrees.
TEST_F(HydrogenScene, SpinOffFreezesTheAngleAndOnJumpsToTheTimesAngle) {
  ASSERT_NO_FATAL_FAILURE(CreateReady());
  scene->Update(1.0, 0.0f, nullptr);
  const D3DXMATRIX atOneSecond = scene->world;

  scene->rotationAnimation = false;
  scene->Update(2.0, 0.0f, nullptr);
  EXPECT_EQ(scene->world, atOneSecond);
  const D3DXVECTOR4 colourAtTwo = scene->meshColor;
  scene->Update(2.5, 0.0f, nullptr);
  EXPECT_EQ(scene->world, atOneSecond);
  EXPECT_NE(scene->meshColor, colourAtTwo);  // the colour keeps cycling

  scene->rotationAnimation = true;
  scene->Update(4.5, 0.0f, nullptr);
  ExpectNear(scene->world, RotationY(std::numbers::pi_v<float> * 1.5f));  // 270 degrees
}

TEST_F(HydrogenScene, ResizeSetsTheProjectionForTheBackBuffer) {
  ASSERT_EQ(CreateScene(), S_OK);
  const DXGI_SURFACE_DESC desc{800, 600, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}};
  EXPECT_EQ(scene->Resize(Device(), nullptr, &desc, nullptr), S_OK);
  D3DXMATRIX expected;
  // A vertical field of view of 45 degrees, the aspect ratio 4:3, and near and far planes at 0.1
  // and 100.
  D3DXMatrixPerspectiveFovLH(&expected, std::numbers::pi_v<float> / 4, 800.0f / 600.0f, 0.1f,
                             100.0f);
  ExpectNear(scene->camera.ProjectionMatrix(), expected);
}

// A back buffer with a collapsed side has no aspect ratio (it would be 0 or infinite): the
// projection of the last real size stays.
TEST_F(HydrogenScene, ABackBufferWithACollapsedSideKeepsTheLastProjection) {
  ASSERT_EQ(CreateScene(), S_OK);
  const DXGI_SURFACE_DESC real{800, 600, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}};
  ASSERT_EQ(scene->Resize(Device(), nullptr, &real, nullptr), S_OK);
  const D3DXMATRIX lastReal = scene->camera.ProjectionMatrix();
  for (const auto& [width, height] : {std::pair{640u, 0u}, std::pair{0u, 480u}, std::pair{0u, 0u}}) {
    SCOPED_TRACE(testing::Message() << width << " x " << height);
    const DXGI_SURFACE_DESC collapsed{width, height, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}};
    EXPECT_EQ(scene->Resize(Device(), nullptr, &collapsed, nullptr), S_OK);
    // Exact equality: the matrix must be left alone, not recomputed.
    EXPECT_EQ(scene->camera.ProjectionMatrix(), lastReal);
  }
}

TEST_F(HydrogenScene, TheWheelZoomsTheView) {
  ASSERT_NO_FATAL_FAILURE(CreateReady());
  scene->Update(0.0, 0.0f, nullptr);
  const float start = EyeDistance(scene->camera.ViewMatrix());
  EXPECT_NEAR(start, std::sqrt(45.0f), 1e-4f);

  // The wheel delta sits in the high word of WPARAM; 120 is one notch. It brings the eye to nine
  // tenths of its distance, from about 6.708 to 6.037.
  scene->HandleMessage(recording::kMainWindow, WM_MOUSEWHEEL, WPARAM{120} << 16,
                       PointParam(80, 60));
  scene->Update(0.0, 0.016f, nullptr);
  EXPECT_NEAR(EyeDistance(scene->camera.ViewMatrix()), 0.9f * start, 1e-4f);
}

TEST_F(HydrogenScene, TheLeftButtonTurnsTheViewAndTheMiddleButtonChangesNothingOnScreen) {
  ASSERT_NO_FATAL_FAILURE(CreateReady());
  scene->Update(0.0, 0.0f, nullptr);
  const D3DXMATRIX startView = scene->camera.ViewMatrix();
  // Press, move 30 pixels to the right, release, then Update, after which the matrices are read.
  // The time stays 0, so the spin cannot account for a change in the world matrix.
  const auto drag = [&](UINT down, UINT up, WPARAM buttonBit) {
    scene->HandleMessage(recording::kMainWindow, down, buttonBit, PointParam(80, 60));
    scene->HandleMessage(recording::kMainWindow, WM_MOUSEMOVE, buttonBit, PointParam(110, 60));
    scene->HandleMessage(recording::kMainWindow, up, 0, PointParam(110, 60));
    scene->Update(0.0, 0.016f, nullptr);
  };

  // The middle button turns the camera's model ball: its world matrix, which the scene
  // does not draw with.
  drag(WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON);
  ExpectNear(scene->camera.ViewMatrix(), startView, 1e-4f);
  EXPECT_EQ(scene->world, RotationY(0.0f));
  // An unturned ball has the identity as its matrix, with _11 equal to 1.
  EXPECT_GT(std::fabs(scene->camera.WorldMatrix()._11 - 1.0f), 0.1f) << "the model ball did not turn";

  drag(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
  const D3DXMATRIX& turned = scene->camera.ViewMatrix();
  EXPECT_GT(std::fabs(turned._11 - startView._11), 0.1f);
  // The drag orbits the target: the direction changes but the distance stays sqrt(45).
  EXPECT_NEAR(EyeDistance(turned), std::sqrt(45.0f), 1e-4f);
}

}  // namespace
