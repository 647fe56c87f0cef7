// MessageBoxW over SDL_ShowMessageBox, or one stderr line per box for automation.
#include "platform/win32/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/utf16.h"
#include "platform/win32/window_registry.h"

namespace {

// MessageBoxW splits type into bit fields and builds an SDL message box from them. ButtonsFor
// picks the buttons and the answer for closing the box, MarkDefaultAndEscape then flags the
// buttons that Return and Escape press, and IconFlags picks the icon. The button ids are the Win32
// results themselves, so SDL's answer needs no translation.
struct ButtonSet {
  std::vector<SDL_MessageBoxButtonData> buttons;  // left to right
  int escapeResult;                               // closing the box
};

SDL_MessageBoxButtonData Button(int id, const char* label) { return {0, id, label}; }

ButtonSet ButtonsFor(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL:
      return {{Button(IDOK, "OK"), Button(IDCANCEL, "Cancel")}, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {{Button(IDABORT, "Abort"), Button(IDRETRY, "Retry"), Button(IDIGNORE, "Ignore")},
              IDIGNORE};
    case MB_YESNOCANCEL:
      return {{Button(IDYES, "Yes"), Button(IDNO, "No"), Button(IDCANCEL, "Cancel")}, IDCANCEL};
    case MB_YESNO:
      return {{Button(IDYES, "Yes"), Button(IDNO, "No")}, IDNO};
    case MB_RETRYCANCEL:
      return {{Button(IDRETRY, "Retry"), Button(IDCANCEL, "Cancel")}, IDCANCEL};
    // MB_OK and the values above 5 come here.
    default:
      return {{Button(IDOK, "OK")}, IDOK};
  }
}

Uint32 IconFlags(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR:
      return SDL_MESSAGEBOX_ERROR;
    case MB_ICONEXCLAMATION:
      return SDL_MESSAGEBOX_WARNING;
    // SDL has no question icon, so MB_ICONQUESTION shows as information, as does a type without an
    // icon.
    default:
      return SDL_MESSAGEBOX_INFORMATION;
  }
}

void MarkDefaultAndEscape(ButtonSet& set, UINT type) {
  // MB_DEFBUTTON2 (0x100) gives index 1, the second button. An index past the end, such as 2 in a
  // box of two buttons, falls back to the first.
  std::size_t defaultIndex = (type & 0xF00) >> 8;
  if (defaultIndex >= set.buttons.size()) defaultIndex = 0;
  set.buttons[defaultIndex].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  for (auto& button : set.buttons) {
    // The flag is added with OR because one button can hold both: a lone OK answers Return and
    // Escape.
    if (button.buttonid == set.escapeResult) button.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
  }
}

bool MessagesGoToStderr() {
  const char* setting = std::getenv("ORBITAL_VIEWER_MESSAGES");
  return setting != nullptr && std::strcmp(setting, "stderr") == 0;
}

std::string Text(LPCWSTR text) { return text == nullptr ? std::string() : Utf16ToUtf8(text); }

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  // SDL's data holds only pointers, so both strings must live in locals until the box has closed.
  const std::string message = Text(text);
  const std::string title = caption == nullptr ? std::string("Error") : Text(caption);
  // Decided before any SDL call, so this way needs no display.
  if (MessagesGoToStderr()) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
    return IDOK;
  }
  ButtonSet set = ButtonsFor(type);
  MarkDefaultAndEscape(set, type);
  const SDL_MessageBoxData data{IconFlags(type) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                SdlWindowOf(owner),
                                title.c_str(),
                                message.c_str(),
                                static_cast<int>(set.buttons.size()),
                                set.buttons.data(),
                                nullptr};
  int chosen = 0;
  if (SDL_ShowMessageBox(&data, &chosen) != 0) {
    std::fprintf(stderr, "MessageBoxW: SDL_ShowMessageBox failed (%s); the message was:\n%s: %s\n",
                 SDL_GetError(), title.c_str(), message.c_str());
    return 0;
  }
  // SDL reports -1 when the box was closed without a button.
  return chosen < 0 ? set.escapeResult : chosen;
}
