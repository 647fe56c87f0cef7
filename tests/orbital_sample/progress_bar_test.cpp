// The progress bar redraws only when its percentage changes and ends its line.
#include "progress_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace orbital {
namespace {

std::string ContentsOf(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(ProgressBar, DrawsEachPercentageOnceAndFinishesTheLine) {
  std::FILE* terminal = std::tmpfile();
  ASSERT_NE(terminal, nullptr);
  ProgressBar bar(terminal, 1000);
  for (int done = 0; done < 1000; ++done) bar.Update(done);
  bar.Finish();
  const std::string text = ContentsOf(terminal);
  std::fclose(terminal);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 101);  // 0..99 and the final 100
  EXPECT_NE(text.find(" 45%"), std::string::npos);
  const std::string ending = "[" + std::string(40, '#') + "] 100%\n";
  ASSERT_GE(text.size(), ending.size());
  EXPECT_EQ(text.substr(text.size() - ending.size()), ending);
}

}  // namespace
}  // namespace orbital
