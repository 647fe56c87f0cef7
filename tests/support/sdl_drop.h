// A drop of files pushed into SDL's queue as the window system reports one: SDL_DROPBEGIN,
// an SDL_DROPFILE per path (SDL's own copy, freed by whoever takes the event), and
// SDL_DROPCOMPLETE, each for the given SDL window.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

// Pushes one event of the drop; text is the file's path or the dropped text.
void PushDropEvent(Uint32 windowId, Uint32 type, const std::string& text = {});
void PushDrop(Uint32 windowId, const std::vector<std::string>& files);
