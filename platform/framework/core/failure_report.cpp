// ReportFailure: the exit code, and an error box captioned with the window's caption.
#include <cstdio>

#include "platform/framework/core/platform_part.h"
#include "platform/win32/message_box.h"
#include "platform/win32/utf16.h"

void ReportFailure(const char16_t* message, int exitCode) {
  FrameworkCore& framework = FrameworkCoreState();
  framework.exitCode = exitCode;
  framework.exitCodeRecorded = true;
  if (framework.showErrorBoxes) {
    MessageBoxW(framework.window, message, framework.windowTitle.c_str(), MB_ICONERROR | MB_OK);
  } else {
    std::fprintf(stderr, "%s\n", Utf16ToUtf8(message).c_str());
  }
}
