// One shared object per device: made once, shared while anyone holds it, made anew after
// the last holder let it go, and tried again after a failure.
#include "platform/d3dx10/font/per_device.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Only the address matters to PerDevice.
ID3D10Device* FakeDevice(int index) {
  static char devices[2];
  return reinterpret_cast<ID3D10Device*>(&devices[index]);
}

struct Counted {
  explicit Counted(int serial) : serial(serial) {}
  int serial;
};

class PerDeviceTest : public ::testing::Test {
 protected:
  std::shared_ptr<Counted> Get(int device) {
    return shared_.Get(FakeDevice(device), [this] { return std::make_shared<Counted>(++made_); });
  }

  PerDevice<Counted> shared_;
  int made_ = 0;
};

TEST_F(PerDeviceTest, OneDeviceSharesOneObjectWhileItIsHeld) {
  const std::shared_ptr<Counted> first = Get(0);
  const std::shared_ptr<Counted> second = Get(0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(made_, 1);
}

TEST_F(PerDeviceTest, EachDeviceHasItsOwn) {
  const std::shared_ptr<Counted> first = Get(0);
  const std::shared_ptr<Counted> other = Get(1);
  EXPECT_NE(first, other);
  EXPECT_EQ(made_, 2);
}

TEST_F(PerDeviceTest, AfterTheLastHolderANewOneIsMade) {
  Get(0).reset();
  EXPECT_EQ(Get(0)->serial, 2);
}

TEST_F(PerDeviceTest, AFailedMakeIsTriedAgain) {
  EXPECT_EQ(shared_.Get(FakeDevice(0), [] { return std::shared_ptr<Counted>(); }), nullptr);
  EXPECT_EQ(Get(0)->serial, 1);
}

}  // namespace
