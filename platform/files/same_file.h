// Whether two paths name one file, by device and inode, so that a link, a second name or
// another spelling of the path is seen through.
#pragma once

#include <sys/stat.h>

#include <string>

// False when either path names nothing.
bool NameTheSameFile(const std::string& first, const std::string& second);
// Whether two stat results are of one file.
bool SameFile(const struct stat& a, const struct stat& b);
