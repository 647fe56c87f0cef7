// MessageBoxW as a dialog in the page (web/viewer.js draws it), modal: the program waits
// until the user chooses a button. Inside a browser event nothing may wait, so a box asked
// for there is shown and answered at once with its default button. Every box is also written
// as "caption: text" to the console.
#include "platform/win32/message_box.h"

#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/framework/web/canvas_events.h"
#include "platform/win32/utf16.h"

namespace {

struct ButtonSet {
  std::vector<int> ids;  // left to right
  const char* labels;    // the same, "|"-separated
  int escapeResult;      // closing the box
};

ButtonSet ButtonsFor(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{IDOK, IDCANCEL}, "OK|Cancel", IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, IDRETRY, IDIGNORE}, "Abort|Retry|Ignore", IDIGNORE};
    case MB_YESNOCANCEL: return {{IDYES, IDNO, IDCANCEL}, "Yes|No|Cancel", IDCANCEL};
    case MB_YESNO: return {{IDYES, IDNO}, "Yes|No", IDNO};
    case MB_RETRYCANCEL: return {{IDRETRY, IDCANCEL}, "Retry|Cancel", IDCANCEL};
    default: return {{IDOK}, "OK", IDOK};
  }
}

const char* IconName(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONERROR: return "error";
    case MB_ICONEXCLAMATION: return "warning";
    default: return "information";
  }
}

// The index of the chosen button, or -1 when the box was closed.
EM_ASYNC_JS(int, ShowBoxAndWait,
            (const char* caption, const char* text, const char* labels, const char* icon,
             int defaultIndex), {
  const show = Module.orbitalMessageBox;
  if (!show) return defaultIndex;
  return await show(UTF8ToString(caption), UTF8ToString(text), UTF8ToString(labels).split('|'),
                    UTF8ToString(icon), defaultIndex);
});

EM_JS(void, ShowBox,
      (const char* caption, const char* text, const char* labels, const char* icon,
       int defaultIndex), {
  const show = Module.orbitalMessageBox;
  if (show) show(UTF8ToString(caption), UTF8ToString(text), UTF8ToString(labels).split('|'),
                 UTF8ToString(icon), defaultIndex);
});

std::string Text(LPCWSTR text) { return text == nullptr ? std::string() : Utf16ToUtf8(text); }

}  // namespace

int MessageBoxW(HWND /*owner*/, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::string message = Text(text);
  const std::string title = caption == nullptr ? std::string("Error") : Text(caption);
  std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  const ButtonSet set = ButtonsFor(type);
  std::size_t defaultIndex = (type & 0xF00) >> 8;
  if (defaultIndex >= set.ids.size()) defaultIndex = 0;
  if (InBrowserEvent()) {
    ShowBox(title.c_str(), message.c_str(), set.labels, IconName(type), static_cast<int>(defaultIndex));
    return set.ids[defaultIndex];
  }
  const int chosen = ShowBoxAndWait(title.c_str(), message.c_str(), set.labels, IconName(type),
                                    static_cast<int>(defaultIndex));
  if (chosen < 0 || static_cast<std::size_t>(chosen) >= set.ids.size()) return set.escapeResult;
  return set.ids[static_cast<std::size_t>(chosen)];
}
