// The scene tests' common set-up: device, views, working directory, point file.
#include "tests/scene/scene_fixture.h"

#include "tests/scene/data_file_path_for_tests.h"
#include "tests/scene/framework_views_for_tests.h"
#include "tests/support/recording_platform.h"

// Puts the process-wide state a scene depends on into a known condition before each test and
// restores the working directory afterwards. The effect and the point file are found through that
// state, so RunFrom, RunWithEffect and SetDataFilePath must come before CreateScene.
// ResizeToDevice and DrawFrameAt use the scene that CreateScene stored.
void SceneFixture::SetUp() {
  recording::ResetPlatform();
  recording::Platform().clientWidth = kWidth;
  recording::Platform().clientHeight = kHeight;
  startDirectory = std::filesystem::current_path();
  RunFrom(ORBITAL_MEDIA_DIR);
  SetDataFilePath(FixturePath("origin.dat"));
  headless = HeadlessDevice::Create(kWidth, kHeight);
  ASSERT_NE(headless, nullptr);
  UseFrameworkViewsOf(headless.get());
}

void SceneFixture::TearDown() {
  // The scene goes first, while its device still exists, and the framework views are unset before
  // the device they refer to is destroyed.
  scene.reset();
  UseFrameworkViewsOf(nullptr);
  headless.reset();
  // Leaves the effect folder before the next line deletes it.
  std::filesystem::current_path(startDirectory);
  effectDirectory.reset();
}

std::string SceneFixture::FixturePath(const std::string& name) {
  return std::string(ORBITAL_SCENE_FIXTURES) + "/" + name;
}

void SceneFixture::RunFrom(const std::filesystem::path& directory) {
  std::filesystem::current_path(directory);
}

void SceneFixture::RunWithEffect(const std::string& fixture) {
  effectDirectory = std::make_unique<TemporaryDirectory>();
  std::filesystem::copy_file(FixturePath(fixture), effectDirectory->path() / "Kelvorn.fx");
  RunFrom(effectDirectory->path());
}

HRESULT SceneFixture::CreateScene() {
  // The scene is stored before its resources are made, so a test can still inspect its members
  // when CreateResources fails.
  scene = std::make_unique<TDXHydrogenScene>();
  return scene->CreateResources(Device());
}

void SceneFixture::ResizeToDevice() {
  const DXGI_SURFACE_DESC desc{kWidth, kHeight, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}};
  EXPECT_EQ(scene->Resize(Device(), nullptr, &desc, nullptr), S_OK);
}

void SceneFixture::DrawFrameAt(double time) {
  scene->Update(time, 0.0f, nullptr);
  scene->Render(Device(), time, 0.0f, nullptr);
}
