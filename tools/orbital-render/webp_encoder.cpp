// Animated WebP through libwebp's WebPAnimEncoder, every frame lossless: the points are
// single pixels, which lossy WebP's halved colour resolution would smear. The encoder
// keeps the frames it has compressed and assembles the file at the end.
#include <webp/encode.h>
#include <webp/mux.h>

#include "tools/orbital-render/frame_encoder.h"

namespace {

constexpr std::uint64_t kMillisecondsPerSecond = 1000;
constexpr std::uint32_t kOpaqueBlack = 0x000000FFu;  // blue, green, red, alpha from the top
// libwebp's lossless presets run from 0 (fastest) to 9 (smallest); for the cloud 2 is
// within 3 % of 5's size in half its time, and 9 takes a hundred times longer.
constexpr int kLosslessLevel = 2;

class WebPEncoder final : public FrameEncoder {
 public:
  explicit WebPEncoder(const EncoderTarget& target)
      : target_(target), ticksPerTurn_(target.schedule->TurnTicks(kMillisecondsPerSecond)) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&config_) ||
        !WebPConfigLosslessPreset(&config_, kLosslessLevel)) {
      openError_ = "libwebp: the library's version does not match";
      return;
    }
    // Every frame a key frame: a turned cloud changes nearly every pixel anyway, and a
    // whole frame keeps to its few colours, which lossless WebP stores as a palette
    // (difference frames blended over the last are a third larger).
    options.kmax = 1;
    options.kmin = 0;
    options.anim_params.loop_count = 0;  // for ever
    options.anim_params.bgcolor = kOpaqueBlack;
    options.allow_mixed = 0;
    encoder_ = WebPAnimEncoderNew(static_cast<int>(target.width), static_cast<int>(target.height),
                                  &options);
    if (encoder_ == nullptr) openError_ = "libwebp: out of memory";
  }

  ~WebPEncoder() override {
    if (encoder_ != nullptr) WebPAnimEncoderDelete(encoder_);
  }

  std::string AddFrame(const RgbaPixels& pixels) override {
    if (encoder_ == nullptr) return openError_;
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return "libwebp: the library's version does not match";
    picture.use_argb = 1;
    picture.width = static_cast<int>(target_.width);
    picture.height = static_cast<int>(target_.height);
    const bool added =
        WebPPictureImportRGBX(&picture, pixels.data(), static_cast<int>(target_.width) * 4) &&
        WebPAnimEncoderAdd(encoder_, &picture, StartMilliseconds(frames_), &config_);
    WebPPictureFree(&picture);
    if (!added) return Error();
    ++frames_;
    return {};
  }

  std::string Finish() override {
    if (encoder_ == nullptr) return openError_;
    if (frames_ == 0) return "no frame was drawn";
    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAdd(encoder_, nullptr, StartMilliseconds(frames_), nullptr) ||
        !WebPAnimEncoderAssemble(encoder_, &data))
      return Error();
    const bool written = std::fwrite(data.bytes, 1, data.size, target_.stream) == data.size;
    WebPDataClear(&data);
    return written ? std::string() : "the file could not be written";
  }

 private:
  int StartMilliseconds(unsigned frame) const {
    return static_cast<int>(target_.schedule->StartTick(frame, ticksPerTurn_));
  }

  std::string Error() const {
    const char* text = WebPAnimEncoderGetError(encoder_);
    return std::string("libwebp: ") + (text != nullptr && *text != '\0' ? text : "out of memory");
  }

  EncoderTarget target_;
  std::uint64_t ticksPerTurn_;
  WebPConfig config_;
  WebPAnimEncoder* encoder_ = nullptr;
  std::string openError_;
  unsigned frames_ = 0;
};

}  // namespace

std::unique_ptr<FrameEncoder> MakeWebPEncoder(const EncoderTarget& target) {
  return std::make_unique<WebPEncoder>(target);
}
