// Whether two paths name one file, by device and inode, so that a link, a second name or
// another spelling of the path is seen through.
#pragma once

#include <string>

// False when either path names nothing.
bool NameTheSameFile(const std::string& first, const std::string& second);
