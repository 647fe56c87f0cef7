// The table of registered windows: few, so a small vector searched linearly.
#include "platform/win32/window_registry.h"

#include "platform/win32/drop_files.h"

#include <algorithm>
#include <memory>
#include <vector>

// An HWND is the address of a heap entry that the table owns, so it stays valid while the vector
// grows and until UnregisterWindow erases the entry. Functions that use a handle first look for
// its address in the table, so null or an unregistered handle gives null, false, 0 or no effect.
// SendMessageW calls the entry's procedure directly and returns its result.
struct HWND__ {
  SDL_Window* sdlWindow;
  WindowProcedure procedure;
  bool acceptsFiles = false;  // DragAcceptFiles
};

namespace {

// Never destroyed: the framework's shutdown during process exit still unregisters its
// window, and static objects made before this one are destroyed after it.
std::vector<std::unique_ptr<HWND__>>& Windows() {
  static auto* windows = new std::vector<std::unique_ptr<HWND__>>;
  return *windows;
}

bool IsRegistered(HWND window) {
  const auto& windows = Windows();
  // Only addresses are compared, so the handle is not dereferenced before it is known to be in the
  // table.
  return window != nullptr &&
         std::any_of(windows.begin(), windows.end(),
                     [window](const auto& entry) { return entry.get() == window; });
}

}  // namespace

HWND RegisterWindow(SDL_Window* sdlWindow, WindowProcedure procedure) {
  Windows().push_back(std::make_unique<HWND__>(HWND__{sdlWindow, procedure, false}));
  return Windows().back().get();
}

void RebindWindow(HWND window, SDL_Window* sdlWindow) {
  // The handle, its procedure and its drop setting stay the same while the SDL window behind them
  // changes.
  if (IsRegistered(window)) window->sdlWindow = sdlWindow;
}

void UnregisterWindow(HWND window) {
  auto& windows = Windows();
  std::erase_if(windows, [window](const auto& entry) { return entry.get() == window; });
}

SDL_Window* SdlWindowOf(HWND window) { return IsRegistered(window) ? window->sdlWindow : nullptr; }

HWND WindowForSdlWindow(SDL_Window* sdlWindow) {
  // SDL gives null for no focus or an unknown ID; without this test that would match an entry
  // whose own SDL window is null.
  if (sdlWindow == nullptr) return nullptr;
  for (const auto& entry : Windows()) {
    if (entry->sdlWindow == sdlWindow) return entry.get();
  }
  return nullptr;
}

HWND WindowForSdlWindowId(Uint32 windowId) { return WindowForSdlWindow(SDL_GetWindowFromID(windowId)); }

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsRegistered(window) || window->procedure == nullptr) return 0;
  return window->procedure(window, message, wParam, lParam);
}

void DragAcceptFiles(HWND window, BOOL accept) {
  if (IsRegistered(window)) window->acceptsFiles = accept != FALSE;
}

bool AcceptsDroppedFiles(HWND window) { return IsRegistered(window) && window->acceptsFiles; }
