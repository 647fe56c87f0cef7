// libpng's simplified read interface, converting to RGB.
#include "screenshot_file.h"

#include <png.h>

// Reads the header to size the buffer, then decodes into it; if either step fails, error takes
// libpng's message.
std::optional<Screenshot> ReadScreenshotFile(const std::string& path, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  Screenshot shot;
  shot.width = static_cast<int>(image.width);
  shot.height = static_cast<int>(image.height);
  shot.rgb.resize(PNG_IMAGE_SIZE(image));
  // Row stride 0 packs the rows without padding, top first, as Screenshot::At indexes them.
  if (!png_image_finish_read(&image, nullptr, shot.rgb.data(), 0, nullptr)) {
    error = image.message;
    return std::nullopt;
  }
  return shot;
}
