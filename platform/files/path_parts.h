// A path's folder and the name in it, as the files' writers need them: "." for a bare name,
// "/" for a name at the root.
#pragma once

#include <string>

struct FolderAndName {
  std::string folder;
  std::string name;
};

inline FolderAndName SplitPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}
