// A hydrogen scene on a headless device, run from the folder that ships Kelvorn.fx.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/d3d10/headless_device.h"
#include "scene/hydrogen_scene.h"
#include "tests/scene/temporary_directory.h"

class SceneFixture : public testing::Test {
 protected:
  static constexpr UINT kWidth = 160;
  static constexpr UINT kHeight = 120;

  void SetUp() override;
  void TearDown() override;

  // The path of a file in tests/scene/fixtures.
  static std::string FixturePath(const std::string& name);
  // Runs the program from `directory`; relative paths (Kelvorn.fx) are found there.
  static void RunFrom(const std::filesystem::path& directory);
  // Runs from a fresh folder whose Kelvorn.fx is the fixture effect `fixture`.
  void RunWithEffect(const std::string& fixture);

  // Constructs the scene from dataFilePath and makes its resources; the result is
  // CreateResources's.
  HRESULT CreateScene();
  // As the shell does after a successful creation: a Resize to the device's size.
  void ResizeToDevice();
  // Update at `time`, then Render.
  void DrawFrameAt(double time);

  ID3D10Device* Device() const { return headless->Device(); }

  std::unique_ptr<HeadlessDevice> headless;
  std::unique_ptr<TDXHydrogenScene> scene;

 private:
  std::filesystem::path startDirectory;
  std::unique_ptr<TemporaryDirectory> effectDirectory;
};
