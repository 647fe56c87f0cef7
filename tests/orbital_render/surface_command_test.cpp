// orbital-render's pictures of the wave function, run as a user runs them: the boundary
// surface drawn lit in both sign colours where the cloud is, spinning as it does; the slice
// drawn as it was painted, key and nodal line included; the exported meshes; the mistakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "image_files.h"
#include "render_command_fixture.h"
#include "state_expression.h"
#include "tests/support/cloud_colours.h"
#include "tools/orbital-render/slice_picture.h"
#include "tools/orbital-render/surface/slice_plane.h"

namespace {

namespace fs = std::filesystem;

class SurfaceCommand : public RenderCommandTest {
 protected:
  Image Picture(const std::string& arguments) {
    const fs::path out = folder_ / "picture.png";
    EXPECT_EQ(Run(arguments + " -o " + out.string()), 0) << stderr_;
    return ReadPng(out);
  }
};

int Brightness(const Image& image, std::size_t i) {
  const std::uint8_t* p = image.Pixel(i);
  return std::max({p[0], p[1], p[2]});
}

TEST_F(SurfaceCommand, DrawsTheSurfaceLitAndOpaqueInBothSignColours) {
  const Image image = Picture("--state 3d_z2 --surface --grid 40 --size 240x180");
  ASSERT_EQ(image.width, 240u);
  EXPECT_EQ(stderr_, "");
  const SignCounts signs = CountSignHues(image);
  EXPECT_GT(signs.positive, 1500);
  EXPECT_GT(signs.negative, 1500);
  // Lit: the purple lobes run from shade to full light, not one flat colour.
  std::vector<int> purple;
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const std::uint8_t* p = image.Pixel(i);
    if (cloud_colours::IsPositive(p[0], p[1], p[2])) purple.push_back(Brightness(image, i));
  }
  std::sort(purple.begin(), purple.end());
  ASSERT_FALSE(purple.empty());
  EXPECT_LT(purple[purple.size() / 20], 0.6 * purple[purple.size() * 19 / 20]);
}

struct Extent {
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
};

Extent LitExtent(const Image& image) {
  Extent extent;
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    if (!image.Lit(i)) continue;
    const double x = double(i % image.width), y = double(i / image.width);
    extent = {std::min(extent.left, x), std::max(extent.right, x), std::min(extent.top, y), std::max(extent.bottom, y)};
  }
  return extent;
}

// The surface stands where the state's cloud does, in the same frame: its lobes inside the
// cloud, and wherever both are drawn, in the same sign's colour.
TEST_F(SurfaceCommand, TheSurfaceOverlapsTheCloudOfItsStateSignForSign) {
  for (const char* state : {"2p_z", "sp3"}) {
    SCOPED_TRACE(state);
    // At 4.2 s the spin shows sp3's lobes side by side (2p_z looks the same at any time).
    const std::string common = std::string("--state ") + state + " --size 200x150 --time 4.2";
    const Image cloud = Picture(common);
    const Image surface = Picture(common + " --surface --grid 40");
    const Extent c = LitExtent(cloud), s = LitExtent(surface);
    EXPECT_GE(s.left, c.left - 2);
    EXPECT_LE(s.right, c.right + 2);
    EXPECT_GE(s.top, c.top - 2);
    EXPECT_LE(s.bottom, c.bottom + 2);
    EXPECT_GT(s.bottom - s.top, 0.5 * (c.bottom - c.top));
    int same = 0, opposite = 0;
    for (std::size_t i = 0; i < cloud.PixelCount(); ++i) {
      const std::uint8_t* a = cloud.Pixel(i);
      const std::uint8_t* b = surface.Pixel(i);
      const int cloudSign = cloud_colours::IsPositive(a[0], a[1], a[2]) - cloud_colours::IsNegative(a[0], a[1], a[2]);
      const int surfaceSign =
          cloud_colours::IsPositive(b[0], b[1], b[2]) - cloud_colours::IsNegative(b[0], b[1], b[2]);
      if (cloudSign == 0 || surfaceSign == 0) continue;
      (cloudSign == surfaceSign ? same : opposite)++;
    }
    EXPECT_GT(same, 50);
    EXPECT_LT(opposite, same / 10);
  }
}

// Which pixels the surface covers: its shade never falls to black, the background is black.
std::vector<bool> CoveredMask(const Image& image) {
  std::vector<bool> mask(image.PixelCount());
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = Brightness(image, i) > 12;
  return mask;
}

TEST_F(SurfaceCommand, TheSurfaceSpinsAsTheCloudDoes) {
  const auto mask = [&](const std::string& options) {
    return CoveredMask(Picture("--state 3d_xy --surface --grid 32 --size 120x90 " + options));
  };
  const auto start = mask("--time 0");
  EXPECT_NE(mask("--time 0.75"), start);  // an eighth of a turn
  EXPECT_EQ(mask("--time 0.75 --no-spin"), start);
  const fs::path out = folder_ / "spin.gif";
  ASSERT_EQ(Run("--state 3d_xy --surface --grid 32 --size 120x90 --frames 3 -o " + out.string()), 0) << stderr_;
  const Animation animation = ReadGif(out);
  ASSERT_EQ(animation.frames.size(), 3u);
  // A shaded surface has more colours than a GIF's palette, which may move an edge's pixel.
  const auto differing = [&](const std::vector<bool>& mask) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) count += mask[i] != start[i];
    return count;
  };
  EXPECT_LT(differing(CoveredMask(animation.frames[0])), start.size() / 200);
  EXPECT_GT(differing(CoveredMask(animation.frames[1])), start.size() / 20);
}

// Where the positive and the negative pixels are, on average.
struct SignCentres {
  double positiveColumn = 0, negativeColumn = 0, positiveRow = 0, negativeRow = 0;
  int positiveCount = 0, negativeCount = 0;
};

SignCentres CentresOfSigns(const Image& image) {
  SignCentres centres;
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const std::uint8_t* p = image.Pixel(i);
    const double column = double(i % image.width), row = double(i / image.width);
    if (cloud_colours::IsPositive(p[0], p[1], p[2]))
      centres.positiveColumn += column, centres.positiveRow += row, ++centres.positiveCount;
    if (cloud_colours::IsNegative(p[0], p[1], p[2]))
      centres.negativeColumn += column, centres.negativeRow += row, ++centres.negativeCount;
  }
  for (double* sum : {&centres.positiveColumn, &centres.positiveRow}) *sum /= std::max(1, centres.positiveCount);
  for (double* sum : {&centres.negativeColumn, &centres.negativeRow}) *sum /= std::max(1, centres.negativeCount);
  return centres;
}

// [2,1,1]'s real part at time 0 is 2p_x's: the ring is purple on the side of +x, which the
// start view shows on the right, and cyan on the other; half a turn of the spin swaps them.
TEST_F(SurfaceCommand, AComplexSurfaceIsColouredByTheSignOfItsRealPart) {
  for (const double time : {0.0, 3.0}) {
    SCOPED_TRACE(time);
    const Image image = Picture("--state [2,1,1] --surface --grid 32 --size 200x150 --time " + std::to_string(time));
    EXPECT_EQ(stderr_, "");
    const SignCentres centres = CentresOfSigns(image);
    EXPECT_GT(centres.positiveCount, 1500);
    EXPECT_GT(centres.negativeCount, 1500);
    const double rightOfNegative = centres.positiveColumn - centres.negativeColumn;
    EXPECT_GT(time == 0 ? rightOfNegative : -rightOfNegative, 30);
  }
}

// With --evolve each frame is the surface of the state at its time: 2p_z alone keeps its
// shape while its phase turns, so half a period later Re psi is -2p_z and the lobe above is
// cyan; (1s + 2p_z)/sqrt 2 is positive above the nucleus and negative below, and half a
// period later, as (1s - 2p_z)/sqrt 2, the other way round (rows count down the picture).
TEST_F(SurfaceCommand, AnEvolvingSurfaceFollowsTheStateInTime) {
  const fs::path turning = folder_ / "turning.gif";
  ASSERT_EQ(Run("--state 2p_z --surface --evolve --frames 2 --grid 24 --size 120x90 -o " + turning.string()), 0)
      << stderr_;
  const Animation phases = ReadGif(turning);
  ASSERT_EQ(phases.frames.size(), 2u);
  const auto upperHalf = [](const Image& image) {
    Image upper = image;
    upper.height = image.height / 2;
    upper.rgb.resize(3 * upper.PixelCount());
    return CountSignHues(upper);
  };
  EXPECT_GT(upperHalf(phases.frames[0]).positive, 10 * (upperHalf(phases.frames[0]).negative + 1));
  EXPECT_GT(upperHalf(phases.frames[1]).negative, 10 * (upperHalf(phases.frames[1]).positive + 1));
  EXPECT_EQ(CoveredMask(phases.frames[0]), CoveredMask(phases.frames[1]));

  const fs::path sloshing = folder_ / "sloshing.gif";
  ASSERT_EQ(Run("--state '1s + 2p_z' --surface --evolve --frames 4 --grid 24 --size 120x90 -o " + sloshing.string()),
            0)
      << stderr_;
  const Animation slosh = ReadGif(sloshing);
  ASSERT_EQ(slosh.frames.size(), 4u);
  const SignCentres first = CentresOfSigns(slosh.frames[0]), half = CentresOfSigns(slosh.frames[2]);
  EXPECT_GT(first.negativeRow - first.positiveRow, 10);
  EXPECT_GT(half.positiveRow - half.negativeRow, 10);
  EXPECT_NE(CoveredMask(slosh.frames[1]), CoveredMask(slosh.frames[0]));
}

SlicePicture Painted(const std::string& state, const std::string& plane, int width, int height) {
  std::string error;
  const std::optional<SlicePlane> parsed = ParseSlicePlane(plane, &error);
  EXPECT_TRUE(parsed) << error;
  return PaintSlice({orbital::ParseStateExpression(state).terms, state, *parsed, plane, width, height});
}

// The drawn slice is the painted one pixel for pixel in its plot and key; there 2p_z's
// nodal plane runs as a black line across the x = 0 slice, purple above and cyan below,
// the nucleus marked white at the centre; the labels are written beside them.
TEST_F(SurfaceCommand, TheSliceIsDrawnAsPaintedWithItsNodalLineKeyAndLabels) {
  const Image image = Picture("--state 2p_z --slice x=0 --size 320x240");
  ASSERT_EQ(image.width, 320u);
  EXPECT_EQ(stderr_, "");
  const SlicePicture painted = Painted("2p_z", "x=0", 320, 240);
  const auto pixel = [&](int x, int y) { return image.Pixel(std::size_t(y) * image.width + x); };
  const auto paintedPixel = [&](int x, int y) { return &painted.rgba[4 * (std::size_t(y) * 320 + x)]; };
  for (const PixelRect& part : {painted.layout.plot, painted.layout.positiveBar, painted.layout.negativeBar})
    for (int y = part.top; y < part.bottom; ++y)
      for (int x = part.left; x < part.right; ++x)
        for (int channel = 0; channel < 3; ++channel)
          ASSERT_NEAR(pixel(x, y)[channel], paintedPixel(x, y)[channel], 1) << x << ", " << y;

  const PixelRect& plot = painted.layout.plot;
  const int middle = (plot.top + plot.bottom) / 2;
  for (int x = plot.left + plot.Width() / 5; x < plot.right - plot.Width() / 5; ++x) {
    if (x == (plot.left + plot.right) / 2) continue;  // the nucleus' cross
    const bool black = pixel(x, middle - 1)[0] + pixel(x, middle - 1)[1] == 0 || pixel(x, middle)[0] + pixel(x, middle)[1] == 0;
    EXPECT_TRUE(black) << "column " << x;
    const std::uint8_t* above = pixel(x, middle - plot.Height() / 8);
    const std::uint8_t* below = pixel(x, middle + plot.Height() / 8);
    EXPECT_TRUE(cloud_colours::IsPositive(above[0], above[1], above[2])) << "column " << x;
    EXPECT_TRUE(cloud_colours::IsNegative(below[0], below[1], below[2])) << "column " << x;
  }
  const std::uint8_t* nucleus = pixel((plot.left + plot.right) / 2, middle);
  EXPECT_TRUE(nucleus[0] == 255 && nucleus[1] == 255 && nucleus[2] == 255);
  // The key's bars: full colour at the top, dark at the bottom.
  const PixelRect& bar = painted.layout.positiveBar;
  EXPECT_GT(pixel(bar.left + 1, bar.top)[0], 200);
  EXPECT_LT(pixel(bar.left + 1, bar.bottom - 1)[0], 10);
  // Text in the title band and beside the bars, where the painted picture is black.
  int written = 0;
  for (int y = painted.layout.title.top; y < painted.layout.title.bottom; ++y)
    for (int x = 0; x < 320; ++x) written += pixel(x, y)[0] > 128 && pixel(x, y)[1] > 128;
  EXPECT_GT(written, 50);
  ASSERT_GE(painted.labels.size(), 9u);
  EXPECT_EQ(painted.labels[0].text.find("Re ψ"), std::string::npos);
}

// A complex state's slice says that its colours are Re psi's sign.
TEST_F(SurfaceCommand, AComplexSliceSaysItsColoursAreTheRealPartsSign) {
  EXPECT_NE(Painted("[2,1,1]", "z=0", 320, 240).labels[0].text.find("colour: sign of Re ψ"), std::string::npos);
  const Image image = Picture("--state [2,1,1] --slice z=0 --size 320x240");
  const SignCentres centres = CentresOfSigns(image);
  EXPECT_GT(centres.positiveCount, 1000);
  EXPECT_GT(centres.negativeCount, 1000);
}

// --export alone writes the mesh and no picture; with -o, both.
TEST_F(SurfaceCommand, ExportsTheMeshWithOrWithoutAPicture) {
  const fs::path work = folder_ / "work";
  fs::create_directories(work);
  for (const char* name : {"d.glb", "d.stl", "d.obj"}) {
    ASSERT_EQ(Run(std::string("--state 3d_z2 --grid 24 --effect-dir '") + ORBITAL_MEDIA_DIR + "' --export " + name,
                  work.string()),
              0)
        << stderr_;
  }
  EXPECT_EQ(FilesIn(work), (std::vector<fs::path>{"d.glb", "d.obj", "d.stl"}));
  EXPECT_EQ(std::string(ContentsOf(work / "d.glb"), 0, 4), "glTF");
  ASSERT_EQ(Run(std::string("--state 3d_z2 --grid 24 --surface 0.5 --size 64x48 --effect-dir '") + ORBITAL_MEDIA_DIR +
                    "' --export both.stl -o both.png",
                work.string()),
            0)
      << stderr_;
  EXPECT_FALSE(ReadPng(work / "both.png").rgb.empty());
  EXPECT_LT(fs::file_size(work / "both.stl"), fs::file_size(work / "d.stl"));  // P 0.5 is smaller
}

// A complex state's export is its one surface, coloured by vertex; a real state's keeps its
// two signs' objects.
TEST_F(SurfaceCommand, ExportsAComplexSurfaceAsOneObjectColouredByVertex) {
  for (const auto& [state, objects] : {std::pair<std::string, std::string>{"[2,1,1]", "o surface\n"},
                                       {"2p_z", "o positive\no negative\n"}}) {
    SCOPED_TRACE(state);
    const fs::path mesh = folder_ / "mesh.obj";
    ASSERT_EQ(Run("--state '" + state + "' --grid 24 --export " + mesh.string()), 0) << stderr_;
    std::istringstream text(ContentsOf(mesh));
    std::string found, line;
    while (std::getline(text, line))
      if (line.starts_with("o ")) found += line + "\n";
    EXPECT_EQ(found, objects);
  }
}

TEST_F(SurfaceCommand, ReportsMistakesAndWritesNothing) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--state 2p_z --surface 1.5", "--surface takes the enclosed probability P, a number between 0 and 1"},
      {"--state 2p_z --surface 0", "not '0'"},
      {"--state 2p_z --surface -0.2", "not '-0.2'"},
      {"--state 2p_z --surface 90%", "not '90%'"},
      {"--state 2p_z --slice q=1", "--slice: give x=C, y=C or z=C"},
      {"--state 2p_z --slice 0,0,0=1", "has no direction"},
      {"--state 2p_z --export " + (folder_ / "d.ply").string(), "--export needs a file ending in .glb, .stl or .obj"},
      {"orbital_2p_z.dat --surface", "need --state"},
      {"--state 2p_z --surface --slice z=0", "give --surface or --slice"},
      {"--state 2p_z --slice z=0 --frames 3", "a slice is one picture"},
      {"--state 2p_z --surface --evolve --frames 3 --export " + (folder_ / "d.glb").string(),
       "not with --slice or --export"},
      {"--state 2p_z --grid 8 --surface", "--grid needs a whole number of points from 16 to 320"},
      {"--state 2p_z --surface --effect-dir /nonexistent", "no surface.fx in /nonexistent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Run(c.arguments + " -o " + (folder_ / "never.gif").string()), 2);
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    EXPECT_EQ(FilesIn(folder_), std::vector<fs::path>{});
  }
}

}  // namespace
