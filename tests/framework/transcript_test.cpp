// The order and count of the callbacks, driven through the real framework on SDL's
// offscreen driver: start-up, frames, resizes, device changes, failures and shutdown.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/d3d10/live_objects.h"
#include "platform/win32/utf16.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_messages.h"
#include "tests/framework/framework_fixture.h"
#include "tests/framework/offered_samples.h"

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Checks which callbacks the framework makes, in which order, and how it ends. A typical test
// starts the framework, notes the transcript's length, causes one event by a direct call, a hook
// or a queued SDL event, and compares the lines from that index on. The number of acceptance calls
// depends on the machine, so it is taken from CandidateCount once the enumeration exists. Loops
// end by the quit-after-frame switch, by a close or by a failure.
std::vector<std::string> StartUpTranscript(const char* size) {
  std::vector<std::string> expected(CandidateCount(), "AcceptDevice");
  expected.push_back("AdjustDeviceSettings");
  expected.push_back(std::string("CreateDeviceObjects ") + size);
  expected.push_back(std::string("ResizeDeviceObjects ") + size);
  return expected;
}

int CountOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

using TranscriptTest = FrameworkTest;

TEST_F(TranscriptTest, StartUpEnumeratesOnceThenAdjustsCreatesAndResizes) {
  ASSERT_EQ(StartWithDevice(), S_OK);
  // Without this an empty enumeration would pass unnoticed, since the expected transcript would
  // then hold no AcceptDevice lines either.
  ASSERT_GE(CandidateCount(), 2u);
  EXPECT_EQ(TheRecording().transcript, StartUpTranscript("640x480"));
  EXPECT_NE(DXUTGetD3D10Device(), nullptr);
  EXPECT_NE(DXUTGetD3D10RenderTargetView(), nullptr);
  EXPECT_NE(DXUTGetD3D10DepthStencilView(), nullptr);
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->Format, DXGI_FORMAT_R8G8B8A8_UNORM);
}

TEST_F(TranscriptTest, SwitchesOverrideTheSuggestedSize) {
  ASSERT_EQ(StartWithDevice("-width:320 -height:200"), S_OK);
  // StartWithDevice still suggests 640 x 480; both size lines show the switches' values, so they
  // are applied before the device is created.
  EXPECT_EQ(TheRecording().transcript, StartUpTranscript("320x200"));
}

TEST_F(TranscriptTest, FramesUpdateThenRenderAndTheDeviceOutlivesTheLoop) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:3"), S_OK);
  const std::size_t startUp = TheRecording().transcript.size();
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  EXPECT_EQ(DXUTGetExitCode(), 0);
  EXPECT_THAT(TranscriptFrom(startUp), ElementsAre("UpdateFrame", "RenderFrame", "UpdateFrame",
                                                   "RenderFrame", "UpdateFrame", "RenderFrame"));
  const std::size_t afterLoop = TheRecording().transcript.size();
  // Shut down here so that the lines can be checked; TearDown calls it again, so a second shutdown
  // has to be harmless.
  DXUTShutdown();
  EXPECT_THAT(TranscriptFrom(afterLoop), ElementsAre("ReleaseSwapChainObjects", "DestroyDeviceObjects"));
  EXPECT_EQ(LiveDeviceObjectCount(), 0u);
}

TEST_F(TranscriptTest, AWindowResizeReleasesThenResizesWithTheNewSize) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:3"), S_OK);
  const std::size_t startUp = TheRecording().transcript.size();
  TheRecording().onFrame = [](int frame) {
    // The size changes during the update of frame 1, so that frame still renders and the release
    // and resize come before frame 2.
    if (frame == 1) SDL_SetWindowSize(FrameworkSdlWindow(), 800, 600);
  };
  DXUTMainLoop();
  EXPECT_THAT(TranscriptFrom(startUp),
              ElementsAre("UpdateFrame", "RenderFrame", "ReleaseSwapChainObjects",
                          "ResizeDeviceObjects 800x600", "UpdateFrame", "RenderFrame", "UpdateFrame",
                          "RenderFrame"));
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->Width, 800u);
  const auto& messages = TheRecording().messages;
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const RoutedMessage& m) {
    // The width is in the low word and the height in the high one: 600 * 65536 + 800 = 39322400.
    return m.message == WM_SIZE && m.lParam == MAKELPARAM(800, 600);
  }));
}

// A change asked for from a callback of another change is refused and said; the first
// change stands.
TEST_F(TranscriptTest, AChangeAskedForInsideAnotherIsIgnoredAndTheFirstStands) {
  ASSERT_EQ(StartWithDevice(), S_OK);
  HRESULT nested = S_OK;
  const int startUpResizes = TheRecording().resizeCalls;
  TheRecording().resizeResult = [&](int call) {
    // Start-up has already made resize calls, so the nested toggle is tied to the first one after
    // them, the one the outer toggle causes.
    if (call == startUpResizes + 1) nested = DXUTToggleFullScreen();
    return S_OK;
  };
  testing::internal::CaptureStderr();
  EXPECT_EQ(DXUTToggleFullScreen(), S_OK);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("ignored"));
  // The inner toggle fails while the outer one returns S_OK. Had both taken effect, the window
  // would be back in windowed mode.
  EXPECT_EQ(nested, E_FAIL);
  EXPECT_FALSE(DXUTIsWindowed()) << "the first toggle was undone";
}

TEST_F(TranscriptTest, AChangeOfMultisamplingMakesANewDevice) {
  ASSERT_EQ(StartWithDevice(), S_OK);
  const auto& counts = DXUTGetEnumeration()->renderers.front().multisampleCounts;
  ASSERT_GE(counts.size(), 2u) << "llvmpipe offers multisampling: the new device goes untested";
  const std::size_t startUp = TheRecording().transcript.size();
  DXUTDeviceSettings settings = DXUTGetDeviceSettings();
  settings.sampleDesc.Count = counts[1];
  ASSERT_EQ(DXUTCreateDeviceFromSettings(&settings), S_OK);
  // Another sample count replaces the device, so the old one is released and destroyed in full
  // before the new one is created.
  EXPECT_THAT(TranscriptFrom(startUp),
              ElementsAre("AdjustDeviceSettings", "ReleaseSwapChainObjects", "DestroyDeviceObjects",
                          "CreateDeviceObjects 640x480", "ResizeDeviceObjects 640x480"));
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->SampleDesc.Count, counts[1]);
  settings.sampleDesc.Count = 1;
  ASSERT_EQ(DXUTCreateDeviceFromSettings(&settings), S_OK);
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->SampleDesc.Count, 1u);
}

// The counts are read from EGL's configurations here, without a context for each.
TEST_F(TranscriptTest, EveryOfferedMultisampleCountGivesABackBufferWithThatManySamples) {
  ASSERT_EQ(StartWithDevice(), S_OK);
  const DXUTRendererInfo& renderer = DXUTGetEnumeration()->renderers.front();
  EXPECT_EQ(renderer.multisampleCounts.front(), 1u);
  // A count of 4 is demanded only of llvmpipe; for other renderers the test asks just that the
  // list starts with 1 and that its counts hold true.
  if (Utf16ToUtf8(renderer.description).find("llvmpipe") != std::string::npos) {
    EXPECT_THAT(renderer.multisampleCounts, Contains(4u));
  }
  for (const OfferedSamples& samples : DevicesForEachOfferedSampleCount()) {
    // A device that did not come up reports -1, which equals no offered count, so that fails here
    // too.
    EXPECT_EQ(samples.got, static_cast<int>(samples.offered));
  }
  EXPECT_EQ(DXUTGetD3D10BackBufferSurfaceDesc()->SampleDesc.Count, 1u);
}

TEST_F(TranscriptTest, AChangeThatKeepsTheContextOnlyResizes) {
  ASSERT_EQ(StartWithDevice(), S_OK);
  const std::size_t startUp = TheRecording().transcript.size();
  DXUTDeviceSettings settings = DXUTGetDeviceSettings();
  settings.syncInterval = 0;
  settings.width = 500;
  settings.height = 400;
  ASSERT_EQ(DXUTCreateDeviceFromSettings(&settings), S_OK);
  // Size and sync interval change but the sample count does not, so the device is kept: no destroy
  // or create line, only a release and a resize.
  EXPECT_THAT(TranscriptFrom(startUp), ElementsAre("AdjustDeviceSettings", "ReleaseSwapChainObjects",
                                                   "ResizeDeviceObjects 500x400"));
  EXPECT_EQ(DXUTGetDeviceSettings().syncInterval, 0u);
}

TEST_F(TranscriptTest, SettingsTheEnumerationDoesNotOfferAreRefused) {
  ASSERT_EQ(StartWithDevice(), S_OK);
  const std::size_t startUp = TheRecording().transcript.size();
  DXUTDeviceSettings settings = DXUTGetDeviceSettings();
  settings.sampleDesc.Count = 3;
  testing::internal::CaptureStderr();
  EXPECT_EQ(DXUTCreateDeviceFromSettings(&settings), E_INVALIDARG);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("multisampling"));
  // The refusal comes before AdjustDeviceSettings is called, so the running device is not touched.
  EXPECT_TRUE(TranscriptFrom(startUp).empty());
}

TEST_F(TranscriptTest, ADeviceChangeInsideRouteMessageRunsBeforeItReturns) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:2"), S_OK);
  const auto& counts = DXUTGetEnumeration()->renderers.front().multisampleCounts;
  ASSERT_GE(counts.size(), 2u) << "llvmpipe offers multisampling: the new device goes untested";
  const UINT samples = counts[1];
  TheRecording().onMessage = [samples](const RoutedMessage& message, bool*) {
    if (message.message != WM_KEYDOWN || message.wParam != 'M') return;
    DXUTDeviceSettings settings = DXUTGetDeviceSettings();
    settings.sampleDesc.Count = samples;
    DXUTCreateDeviceFromSettings(&settings);
    // Written straight to the transcript as a marker once the call has returned. The whole rebuild
    // has to stand before it, which shows that the change is not put off until after the message.
    TheRecording().transcript.push_back("RouteMessage returns");
  };
  const std::size_t startUp = TheRecording().transcript.size();
  PushKey(SDL_SCANCODE_M, SDLK_m, true);
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  // 77 is the key code of M. The keyboard callback comes before the message callback, and both
  // come before the first frame.
  EXPECT_THAT(TranscriptFrom(startUp),
              ElementsAre("HandleKey 77 down", "RouteMessage key 77", "AdjustDeviceSettings",
                          "ReleaseSwapChainObjects", "DestroyDeviceObjects",
                          "CreateDeviceObjects 640x480", "ResizeDeviceObjects 640x480",
                          "RouteMessage returns", "UpdateFrame", "RenderFrame", "UpdateFrame",
                          "RenderFrame"));
}

TEST_F(TranscriptTest, AFailingCreateCallbackEndsWithCode8AndNoDestroy) {
  StartFramework();
  // Set between the two start-up steps: StartFramework would wipe an earlier value, and
  // StartWithDevice would leave no room for it.
  TheRecording().createResult = E_FAIL;
  testing::internal::CaptureStderr();
  EXPECT_EQ(DXUTCreateDevice(true, 640, 480), E_FAIL);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr("Transcript: An error occurred in the device create callback function.\n"));
  EXPECT_EQ(DXUTGetExitCode(), 8);
  EXPECT_EQ(DXUTGetD3D10Device(), nullptr);
  // The loop refuses to run and keeps code 8; it does not replace it with the code 1 of a loop
  // that never had a device.
  EXPECT_EQ(DXUTMainLoop(), E_FAIL);
  EXPECT_EQ(DXUTGetExitCode(), 8);
  DXUTShutdown();
  const auto& transcript = TheRecording().transcript;
  // Nothing follows the failed create, not even at shutdown: no resize, and no destroy for objects
  // whose creation failed.
  EXPECT_EQ(transcript.back(), "CreateDeviceObjects 640x480");
  EXPECT_EQ(CountOf(transcript, "DestroyDeviceObjects"), 0);
  EXPECT_EQ(CountOf(transcript, "UpdateFrame"), 0);
}

TEST_F(TranscriptTest, AFailingResizeAtCreationEndsWithCode9AndDestroysWithoutRelease) {
  StartFramework();
  TheRecording().resizeResult = [](int) { return E_FAIL; };
  testing::internal::CaptureStderr();
  EXPECT_EQ(DXUTCreateDevice(true, 640, 480), E_FAIL);
  EXPECT_THAT(testing::internal::GetCapturedStderr(),
              HasSubstr("Transcript: An error occurred in the device reset callback function.\n"));
  EXPECT_EQ(DXUTGetExitCode(), 9);
  EXPECT_EQ(DXUTMainLoop(), E_FAIL);
  // Built before the shutdown, because CandidateCount reads the framework's enumeration.
  std::vector<std::string> expected = StartUpTranscript("640x480");
  // The create callback succeeded, so its destroy is owed; the resize failed, so no release is
  // expected.
  expected.push_back("DestroyDeviceObjects");
  DXUTShutdown();
  EXPECT_EQ(TheRecording().transcript, expected);
}

TEST_F(TranscriptTest, AFailingResizeLaterReleasesAgainAndEndsTheLoopSilently) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:5"), S_OK);
  // Call 1 belongs to start-up and has to succeed; call 2, caused by the new window size, is the
  // first to fail.
  TheRecording().resizeResult = [](int call) { return call == 1 ? S_OK : E_FAIL; };
  TheRecording().onFrame = [](int frame) {
    if (frame == 1) SDL_SetWindowSize(FrameworkSdlWindow(), 700, 500);
  };
  const std::size_t startUp = TheRecording().transcript.size();
  testing::internal::CaptureStderr();
  // The loop ends after one of its five frames, yet returns S_OK with exit code 0, unlike a
  // failure at creation.
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  EXPECT_THAT(testing::internal::GetCapturedStderr(), Not(HasSubstr("Transcript:")));
  EXPECT_EQ(DXUTGetExitCode(), 0);
  DXUTShutdown();
  // The first release makes way for the new size and the second comes after the failed callback,
  // so a release callback must cope with having nothing left to release.
  EXPECT_THAT(TranscriptFrom(startUp),
              ElementsAre("UpdateFrame", "RenderFrame", "ReleaseSwapChainObjects",
                          "ResizeDeviceObjects 700x500", "ReleaseSwapChainObjects",
                          "DestroyDeviceObjects"));
}

TEST_F(TranscriptTest, NoErrorMessageBoxesKeepsTheBoxAway) {
  StartFramework("-noerrormsgboxes");
  TheRecording().createResult = E_FAIL;
  testing::internal::CaptureStderr();
  DXUTCreateDevice(true, 640, 480);
  const std::string output = testing::internal::GetCapturedStderr();
  // A box would print its caption before its text, so the missing caption shows that none
  // appeared. The exit code is still 8.
  EXPECT_THAT(output, Not(HasSubstr("Transcript: ")));
  EXPECT_EQ(DXUTGetExitCode(), 8);
}

TEST_F(TranscriptTest, WithoutADeviceTheLoopReturnsAtOnceWithCode1) {
  StartFramework();
  // With no device ever asked for, not even the enumeration's AcceptDevice calls take place.
  EXPECT_EQ(DXUTMainLoop(), E_FAIL);
  EXPECT_EQ(DXUTGetExitCode(), 1);
  EXPECT_TRUE(TheRecording().transcript.empty());
}

TEST_F(TranscriptTest, EscapeGoesToHandleKeyThenRouteMessageThenClosesWithCode0) {
  ASSERT_EQ(StartWithDevice(), S_OK);
  const std::size_t startUp = TheRecording().transcript.size();
  // No quit switch is given here, so the loop ends only because Escape closes the window.
  PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  EXPECT_EQ(DXUTGetExitCode(), 0);
  EXPECT_THAT(TranscriptFrom(startUp), ElementsAre("HandleKey 27 down", "RouteMessage key 27"));
  std::vector<UINT> kinds;
  for (const RoutedMessage& message : TheRecording().messages) kinds.push_back(message.message);
  // The key leads to a close and the close to a destroy, all before a first frame. The device
  // remains until the shutdown.
  EXPECT_THAT(kinds, ElementsAre(WM_KEYDOWN, WM_CLOSE, WM_DESTROY));
  EXPECT_NE(DXUTGetD3D10Device(), nullptr);
}

TEST_F(TranscriptTest, AMessageTakenByTheCallbackIsNotHandledByTheFramework) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:2"), S_OK);
  TheRecording().onMessage = [](const RoutedMessage& message, bool* noFurtherProcessing) {
    // The flag keeps Escape from closing the window, so both frames run; otherwise the loop would
    // end before the first.
    if (message.message == WM_KEYDOWN) *noFurtherProcessing = true;
  };
  PushKey(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
  EXPECT_EQ(DXUTMainLoop(), S_OK);
  EXPECT_EQ(TheRecording().frames, 2);
}

TEST_F(TranscriptTest, AMinimisedWindowIsUpdatedButNotRendered) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:4"), S_OK);
  TheRecording().onFrame = [](int frame) {
    // Frame 1 still renders, as the event is queued during its update. Frames 2 and 3 only update,
    // and the restore queued in frame 3 lets frame 4 render again.
    if (frame == 1) PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    if (frame == 3) PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  };
  const std::size_t startUp = TheRecording().transcript.size();
  DXUTMainLoop();
  EXPECT_THAT(TranscriptFrom(startUp), ElementsAre("UpdateFrame", "RenderFrame", "UpdateFrame",
                                                   "UpdateFrame", "UpdateFrame", "RenderFrame"));
  const auto& times = TheRecording().frameTimes;
  // Entries 1 and 2 are frames 2 and 3: the timer stands still while the window is minimised.
  EXPECT_EQ(times[1].elapsedTime, 0.0f);
  EXPECT_EQ(times[2].elapsedTime, 0.0f);
}

TEST_F(TranscriptTest, AnAcceptCallbackThatRejectsEverythingFailsWithCode3) {
  StartFramework();
  // Takes the place of the recording callback and writes no line, so an empty transcript shows
  // that no later callback was reached.
  DXUTSetCallbackD3D10DeviceAcceptable([](UINT, UINT, D3D10_DRIVER_TYPE, DXGI_FORMAT, bool, void*) {
    return false;
  });
  testing::internal::CaptureStderr();
  EXPECT_EQ(DXUTCreateDevice(true, 640, 480), E_FAIL);
  // Ends the capture and drops its text; only the exit code and the transcript are checked.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(DXUTGetExitCode(), 3);
  EXPECT_TRUE(TheRecording().transcript.empty());
}

}  // namespace

namespace {

TEST_F(TranscriptTest, LosingTheFocusTakesTheCaptureAwayWithCaptureChanged) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:2"), S_OK);
  testing::internal::CaptureStderr();  // the offscreen driver cannot grab the mouse
  SetCapture(DXUTGetHWND());
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  DXUTMainLoop();
  testing::internal::GetCapturedStderr();
  std::vector<UINT> kinds;
  for (const RoutedMessage& message : TheRecording().messages) kinds.push_back(message.message);
  // The capture is lost before the deactivation and focus messages arrive. The last two messages
  // come from the quit switch closing the window.
  EXPECT_THAT(kinds, ElementsAre(WM_CAPTURECHANGED, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_CLOSE, WM_DESTROY));
  // This parameter names the window that gains the capture; 0 means none does.
  EXPECT_EQ(TheRecording().messages[0].lParam, 0);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_FALSE(DXUTIsActive());
}

TEST_F(TranscriptTest, WhileRenderingIsPausedOnlyAPaintRenders) {
  ASSERT_EQ(StartWithDevice("-quitafterframe:3"), S_OK);
  // The first argument is for the time and the second for rendering, so updates go on.
  DXUTPause(false, true);
  ASSERT_TRUE(DXUTIsRenderingPaused());
  TheRecording().onFrame = [](int frame) {
    // Frame 1 does not render by itself. The paint queued in its update is handled before frame 2
    // and gives the one RenderFrame line.
    if (frame == 1) PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
  };
  const std::size_t startUp = TheRecording().transcript.size();
  DXUTMainLoop();
  EXPECT_THAT(TranscriptFrom(startUp), ElementsAre("UpdateFrame", "RenderFrame", "UpdateFrame", "UpdateFrame"));
}

}  // namespace
