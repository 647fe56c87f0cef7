// orbital-render run as a user runs it: the PNG it writes, and its errors.
#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kMedia = ORBITAL_MEDIA_DIR;

struct Image {
  png_uint_32 width = 0, height = 0;
  std::vector<png_byte> rgba;
  bool Lit(std::size_t i) const { return rgba[4 * i] > 40 || rgba[4 * i + 1] > 40 || rgba[4 * i + 2] > 40; }
};

Image ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image result;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
  image.format = PNG_FORMAT_RGBA;
  result.rgba.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr)) {
    result.width = image.width;
    result.height = image.height;
  }
  return result;
}

std::vector<bool> LitMask(const Image& image) {
  std::vector<bool> mask(image.width * image.height);
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = image.Lit(i);
  return mask;
}

class RenderCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("orbital-render-test-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Runs the command from the media folder as on a machine without a screen; returns its
  // exit status, keeps its stderr.
  int Run(const std::string& arguments) {
    const fs::path errors = folder_ / "stderr.txt";
    const std::string command = "cd '" + kMedia.string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
                                "-u SDL_VIDEODRIVER '" +
                                std::string(ORBITAL_RENDER_PATH) + "' " + arguments + " 2>'" +
                                errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream file(errors);
    std::stringstream text;
    text << file.rdbuf();
    stderr_ = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path folder_;
  std::string stderr_;
};

TEST_F(RenderCommand, WritesTheCloudAtTheRequestedSizeInBothSignColours) {
  const fs::path out = folder_ / "cloud image.png";
  ASSERT_EQ(Run("orbital_3d_xy.dat --size 320x240 -o '" + out.string() + "'"), 0) << stderr_;
  EXPECT_EQ(stderr_, "") << "a headless machine is what orbital-render is for";
  const Image image = ReadPng(out);
  ASSERT_EQ(image.width, 320u);
  ASSERT_EQ(image.height, 240u);
  int positive = 0, negative = 0;
  for (std::size_t i = 0; i < image.width * image.height; ++i) {
    const png_byte* p = &image.rgba[4 * i];
    positive += p[0] > p[1] + 40;
    negative += p[1] > p[0] + 40;
  }
  EXPECT_GT(positive, 300);
  EXPECT_GT(negative, 300);
}

TEST_F(RenderCommand, SpinTurnsTheCloudWithTimeUnlessSwitchedOff) {
  const auto render = [&](const std::string& options) {
    const fs::path out = folder_ / "frame.png";
    EXPECT_EQ(Run("orbital_3d_xy.dat --size 200x150 " + options + " -o " + out.string()), 0)
        << stderr_;
    return LitMask(ReadPng(out));
  };
  const auto start = render("--time 0");
  EXPECT_EQ(render("--time 1.5 --no-spin"), start);
  EXPECT_NE(render("--time 1.5"), start);  // a quarter turn
  EXPECT_EQ(render("--time 6"), start);    // a full turn
}

// Each example effect, named by a path relative to the working folder, draws the cloud in
// both sign colours, and differently from the shipped effect.
TEST_F(RenderCommand, ExampleEffectsDrawTheCloudInBothSignColours) {
  const fs::path shipped = folder_ / "shipped.png";
  ASSERT_EQ(Run("orbital_3d_xy.dat --size 320x240 -o " + shipped.string()), 0) << stderr_;
  const std::vector<bool> shippedMask = LitMask(ReadPng(shipped));
  const std::size_t shippedLit = std::count(shippedMask.begin(), shippedMask.end(), true);
  for (const char* example : {"soft_sprites.fx", "distance_sprites.fx", "spin_trails.fx"}) {
    const fs::path out = folder_ / "example.png";
    ASSERT_EQ(Run("orbital_3d_xy.dat --size 320x240 --effect examples/" + std::string(example) +
                  " -o " + out.string()),
              0)
        << example << ": " << stderr_;
    const Image image = ReadPng(out);
    ASSERT_EQ(image.width, 320u) << example;
    int positive = 0, negative = 0;
    for (std::size_t i = 0; i < image.width * image.height; ++i) {
      const png_byte* p = &image.rgba[4 * i];
      positive += p[0] > p[1] + 40;
      negative += p[1] > p[0] + 40;
    }
    EXPECT_GT(positive, 300) << example;
    EXPECT_GT(negative, 300) << example;
    // Sprites, balls and trails each cover more of the picture than single pixels do.
    const std::vector<bool> mask = LitMask(image);
    EXPECT_GT(std::count(mask.begin(), mask.end(), true), 2 * shippedLit) << example;
  }
}

TEST_F(RenderCommand, ReportsWhatIsWrongAndWritesNothing) {
  const fs::path out = folder_ / "never.png";
  const std::string target = " -o " + out.string();
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"missing.dat" + target, "cannot read the point file missing.dat"},
      {"orbital_2s.dat --effect-dir /nonexistent" + target, "no Kelvorn.fx in /nonexistent"},
      {"orbital_2s.dat --size 12" + target, "--size"},
      {"orbital_2s.dat --speed 3" + target, "unknown option '--speed'"},
      {"orbital_2s.dat --effect missing.fx" + target, "cannot read the effect file missing.fx"},
      {"orbital_2s.dat --effect ../tests/effects/fixtures/hlsl_error.fx" + target,
       "Kelvorn.fx in the messages is ../tests/effects/fixtures/hlsl_error.fx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.arguments), 2) << c.arguments;
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    EXPECT_FALSE(fs::exists(out)) << c.arguments;
  }
}

}  // namespace
