// orbital-render's command line: defaults, each option, and the mistakes it refuses.
#include <gtest/gtest.h>

#include "tools/orbital-render/render_options.h"

namespace {

std::optional<RenderOptions> Parse(std::vector<std::string> arguments, std::string* error) {
  return ParseRenderOptions(arguments, error);
}

TEST(RenderOptions, DefaultsMatchTheViewersStart) {
  std::string error;
  const auto options = Parse({}, &error);
  ASSERT_TRUE(options);
  EXPECT_EQ(options->pointFile, "orbital_2s.dat");
  EXPECT_EQ(options->width, 640u);
  EXPECT_EQ(options->height, 480u);
  EXPECT_EQ(options->time, 0.0);
  EXPECT_TRUE(options->spin);
}

TEST(RenderOptions, ReadsEveryOption) {
  std::string error;
  const auto options = Parse({"cloud.dat", "--time", "1.5", "--size", "800x600", "--no-spin",
                              "-o", "out.png", "--effect-dir", "media"},
                             &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->pointFile, "cloud.dat");
  EXPECT_EQ(options->time, 1.5);
  EXPECT_EQ(options->width, 800u);
  EXPECT_EQ(options->height, 600u);
  EXPECT_FALSE(options->spin);
  EXPECT_EQ(options->output, "out.png");
  EXPECT_EQ(options->effectFolder, "media");
}

TEST(RenderOptions, ReadsAnEffectFile) {
  std::string error;
  const auto options = Parse({"--effect", "examples/soft_sprites.fx"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->effectFile, "examples/soft_sprites.fx");
  EXPECT_EQ(options->effectFolder, ".");
}

TEST(RenderOptions, RefusesMistakesWithAMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--time", "-1"},      {"--time", "soon"},     {"--time", "nan"},  {"--time"},
      {"--size", "640"},     {"--size", "0x480"},    {"--size", "64x-4"}, {"--size", "99999x10"},
      {"--size", "640x480x"}, {"--frames", "3"},     {"a.dat", "b.dat"}, {"-o"},
      {"--effect"},          {"--effect", "a.fx", "--effect-dir", "media"},
  };
  for (const auto& arguments : cases) {
    std::string error;
    EXPECT_FALSE(Parse(arguments, &error)) << arguments[0];
    EXPECT_FALSE(error.empty()) << arguments[0];
  }
}

}  // namespace
