// The platform's main(): records the arguments for the framework's switches and calls
// the program's wWinMain with them joined into one UTF-16 command line.
#include <string>

#include "platform/framework/core/process_arguments.h"
#include "platform/framework/win_main.h"

int main(int argc, char** argv) {
  RecordProcessArguments(argc, argv);
  std::u16string commandLine = JoinedCommandLine(ProcessArguments());
  return wWinMain(nullptr, nullptr, commandLine.data(), SW_SHOWDEFAULT);
}
