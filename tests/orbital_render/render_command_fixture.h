// orbital-render run as a user runs it, from the media folder on a machine without a
// screen, in a private folder of the test's that is removed after it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"

// The names in folder, sorted.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder);

class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The command line that runs orbital-render with these arguments in `folder` (by
  // default the media folder), started through the launcher's words (a time limit,
  // dropped capabilities) when there are any.
  std::string Command(const std::string& arguments, const std::string& folder = ORBITAL_MEDIA_DIR,
                      const std::string& launcher = "") const;
  // Runs the command; returns its exit status, keeps its stderr.
  int Run(const std::string& arguments, const std::string& folder = ORBITAL_MEDIA_DIR,
          const std::string& launcher = "");

  std::filesystem::path folder_;
  std::string stderr_;
};
