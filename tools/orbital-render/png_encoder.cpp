// The still: libpng's simplified interface writes the one frame whole.
#include <png.h>

#include "tools/orbital-render/frame_encoder.h"

namespace {

// Writes a single RGBA frame to the target's stream as a PNG. The first successful AddFrame sets
// written_, after which further frames are refused, and Finish only reports whether that write
// ever happened.
class PngEncoder final : public FrameEncoder {
 public:
  explicit PngEncoder(const EncoderTarget& target) : target_(target) {}

  std::string AddFrame(const RgbaPixels& pixels) override {
    if (written_) return "a PNG holds one frame";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = target_.width;
    image.height = target_.height;
    image.format = PNG_FORMAT_RGBA;
    // The row step is four components to a pixel: a width of 640 gives 2560.
    const int stride = static_cast<int>(target_.width) * 4;
    if (png_image_write_to_stdio(&image, target_.stream, 0, pixels.data(), stride, nullptr) == 0) {
      const std::string message = image.message;
      png_image_free(&image);
      return "libpng: " + message;
    }
    // Set only after success, so a failed write still makes Finish return an error.
    written_ = true;
    return {};
  }

  std::string Finish() override { return written_ ? std::string() : "no frame was drawn"; }

 private:
  EncoderTarget target_;
  bool written_ = false;
};

}  // namespace

std::unique_ptr<FrameEncoder> MakePngEncoder(const EncoderTarget& target) {
  return std::make_unique<PngEncoder>(target);
}
