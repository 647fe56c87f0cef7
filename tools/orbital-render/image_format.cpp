// The extension names the format.
#include "tools/orbital-render/image_format.h"

#include "tools/orbital-render/file_extension.h"

// Compares the lower-cased extension with three literals and returns nothing for any other;
// HoldsAnimation then rules out PNG alone, so a new format counts as animated.
std::optional<ImageFormat> ImageFormatOfPath(std::string_view path) {
  const std::string extension = LowerCaseExtension(path);
  if (extension == "png") return ImageFormat::Png;
  if (extension == "gif") return ImageFormat::Gif;
  if (extension == "webp") return ImageFormat::WebP;
  return std::nullopt;
}

bool HoldsAnimation(ImageFormat format) { return format != ImageFormat::Png; }
