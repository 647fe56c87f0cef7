// The encoding thread: every frame, in order, and the first failure handed back.
#include "tools/orbital-render/threaded_encoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Keeps the first byte of each frame; fails the frame whose first byte is failOn.
struct Log {
  std::vector<std::uint8_t> frames;
  bool finished = false;
};

class LoggingEncoder final : public FrameEncoder {
 public:
  LoggingEncoder(Log& log, int failOn) : log_(log), failOn_(failOn) {}
  std::string AddFrame(const RgbaPixels& pixels) override {
    log_.frames.push_back(pixels[0]);
    return pixels[0] == failOn_ ? "frame " + std::to_string(pixels[0]) + " failed" : std::string();
  }
  std::string Finish() override {
    log_.finished = true;
    return {};
  }

 private:
  Log& log_;
  int failOn_;
};

TEST(ThreadedEncoder, EncodesEveryFrameInOrderThenFinishes) {
  Log log;
  const auto encoder = EncodeOnAThread(std::make_unique<LoggingEncoder>(log, -1));
  RgbaPixels frame(16);
  for (std::uint8_t k = 0; k < 50; ++k) {
    frame[0] = k;  // the caller reuses its frame's memory at once
    ASSERT_EQ(encoder->AddFrame(frame), "");
  }
  EXPECT_EQ(encoder->Finish(), "");
  ASSERT_EQ(log.frames.size(), 50u);
  for (std::uint8_t k = 0; k < 50; ++k) EXPECT_EQ(log.frames[k], k);
  EXPECT_TRUE(log.finished);
}

TEST(ThreadedEncoder, HandsBackTheFirstFailureAndDoesNotFinish) {
  Log log;
  const auto encoder = EncodeOnAThread(std::make_unique<LoggingEncoder>(log, 3));
  RgbaPixels frame(16);
  std::string firstError;
  for (std::uint8_t k = 0; k < 10 && firstError.empty(); ++k) {
    frame[0] = k;
    firstError = encoder->AddFrame(frame);
  }
  const std::string finished = encoder->Finish();
  EXPECT_EQ(firstError.empty() ? finished : firstError, "frame 3 failed");
  EXPECT_FALSE(log.finished);
}

}  // namespace
