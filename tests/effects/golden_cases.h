// The translations that golden files hold: which effect, translated how, into which file.
// The golden test compares them and orbital-write-golden writes them, from this one list.
#pragma once

#include <string>
#include <vector>

#include "platform/d3dx10/effect/translated_shader.h"

struct GoldenCase {
  std::string name;        // the test's name for it
  std::string sourcePath;  // relative to tests/effects
  std::string fileName;    // the name messages carry
  fx::TranslateOptions options;
  std::string goldenPath;  // relative to tests/effects
};

std::vector<GoldenCase> GoldenCases();

// The effect's translation as its golden file holds it; folder is tests/effects.
std::string TranslationOf(const GoldenCase& goldenCase, const std::string& folder);

std::string ReadWholeFile(const std::string& path);
