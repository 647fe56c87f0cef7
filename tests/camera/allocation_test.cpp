// The camera allocates no memory in any operation: every operator new in this test program
// is counted (the replacement forwards to malloc, so the sanitizers still see each block).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/win32/virtual_keys.h"
#include "tests/camera/camera_messages.h"
#include "tests/camera/camera_probes.h"

namespace {

// Counts the program's heap allocations and checks that a run through the cameras adds none. The
// replaced operators new pass through CountedAllocation, which raises allocationCount before
// calling malloc. One test proves that the counter works, and the other compares its value before
// and after UseTheCameras.
std::atomic<long> allocationCount{0};

void* CountedAllocation(std::size_t size) {
  // Relaxed order is enough: the count must not lose an increment, but it orders no other memory.
  allocationCount.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhaustion here, while operator new must
  // return a real pointer; so zero becomes one byte.
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

// Replacements must stand in the global namespace, so the unnamed namespace is closed around them.
// Blocks come from malloc, so each matching delete has to use free.
void* operator new(std::size_t size) { return CountedAllocation(size); }
void* operator new[](std::size_t size) { return CountedAllocation(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

using camera_test::KeyDown;
using camera_test::KeyUp;
using camera_test::Send;
using camera_test::SendAt;
using camera_test::Wheel;

// A store to a volatile pointer must really happen, which keeps the compiler from dropping the new
// and delete pair it can see through.
int* volatile keptAlive = nullptr;

// Without this check, a count of zero in the camera test could simply mean that the replacements
// were not in use.
TEST(CameraAllocation, TheCounterSeesAnAllocation) {
  const long before = allocationCount.load();
  keptAlive = new int(7);
  const long after = allocationCount.load();
  delete keptAlive;
  EXPECT_EQ(after - before, 1);
}

// Everything the scene does with its camera, and the base camera's own input paths.
void UseTheCameras() {
  // Built inside the measured stretch, so the constructors count as well.
  ModelViewerProbe camera;
  camera.SetViewPoint({0, 3, -6}, {0, 0, 0});
  camera.SetProjection(0.7853982f, 640.0f / 480.0f, 0.1f, 100.0f);
  camera.SetWindowSize(640, 480, 0.9f);
  camera.SetMouseButtonRoles(ButtonMaskMiddle, ButtonMaskWheel, ButtonMaskLeft);
  camera.Advance(0.016f);
  SendAt(camera, WM_LBUTTONDOWN, 320, 240);
  SendAt(camera, WM_MBUTTONDOWN, 320, 240);
  // Eight moves, from x = 330 to 470, each followed by a frame.
  for (int x = 330; x <= 470; x += 20) {
    SendAt(camera, WM_MOUSEMOVE, x, 250);
    camera.Advance(0.016f);
  }
  Wheel(camera, 2);
  recording::Platform().pads[0] = recording::ConnectedPad(20000, -20000);
  recording::Platform().time = 1.0;
  camera.Advance(0.016f);
  SendAt(camera, WM_LBUTTONUP, 470, 250);
  Send(camera, WM_CAPTURECHANGED, 0, 0);
  KeyDown(camera, VK_HOME);
  camera.Advance(0.016f);
  KeyUp(camera, VK_HOME);
  camera.SetPressRect({0, 0, 640, 480});
  camera.ResetView();
  camera.Advance(0.016f);
  // Only stores the address, so that the camera's result counts as used; nothing reads or deletes
  // through it.
  keptAlive = reinterpret_cast<int*>(const_cast<D3DXMATRIX*>(&camera.WorldMatrix()));

  BaseCameraProbe base;
  base.recentreCursor = true;
  base.glideOn = true;
  KeyDown(base, 'W');
  base.GatherInput(true, true);
  base.UpdateMotion(0.1f);
  KeyUp(base, 'W');
  base.GatherInput(true, true);
  base.UpdateMotion(0.1f);
  base.ResetView();
}

TEST(CameraAllocation, NoCameraOperationAllocates) {
  // Comes before the first reading, so whatever the reset allocates is not charged to the cameras.
  recording::ResetPlatform();
  const long before = allocationCount.load();
  UseTheCameras();
  EXPECT_EQ(allocationCount.load() - before, 0);
}

}  // namespace
