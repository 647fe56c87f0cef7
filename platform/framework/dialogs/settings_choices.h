// What the settings dialog offers: the lists of displays, renderers, resolutions, refresh
// rates and multisample counts for given settings, from the framework's enumeration.
#pragma once

#include <string>
#include <vector>

#include "platform/framework/framework.h"

struct SettingsChoice {
  std::u16string text;
  std::intptr_t data;
};

// data: the display index.
std::vector<SettingsChoice> DisplayChoices(const DXUTEnumeration& enumeration);
// data: the driver type.
std::vector<SettingsChoice> RendererChoices(const DXUTEnumeration& enumeration);
// data: PackSize(width, height). Full screen offers the display's modes; windowed also
// offers the window's present size and only sizes that fit on the display.
std::vector<SettingsChoice> ResolutionChoices(const DXUTEnumeration& enumeration,
                                              const DXUTDeviceSettings& settings);
// data: an index into RefreshRates() of the same arguments. Windowed offers only the
// display's own rate ("Default").
std::vector<SettingsChoice> RefreshRateChoices(const DXUTEnumeration& enumeration,
                                               const DXUTDeviceSettings& settings);
// The rates behind RefreshRateChoices: {numerator, denominator}, 0/0 first.
std::vector<std::pair<UINT, UINT>> RefreshRates(const DXUTEnumeration& enumeration,
                                                const DXUTDeviceSettings& settings);
// data: the sample count, for the renderer of settings.
std::vector<SettingsChoice> MultisampleChoices(const DXUTEnumeration& enumeration,
                                               const DXUTDeviceSettings& settings);

constexpr std::intptr_t PackSize(UINT width, UINT height) {
  return static_cast<std::intptr_t>((std::uint64_t{width} << 32) | height);
}
constexpr UINT PackedWidth(std::intptr_t data) {
  return static_cast<UINT>(static_cast<std::uint64_t>(data) >> 32);
}
constexpr UINT PackedHeight(std::intptr_t data) { return static_cast<UINT>(data & 0xFFFFFFFF); }

// Whether applying b in place of a changes anything.
bool SameDeviceSettings(const DXUTDeviceSettings& a, const DXUTDeviceSettings& b);
// Whether moving from a to b changes the full-screen display mode, which the user is asked
// to confirm.
bool ChangesFullScreenMode(const DXUTDeviceSettings& a, const DXUTDeviceSettings& b);
