// Compared without letter case, so "Spin.GIF" is a GIF.
#include "tools/orbital-render/file_extension.h"

#include <algorithm>
#include <cctype>

std::string LowerCaseExtension(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot puts that dot in a folder's name, so "out.d/spin" yields "" rather
  // than "d/spin".
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos) return "";
  std::string extension(path.substr(dot + 1));
  // The bytes go in as unsigned char because std::tolower is undefined for negative values other
  // than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension;
}
