// Starting SDL's video on a driver that shows something: the one SDL_VIDEODRIVER asks for,
// else the first that reaches a display; the drivers that draw nowhere only when asked for.
#pragma once

enum class VideoStart { kStarted, kNoDisplay, kFailed };

// kFailed leaves SDL's reason in SDL_GetError().
VideoStart StartVideoDriver();
