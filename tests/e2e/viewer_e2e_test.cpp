// The whole viewer in a real window under Xvfb, driven by real mouse and key events and
// read back from the screen, as a user would use it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <thread>

#include "cloud_picture.h"
#include "platform/d3dx10/d3dx_math.h"
#include "viewer_process.h"
#include "viewer_window.h"
#include "xdnd_source.h"
#include "xvfb_display.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

const fs::path kMedia = ORBITAL_MEDIA_DIR;
const fs::path kFourPoints = fs::path(ORBITAL_E2E_FIXTURES) / "four_points.dat";

// Client coordinates of the HUD buttons' centres in a 640-pixel-wide window.
struct HudButtonCentre {
  int x, y;
};
HudButtonCentre HudButton(int id, int windowWidth = 640) {
  return {windowWidth - 170 + 35 + 125 / 2, 10 + 24 * (id - 1) + 11};
}

// Time stands still, so the spin and the tint do not move unless a test wants them to.
constexpr const char* kFrozenTime = "-constantframetime:0";
constexpr const char* kRunningTime = "-constantframetime:0.01";

struct ScreenPoint {
  double x, y;
};

// Where a point of the cloud lands for a view: world (identity at time 0), view and the
// scene's projection for 640 x 480, then the viewport.
ScreenPoint Project(D3DXVECTOR3 point, const D3DXMATRIX& view) {
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, std::numbers::pi_v<float> / 4, 640.0f / 480.0f, 0.1f,
                             100.0f);
  const D3DXMATRIX viewProjection = view * projection;
  D3DXVECTOR3 ndc;
  D3DXVec3TransformCoord(&ndc, &point, &viewProjection);
  return {(ndc.x + 1) * 0.5 * 640, (1 - ndc.y) * 0.5 * 480};
}

D3DXMATRIX LookAt(D3DXVECTOR3 eye, D3DXVECTOR3 up) {
  const D3DXVECTOR3 target(0, 0, 0);
  D3DXMATRIX view;
  D3DXMatrixLookAtLH(&view, &eye, &target, &up);
  return view;
}

struct FixturePoint {
  D3DXVECTOR3 position;
  bool positive;
};
const FixturePoint kFixturePoints[] = {
    {{1.5f, 0, 0}, true}, {{0, 1.5f, 0}, false}, {{0, 0, 1.5f}, true}, {{-1, 0.5f, -0.8f}, false}};

bool FixtureSeenThrough(const Screenshot& shot, const D3DXMATRIX& view) {
  for (const FixturePoint& point : kFixturePoints) {
    const ScreenPoint at = Project(point.position, view);
    if (!KindNear(shot, at.x, at.y, point.positive ? IsPositiveColour : IsNegativeColour))
      return false;
  }
  return true;
}

void ExpectFixtureSeenThrough(const Screenshot& shot, const D3DXMATRIX& view) {
  for (const FixturePoint& point : kFixturePoints) {
    const ScreenPoint at = Project(point.position, view);
    EXPECT_TRUE(KindNear(shot, at.x, at.y, point.positive ? IsPositiveColour : IsNegativeColour))
        << "point (" << point.position.x << ", " << point.position.y << ", " << point.position.z
        << ") expected near pixel (" << at.x << ", " << at.y << ")";
  }
}

class ViewerEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(display_.Started()) << "Xvfb did not start"; }

  void Start(std::vector<std::string> arguments = {}, std::string switches = kFrozenTime,
             fs::path workingDirectory = kMedia) {
    presentCount_ = TemporaryDirectory() / "presents";
    viewer_ = std::make_unique<ViewerProcess>(ViewerLaunch{
        std::move(arguments), std::move(workingDirectory), display_.Name(), std::move(switches),
        {"LD_PRELOAD=" PRESENT_COUNT_PATH, "PRESENT_COUNT_FILE=" + presentCount_.string(),
         "ASAN_OPTIONS=verify_asan_link_order=0"}});
  }

  // How many frames the viewer has presented so far.
  unsigned long long Presents() const {
    unsigned long long count = 0;
    std::ifstream(presentCount_) >> count;
    return count;
  }

  ViewerWindow& Window() {
    if (!window_) window_ = std::make_unique<ViewerWindow>(display_.Connection(), display_.Name(),
                                                           viewer_->Pid());
    return *window_;
  }

  fs::path TemporaryDirectory() {
    const fs::path directory = fs::temp_directory_path() /
                               ("orbital-e2e-" + std::to_string(::getpid()) + "-" +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(directory);
    temporaries_.push_back(directory);
    return directory;
  }

  // The cloud once it stands still: two pictures that agree with frames presented between
  // them (a viewer that stopped drawing shows a still cloud too); empty if it still turns,
  // or no frames come, after the patience.
  std::vector<bool> WaitUntilStill() {
    std::vector<bool> still;
    WaitUntil([&] {
      const std::vector<bool> before = LitMask(Window().Capture());
      const unsigned long long presented = Presents();
      if (!WaitUntil([&] { return Presents() >= presented + 3; }, seconds(10))) return false;
      if (LitMask(Window().Capture()) != before) return false;
      still = before;
      return true;
    });
    return still;
  }

  void TearDown() override {
    window_.reset();
    viewer_.reset();
    for (const fs::path& directory : temporaries_) fs::remove_all(directory);
  }

  XvfbDisplay display_;
  fs::path presentCount_;
  std::unique_ptr<ViewerProcess> viewer_;
  std::unique_ptr<ViewerWindow> window_;
  std::vector<fs::path> temporaries_;
};

TEST_F(ViewerEndToEnd, OpensTheTitledWindowWithTheHudAndTheCloudInBothColours) {
  Start();
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  EXPECT_EQ(Window().Title(), "Dadoreza ro Duzozozu");
  EXPECT_EQ(Window().Width(), 640);
  EXPECT_EQ(Window().Height(), 480);

  const Screenshot shot = Window().Capture();
  EXPECT_GT(CountPixels(shot, IsPositiveColour), 200);
  EXPECT_GT(CountPixels(shot, IsNegativeColour), 200);

  // Each button is drawn over the dark scene, with a label of bright glyph pixels inside it.
  for (int id = 1; id <= 3; ++id) {
    const int top = 10 + 24 * (id - 1);
    int drawn = 0, bright = 0;
    for (int y = top; y < top + 22; ++y)
      for (int x = 470 + 35; x < 470 + 160; ++x) {
        const std::uint8_t* pixel = shot.At(x, y);
        drawn += IsLit(pixel) || pixel[2] > 20;
        bright += pixel[0] > 170 && pixel[1] > 170 && pixel[2] > 170;
      }
    EXPECT_GT(drawn, 125 * 22 / 2) << "button " << id;
    EXPECT_GT(bright, 40) << "label of button " << id;
  }
}

TEST_F(ViewerEndToEnd, PointFileNamedOnTheCommandLineIsShownFromTheStartView) {
  Start({kFourPoints.string()});
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  ExpectFixtureSeenThrough(Window().Capture(), LookAt({0, 3, -6}, {0, 1, 0}));
}

TEST_F(ViewerEndToEnd, LeftDragOrbitsTheViewAsTheCameraPredicts) {
  Start({kFourPoints.string()});
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();

  // 144 pixels right of the centre turns the camera ball by 60 degrees about its
  // vertical axis: the eye swings round towards the view's right-hand side.
  Window().Drag(320, 240, 464, 240);

  const D3DXVECTOR3 right(1, 0, 0);
  const D3DXVECTOR3 ahead = D3DXVECTOR3(0, -3, 6) / std::sqrt(45.0f);
  const D3DXVECTOR3 up = D3DXVECTOR3(0, 6, 3) / std::sqrt(45.0f);
  const float turn = std::numbers::pi_v<float> / 3;
  const D3DXVECTOR3 newAhead = right * std::sin(turn) + ahead * std::cos(turn);
  const D3DXMATRIX orbited = LookAt(newAhead * -std::sqrt(45.0f), up);
  WaitUntil([&] { return FixtureSeenThrough(Window().Capture(), orbited); });
  ExpectFixtureSeenThrough(Window().Capture(), orbited);
}

TEST_F(ViewerEndToEnd, WheelZoomsIntoTheCloud) {
  Start();
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  const double before = MedianLitRadius(Window().Capture());
  // Three notches bring the eye to 0.9^3 of its distance: the cloud looks 1/0.729 larger.
  Window().Wheel(320, 240, 3);
  EXPECT_TRUE(WaitUntil([&] { return MedianLitRadius(Window().Capture()) > before * 1.2; }))
      << "the median radius stays near " << before;
}

TEST_F(ViewerEndToEnd, PressOnAHudButtonDoesNotStartADrag) {
  Start({kFourPoints.string()});
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  const HudButtonCentre spin = HudButton(3);
  Window().Drag(spin.x, spin.y, spin.x - 200, spin.y + 150);
  // A wheel notch after the drag: once its zoom (to 0.9 of the distance) shows, the drag has
  // been handled too, and the view must not have turned.
  Window().Wheel(320, 240, 1);
  const D3DXMATRIX zoomed = LookAt(D3DXVECTOR3(0, 3, -6) * 0.9f, {0, 1, 0});
  WaitUntil([&] { return FixtureSeenThrough(Window().Capture(), zoomed); });
  ExpectFixtureSeenThrough(Window().Capture(), zoomed);
}

TEST_F(ViewerEndToEnd, SpinButtonFreezesTheCloudAndASecondClickResumesIt) {
  Start({}, kRunningTime);
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  const HudButtonCentre spin = HudButton(3);

  Window().Click(spin.x, spin.y);
  const std::vector<bool> frozen = WaitUntilStill();
  ASSERT_FALSE(frozen.empty()) << "the cloud still turns";
  // Every picture of the next second must be the frozen one.
  const auto watchEnd = std::chrono::steady_clock::now() + seconds(1);
  bool stayed = true;
  while (stayed && std::chrono::steady_clock::now() < watchEnd)
    stayed = LitMask(Window().Capture()) == frozen;
  EXPECT_TRUE(stayed) << "the frozen cloud moved";

  Window().Click(spin.x, spin.y);
  EXPECT_TRUE(WaitUntil([&] { return LitMask(Window().Capture()) != frozen; })) << "it stays still";
}

TEST_F(ViewerEndToEnd, ChangeDeviceShowsTheSettingsDialogAndF2BringsTheSameSceneBack) {
  Start({}, kRunningTime);
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  const HudButtonCentre spin = HudButton(3);
  Window().Click(spin.x, spin.y);  // a new scene would spin again
  const std::vector<bool> frozen = WaitUntilStill();
  ASSERT_FALSE(frozen.empty()) << "the cloud still turns";

  const HudButtonCentre change = HudButton(2);
  Window().Click(change.x, change.y);
  ASSERT_TRUE(WaitUntil([&] { return ShowsTheSettingsDialog(Window().Capture()); }));
  const Screenshot settings = Window().Capture();
  EXPECT_EQ(CountPixels(settings, IsPositiveColour), 0);
  const std::uint8_t* corner = settings.At(2, settings.height - 3);
  EXPECT_NEAR(corner[0], 0, 2);
  EXPECT_NEAR(corner[1], 32, 2);
  EXPECT_NEAR(corner[2], 77, 2);

  Window().Key("F2");
  EXPECT_TRUE(WaitUntil([&] { return LitMask(Window().Capture()) == frozen; }))
      << "not the same scene";
}

TEST_F(ViewerEndToEnd, FullScreenButtonSwitchesModeAndBack) {
  Start();
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  const HudButtonCentre toggle = HudButton(1);
  Window().Click(toggle.x, toggle.y);
  WaitUntil([&] { return Window().Width() == 1024 && Window().Height() == 768; });
  EXPECT_EQ(Window().Width(), 1024);
  EXPECT_EQ(Window().Height(), 768);

  const HudButtonCentre back = HudButton(1, Window().Width());
  Window().Click(back.x, back.y);
  WaitUntil([&] { return Window().Width() == 640 && Window().Height() == 480; });
  EXPECT_EQ(Window().Width(), 640);
  EXPECT_EQ(Window().Height(), 480);
}

TEST_F(ViewerEndToEnd, MissingPointFileIsReportedWithItsPathAndTheViewerRuns) {
  const std::string missing = (TemporaryDirectory() / "no such orbital.dat").string();
  Start({missing});
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  EXPECT_TRUE(viewer_->Running());
  EXPECT_NE(viewer_->Stderr().find("ファイルが開けません: " + missing), std::string::npos)
      << viewer_->Stderr();
}

TEST_F(ViewerEndToEnd, WithoutTheEffectFileBothMessagesAppearAndTheExitStatusIsEight) {
  const fs::path folder = TemporaryDirectory();
  fs::copy_file(kMedia / "orbital_2s.dat", folder / "orbital_2s.dat");
  const fs::path screenshot = folder / "frame.png";
  Start({}, std::string(kFrozenTime) + " -screenshot:" + screenshot.string(), folder);

  ASSERT_EQ(viewer_->WaitForExit(seconds(30)), 8);
  const std::string messages = viewer_->Stderr();
  const auto scene = messages.find(
      "Error: The FX file cannot be located.  Please run this executable from the directory "
      "that contains the FX file.");
  const auto framework =
      messages.find("Dadoreza ro Duzozozu: An error occurred in the device create callback function.");
  ASSERT_NE(scene, std::string::npos) << messages;
  ASSERT_NE(framework, std::string::npos) << messages;
  EXPECT_LT(scene, framework);
  EXPECT_FALSE(fs::exists(screenshot)) << "a frame was presented";
}

TEST_F(ViewerEndToEnd, EscapeClosesTheWindowWithExitStatusZero) {
  Start();
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  Window().Key("Escape");
  EXPECT_EQ(viewer_->WaitForExit(seconds(20)), 0) << viewer_->Stderr();
}

// A file manager's drop, over XDND: the window takes the files and shows the last one as
// a new scene, from the start view; the orbit made before the drop is gone.
TEST_F(ViewerEndToEnd, DroppedPointFileIsShownFromTheStartView) {
  Start();
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  Window().Drag(320, 240, 464, 240);
  XdndSource source(display_.Name());
  ASSERT_EQ(source.Drop(Window().Id(), {kMedia / "orbital_3d_xy.dat", kFourPoints}), "");

  const D3DXMATRIX startView = LookAt({0, 3, -6}, {0, 1, 0});
  // The 2s cloud lights thousands of pixels, the four points a few.
  WaitUntil([&] {
    const Screenshot shot = Window().Capture();
    return CountPixels(shot, IsLit) < 100 && FixtureSeenThrough(shot, startView);
  });
  const Screenshot shot = Window().Capture();
  EXPECT_LT(CountPixels(shot, IsLit), 100);
  ExpectFixtureSeenThrough(shot, startView);
  EXPECT_EQ(viewer_->Stderr().find("ファイルが開けません"), std::string::npos) << viewer_->Stderr();
}

TEST_F(ViewerEndToEnd, DroppedFileThatCannotBeOpenedIsReportedAndTheCloudStays) {
  Start({kFourPoints.string()});
  ASSERT_TRUE(Window().Found()) << viewer_->Stderr();
  const fs::path missing = TemporaryDirectory() / "no such file.dat";
  XdndSource source(display_.Name());
  ASSERT_EQ(source.Drop(Window().Id(), {missing}), "");

  const std::string message = "ファイルが開けません: " + missing.string();
  EXPECT_TRUE(WaitUntil([&] { return viewer_->Stderr().find(message) != std::string::npos; }))
      << viewer_->Stderr();
  EXPECT_TRUE(viewer_->Running());
  ExpectFixtureSeenThrough(Window().Capture(), LookAt({0, 3, -6}, {0, 1, 0}));
}

}  // namespace
