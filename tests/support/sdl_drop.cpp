// PushDropEvent and PushDrop.
#include "tests/support/sdl_drop.h"

#include <gtest/gtest.h>

// Builds a drop event by hand and queues it; PushDrop frames one such event per path between a
// begin and a complete event.
void PushDropEvent(Uint32 windowId, Uint32 type, const std::string& text) {
  SDL_Event event{};
  event.type = type;
  event.drop.windowID = windowId;
  event.drop.file = text.empty() ? nullptr : SDL_strdup(text.c_str());
  // A result of 0 means an event filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void PushDrop(Uint32 windowId, const std::vector<std::string>& files) {
  PushDropEvent(windowId, SDL_DROPBEGIN);
  for (const std::string& file : files) PushDropEvent(windowId, SDL_DROPFILE, file);
  PushDropEvent(windowId, SDL_DROPCOMPLETE);
}
