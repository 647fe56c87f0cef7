// The settings dialog's lists from an enumeration of two displays and two renderers.
#include "platform/framework/dialogs/settings_choices.h"

#include <gtest/gtest.h>

namespace {

// The data is chosen for its edge cases: one size listed at three refresh rates, a display without
// a name, a mode larger than its display's desktop, and a second renderer with fewer sample
// counts.
DXUTEnumeration TwoDisplays() {
  DXUTEnumeration enumeration;
  DXUTOutputInfo first{0, u"Main", {0, 0, 1920, 1080}, {}, {1920, 1080, 60, 1}};
  first.displayModes = {{1920, 1080, 60, 1},
                        {1920, 1080, 144, 1},
                        {1920, 1080, 60000, 1001},
                        {1280, 720, 60, 1},
                        {800, 600, 60, 1}};
  // The desktop rectangle lies to the right of the first display and measures 2944 - 1920 = 1024
  // by 768, smaller than the 1280 x 1024 mode listed next.
  DXUTOutputInfo second{1, u"", {1920, 0, 2944, 768}, {}, {1024, 768, 75, 1}};
  second.displayModes = {{1280, 1024, 60, 1}, {1024, 768, 75, 1}};
  enumeration.outputs = {first, second};
  enumeration.renderers = {{D3D10_DRIVER_TYPE_HARDWARE, u"GPU", {1, 2, 4, 8}},
                           {D3D10_DRIVER_TYPE_WARP, u"llvmpipe", {1, 4}}};
  return enumeration;
}

// Whatever is not set here stays zero: the first display, and a refresh rate of 0, which stands
// for the default.
DXUTDeviceSettings Windowed(UINT width, UINT height) {
  DXUTDeviceSettings settings{};
  settings.driverType = D3D10_DRIVER_TYPE_HARDWARE;
  settings.windowed = true;
  settings.width = width;
  settings.height = height;
  settings.backBufferFormat = DXGI_FORMAT_R8G8B8A8_UNORM;
  settings.sampleDesc = {1, 0};
  settings.syncInterval = 1;
  return settings;
}

std::vector<std::u16string> Texts(const std::vector<SettingsChoice>& choices) {
  std::vector<std::u16string> texts;
  for (const SettingsChoice& choice : choices) texts.push_back(choice.text);
  return texts;
}

TEST(SettingsChoices, DisplaysAndRenderersAreNamed) {
  const DXUTEnumeration enumeration = TwoDisplays();
  // Displays are numbered from 1 although their index starts at 0, and an empty name leaves out
  // the colon as well.
  EXPECT_EQ(Texts(DisplayChoices(enumeration)),
            (std::vector<std::u16string>{u"Display 1: Main", u"Display 2"}));
  const auto renderers = RendererChoices(enumeration);
  EXPECT_EQ(Texts(renderers),
            (std::vector<std::u16string>{u"Hardware (GPU)", u"Software (llvmpipe)"}));
  EXPECT_EQ(renderers[1].data, D3D10_DRIVER_TYPE_WARP);
}

TEST(SettingsChoices, WindowedResolutionsStartWithTheWindowAndFitOnTheDisplay) {
  DXUTDeviceSettings settings = Windowed(640, 480);
  settings.output = 1;
  const auto choices = ResolutionChoices(TwoDisplays(), settings);
  // The window's own size leads the list even though it is the smallest, and the sizes after it
  // run from large to small.
  EXPECT_EQ(Texts(choices), (std::vector<std::u16string>{u"640 x 480", u"1024 x 768", u"800 x 600"}))
      << "the usual sizes that fit on a 1024 x 768 desktop, not 1280 x 1024";
  // The choice's data carries both dimensions in one value, which the two helpers take apart
  // again.
  EXPECT_EQ(PackedWidth(choices[0].data), 640u);
  EXPECT_EQ(PackedHeight(choices[0].data), 480u);
}

TEST(SettingsChoices, FullScreenResolutionsAreTheModesOnce) {
  DXUTDeviceSettings settings = Windowed(640, 480);
  settings.windowed = false;
  // The three 1920 x 1080 modes collapse into one entry. The current 640 x 480 is not offered, as
  // it is not a mode of this display.
  EXPECT_EQ(Texts(ResolutionChoices(TwoDisplays(), settings)),
            (std::vector<std::u16string>{u"1920 x 1080", u"1280 x 720", u"800 x 600"}));
}

TEST(SettingsChoices, RefreshRatesBelongToTheChosenFullScreenSize) {
  DXUTDeviceSettings settings = Windowed(1920, 1080);
  // In a window there is no rate to choose. Full screen adds the rates of the chosen size to the
  // default, and 60000 / 1001 is shown as 59.94 Hz.
  EXPECT_EQ(Texts(RefreshRateChoices(TwoDisplays(), settings)),
            (std::vector<std::u16string>{u"Default"}));
  settings.windowed = false;
  EXPECT_EQ(Texts(RefreshRateChoices(TwoDisplays(), settings)),
            (std::vector<std::u16string>{u"Default", u"60 Hz", u"144 Hz", u"59.94 Hz"}));
  const auto rates = RefreshRates(TwoDisplays(), settings);
  // The rates are in the same order as the texts, with the default at index 0, so index 3 is the
  // fraction behind the 59.94 Hz entry.
  EXPECT_EQ(rates[3], (std::pair<UINT, UINT>{60000, 1001}));
}

TEST(SettingsChoices, MultisampleCountsFollowTheRenderer) {
  DXUTDeviceSettings settings = Windowed(640, 480);
  // A count of 1 reads as None, while the data keeps the number itself, as the 4 checked below
  // shows.
  EXPECT_EQ(Texts(MultisampleChoices(TwoDisplays(), settings)),
            (std::vector<std::u16string>{u"None", u"2x", u"4x", u"8x"}));
  settings.driverType = D3D10_DRIVER_TYPE_WARP;
  const auto choices = MultisampleChoices(TwoDisplays(), settings);
  EXPECT_EQ(Texts(choices), (std::vector<std::u16string>{u"None", u"4x"}));
  EXPECT_EQ(choices[1].data, 4);
}

// The first argument is the present state and the second the wanted one. Entering full screen or
// changing its rate asks for confirmation; going back to a window does not, nor does a change of
// vertical sync, although SameDeviceSettings does count that as a difference.
TEST(SettingsChoices, OnlyFullScreenModeChangesAskToBeConfirmed) {
  const DXUTDeviceSettings windowed = Windowed(640, 480);
  DXUTDeviceSettings fullScreen = windowed;
  fullScreen.windowed = false;
  DXUTDeviceSettings otherRate = fullScreen;
  otherRate.refreshRateNumerator = 60;
  otherRate.refreshRateDenominator = 1;
  DXUTDeviceSettings vsyncOff = windowed;
  vsyncOff.syncInterval = 0;
  EXPECT_TRUE(ChangesFullScreenMode(windowed, fullScreen));
  EXPECT_TRUE(ChangesFullScreenMode(fullScreen, otherRate)) << "the default rate is not 60 Hz";
  EXPECT_FALSE(ChangesFullScreenMode(fullScreen, fullScreen));
  EXPECT_FALSE(ChangesFullScreenMode(fullScreen, windowed));
  EXPECT_FALSE(ChangesFullScreenMode(windowed, vsyncOff));
  EXPECT_FALSE(SameDeviceSettings(windowed, vsyncOff));
  EXPECT_TRUE(SameDeviceSettings(windowed, Windowed(640, 480)));
}

}  // namespace
