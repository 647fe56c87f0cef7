// SDL events of the framework's window, as messages to its window procedure. Events of
// other SDL windows (probes, a window just replaced) are dropped.
#include "platform/framework/dropped_files.h"
#include "platform/framework/framework_data.h"
#include "platform/framework/message_translation.h"
#include "platform/win32/drop_files.h"
#include "platform/win32/window_functions.h"
#include "platform/win32/window_messages.h"
#include "platform/win32/window_registry.h"

namespace {

// The SDL window an event is for: 0 for events without one.
Uint32 WindowIdOf(const SDL_Event& event) {
  // SDL_Event is a union, so the window ID must be read from the member that matches the event's
  // type.
  switch (event.type) {
    case SDL_WINDOWEVENT:
      return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return event.key.windowID;
    case SDL_TEXTINPUT:
      return event.text.windowID;
    case SDL_MOUSEMOTION:
      return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      return event.button.windowID;
    case SDL_MOUSEWHEEL:
      return event.wheel.windowID;
    default:
      return 0;
  }
}

InputContext CurrentInputContext(SDL_Window* window) {
  InputContext context;
  int points[2] = {0, 0};
  SDL_GetWindowSize(window, &points[0], &points[1]);
  SDL_GetWindowSizeInPixels(window, &context.clientWidth, &context.clientHeight);
  // A window 800 points wide with 1600 pixels gives 2.0. A size of 0 skips the division and leaves
  // the context's initial value.
  if (points[0] > 0) context.pixelsPerPointX = static_cast<float>(context.clientWidth) / points[0];
  if (points[1] > 0) context.pixelsPerPointY = static_cast<float>(context.clientHeight) / points[1];
  context.maximised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0;
  context.modifiers = static_cast<Uint16>(SDL_GetModState());
  context.mouseButtons = SDL_GetMouseState(nullptr, nullptr);
  int x = 0;
  int y = 0;
  SDL_GetGlobalMouseState(&x, &y);
  context.cursorOnScreen = POINT{x, y};
  return context;
}

bool IsFrameworkWindowEvent(const FrameworkData& framework, Uint32 windowId) {
  // Events without a window ID count as the framework's own, so they are not dropped with those of
  // other windows.
  return windowId == 0 || WindowForSdlWindowId(windowId) == framework.window;
}

// A whole drop reaches the window as one WM_DROPFILES, if the window takes drops; the
// window procedure releases it.
void DispatchDrop(const SDL_Event& event) {
  // Gathering comes before the window checks so that SDL's strings are freed and the list follows
  // the drop even when no window will take it.
  HDROP drop = GatherDrop(event);
  if (drop == nullptr) return;
  const FrameworkData& framework = Framework();
  if (framework.window == nullptr || framework.windowDestroyed ||
      !AcceptsDroppedFiles(framework.window) ||
      !IsFrameworkWindowEvent(framework, event.drop.windowID)) {
    // No window procedure will receive this drop, so it is released here.
    DragFinish(drop);
    return;
  }
  SendMessageW(framework.window, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

}  // namespace

void DispatchEvent(const SDL_Event& event) {
  // Drop events branch off before the window checks below, because DispatchDrop has to see them
  // whatever the window's state.
  if (IsDropEvent(event)) {
    DispatchDrop(event);
    return;
  }
  FrameworkData& framework = Framework();
  if (framework.window == nullptr || framework.windowDestroyed) return;
  if (!IsFrameworkWindowEvent(framework, WindowIdOf(event))) return;
  const bool focusLost = event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
  // Capture is given up before the focus loss is translated and sent, so the window procedure no
  // longer holds the mouse when it handles that message.
  if (focusLost && GetCapture() != nullptr) ReleaseCapture();
  // One event can give several messages; all are translated from a single reading of the window,
  // keyboard and mouse.
  for (const WindowMessage& message : TranslateEvent(event, CurrentInputContext(framework.sdlWindow))) {
    SendMessageW(framework.window, message.message, message.wParam, message.lParam);
    // A handler may destroy the window, and the messages still left would then have no window to
    // go to. The flag is read through a reference, so the change is seen at once.
    if (framework.windowDestroyed) break;
  }
}
