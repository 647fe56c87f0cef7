// SDL's drop events gathered into the one WM_DROPFILES that Windows sends for a drop:
// SDL reports a drop as SDL_DROPBEGIN, one SDL_DROPFILE per file, then SDL_DROPCOMPLETE.
#pragma once

#include <SDL.h>

#include "platform/win32/types.h"

bool IsDropEvent(const SDL_Event& event);

// Takes one drop event, freeing SDL's copy of a file's path. At SDL_DROPCOMPLETE of a
// drop that named files, returns them as a new HDROP (for the receiver to DragFinish);
// null otherwise. Text dropped (SDL_DROPTEXT) is no file and is left out.
HDROP GatherDrop(const SDL_Event& event);
