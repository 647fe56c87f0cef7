// The framework's command-line switches: "-name" or "-name:value", names without case.
// Unknown switches and other text are ignored; a known switch with a bad value is
// ignored with a warning on stderr.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FrameworkSwitches {
  std::optional<bool> windowed;           // -windowed / -fullscreen, the last one wins
  std::optional<unsigned> width;          // -width:N, 0 < N <= 16384
  std::optional<unsigned> height;         // -height:N, 0 < N <= 16384
  std::optional<unsigned> syncInterval;   // -forcevsync:N, 0 off, otherwise 1
  std::optional<double> constantFrameTime;  // -constantframetime:S, S >= 0 seconds
  std::optional<unsigned> quitAfterFrame;   // -quitafterframe:N, N > 0
  bool noErrorMessageBoxes = false;         // -noerrormsgboxes
  std::optional<std::string> screenshotPath;  // -screenshot:FILE
};

// Reads the tokens in order into switches; later tokens override earlier ones.
void ParseSwitches(const std::vector<std::string>& tokens, FrameworkSwitches* switches);

// Splits at blanks and tabs (the form of ORBITAL_VIEWER_SWITCHES).
std::vector<std::string> SplitAtBlanks(std::string_view text);
