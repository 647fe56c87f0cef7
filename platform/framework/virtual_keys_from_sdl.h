// SDL keys as Windows virtual-key codes: letters and digits from the key's meaning in
// the user's layout, the other keys from their position.
#pragma once

#include <SDL.h>

#include "platform/win32/types.h"

// 0 for a key without a virtual-key code.
UINT VirtualKeyFromSdl(const SDL_Keysym& key);
