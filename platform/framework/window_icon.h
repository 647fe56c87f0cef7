// The window's icon, drawn here: a 2p orbital, its upper lobe red (positive wave
// function) and its lower lobe blue (negative), around a white nucleus.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

constexpr int kIconSizes[] = {16, 32, 48};

// size x size pixels as 0xAARRGGBB, top row first, transparent around the orbital.
std::vector<std::uint32_t> DrawOrbitalIcon(int size);

// Gives the window all icon sizes where the system takes several, the largest elsewhere.
void SetWindowIcon(SDL_Window* window);

// The X11 part: true when the window's icon property now holds every size.
bool SetX11WindowIcons(SDL_Window* window);
