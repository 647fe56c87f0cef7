// A test of the whole viewer in this process; the framework is shut down after each test,
// and the shell's point-file path is set back to its default.
#pragma once

#include <gtest/gtest.h>

#include "scene/hydrogen_scene.h"
#include "tests/robustness/viewer_in_process.h"

class ViewerTest : public testing::Test {
 protected:
  void TearDown() override;

  // The shell's scene, which is always the hydrogen scene; null without a device.
  static TDXHydrogenScene* Scene();
};
