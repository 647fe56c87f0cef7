// Reading a screenshot as a user reads the cloud: which pixels are lit, and in which
// sign's colour (positive points purple, negative ones cyan, whatever the tint).
#pragma once

#include <cstdint>
#include <vector>

#include "screenshot.h"

bool IsLit(const std::uint8_t* pixel);
bool IsPositiveColour(const std::uint8_t* pixel);
bool IsNegativeColour(const std::uint8_t* pixel);

// Counts and extents over the picture outside the HUD's corner (170 x 170 at top right).
int CountPixels(const Screenshot& shot, bool (*kind)(const std::uint8_t*));
std::vector<bool> LitMask(const Screenshot& shot);
// The median distance of lit pixels from the picture's centre: how large the cloud looks.
double MedianLitRadius(const Screenshot& shot);

// Whether a pixel of the kind lies within one pixel of (x, y).
bool KindNear(const Screenshot& shot, double x, double y, bool (*kind)(const std::uint8_t*));

// The settings dialog's dark blue clear, in a corner its controls leave free.
bool ShowsTheSettingsDialog(const Screenshot& shot);
