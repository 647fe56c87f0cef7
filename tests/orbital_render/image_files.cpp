// libpng's simplified reader, giflib's DGifSlurp, and WebPAnimDecoder.
#include "image_files.h"

#include <gif_lib.h>
#include <png.h>
#include <webp/demux.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// The repeat count of a NETSCAPE2.0 block among the extensions before the first image.
bool LoopsForever(const SavedImage& first) {
  // Each block is tested together with its successor, so the loop ends one short; with no block or
  // a single one the result is false.
  for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = first.ExtensionBlocks[i];
    const ExtensionBlock& data = first.ExtensionBlocks[i + 1];
    // The length is checked first because the 11 name bytes carry no terminator. The data is a 1
    // and a 16-bit count, low byte first: 1, 0, 0 means for ever, while 1, 3, 0 returns false.
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && data.ByteCount == 3)
      return data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
  }
  return false;
}

// Draws one saved image onto the canvas with its own palette or the global one.
bool DrawGifFrame(const GifFileType& gif, const SavedImage& saved, Image& canvas) {
  const ColorMapObject* palette =
      saved.ImageDesc.ColorMap != nullptr ? saved.ImageDesc.ColorMap : gif.SColorMap;
  if (palette == nullptr) return false;
  const GifImageDesc& desc = saved.ImageDesc;
  for (int y = 0; y < desc.Height; ++y) {
    for (int x = 0; x < desc.Width; ++x) {
      const int index = saved.RasterBits[y * desc.Width + x];
      // An index past the palette rejects the frame, with the pixels before it already on the
      // canvas.
      if (index >= palette->ColorCount) return false;
      const GifColorType colour = palette->Colors[index];
      // Pixel (2, 1) of a frame at Left 10, Top 5 on a canvas 160 wide starts at byte 3 * (6 * 160
      // + 12) = 2916.
      std::uint8_t* out = &canvas.rgb[3 * ((desc.Top + y) * canvas.width + desc.Left + x)];
      out[0] = colour.Red;
      out[1] = colour.Green;
      out[2] = colour.Blue;
    }
  }
  return true;
}

}  // namespace

Image ReadPng(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Image result;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return result;
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 160 x 120 then needs 57600 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  // Stride 0 packs the rows without padding, as Image expects. The size is filled in only on
  // success, so a failed read keeps width and height 0.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    result.width = image.width;
    result.height = image.height;
    result.rgb = std::move(rgb);
  }
  return result;
}

Animation ReadGif(const fs::path& path) {
  Animation animation;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return animation;
  if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
    Image canvas;
    canvas.width = static_cast<unsigned>(gif->SWidth);
    canvas.height = static_cast<unsigned>(gif->SHeight);
    // One canvas, black at first, serves the whole file: a frame smaller than it keeps what
    // earlier ones drew around it.
    canvas.rgb.assign(canvas.PixelCount() * 3, 0);
    animation.read = true;
    animation.loopsForever = LoopsForever(gif->SavedImages[0]);
    for (int i = 0; i < gif->ImageCount && animation.read; ++i) {
      animation.read = DrawGifFrame(*gif, gif->SavedImages[i], canvas);
      // Without a graphics control block the delay stays 0. giflib counts in hundredths of a
      // second, so 150 becomes 1500 ms.
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      animation.frames.push_back(canvas);
      animation.durationsMs.push_back(static_cast<unsigned>(control.DelayTime) * 10);
    }
  }
  DGifCloseFile(gif, &error);
  return animation;
}

Animation ReadWebP(const fs::path& path) {
  Animation animation;
  std::ifstream file(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                        std::istreambuf_iterator<char>());
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return animation;
  options.color_mode = MODE_RGBA;
  // Only points into bytes, which must therefore outlive the decoder.
  const WebPData data{bytes.data(), bytes.size()};
  WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
  if (decoder == nullptr) return animation;
  WebPAnimInfo info{};
  animation.read = WebPAnimDecoderGetInfo(decoder, &info) != 0;
  animation.loopsForever = info.loop_count == 0;
  // The decoder gives end times, not durations: ends of 1500 and 3000 become 1500 and 1500.
  int lastEnd = 0;
  while (animation.read && WebPAnimDecoderHasMoreFrames(decoder)) {
    std::uint8_t* rgba = nullptr;
    int end = 0;  // when the frame stops showing
    animation.read = WebPAnimDecoderGetNext(decoder, &rgba, &end) != 0;
    if (!animation.read) break;
    Image frame;
    frame.width = info.canvas_width;
    frame.height = info.canvas_height;
    // The buffer belongs to the decoder, which reuses it for the next frame, so the pixels are
    // copied here, without their fourth byte, the alpha.
    for (std::size_t i = 0; i < frame.PixelCount(); ++i)
      frame.rgb.insert(frame.rgb.end(), rgba + 4 * i, rgba + 4 * i + 3);
    animation.frames.push_back(std::move(frame));
    animation.durationsMs.push_back(static_cast<unsigned>(end - lastEnd));
    lastEnd = end;
  }
  WebPAnimDecoderDelete(decoder);
  return animation;
}

std::vector<bool> LitMask(const Image& image) {
  std::vector<bool> mask(image.PixelCount());
  for (std::size_t i = 0; i < mask.size(); ++i) mask[i] = image.Lit(i);
  return mask;
}

SignCounts CountSignHues(const Image& image) {
  SignCounts counts;
  for (std::size_t i = 0; i < image.PixelCount(); ++i) {
    const std::uint8_t* p = image.Pixel(i);
    // A bool adds 0 or 1; a pixel of neither hue adds to neither count.
    counts.positive += cloud_colours::IsPositive(p[0], p[1], p[2]);
    counts.negative += cloud_colours::IsNegative(p[0], p[1], p[2]);
  }
  return counts;
}
