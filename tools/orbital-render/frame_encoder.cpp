// The encoder of each image format.
#include "tools/orbital-render/frame_encoder.h"

// Chooses the encoder from the format alone and passes the target on unchanged; a value outside
// the enumeration yields null.
std::unique_ptr<FrameEncoder> MakeFrameEncoder(ImageFormat format, const EncoderTarget& target) {
  switch (format) {
    case ImageFormat::Png:
      return MakePngEncoder(target);
    case ImageFormat::Gif:
      return MakeGifEncoder(target);
    case ImageFormat::WebP:
      return MakeWebPEncoder(target);
  }
  return nullptr;
}
