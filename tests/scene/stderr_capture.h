// Runs code while capturing what it writes to stderr, where message boxes go under
// ORBITAL_VIEWER_MESSAGES=stderr, one "caption: text" line each.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

template <typename Action>
std::vector<std::string> StderrLinesOf(Action action) {
  testing::internal::CaptureStderr();
  action();
  std::istringstream captured(testing::internal::GetCapturedStderr());
  std::vector<std::string> lines;
  for (std::string line; std::getline(captured, line);) lines.push_back(line);
  return lines;
}
