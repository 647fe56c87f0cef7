// Unique temporary directories, so that tests running in parallel never share files.
#include "tests/scene/temporary_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

// Creates one directory with mkdtemp, keeps its path for the files tests put there, and deletes
// the whole tree on destruction.
TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "scene_test_XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so path_ can be taken from pattern only after
  // this call.
  if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
  path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // With an error_code, remove_all reports a failed deletion there and does not throw it out of
  // the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryDirectory::WriteFile(std::string_view name,
                                                    std::string_view contents) const {
  // Going through u8string makes the path read the bytes of name as UTF-8.
  const std::filesystem::path file = path_ / std::filesystem::path(std::u8string(
                                                 name.begin(), name.end()));
  std::ofstream stream(file, std::ios::binary);
  stream.write(contents.data(), static_cast<std::streamsize>(contents.size()));
  EXPECT_TRUE(stream.good()) << "could not write " << file;
  return file;
}
