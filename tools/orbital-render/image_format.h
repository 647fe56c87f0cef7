// The image formats orbital-render writes, told apart by the output file's extension.
#pragma once

#include <optional>
#include <string_view>

enum class ImageFormat { Png, Gif, WebP };

// The format of ".png", ".gif" or ".webp" (any letter case) at the end of path; nothing
// for any other ending.
std::optional<ImageFormat> ImageFormatOfPath(std::string_view path);

// Whether the format holds more than one frame.
bool HoldsAnimation(ImageFormat format);
