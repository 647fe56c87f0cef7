// Storage of the process's arguments and the wWinMain command line made from them.
#include "platform/framework/core/process_arguments.h"

#include "platform/win32/utf16.h"

namespace {

// Keeps the arguments in a function-local static, made at first use, which recording replaces as a
// whole.
std::vector<std::string>& Recorded() {
  static std::vector<std::string> arguments;
  return arguments;
}

}  // namespace

void RecordProcessArguments(int count, const char* const* arguments) {
  // With a count of 0 there is no program name to skip, and the range is empty.
  Recorded().assign(arguments + (count > 0 ? 1 : 0), arguments + count);
}

const std::vector<std::string>& ProcessArguments() { return Recorded(); }

std::u16string JoinedCommandLine(const std::vector<std::string>& arguments) {
  std::string joined;
  for (const std::string& argument : arguments) {
    // Compares addresses, not texts, so a later argument equal to the first still gets its blank.
    if (&argument != &arguments.front()) joined += ' ';
    joined += argument;
  }
  return Utf8ToUtf16(joined);
}
