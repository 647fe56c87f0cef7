// Starts Xvfb with -displayfd, which picks a free display and reports its number. The
// server ends with the test, however the test ends, and keeps no test runner's pipe open.
#include "xvfb_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Windows come and go while a test looks at them; a request about a window that has just
// gone is no reason to end the test process, which Xlib's default handler would do.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

XvfbDisplay::XvfbDisplay(int screenWidth, int screenHeight) {
  XSetErrorHandler(IgnoreXError);
  int reportPipe[2];
  if (pipe(reportPipe) != 0) return;
  const std::string screen = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
  const std::string fd = std::to_string(reportPipe[1]);
  server_ = fork();
  if (server_ == 0) {
    close(reportPipe[0]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int nowhere = open("/dev/null", O_RDWR);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(reportPipe[1]);
  std::string number;
  char c;
  while (read(reportPipe[0], &c, 1) == 1 && c != '\n') number += c;
  close(reportPipe[0]);
  if (number.empty()) return;
  name_ = ":" + number;
  connection_ = XOpenDisplay(name_.c_str());
}

XvfbDisplay::~XvfbDisplay() {
  if (connection_ != nullptr) XCloseDisplay(connection_);
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
}
