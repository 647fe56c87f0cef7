// CallMessageCallbacks: the keyboard callback with the key's state, then the message
// callback. The callbacks are copied first: either may register others.
#include "platform/framework/core/message_callbacks.h"

#include "platform/framework/core/callbacks.h"
#include "platform/win32/window_messages.h"

namespace {

// Offers a window message to the program before the framework handles it. A key message goes to
// the keyboard callback first, which cannot hold it back; then the message callback sees it and
// may end the handling through noFurtherProcessing. Bit 29 of a key message's lParam is set while
// Alt is held.
constexpr LPARAM kAltDownBit = LPARAM{1} << 29;

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP ||
         message == WM_SYSKEYUP;
}

void CallKeyboard(const Callbacks& callbacks, UINT message, WPARAM wParam, LPARAM lParam) {
  if (callbacks.keyboard == nullptr) return;
  const bool keyDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  callbacks.keyboard(static_cast<UINT>(wParam), keyDown, (lParam & kAltDownBit) != 0,
                     callbacks.keyboardContext);
}

}  // namespace

std::optional<LRESULT> CallMessageCallbacks(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  const Callbacks callbacks = FrameworkCallbacks();
  if (IsKeyMessage(message)) CallKeyboard(callbacks, message, wParam, lParam);
  if (callbacks.messageProc == nullptr) return std::nullopt;
  bool noFurtherProcessing = false;
  const LRESULT result = callbacks.messageProc(window, message, wParam, lParam,
                                               &noFurtherProcessing, callbacks.messageProcContext);
  // A result of 0 still means the message was taken, so the caller has to test whether the
  // optional holds a value, not what the value is.
  if (noFurtherProcessing) return result;
  return std::nullopt;
}
