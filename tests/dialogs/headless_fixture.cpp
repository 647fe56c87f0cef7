// The pixel-test fixture on the headless device.
#include "headless_fixture.h"

#include <algorithm>

#include "platform/d3d10/live_objects.h"

// Brackets each test with a count of live device objects, and serves pixel queries from a copy of
// the render target. Drawing or clearing shows up in Pixel and the counts only after Read
// refreshes that copy.
void HeadlessTest::SetUp() {
  headless_ = HeadlessDevice::Create(width_, height_);
  ASSERT_NE(headless_, nullptr) << "no headless device";
  liveObjectsAtStart_ = LiveDeviceObjectCount();
  Clear();
}

void HeadlessTest::TearDown() {
  // Still runs when SetUp stopped at its assertion, with no device to check.
  if (headless_ == nullptr) return;
  // Unbinds everything first, because objects still bound to the device would count as live.
  device()->ClearState();
  EXPECT_EQ(LiveDeviceObjectCount(), liveObjectsAtStart_) << "a device object was not released";
  headless_.reset();
}

void HeadlessTest::Clear(float r, float g, float b) {
  const FLOAT color[4] = {r, g, b, 1.0f};
  device()->ClearRenderTargetView(headless_->RenderTargetView(), color);
}

void HeadlessTest::Read() { pixels_ = headless_->ReadPixels(); }

Rgba HeadlessTest::Pixel(int x, int y) const {
  // Four bytes per pixel, row by row: with a width of 32, pixel (1, 2) starts at (2 * 32 + 1) * 4
  // = 260.
  const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return Rgba{pixels_[at], pixels_[at + 1], pixels_[at + 2], pixels_[at + 3]};
}

int HeadlessTest::Count(const RECT& rect, const std::function<bool(Rgba)>& test) const {
  int count = 0;
  for (int y = std::max<int>(rect.top, 0); y < std::min<int>(rect.bottom, height_); ++y) {
    for (int x = std::max<int>(rect.left, 0); x < std::min<int>(rect.right, width_); ++x) {
      if (test(Pixel(x, y))) ++count;
    }
  }
  return count;
}

int HeadlessTest::CountEverywhere(const std::function<bool(Rgba)>& test) const {
  return Count(RECT{0, 0, static_cast<LONG>(width_), static_cast<LONG>(height_)}, test);
}

int HeadlessTest::CountOutside(const RECT& rect, const std::function<bool(Rgba)>& test) const {
  return CountEverywhere(test) - Count(rect, test);
}
