// orbital-render's command line: defaults, each option, and the mistakes it refuses.
#include <gtest/gtest.h>

#include "tools/orbital-render/render_options.h"

namespace {

// The vector is taken by value, so a test can write its arguments as a braced list of literals.
// The program's name is not among them: an empty list is a run without arguments, and a bare first
// word is already the point file.
std::optional<RenderOptions> Parse(std::vector<std::string> arguments, std::string* error) {
  return ParseRenderOptions(arguments, error);
}

TEST(RenderOptions, DefaultsMatchTheViewersStart) {
  std::string error;
  const auto options = Parse({}, &error);
  // This check has to be the fatal kind: it leaves the test when parsing failed, before the lines
  // below read through an empty optional.
  ASSERT_TRUE(options);
  EXPECT_EQ(options->pointFile, "orbital_2s.dat");
  EXPECT_EQ(options->state, "");
  EXPECT_EQ(options->width, 640u);
  EXPECT_EQ(options->height, 480u);
  EXPECT_EQ(options->time, 0.0);
  EXPECT_EQ(options->frames, 1u);
  EXPECT_EQ(options->format, ImageFormat::Png);
  EXPECT_TRUE(options->spin);
}

TEST(RenderOptions, ReadsEveryOption) {
  std::string error;
  const auto options = Parse({"cloud.dat", "--time", "1.5", "--size", "800x600", "--no-spin",
                              "-o", "out.gif", "--effect-dir", "media", "--frames", "36"},
                             &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->pointFile, "cloud.dat");
  EXPECT_EQ(options->time, 1.5);
  EXPECT_EQ(options->width, 800u);
  EXPECT_EQ(options->height, 600u);
  EXPECT_FALSE(options->spin);
  EXPECT_EQ(options->output, "out.gif");
  // No option names the format; it follows from the extension of out.gif. The 36 frames depend on
  // it too, since more than one frame into a PNG is refused.
  EXPECT_EQ(options->format, ImageFormat::Gif);
  EXPECT_EQ(options->effectFolder, "media");
  EXPECT_EQ(options->frames, 36u);
}

TEST(RenderOptions, ReadsAnEffectFile) {
  std::string error;
  const auto options = Parse({"--effect", "examples/soft_sprites.fx"}, &error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->effectFile, "examples/soft_sprites.fx");
  // Naming a single effect file leaves the folder at its default. Giving both --effect and
  // --effect-dir is a mistake, listed among the refused cases.
  EXPECT_EQ(options->effectFolder, ".");
}

TEST(RenderOptions, ReadsTheStateToSample) {
  std::string error;
  const auto sampled = Parse({"--state", "3d_z2", "--seed", "9", "--scale", "0.3"}, &error);
  ASSERT_TRUE(sampled) << error;
  EXPECT_EQ(sampled->state, "3d_z2");
  EXPECT_EQ(sampled->seed, 9u);
  // Exact equality holds only if the text is read to the same double as the literal 0.3; a detour
  // through float would fail here.
  EXPECT_EQ(sampled->scale, 0.3);
  const auto byDefault = Parse({"--state", "2s"}, &error);
  ASSERT_TRUE(byDefault) << error;
  EXPECT_EQ(byDefault->seed, 1u);
  EXPECT_EQ(byDefault->scale, std::nullopt);  // the state's fitting scale
  // An option not given stays empty instead of holding a number, so whoever reads the distance has
  // to handle its absence.
  EXPECT_EQ(byDefault->distance, std::nullopt);
  const auto placed = Parse({"--state", "2s", "--distance", "12.5"}, &error);
  ASSERT_TRUE(placed) << error;
  EXPECT_EQ(placed->distance, 12.5);
}

// --evolve spreads the frames over the state's period (the spin off unless asked for), or
// over --duration.
TEST(RenderOptions, ReadsTheMotionOfTheState) {
  const double pi = 3.141592653589793;
  std::string error;
  // --frames comes before -o here, so the rule against several frames in a PNG can only be judged
  // once the whole line is read: at --frames the output is still the default orbital.png.
  const auto evolving =
      Parse({"--state", "1s + 2p_z", "--frames", "48", "--evolve", "-o", "slosh.gif"}, &error);
  ASSERT_TRUE(evolving) << error;
  EXPECT_TRUE(evolving->evolve);
  EXPECT_FALSE(evolving->spin);
  // The first phase repeats every 4 pi and the second every 16 pi, so the shortest common period
  // is 16 pi, in which 1s turns four times and 2p_z once.
  EXPECT_NEAR(evolving->stateSpan, 16 * pi, 1e-12);  // e^(it/2) and e^(it/8) back at 1
  const auto spinning = Parse(
      {"--state", "[2,1,1]", "--frames", "8", "--evolve", "--spin", "-o", "a.webp"}, &error);
  ASSERT_TRUE(spinning) << error;
  // An explicit --spin wins over --evolve, which alone switches the spin off.
  EXPECT_TRUE(spinning->spin);
  EXPECT_NEAR(spinning->stateSpan, 16 * pi, 1e-12);
  // With --duration the span no longer comes from the period, so 1s + 16s is accepted here
  // although the same state without it is refused for its 256 turns.
  const auto spanned = Parse({"--state", "1s + 16s", "--frames", "8", "--evolve", "--duration",
                              "0.2fs", "-o", "a.gif"},
                             &error);
  ASSERT_TRUE(spanned) << error;
  // The span is kept in atomic units of time, one being about 24.19 attoseconds: 0.2 fs is 200 as,
  // or about 8.27 units.
  EXPECT_NEAR(spanned->stateSpan, 200 / 24.188843265857, 1e-12);
  const auto still = Parse({"--state", "1s + 2p_z", "--frames", "4", "-o", "a.gif"}, &error);
  ASSERT_TRUE(still) << error;
  EXPECT_FALSE(still->evolve);
  EXPECT_TRUE(still->spin);
}

TEST(RenderOptions, TheOutputsExtensionPicksTheFormat) {
  // Only what follows the last dot of the file name counts, in either case: x.y.webp is a WebP,
  // a.png.tmp is nothing known, and the dot in dir.gif/spin belongs to the folder.
  const std::pair<const char*, std::optional<ImageFormat>> cases[] = {
      {"a.png", ImageFormat::Png},   {"dir/Spin.GIF", ImageFormat::Gif},
      {"x.y.webp", ImageFormat::WebP}, {"a.WebP", ImageFormat::WebP},
      {"a.jpg", std::nullopt},       {"png", std::nullopt},
      {"dir.gif/spin", std::nullopt}, {"a.png.tmp", std::nullopt},
  };
  for (const auto& [path, format] : cases) EXPECT_EQ(ImageFormatOfPath(path), format) << path;
}

TEST(RenderOptions, ReadsTheWaveFunctionsPictures) {
  std::string error;
  const auto surface = Parse({"--state", "2p_z", "--surface", "-o", "a.png"}, &error);
  ASSERT_TRUE(surface) << error;
  // The share after --surface is optional, so the parser must not take the following -o for its
  // value; 0.9 is what remains.
  EXPECT_EQ(surface->surface.probability, 0.9);
  EXPECT_TRUE(surface->drawImage);
  EXPECT_EQ(surface->surface.Request().gridPoints, 64);  // a picture's default
  const auto share = Parse({"--state", "2p_z", "--surface", "0.5", "--grid", "96"}, &error);
  ASSERT_TRUE(share) << error;
  EXPECT_EQ(share->surface.Request().probability, 0.5);
  // A grid given by the user replaces the default of 64 for pictures or 128 for exports.
  EXPECT_EQ(share->surface.Request().gridPoints, 96);
  const auto slice = Parse({"--state", "2p_z", "--slice", "y=1.5"}, &error);
  ASSERT_TRUE(slice) << error;
  ASSERT_TRUE(slice->surface.slice);
  EXPECT_EQ(slice->surface.slice->offset, 1.5);
  // A slice is painted on a plane and needs no mesh, so it must not ask for one.
  EXPECT_FALSE(slice->surface.WantsMesh());
  // An export alone draws no picture, and its surface encloses the default share.
  const auto exported = Parse({"--state", "2p_z", "--export", "lobes.STL"}, &error);
  ASSERT_TRUE(exported) << error;
  EXPECT_EQ(exported->surface.exportFormat, MeshFormat::Stl);
  EXPECT_FALSE(exported->drawImage);
  EXPECT_EQ(exported->surface.Request().probability, 0.9);
  EXPECT_EQ(exported->surface.Request().gridPoints, 128);  // a mesh for other programs
  const auto both = Parse({"--state", "2p_z", "--export", "lobes.glb", "-o", "cloud.png"}, &error);
  ASSERT_TRUE(both) << error;
  EXPECT_TRUE(both->drawImage);
  // This tests that no share is set, not that it is zero. --export must leave it empty, because a
  // set share would turn the picture into the surface.
  EXPECT_FALSE(both->surface.probability);  // the picture stays the cloud
  // Complex states have surfaces and slices too, and a surface moves with the state.
  for (const std::vector<std::string>& complex :
       {std::vector<std::string>{"--state", "[2,1,1]", "--surface"},
        {"--state", "2s + i*3s", "--slice", "z=0"},
        {"--state", "[2,1,1]", "--export", "ring.obj"},
        {"--state", "1s + 2p_z", "--evolve", "--frames", "4", "--surface", "-o", "a.gif"}})
    EXPECT_TRUE(Parse(complex, &error)) << ::testing::PrintToString(complex) << ": " << error;
}

TEST(RenderOptions, RefusesMistakesWithAMessage) {
  // Where a rule depends on other options, the row supplies them so that only the intended fault
  // remains: --frames 0 and 301 go to a GIF, as the default PNG would be refused for 301 anyway.
  // Several values sit just past a limit: grids of 15 and 321 points around 16 to 320, and a width
  // of 16384 where WebP allows 16383.
  const std::vector<std::vector<std::string>> cases = {
      {"--time", "-1"},      {"--time", "soon"},     {"--time", "nan"},  {"--time"},
      {"--size", "640"},     {"--size", "0x480"},    {"--size", "64x-4"}, {"--size", "99999x10"},
      {"--size", "640x480x"}, {"a.dat", "b.dat"}, {"-o"},
      {"--frames", "3"},  // into the default orbital.png
      {"--frames", "0", "-o", "a.gif"}, {"--frames", "301", "-o", "a.gif"},
      {"--frames", "-2", "-o", "a.gif"}, {"--frames", "many", "-o", "a.gif"},
      {"--frames", "2", "-o", "a.png"}, {"-o", "a.jpeg"}, {"-o", "picture"},
      {"--size", "16384x16", "-o", "a.webp"},
      {"a.dat", "--state", "2s"}, {"--state", ""}, {"--seed", "3"}, {"--scale", "0.3"},
      {"--state", "2s", "--seed", "-1"}, {"--state", "2s", "--scale", "0"},
      {"--state", "2s", "--scale", "inf"},
      {"--distance", "0.5"}, {"--distance", "100.5"}, {"--distance", "nan"}, {"--distance"},
      {"--effect"},          {"--effect", "a.fx", "--effect-dir", "media"},
      {"--evolve", "--frames", "4", "-o", "a.gif"},  // a point file holds one time
      {"--state", "1s + 2p_z", "--evolve", "-o", "a.gif"},
      {"--state", "1s + 2p_z", "--evolve", "--frames", "4"},  // into a PNG
      {"--state", "1s + 16s", "--evolve", "--frames", "4", "-o", "a.gif"},  // 256 turns
      {"--state", "1s + 2p_z", "--frames", "4", "--duration", "5", "-o", "a.gif"},
      {"--state", "2s", "--evolve", "--frames", "4", "--duration", "0", "-o", "a.gif"},
      {"--state", "2s", "--evolve", "--frames", "4", "--duration", "5 fs", "-o", "a.gif"},
      {"--state", "2s", "--evolve", "--frames", "4", "--duration"},
      {"--spin", "--no-spin"},
      {"--surface"}, {"--state", "2s", "--surface", "1"}, {"--state", "2s", "--surface", ".0"},
      {"--state", "2s", "--surface", "nan"}, {"--state", "2s", "--slice"}, {"--state", "2s", "--slice", "x"},
      {"--state", "2s", "--export", "a.png"}, {"--state", "2s", "--export"}, {"--state", "2s", "--grid", "321"},
      {"--state", "2s", "--grid", "15"}, {"--state", "2s", "--grid", "x"}, {"--grid", "64"},
      {"--state", "2s", "--slice", "z=0", "--surface"},
      {"--state", "1s + 2p_z", "--evolve", "--frames", "4", "--export", "a.glb", "-o", "a.gif"},
  };
  for (const auto& arguments : cases) {
    // A fresh string for each row, so a message left by an earlier one cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(Parse(arguments, &error)) << ::testing::PrintToString(arguments);
    // Any text passes here; the wording is not compared.
    EXPECT_FALSE(error.empty()) << ::testing::PrintToString(arguments);
  }
}

}  // namespace
