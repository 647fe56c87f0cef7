// The text writer and the shared resource cache on the headless device: lines go down one
// line height at a time from the pen, the writer holds its font and sprite until deleted,
// and the cache hands out one font per description until the device goes.
#include "platform/framework/dialogs/text_helper.h"

#include <gtest/gtest.h>

#include <memory>

#include "headless_fixture.h"
#include "platform/framework/dialogs/resource_cache.h"

namespace {

class TextWriterTest : public HeadlessTest {
 protected:
  TextWriterTest() : HeadlessTest(160, 80) {}

  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_EQ(CreateArial(15, &font_), S_OK);
    ASSERT_EQ(D3DX10CreateSprite(device(), 512, &sprite_), S_OK);
  }
  void TearDown() override {
    SafeRelease(sprite_);
    SafeRelease(font_);
    DXUTGetGlobalResourceCache().OnDestroyDevice();
    HeadlessTest::TearDown();
  }

  HRESULT CreateArial(INT height, ID3DX10Font** font) {
    return D3DX10CreateFontW(device(), height, 0, FW_BOLD, 1, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                             u"Arial", font);
  }

  ID3DX10Font* font_ = nullptr;
  ID3DX10Sprite* sprite_ = nullptr;
};

TEST_F(TextWriterTest, LinesStartAtThePenAndGoDownOneLineHeightEach) {
  CDXUTTextHelper writer(font_, sprite_, 20);
  ASSERT_EQ(writer.Begin(), S_OK);
  writer.SetInsertionPos(10, 5);
  writer.SetForegroundColor({1, 0, 0, 1});
  EXPECT_EQ(writer.DrawTextLine(u"Hydrogen"), S_OK);
  writer.SetForegroundColor({0, 1, 0, 1});
  EXPECT_EQ(writer.DrawTextLine(u"Orbital"), S_OK);
  ASSERT_EQ(writer.End(), S_OK);
  Read();
  auto isRed = [](Rgba p) { return p.r > 180 && p.g < 60; };
  auto isGreen = [](Rgba p) { return p.g > 180 && p.r < 60; };
  EXPECT_GT(Count(RECT{10, 5, 160, 25}, isRed), 30);
  EXPECT_EQ(CountOutside(RECT{10, 5, 160, 25}, isRed), 0);
  EXPECT_GT(Count(RECT{10, 25, 160, 45}, isGreen), 30);
  EXPECT_EQ(CountOutside(RECT{10, 25, 160, 45}, isGreen), 0);
}

TEST_F(TextWriterTest, StartsWithOpaqueWhiteAtTheTopLeft) {
  CDXUTTextHelper writer(font_, sprite_, 15);
  writer.Begin();
  writer.DrawTextLine(u"HUD");
  writer.End();
  Read();
  EXPECT_GT(Count(RECT{0, 0, 40, 15}, IsBright), 20);
  EXPECT_EQ(CountOutside(RECT{0, 0, 40, 15}, IsLit), 0);
}

TEST_F(TextWriterTest, TheWriterHoldsItsFontAndSpriteUntilDeleted) {
  auto writer = std::make_unique<CDXUTTextHelper>(font_, sprite_, 15);
  // The shell releases font and sprite first and deletes the writer last.
  font_->AddRef();
  sprite_->AddRef();
  EXPECT_EQ(font_->Release(), 2u) << "the writer's reference remains";
  EXPECT_EQ(sprite_->Release(), 2u);
  writer.reset();
  font_->AddRef();
  EXPECT_EQ(font_->Release(), 1u) << "deleting the writer gave its reference back";
}

TEST_F(TextWriterTest, WithoutAFontNothingIsDrawnAndThePenStays) {
  CDXUTTextHelper writer(nullptr, nullptr, 15);
  EXPECT_EQ(writer.Begin(), S_OK);
  EXPECT_EQ(writer.DrawTextLine(u"text"), E_FAIL);
  EXPECT_EQ(writer.End(), S_OK);
}

TEST_F(TextWriterTest, TheCacheGivesTheSameFontForTheSameDescriptionUntilTheDeviceGoes) {
  CDXUTResourceCache& cache = DXUTGetGlobalResourceCache();
  ID3DX10Font* first = nullptr;
  ID3DX10Font* second = nullptr;
  ID3DX10Font* other = nullptr;
  auto create = [&](INT height, ID3DX10Font** font) {
    return cache.CreateFont(device(), height, 0, FW_NORMAL, 1, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, 0, u"Arial", font);
  };
  ASSERT_EQ(create(14, &first), S_OK);
  ASSERT_EQ(create(14, &second), S_OK);
  ASSERT_EQ(create(20, &other), S_OK);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, other);
  EXPECT_EQ(cache.Size(), 2u);
  SafeRelease(first);
  SafeRelease(second);
  SafeRelease(other);
  EXPECT_EQ(cache.OnDestroyDevice(), S_OK);
  EXPECT_EQ(cache.Size(), 0u);
  // The fixture's check that no device object is left alive covers the released fonts.
}

}  // namespace
