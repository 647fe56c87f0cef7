// Animated GIF through giflib: a looping application block, then per frame a graphics
// control block with its delay and the image with a palette of its own (the first
// frame's is the global one). Each frame is written as soon as it is drawn.
#include <gif_lib.h>

#include <cstring>

#include "tools/orbital-render/frame_encoder.h"
#include "tools/orbital-render/gif_palette.h"

namespace {

constexpr std::uint64_t kCentisecondsPerSecond = 100;
constexpr int kColourResolutionBits = 8;

int WriteToStream(GifFileType* gif, const GifByteType* bytes, int length) {
  return static_cast<int>(std::fwrite(bytes, 1, static_cast<std::size_t>(length),
                                      static_cast<std::FILE*>(gif->UserData)));
}

std::string GifError(int code) {
  const char* text = GifErrorString(code);
  return std::string("giflib: ") + (text != nullptr ? text : "unknown error");
}

// Owns a giflib palette for one call.
struct PaletteObject {
  explicit PaletteObject(std::vector<GifColorType>& colours)
      : map(GifMakeMapObject(static_cast<int>(colours.size()), colours.data())) {}
  ~PaletteObject() { GifFreeMapObject(map); }
  PaletteObject(const PaletteObject&) = delete;
  PaletteObject& operator=(const PaletteObject&) = delete;
  ColorMapObject* map;
};

class GifEncoder final : public FrameEncoder {
 public:
  explicit GifEncoder(const EncoderTarget& target)
      : target_(target), ticksPerTurn_(target.schedule->TurnTicks(kCentisecondsPerSecond)) {
    int error = 0;
    gif_ = EGifOpen(target.stream, WriteToStream, &error);
    if (gif_ == nullptr) openError_ = GifError(error);
  }

  ~GifEncoder() override {
    if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
  }

  std::string AddFrame(const RgbaPixels& pixels) override {
    if (gif_ == nullptr) return openError_;
    if (!IndexFrame(pixels, target_.width, target_.height, frame_))
      return "giflib could not reduce frame " + std::to_string(frames_ + 1) + " to 256 colours";
    PaletteObject palette(frame_.palette);
    if (palette.map == nullptr) return GifError(E_GIF_ERR_NOT_ENOUGH_MEM);
    if (frames_ == 0 && !(PutScreen(palette.map) && PutLooping())) return GifError(gif_->Error);
    if (!PutFrame(frames_ == 0 ? nullptr : palette.map)) return GifError(gif_->Error);
    ++frames_;
    return {};
  }

  std::string Finish() override {
    if (gif_ == nullptr) return openError_;
    if (frames_ == 0) return "no frame was drawn";
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    gif_ = nullptr;
    return closed == GIF_OK ? std::string() : GifError(error);
  }

 private:
  bool PutScreen(const ColorMapObject* globalPalette) {
    EGifSetGifVersion(gif_, true);  // GIF89a, for the delays and the looping
    return EGifPutScreenDesc(gif_, static_cast<int>(target_.width), static_cast<int>(target_.height),
                             kColourResolutionBits, 0, globalPalette) == GIF_OK;
  }

  // The application block players read as "repeat for ever".
  bool PutLooping() {
    static const GifByteType kName[] = "NETSCAPE2.0";
    static const GifByteType kForever[] = {1, 0, 0};  // sub-block 1: repeat count 0
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 11, kName) == GIF_OK &&
           EGifPutExtensionBlock(gif_, sizeof kForever, kForever) == GIF_OK &&
           EGifPutExtensionTrailer(gif_) == GIF_OK;
  }

  // localPalette: null to use the global one.
  bool PutFrame(const ColorMapObject* localPalette) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;  // each frame covers the whole screen
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(target_.schedule->DurationTicks(frames_, ticksPerTurn_));
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK)
      return false;
    const int width = static_cast<int>(target_.width);
    if (EGifPutImageDesc(gif_, 0, 0, width, static_cast<int>(target_.height), false, localPalette) !=
        GIF_OK)
      return false;
    GifByteType* row = frame_.indices.data();
    for (unsigned y = 0; y < target_.height; ++y, row += width) {
      if (EGifPutLine(gif_, row, width) != GIF_OK) return false;
    }
    return true;
  }

  EncoderTarget target_;
  std::uint64_t ticksPerTurn_;
  GifFileType* gif_ = nullptr;
  IndexedFrame frame_;  // the frame being written
  std::string openError_;
  unsigned frames_ = 0;
};

}  // namespace

std::unique_ptr<FrameEncoder> MakeGifEncoder(const EncoderTarget& target) {
  return std::make_unique<GifEncoder>(target);
}
