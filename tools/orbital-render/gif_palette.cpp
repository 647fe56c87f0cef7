// An exact palette gathered in a small hash table, else GifQuantizeBuffer.
#include "tools/orbital-render/gif_palette.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

// Turns RGBA pixels into palette indices in two attempts. IndexExactly numbers colours in order of
// first appearance through ColourIndex and gives up at the 257th; IndexFrame then has Quantize
// fill the same frame again with an approximate palette. Both finish with PadPalette.
constexpr unsigned kMostColours = 256;

std::uint32_t ColourAt(const RgbaPixels& pixels, std::size_t pixel) {
  const std::uint8_t* p = &pixels[4 * pixel];
  return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

// Colours seen so far and their palette index; open addressing, never more than a quarter
// full, so a lookup almost always hits its first slot.
class ColourIndex {
 public:
  ColourIndex() { keys_.fill(kEmpty); }

  // The colour's index, given it the next one if new; nothing once 256 are taken.
  std::optional<GifByteType> IndexOf(std::uint32_t colour) {
    // Multiplicative hashing: the product wraps at 32 bits and its top 10 bits give a slot from 0
    // to 1023. Colour 1 lands in slot 632.
    std::size_t slot = (colour * 2654435761u) >> (32 - kSlotBits);
    // The loop ends because at most 256 of the 1024 slots are ever taken, so probing meets either
    // the colour or an empty slot.
    while (keys_[slot] != colour) {
      if (keys_[slot] == kEmpty) {
        // Tested only for a new colour, so those already known are still found when the palette is
        // full.
        if (colours_.size() == kMostColours) return std::nullopt;
        keys_[slot] = colour;
        // Taken before the push_back, so the first colour gets 0 and the last possible one 255,
        // which still fits a byte.
        values_[slot] = static_cast<GifByteType>(colours_.size());
        colours_.push_back(colour);
        break;
      }
      slot = (slot + 1) % kSlots;
    }
    return values_[slot];
  }

  const std::vector<std::uint32_t>& Colours() const { return colours_; }

 private:
  static constexpr unsigned kSlotBits = 10;
  static constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;  // no 24-bit colour
  std::array<std::uint32_t, kSlots> keys_;
  std::array<GifByteType, kSlots> values_{};
  std::vector<std::uint32_t> colours_;
};

// GIF palettes hold a power of two colours, at least 2: the rest are black.
void PadPalette(std::vector<GifColorType>& palette) {
  // 5 colours need 3 bits and grow to 8 entries; a single colour still gets 1 bit and 2 entries.
  // GifMakeMapObject refuses a count that is not a power of two.
  const int bits = GifBitSize(static_cast<int>(palette.size()));
  palette.resize(std::size_t{1} << bits, GifColorType{0, 0, 0});
}

bool IndexExactly(const RgbaPixels& pixels, std::size_t count, IndexedFrame& frame) {
  frame.indices.resize(count);
  ColourIndex index;
  // No packed colour has its top byte set, so the first pixel is always looked up; after that,
  // runs of one colour skip the table.
  std::uint32_t lastColour = 0xFFFFFFFFu;
  GifByteType lastIndex = 0;
  for (std::size_t pixel = 0; pixel < count; ++pixel) {
    const std::uint32_t colour = ColourAt(pixels, pixel);
    if (colour != lastColour) {
      const std::optional<GifByteType> found = index.IndexOf(colour);
      // The indices are only partly written here and the palette is still the previous one, so the
      // frame is unusable until Quantize rewrites both.
      if (!found) return false;
      lastColour = colour;
      lastIndex = *found;
    }
    frame.indices[pixel] = lastIndex;
  }
  frame.palette.clear();
  for (const std::uint32_t colour : index.Colours()) {
    frame.palette.push_back(GifColorType{static_cast<GifByteType>(colour >> 16),
                                         static_cast<GifByteType>(colour >> 8),
                                         static_cast<GifByteType>(colour)});
  }
  PadPalette(frame.palette);
  return true;
}

bool Quantize(const RgbaPixels& pixels, unsigned width, unsigned height, IndexedFrame& frame) {
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<GifByteType> red(count), green(count), blue(count);
  for (std::size_t pixel = 0; pixel < count; ++pixel) {
    red[pixel] = pixels[4 * pixel];
    green[pixel] = pixels[4 * pixel + 1];
    blue[pixel] = pixels[4 * pixel + 2];
  }
  frame.indices.resize(count);
  frame.palette.resize(kMostColours);
  // In: the room in the palette. Out: the number of colours the quantizer produced, to which the
  // palette is cut before padding.
  int paletteSize = kMostColours;
  if (GifQuantizeBuffer(width, height, &paletteSize, red.data(), green.data(), blue.data(),
                        frame.indices.data(), frame.palette.data()) == GIF_ERROR)
    return false;
  frame.palette.resize(static_cast<std::size_t>(paletteSize));
  PadPalette(frame.palette);
  return true;
}

}  // namespace

bool IndexFrame(const RgbaPixels& pixels, unsigned width, unsigned height, IndexedFrame& frame) {
  return IndexExactly(pixels, static_cast<std::size_t>(width) * height, frame) ||
         Quantize(pixels, width, height, frame);
}
