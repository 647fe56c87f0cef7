// The process's own arguments, recorded by the platform's main() for the framework's
// switch parsing, and the command line that wWinMain receives.
#pragma once

#include <string>
#include <vector>

// Keeps arguments[1 .. count - 1]; the program name is left out.
void RecordProcessArguments(int count, const char* const* arguments);
// The recorded arguments (empty when main() recorded none).
const std::vector<std::string>& ProcessArguments();

// The arguments joined by single blanks, as UTF-16; nothing is removed or added.
std::u16string JoinedCommandLine(const std::vector<std::string>& arguments);
