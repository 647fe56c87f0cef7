// How far the page's loop may run ahead of the GPU with vertical sync off: a fence a frame,
// and no new frame while two are still on their way.
#include "platform/framework/web/frames_in_flight.h"

namespace {

constexpr std::size_t kFramesAhead = 2;

}  // namespace

void FramesInFlight::FrameMade() {
  const GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (fence != nullptr) fences_.push_back(fence);
}

bool FramesInFlight::RoomForAnother() {
  while (fences_.size() >= kFramesAhead) {
    // A timeout of 0 only asks: WebGL never blocks here, and the answer changes between
    // tasks, so the caller yields to the browser and asks again.
    if (glClientWaitSync(fences_.front(), 0, 0) == GL_TIMEOUT_EXPIRED) return false;
    glDeleteSync(fences_.front());
    fences_.pop_front();
  }
  return true;
}
