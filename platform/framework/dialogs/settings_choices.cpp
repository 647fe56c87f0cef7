// Building the settings dialog's lists. Sizes keep the enumeration's order (largest first)
// and appear once each.
#include "platform/framework/dialogs/settings_choices.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>

#include "platform/win32/utf16.h"

namespace {

// Turns the framework's enumeration of displays and renderers into lists of text and data for the
// settings dialog. The functions keep no state: a list is built afresh from the enumeration and
// settings passed in, and its data value is what later leads from the selected text back to a
// setting. Refresh rates go by index, so RefreshRateChoices and RefreshRates must be given the
// same arguments for the index to mean the same rate. The two comparisons at the end tell whether
// a choice needs a device change and whether that change needs the user's confirmation.
std::u16string Text(const std::string& utf8) { return Utf8ToUtf16(utf8); }

std::u16string SizeText(UINT width, UINT height) {
  return Text(std::to_string(width) + " x " + std::to_string(height));
}

// Whole rates as "60 Hz", others with two decimals ("59.94 Hz").
std::u16string RateText(UINT numerator, UINT denominator) {
  // Either part being zero means no particular rate; returning here also keeps a zero denominator
  // out of the division.
  if (numerator == 0 || denominator == 0) return u"Default";
  const double hertz = static_cast<double>(numerator) / denominator;
  const long whole = std::lround(hertz);
  // The tolerance is half of the last decimal shown: 59997/1000 is 0.003 from 60 and reads "60
  // Hz", while 60000/1001 is about 0.06 away and reads "59.94 Hz".
  if (std::abs(hertz - static_cast<double>(whole)) < 0.005)
    return Text(std::to_string(whole) + " Hz");
  char text[32];
  std::snprintf(text, sizeof text, "%.2f Hz", hertz);
  return Text(text);
}

const DXUTOutputInfo* FindOutput(const DXUTEnumeration& enumeration, UINT output) {
  for (const DXUTOutputInfo& info : enumeration.outputs) {
    // Matches the output number stored in the entry, not its position. The pointer goes into the
    // caller's enumeration and lasts only as long as that list is unchanged.
    if (info.output == output) return &info;
  }
  return nullptr;
}

const DXUTRendererInfo* FindRenderer(const DXUTEnumeration& enumeration, D3D10_DRIVER_TYPE type) {
  for (const DXUTRendererInfo& info : enumeration.renderers) {
    if (info.driverType == type) return &info;
  }
  return nullptr;
}

void AddSizeOnce(std::vector<SettingsChoice>* choices, UINT width, UINT height) {
  // The packed size serves as both identity and data, so modes that differ only in refresh rate,
  // such as 1920 x 1080 at 60 and at 50 Hz, give one entry.
  const std::intptr_t data = PackSize(width, height);
  const bool present =
      std::any_of(choices->begin(), choices->end(),
                  [&](const SettingsChoice& choice) { return choice.data == data; });
  if (!present) choices->push_back({SizeText(width, height), data});
}

// 0/0 (or any zero) is the display's default rate, equal only to itself.
bool SameRate(UINT n1, UINT d1, UINT n2, UINT d2) {
  // Must be settled before the multiplication below, where a 0/0 rate would give zero on both
  // sides and equal every other rate.
  const bool default1 = n1 == 0 || d1 == 0;
  const bool default2 = n2 == 0 || d2 == 0;
  if (default1 || default2) return default1 == default2;
  // Cross-multiplying compares the fractions without rounding: 60/1 equals 60000/1000 because 60 *
  // 1000 == 60000 * 1. In 64 bits the product of two 32-bit values cannot overflow.
  return std::uint64_t{n1} * d2 == std::uint64_t{n2} * d1;
}

}  // namespace

std::vector<SettingsChoice> DisplayChoices(const DXUTEnumeration& enumeration) {
  std::vector<SettingsChoice> choices;
  for (const DXUTOutputInfo& info : enumeration.outputs) {
    // The text counts from 1 but the data keeps the output number, so output 0 reads "Display 1".
    std::u16string text = Text("Display " + std::to_string(info.output + 1));
    if (!info.name.empty()) text += u": " + info.name;
    choices.push_back({text, static_cast<std::intptr_t>(info.output)});
  }
  return choices;
}

std::vector<SettingsChoice> RendererChoices(const DXUTEnumeration& enumeration) {
  std::vector<SettingsChoice> choices;
  for (const DXUTRendererInfo& info : enumeration.renderers) {
    // Every driver type other than hardware is labelled as software; the data still tells them
    // apart.
    std::u16string text = info.driverType == D3D10_DRIVER_TYPE_HARDWARE ? u"Hardware" : u"Software";
    if (!info.description.empty()) text += u" (" + info.description + u")";
    choices.push_back({text, static_cast<std::intptr_t>(info.driverType)});
  }
  return choices;
}

namespace {

// Window sizes a user expects to be offered, largest first; a display often has one mode
// only (its own size), which alone would leave nothing to choose between.
constexpr std::pair<UINT, UINT> kUsualWindowSizes[] = {
    {3840, 2160}, {2560, 1440}, {1920, 1080}, {1600, 900}, {1366, 768}, {1280, 1024},
    {1280, 800},  {1280, 720},  {1024, 768},  {800, 600},  {640, 480}};

// The present window, then the display's modes and the usual sizes that fit on the
// desktop, largest first.
std::vector<SettingsChoice> WindowSizeChoices(const DXUTOutputInfo* output,
                                              const DXUTDeviceSettings& settings) {
  std::vector<SettingsChoice> choices;
  // Added before the sort and the desktop test, so the present size stays first and is offered
  // even when it is an unusual size or larger than the desktop. Later equal sizes are skipped.
  AddSizeOnce(&choices, settings.width, settings.height);
  if (output == nullptr) return choices;
  std::vector<std::pair<UINT, UINT>> sizes(std::begin(kUsualWindowSizes), std::end(kUsualWindowSizes));
  for (const DXUTDisplayMode& mode : output->displayModes) sizes.emplace_back(mode.width, mode.height);
  // Pairs compare by width, then height, so 1280 x 1024 comes before 1280 x 800.
  std::sort(sizes.begin(), sizes.end(), std::greater<>());
  for (const auto& [width, height] : sizes) {
    // Both sides must fit: a 1366 x 768 desktop drops 1280 x 1024 for its height but keeps 1280 x
    // 720.
    if (width <= output->desktopMode.width && height <= output->desktopMode.height)
      AddSizeOnce(&choices, width, height);
  }
  return choices;
}

}  // namespace

std::vector<SettingsChoice> ResolutionChoices(const DXUTEnumeration& enumeration,
                                              const DXUTDeviceSettings& settings) {
  const DXUTOutputInfo* output = FindOutput(enumeration, settings.output);
  if (settings.windowed) return WindowSizeChoices(output, settings);
  std::vector<SettingsChoice> choices;
  if (output != nullptr) {
    // Not sorted here, so the list follows the order of the enumeration.
    for (const DXUTDisplayMode& mode : output->displayModes) AddSizeOnce(&choices, mode.width, mode.height);
  }
  // With an unknown display or one without modes, the settings' own size keeps the list from being
  // empty.
  if (choices.empty()) AddSizeOnce(&choices, settings.width, settings.height);
  return choices;
}

std::vector<std::pair<UINT, UINT>> RefreshRates(const DXUTEnumeration& enumeration,
                                                const DXUTDeviceSettings& settings) {
  // The default rate sits at index 0 in every result, so index 0 can be used as a fallback.
  std::vector<std::pair<UINT, UINT>> rates{{0, 0}};
  const DXUTOutputInfo* output = FindOutput(enumeration, settings.output);
  if (settings.windowed || output == nullptr) return rates;
  for (const DXUTDisplayMode& mode : output->displayModes) {
    if (mode.width != settings.width || mode.height != settings.height) continue;
    // A mode without a stated rate would only repeat the default entry.
    if (mode.refreshRateNumerator == 0 || mode.refreshRateDenominator == 0) continue;
    // The search skips the default at index 0. Equal rates written differently are kept once, in
    // the form met first: after 60/1, a mode with 60000/1000 adds nothing.
    const bool present = std::any_of(rates.begin() + 1, rates.end(), [&](const auto& rate) {
      return SameRate(rate.first, rate.second, mode.refreshRateNumerator,
                      mode.refreshRateDenominator);
    });
    if (!present) rates.emplace_back(mode.refreshRateNumerator, mode.refreshRateDenominator);
  }
  return rates;
}

std::vector<SettingsChoice> RefreshRateChoices(const DXUTEnumeration& enumeration,
                                               const DXUTDeviceSettings& settings) {
  std::vector<SettingsChoice> choices;
  const auto rates = RefreshRates(enumeration, settings);
  for (std::size_t i = 0; i < rates.size(); ++i) {
    choices.push_back({RateText(rates[i].first, rates[i].second), static_cast<std::intptr_t>(i)});
  }
  return choices;
}

std::vector<SettingsChoice> MultisampleChoices(const DXUTEnumeration& enumeration,
                                               const DXUTDeviceSettings& settings) {
  std::vector<SettingsChoice> choices;
  const DXUTRendererInfo* renderer = FindRenderer(enumeration, settings.driverType);
  // A renderer that is not in the enumeration still offers one choice, a single sample.
  const std::vector<UINT> counts =
      renderer != nullptr ? renderer->multisampleCounts : std::vector<UINT>{1};
  for (UINT count : counts) {
    choices.push_back(
        {count <= 1 ? u"None" : Text(std::to_string(count) + "x"), static_cast<std::intptr_t>(count)});
  }
  return choices;
}

bool SameDeviceSettings(const DXUTDeviceSettings& a, const DXUTDeviceSettings& b) {
  // Rates are compared here by their parts, so 60/1 and 60000/1000 count as different settings,
  // although ChangesFullScreenMode takes them as the same rate.
  return a.adapterOrdinal == b.adapterOrdinal && a.output == b.output &&
         a.driverType == b.driverType && a.windowed == b.windowed && a.width == b.width &&
         a.height == b.height && a.backBufferFormat == b.backBufferFormat &&
         a.refreshRateNumerator == b.refreshRateNumerator &&
         a.refreshRateDenominator == b.refreshRateDenominator &&
         a.sampleDesc.Count == b.sampleDesc.Count && a.sampleDesc.Quality == b.sampleDesc.Quality &&
         a.syncInterval == b.syncInterval;
}

bool ChangesFullScreenMode(const DXUTDeviceSettings& a, const DXUTDeviceSettings& b) {
  // Only the target matters: going to a window, from full screen or from another window, needs no
  // confirmation.
  if (b.windowed) return false;
  // Changes of format, renderer, multisampling or sync interval alone leave the display mode as it
  // is and give false.
  return a.windowed || a.output != b.output || a.width != b.width || a.height != b.height ||
         !SameRate(a.refreshRateNumerator, a.refreshRateDenominator, b.refreshRateNumerator,
                   b.refreshRateDenominator);
}
