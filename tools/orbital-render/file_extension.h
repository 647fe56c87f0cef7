// The extension that picks an output file's format.
#pragma once

#include <string>
#include <string_view>

// What follows the last dot of path's last part, in lower case; "" without one.
std::string LowerCaseExtension(std::string_view path);
