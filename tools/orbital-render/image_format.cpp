// Extensions compared without letter case, so "Spin.GIF" is a GIF.
#include "tools/orbital-render/image_format.h"

#include <algorithm>
#include <cctype>
#include <string>

// Takes what follows the last dot, lowers its case and compares it with the three known
// extensions, so "a.gif.PNG" is a PNG.
std::optional<ImageFormat> ImageFormatOfPath(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot puts that dot in a folder's name: "out.gif/spin" has no extension.
  if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
    return std::nullopt;
  std::string extension(path.substr(dot + 1));
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == "png") return ImageFormat::Png;
  if (extension == "gif") return ImageFormat::Gif;
  if (extension == "webp") return ImageFormat::WebP;
  return std::nullopt;
}

// Any format added to the enumeration counts as animated unless excluded here.
bool HoldsAnimation(ImageFormat format) { return format != ImageFormat::Png; }
