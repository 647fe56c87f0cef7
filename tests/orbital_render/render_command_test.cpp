// orbital-render run as a user runs it: the still and the animations it writes, its errors,
// the hostile inputs it refuses, the outputs it must not replace, and the signals that end it.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "image_files.h"
#include "render_command_fixture.h"

namespace {

namespace fs = std::filesystem;

const fs::path kMedia = ORBITAL_MEDIA_DIR;

class RenderCommand : public RenderCommandTest {
 protected:
  // The still of 3d_xy at running time `time`, 160 x 120.
  Image Still(double time) {
    const fs::path out = folder_ / "still.png";
    char arguments[128];
    std::snprintf(arguments, sizeof arguments, "orbital_3d_xy.dat --size 160x120 --time %.17g", time);
    EXPECT_EQ(Run(std::string(arguments) + " -o " + out.string()), 0) << stderr_;
    return ReadPng(out);
  }

  // The animation of `state`'s motion, 160 x 120, with the further options given.
  Animation Evolve(const std::string& state, const std::string& options) {
    const fs::path out = folder_ / "evolve.gif";
    const std::string arguments = "--state '" + state + "' --evolve --size 160x120 " + options;
    EXPECT_EQ(Run(arguments + " -o " + out.string()), 0) << stderr_;
    return ReadGif(out);
  }

  // A folder whose Kelvorn.fx does not compile: the device fails after the file is opened.
  fs::path BrokenEffectFolder() const {
    const fs::path folder = folder_ / "broken";
    fs::create_directories(folder);
    std::ofstream(folder / "Kelvorn.fx") << "technique10 Render2 { pass P0 { garbage } }\n";
    // The viewer's effect under another technique's name: it compiles, but holds nothing
    // the scene draws with.
    std::string effect = ContentsOf(kMedia / "Kelvorn.fx");
    effect.replace(effect.find("technique10 Render2"), 19, "technique10 Other");
    std::ofstream(folder / "other.fx") << effect;
    return folder;
  }

};

TEST_F(RenderCommand, WritesTheCloudAtTheRequestedSizeInBothSignColours) {
  const fs::path out = folder_ / "cloud image.png";
  ASSERT_EQ(Run("orbital_3d_xy.dat --size 320x240 -o '" + out.string() + "'"), 0) << stderr_;
  EXPECT_EQ(stderr_, "") << "a headless machine is what orbital-render is for";
  const Image image = ReadPng(out);
  ASSERT_EQ(image.width, 320u);
  ASSERT_EQ(image.height, 240u);
  const SignCounts signs = CountSignHues(image);
  EXPECT_GT(signs.positive, 300);
  EXPECT_GT(signs.negative, 300);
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
    const SignCounts signs = CountSignHues(image);
    EXPECT_GT(signs.positive, 300) << example;
    EXPECT_GT(signs.negative, 300) << example;
    // Sprites, balls and trails each cover more of the picture than single pixels do.
    const std::vector<bool> mask = LitMask(image);
    EXPECT_GT(std::count(mask.begin(), mask.end(), true), 2 * shippedLit) << example;
  }
}

// Four frames from 0.5 s: each is the still at its time, a quarter turn (1.5 s) after the
// last, and a fifth would be the first again.
TEST_F(RenderCommand, AnimationsTurnTheCloudOnceInEvenStepsAndLoopForEver) {
  std::vector<Image> stills;
  for (int k = 0; k < 4; ++k) stills.push_back(Still(0.5 + 1.5 * k));
  const std::vector<bool> afterTheLast = LitMask(Still(6.5));
  ASSERT_EQ(afterTheLast, LitMask(stills[0]));
  for (int k = 1; k < 4; ++k) ASSERT_NE(LitMask(stills[k]), LitMask(stills[k - 1])) << k;

  struct Format {
    const char* extension;
    Animation (*read)(const fs::path&);
  };
  for (const Format format : {Format{"gif", ReadGif}, Format{"webp", ReadWebP}}) {
    SCOPED_TRACE(format.extension);
    const fs::path out = folder_ / (std::string("spin.") + format.extension);
    ASSERT_EQ(Run("orbital_3d_xy.dat --size 160x120 --time 0.5 --frames 4 -o " + out.string()), 0)
        << stderr_;
    EXPECT_EQ(stderr_, "");  // no progress bar without a terminal
    const Animation animation = format.read(out);
    ASSERT_TRUE(animation.read);
    ASSERT_EQ(animation.frames.size(), 4u);
    EXPECT_TRUE(animation.loopsForever);
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(animation.durationsMs[k], 1500u) << k;
      EXPECT_EQ(animation.frames[k].width, 160u);
      EXPECT_TRUE(animation.frames[k].rgb == stills[k].rgb) << "frame " << k;
      const SignCounts signs = CountSignHues(animation.frames[k]);
      EXPECT_GT(signs.positive, 300) << k;
      EXPECT_GT(signs.negative, 300) << k;
    }
  }
}

TEST_F(RenderCommand, FrameDurationsAddUpToOneTurn) {
  const fs::path out = folder_ / "spin.gif";
  ASSERT_EQ(Run("orbital_1s.dat --size 32x24 --frames 7 -o " + out.string()), 0) << stderr_;
  const Animation animation = ReadGif(out);
  ASSERT_EQ(animation.frames.size(), 7u);
  unsigned total = 0;
  for (const unsigned duration : animation.durationsMs) {
    EXPECT_TRUE(duration == 850 || duration == 860) << duration;  // 600 cs over 7 frames
    total += duration;
  }
  EXPECT_EQ(total, 6000u);
}

TEST_F(RenderCommand, ShowsItsProgressOnATerminal) {
  const fs::path out = folder_ / "spin.gif";
  const fs::path typescript = folder_ / "terminal.txt";
  // script(1) runs the command on a pseudo-terminal and keeps what it showed.
  const std::string command = "script -qec \"" + Command("--size 64x48 --frames 5 -o " + out.string()) +
                              "\" '" + typescript.string() + "' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::string shown = ContentsOf(typescript);
  EXPECT_NE(shown.find("orbital-render [########################################] 100%"),
            std::string::npos)
      << shown;
  EXPECT_NE(shown.find(" 20%"), std::string::npos) << shown;
  EXPECT_EQ(ReadGif(out).frames.size(), 5u);
}

// The same picture as the file orbital-sample writes: the same points, in the same order.
TEST_F(RenderCommand, StateDrawsThePointsOrbitalSampleWrites) {
  const auto render = [&](const std::string& source) {
    const fs::path out = folder_ / "cloud.png";
    EXPECT_EQ(Run(source + " --size 160x120 --time 1 -o " + out.string()), 0) << stderr_;
    EXPECT_EQ(stderr_, "");
    return ReadPng(out).rgb;
  };
  const fs::path points = folder_ / "points.dat";
  const std::string state = "'2p_x - 0.5*3d_xy'";
  const std::string sample = std::string(ORBITAL_SAMPLE_PATH) + " " + state + " --seed 5 -o " +
                             points.string() + " 2>/dev/null";
  ASSERT_EQ(std::system(sample.c_str()), 0);
  const std::vector<std::uint8_t> fromFile = render(points.string());
  ASSERT_FALSE(fromFile.empty());
  EXPECT_TRUE(render("--state " + state + " --seed 5") == fromFile);
  EXPECT_FALSE(render("--state " + state + " --seed 6") == fromFile);
  // The shipped 2s file is seed 2 at the media's scale, which fits 2s.
  EXPECT_TRUE(render("--state 2s --seed 2") == render("orbital_2s.dat"));
}

// Where the cloud lies in a picture: the height its lit rows span (the 1st to the 99th
// percentile of its lit pixels) and the share of its lit pixels in the outer 3 % of the
// frame, which a cloud too large for the frame crowds.
struct Framing {
  double heightShare;
  double edgeShare;
};

Framing FramingOf(const Image& image) {
  std::vector<unsigned> litRows;
  std::size_t atEdge = 0;
  const unsigned bandX = image.width * 3 / 100, bandY = image.height * 3 / 100;
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    if (!image.Lit(i)) continue;
    const unsigned x = i % image.width, y = static_cast<unsigned>(i / image.width);
    litRows.push_back(y);
    atEdge += x < bandX || y < bandY || x >= image.width - bandX || y >= image.height - bandY;
  }
  if (litRows.empty()) return {0, 0};
  const unsigned top = litRows[litRows.size() / 100], bottom = litRows[litRows.size() * 99 / 100];
  return {double(bottom - top) / image.height, double(atEdge) / litRows.size()};
}

// With the defaults any state fills the frame: neither crowding its edges nor lost in it.
TEST_F(RenderCommand, FramesEveryStateByDefault) {
  const fs::path out = folder_ / "framed.png";
  for (const char* state : {"1s", "3d_z2", "4f_z3", "(4,3,2) + 2*(5,2,-1)"}) {
    SCOPED_TRACE(state);
    ASSERT_EQ(Run(std::string("--state '") + state + "' -o " + out.string()), 0) << stderr_;
    const Framing framing = FramingOf(ReadPng(out));
    EXPECT_GT(framing.heightShare, 1.0 / 3.0);
    EXPECT_LT(framing.edgeShare, 0.01);
  }
}

// --distance moves the eye along the start view's line of sight; a cloud sampled at a
// scale of the user's is framed from the distance at which it looks as at its own.
TEST_F(RenderCommand, TheDistanceFramesTheCloud) {
  const auto framing = [&](const std::string& arguments) {
    const fs::path out = folder_ / "distance.png";
    EXPECT_EQ(Run("--state 2p_z " + arguments + " -o " + out.string()), 0) << stderr_;
    return FramingOf(ReadPng(out));
  };
  const double start = framing("").heightShare;
  EXPECT_NEAR(framing("--distance 13.4164").heightShare / start, 0.5, 0.08);
  EXPECT_NEAR(framing("--scale 0.494").heightShare / start, 1.0, 0.05);  // twice its own scale
  EXPECT_GT(framing("--scale 0.494 --distance 6.7082").edgeShare, 0.02);  // from the start view
}

// The height of the middle of the cloud's light, in rows from the top: the centroid of the
// lit pixels weighed by their brightness.
double LightCentreRow(const Image& image) {
  double weight = 0, rows = 0;
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const std::uint8_t* pixel = image.Pixel(i);
    const double brightness = pixel[0] + pixel[1] + pixel[2];
    weight += brightness;
    rows += brightness * static_cast<double>(i / image.width);
  }
  return rows / weight;
}

// (1s + 2p_z)/sqrt(2) sloshes along z, which stands up: <z> = 0.745 cos(3t/8) Bohr radii.
// Six frames over its period of 16 pi are half a beat apart, so the cloud's light is up in
// frames 0, 2 and 4 and down in 1, 3 and 5; the loop plays in one turn of the spin.
TEST_F(RenderCommand, EvolveShowsTheSloshOfOneSAndTwoPz) {
  const Animation animation = Evolve("1s + 2p_z", "--frames 6");
  ASSERT_EQ(animation.frames.size(), 6u);
  EXPECT_TRUE(animation.loopsForever);
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(animation.durationsMs[k], 1000u) << k;
    const SignCounts signs = CountSignHues(animation.frames[k]);
    EXPECT_GT(signs.positive, 100) << k;
    EXPECT_GT(signs.negative, 100) << k;
  }
  for (std::size_t k = 0; k + 1 < 6; ++k) {
    const double now = LightCentreRow(animation.frames[k]);
    const double next = LightCentreRow(animation.frames[k + 1]);
    if (k % 2 == 0)
      EXPECT_LT(now, next - 1.5) << "frame " << k << " should be up, " << k + 1 << " down";
    else
      EXPECT_GT(now, next + 1.5) << "frame " << k << " should be down, " << k + 1 << " up";
  }
}

// An eigenstate of L_z has one energy: its cloud stands still from frame to frame (the
// same points, from the same numbers) while its colours turn with the phase; --spin turns
// the cloud too.
TEST_F(RenderCommand, EvolveTurnsTheColoursOfAStillEigenstate) {
  const Animation animation = Evolve("[2,1,1]", "--frames 4");
  ASSERT_EQ(animation.frames.size(), 4u);
  for (std::size_t k = 1; k < 4; ++k) {
    EXPECT_EQ(LitMask(animation.frames[k]), LitMask(animation.frames[0])) << k;
    EXPECT_FALSE(animation.frames[k].rgb == animation.frames[0].rgb) << k;
  }
  const Animation spinning = Evolve("[2,1,1]", "--frames 4 --spin");
  ASSERT_EQ(spinning.frames.size(), 4u);
  EXPECT_NE(LitMask(spinning.frames[1]), LitMask(spinning.frames[0]));
}

// Without the spin the running time stands still too, so the mesh colour does not cycle:
// 2s comes back to itself after 16 pi, and the frame there is the first one again.
TEST_F(RenderCommand, EvolveHoldsTheRunningTimeWithoutTheSpin) {
  const Animation animation = Evolve("2s", "--frames 2 --duration 100.53096491487338");
  ASSERT_EQ(animation.frames.size(), 2u);
  EXPECT_TRUE(animation.frames[1].rgb == animation.frames[0].rgb);
}

TEST_F(RenderCommand, ReportsWhatIsWrongAndWritesNothing) {
  const fs::path brokenEffects = BrokenEffectFolder();
  struct Case {
    std::string arguments;
    std::string output;
    std::string message;
  };
  const Case cases[] = {
      {"missing.dat", "never.png", "cannot read the point file missing.dat"},
      {"orbital_2s.dat --effect-dir /nonexistent", "never.png", "no Kelvorn.fx in /nonexistent"},
      {"orbital_2s.dat --size 12", "never.png", "--size"},
      {"orbital_2s.dat --speed 3", "never.png", "unknown option '--speed'"},
      {"orbital_2s.dat --effect missing.fx", "never.png", "cannot read the effect file missing.fx"},
      {"orbital_2s.dat --effect ../tests/effects/fixtures/hlsl_error.fx", "never.gif",
       "Kelvorn.fx was found but did not compile: see the compiler's messages above; "
       "Kelvorn.fx in the messages is ../tests/effects/fixtures/hlsl_error.fx"},
      {"--effect orbital_2s.dat", "never.png", "Kelvorn.fx was found but did not compile"},
      {"--effect '" + (brokenEffects / "other.fx").string() + "'", "never.png",
       "the frame could not be drawn (framework exit code 8)"},
      {"--frames 0", "never.gif", "--frames needs a whole number of frames from 1 to 300, not '0'"},
      {"--frames 301", "never.webp", "not '301'"},
      {"--frames 4", "never.png", "--frames needs a .gif or .webp file: a PNG holds one frame"},
      {"", "never.jpg", "-o needs a file ending in .png, .gif or .webp"},
      {"orbital_2s.dat --state 2p_z", "never.gif", "give a point file or --state, not both"},
      {"--state 2p_q", "never.png", "--state '2p_q': unknown orbital '2p_q'"},
      {"--evolve --frames 4", "never.gif", "--evolve needs --state"},
      {"--state 1s --evolve", "never.gif", "--evolve needs --frames N"},
      {"--state '1s + 16s' --evolve --frames 4", "never.gif",
       "--state '1s + 16s': the state comes back to itself only after 3216.99 atomic units of "
       "time (77.82 fs), 256 turns of its fastest phase, more than a loop of 100 can show: give "
       "--duration T"},
      {"--state 2s --frames 4 --duration 9", "never.gif", "--duration needs --evolve"},
      {"--state 2s --evolve --frames 4 --duration never", "never.gif",
       "--duration needs a time above 0"},
      {"--spin --no-spin", "never.png", "--spin and --no-spin say opposite things"},
      {"--frames 3 --effect-dir '" + brokenEffects.string() + "'", "never.gif",
       "Kelvorn.fx was found but did not compile"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(Run(c.arguments + " -o " + (folder_ / c.output).string()), 2);
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    std::vector<fs::path> left;
    for (const auto& entry : fs::directory_iterator(folder_)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path>{"broken"});  // neither the image nor a part of it
  }
}

// A run that would wait for ever on its input is ended, and fails the case.
constexpr const char* kTimeLimit = "timeout -k 10 120";
// As root, without the capabilities that read any file: a file's mode then holds.
std::string WithoutReadOverride() {
  return std::string(kTimeLimit) +
         (geteuid() == 0 ? " setpriv --bounding-set=-dac_override,-dac_read_search" : "");
}

// Files of at most 512 bytes, and a write past that fails (rather than ending the run):
// a small image then fails only when the file is completed.
const std::string kFileSizeLimit =
    std::string(kTimeLimit) + " sh -c 'trap \"\" XFSZ; ulimit -f 1; exec \"$@\"' sh";

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// Inputs that cannot be drawn, an output that is an input or that cannot be written whole:
// each fails with status 2 and its own message, and the output that was there keeps its
// bytes; nothing is added.
TEST_F(RenderCommand, HostileInputsFailAndTheOldOutputKeepsItsBytes) {
  const fs::path old = folder_ / "old.png";
  const fs::path points = folder_ / "points.dat";
  fs::copy_file(kMedia / "orbital_2s.dat", points);
  const fs::path locked = folder_ / "locked.dat";
  fs::copy_file(points, locked);
  fs::permissions(locked, fs::perms::none);
  fs::copy_file(points, folder_ / "points\uFFFD.dat");
  ASSERT_EQ(mkfifo((folder_ / "points.fifo").c_str(), 0600), 0);
  fs::create_directory(folder_ / "folder.dat");
  fs::create_symlink(points, folder_ / "link.png");
  struct Case {
    std::string arguments;  // -o old.png follows unless they name an output
    std::string message;
    std::string launcher = kTimeLimit;
  };
  const Case cases[] = {
      {Quoted(locked), "cannot read the point file " + locked.string() + ": Permission denied",
       WithoutReadOverride()},
      {Quoted(folder_ / "points\xFF.dat"), "its name is not valid UTF-8"},
      {Quoted(folder_ / "points.fifo"), "a FIFO, not a regular file"},
      {"/dev/zero", "cannot read the point file /dev/zero: a device, not a regular file"},
      {Quoted(folder_ / "folder.dat"), "a folder, not a regular file"},
      {"--time 1e40", "--time needs a number of seconds from 0 to 131072, not '1e40'"},
      {"--time 131072.5", "not '131072.5'"},
      {Quoted(points) + " -o " + Quoted(points.string() + ".png"), ""},  // makes points.dat.png
      {Quoted(points.string() + ".png") + " -o " + Quoted(points.string() + ".png"),
       "is the point file"},
      {Quoted(points) + " -o " + Quoted(folder_ / "link.png"), "is the point file"},
      {"--effect " + Quoted(old) + " -o " + Quoted(old), "is the effect file"},
      {"--size 64x64", "cannot write " + old.string() + ": File too large", kFileSizeLimit},
  };
  std::ofstream(old) << "the old picture";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const bool namesOutput = c.arguments.find(" -o ") != std::string::npos;
    const std::string arguments = namesOutput ? c.arguments : c.arguments + " -o " + Quoted(old);
    if (c.message.empty()) {  // a step that makes a file the next case needs
      ASSERT_EQ(Run(arguments), 0) << stderr_;
      continue;
    }
    const std::vector<fs::path> before = FilesIn(folder_);
    const std::string target = ContentsOf(namesOutput ? points.string() + ".png" : old.string());
    EXPECT_EQ(Run(arguments, ORBITAL_MEDIA_DIR, c.launcher), 2) << stderr_;
    EXPECT_NE(stderr_.find("orbital-render: "), std::string::npos) << stderr_;
    EXPECT_NE(stderr_.find(c.message), std::string::npos) << stderr_;
    EXPECT_EQ(ContentsOf(old), "the old picture");
    EXPECT_EQ(ContentsOf(namesOutput ? points.string() + ".png" : old.string()), target);
    EXPECT_EQ(FilesIn(folder_), before);  // no part of an image left
  }
  fs::permissions(locked, fs::perms::owner_all);
}

// A FIFO or a device cannot be replaced: it is written as it is. A symlink stays, and the
// file it names is replaced.
TEST_F(RenderCommand, WritesADeviceOrFifoInPlaceAndReplacesWhatASymlinkNames) {
  const fs::path fifo = folder_ / "picture.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 1 << 20), 0);  // room for the whole picture
  EXPECT_EQ(Run("--size 64x48 -o " + Quoted(fifo), ORBITAL_MEDIA_DIR, kTimeLimit), 0) << stderr_;
  char signature[8] = {};
  EXPECT_EQ(read(reader, signature, sizeof signature), 8);
  close(reader);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG");
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));

  // A second name of the null device, where root may make one (a test must never risk
  // /dev/null itself).
  const fs::path device = folder_ / "null.png";
  if (mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0) {
    EXPECT_EQ(Run("--size 64x48 -o " + Quoted(device), ORBITAL_MEDIA_DIR, kTimeLimit), 0) << stderr_;
    EXPECT_TRUE(fs::is_character_file(fs::symlink_status(device)));
  }

  fs::create_directory(folder_ / "pictures");
  fs::create_symlink("pictures/cloud.png", folder_ / "link.png");
  EXPECT_EQ(Run("--size 64x48 -o " + Quoted(folder_ / "link.png")), 0) << stderr_;
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
  EXPECT_EQ(ReadPng(folder_ / "pictures" / "cloud.png").width, 64u);
}

// Starts orbital-render in the media folder with TMPDIR=temporary; its pid.
pid_t StartRender(const std::string& arguments, const fs::path& temporary) {
  const std::string command = "cd '" + kMedia.string() + "' && TMPDIR='" + temporary.string() +
                              "' exec '" + ORBITAL_RENDER_PATH + "' " + arguments;
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(127);
  }
  return child;
}

// Polls until the folder holds an orbital-render-XXXXXX scratch folder with the effect in it.
bool WaitForScratchFolder(const fs::path& folder) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string().starts_with("orbital-render-") &&
          fs::exists(entry.path() / "Kelvorn.fx"))
        return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

TEST_F(RenderCommand, ASignalThatEndsTheRunLeavesNoScratchFolderAndNoPartOfTheImage) {
  for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signalNumber));
    const fs::path temporary = folder_ / "tmp";
    fs::create_directories(temporary);
    const pid_t render = StartRender("--frames 300 --size 800x600 --effect examples/spin_trails.fx -o " +
                                         Quoted(folder_ / "spin.gif"),
                                     temporary);
    const bool started = WaitForScratchFolder(temporary);
    kill(render, started ? signalNumber : SIGKILL);
    int status = 0;
    waitpid(render, &status, 0);
    ASSERT_TRUE(started) << "no scratch folder appeared";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
    EXPECT_TRUE(fs::is_empty(temporary)) << FilesIn(temporary).front();
    EXPECT_EQ(FilesIn(folder_), std::vector<fs::path>{"tmp"});
    fs::remove_all(temporary);
  }
}

TEST_F(RenderCommand, ReplacesAnExistingFileOnlyWhenComplete) {
  const fs::path out = folder_ / "spin.gif";
  std::ofstream(out) << "the old picture";
  EXPECT_EQ(Run("--frames 2 --effect-dir '" + BrokenEffectFolder().string() + "' -o " + out.string()), 2);
  EXPECT_EQ(ContentsOf(out), "the old picture");
  ASSERT_EQ(Run("--size 32x24 --frames 2 -o " + out.string()), 0) << stderr_;
  EXPECT_EQ(ReadGif(out).frames.size(), 2u);
}

}  // namespace
