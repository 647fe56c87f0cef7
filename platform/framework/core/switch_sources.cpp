// ReadFrameworkSwitches: the environment's, the process's and DXUTInit's switches, in turn.
#include "platform/framework/core/switch_sources.h"

#include <cstdlib>

#include "platform/framework/core/process_arguments.h"
#include "platform/win32/utf16.h"

// Passes each source to ParseSwitches with the same target, so the order of the calls decides
// which value stays. The process's arguments arrive already split and may contain blanks, while
// the other two sources are cut at every blank or tab.
void ReadFrameworkSwitches(bool parseCommandLine, const WCHAR* extraCommandLine,
                           FrameworkSwitches* switches) {
  if (parseCommandLine) {
    if (const char* environment = std::getenv("ORBITAL_VIEWER_SWITCHES")) {
      ParseSwitches(SplitAtBlanks(environment), switches);
    }
    ParseSwitches(ProcessArguments(), switches);
  }
  if (extraCommandLine != nullptr) {
    ParseSwitches(SplitAtBlanks(Utf16ToUtf8(extraCommandLine)), switches);
  }
}
