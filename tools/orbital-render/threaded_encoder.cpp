// One worker thread and a one-frame hand-over slot, guarded by a mutex.
#include "tools/orbital-render/threaded_encoder.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace {

class ThreadedEncoder final : public FrameEncoder {
 public:
  explicit ThreadedEncoder(std::unique_ptr<FrameEncoder> encoder)
      : encoder_(std::move(encoder)) {
    worker_ = std::thread([this] { EncodeHandedFrames(); });
  }

  ~ThreadedEncoder() override { Stop(); }

  std::string AddFrame(const RgbaPixels& pixels) override {
    std::unique_lock<std::mutex> lock(mutex_);
    handedOver_.wait(lock, [this] { return !slotFull_; });
    if (!error_.empty()) return error_;
    handed_.assign(pixels.begin(), pixels.end());  // the slot's memory is reused
    slotFull_ = true;
    handedOver_.notify_all();
    return {};
  }

  std::string Finish() override {
    Stop();
    return error_.empty() ? encoder_->Finish() : error_;
  }

 private:
  void EncodeHandedFrames() {
    RgbaPixels encoding;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      handedOver_.wait(lock, [this] { return slotFull_ || stopping_; });
      if (!slotFull_) return;
      encoding.swap(handed_);
      lock.unlock();
      std::string problem = encoder_->AddFrame(encoding);
      lock.lock();
      if (error_.empty()) error_ = std::move(problem);
      slotFull_ = false;  // only now, so at most one frame waits behind the one encoded
      handedOver_.notify_all();
    }
  }

  void Stop() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    handedOver_.notify_all();
    if (worker_.joinable()) worker_.join();
  }

  std::unique_ptr<FrameEncoder> encoder_;
  std::mutex mutex_;
  std::condition_variable handedOver_;
  RgbaPixels handed_;  // the frame waiting for the worker
  bool slotFull_ = false;
  bool stopping_ = false;
  std::string error_;  // the first frame that failed
  std::thread worker_;
};

}  // namespace

std::unique_ptr<FrameEncoder> EncodeOnAThread(std::unique_ptr<FrameEncoder> encoder) {
  return std::make_unique<ThreadedEncoder>(std::move(encoder));
}
