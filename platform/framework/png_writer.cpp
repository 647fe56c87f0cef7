// libpng's simplified write interface: one call for the whole image, into the file that
// takes the target's place.
#include "platform/framework/png_writer.h"

#include <png.h>

#include <cstdio>

#include "platform/files/atomic_output_file.h"

// Checks the pixels against the dimensions, opens the output, encodes into its stream and commits
// last; a failure at any step is reported on stderr and returns false.
bool WritePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& pixels) {
  // The cast makes the product a std::size_t before it can overflow int; a 2 x 3 image must bring
  // exactly 24 bytes.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4) {
    std::fprintf(stderr, "%s: no image to write\n", path.c_str());
    return false;
  }
  AtomicOutputFile file(path);
  if (!file.Open()) {
    std::fprintf(stderr, "%s\n", file.Error().c_str());
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The row stride is positive, so the first row in memory becomes the top of the picture.
  if (png_image_write_to_stdio(&image, file.Stream(), 0, pixels.data(), width * 4, nullptr) == 0) {
    std::fprintf(stderr, "%s: cannot write the PNG file: %s\n", path.c_str(), image.message);
    png_image_free(&image);
    return false;
  }
  if (!file.Commit()) {
    std::fprintf(stderr, "%s\n", file.Error().c_str());
    return false;
  }
  return true;
}
