// Dialogs drawn on the headless device: the HUD's three buttons show their labels inside
// their rectangles, the pressed and hover looks differ from the normal one, and drawing
// leaves the device state as it found it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "app/hud.h"
#include "headless_fixture.h"
#include "platform/framework/dialogs/dialog.h"
#include "platform/framework/dialogs/dialog_resource_manager.h"
#include "platform/framework/dialogs/resource_cache.h"
#include "platform/win32/window_messages.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 200;
constexpr int kHudSize = 170;
// The HUD sits against the right edge: 400 - 170 = 230.
constexpr int kHudX = kWidth - kHudSize;

// The HUD's buttons as the viewer shows them.
struct ShownButton {
  // The id is the one the dialog knows the button by, and y is the top of its rectangle. As the
  // HUD is placed at y = 0, that is also the row in the render target.
  int id;
  std::u16string_view label;
  int y;
};

constexpr ShownButton kHudButtons[] = {
    {1, u"Toggle full screen", 10},
    {2, u"Change device (F2)", 34},
    {3, u"Toggle Rotaion Animation", 58},
};

// The rectangle in target pixels, with right and bottom exclusive. The first button covers x 265
// to 389 and y 10 to 31.
RECT ButtonRect(const ShownButton& button) {
  return RECT{kHudX + 35, button.y, kHudX + 35 + 125, button.y + 22};
}

class HudRender : public HeadlessTest {
 protected:
  HudRender() : HeadlessTest(kWidth, kHeight) {}

  // The device objects come first, then the back buffer size, and the dialog is tied to the
  // resource manager before its buttons are added.
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_EQ(resources_.OnD3D10CreateDevice(device()), S_OK);
    const DXGI_SURFACE_DESC backBuffer{kWidth, kHeight, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}};
    ASSERT_EQ(resources_.OnD3D10ResizedSwapChain(device(), &backBuffer), S_OK);
    hud_.Init(&resources_);
    AddHudButtons(hud_);
    hud_.SetLocation(kHudX, 0);
    hud_.SetSize(kHudSize, kHudSize);
  }

  // Lets go in the reverse order of SetUp. The shared cache has to drop its device objects before
  // the base class checks that none are left alive.
  void TearDown() override {
    resources_.OnD3D10ReleasingSwapChain();
    resources_.OnD3D10DestroyDevice();
    DXUTGetGlobalResourceCache().OnDestroyDevice();
    HeadlessTest::TearDown();
  }

  // One full frame: clear to black, draw the HUD, read the pixels back. Pixel and Count see
  // nothing new until this has run again.
  void Render() {
    Clear();
    ASSERT_EQ(hud_.OnRender(1.0f), S_OK);
    Read();
  }

  // Sends the message straight to the dialog with no window; x and y are in target pixels, packed
  // as Windows packs them into lParam.
  void Mouse(UINT message, int x, int y) { hud_.MsgProc(nullptr, message, 0, MAKELPARAM(x, y)); }

  CDXUTDialogResourceManager resources_;
  CDXUTDialog hud_;
};

TEST_F(HudRender, EachButtonShowsItsWholeLabelInsideItsRectangle) {
  ASSERT_NO_FATAL_FAILURE(Render());
  int brightOnButtons = 0;
  for (const ShownButton& button : kHudButtons) {
    ASSERT_NE(hud_.GetButton(button.id), nullptr) << "button " << button.id;
    EXPECT_EQ(std::u16string_view(hud_.GetButton(button.id)->GetText()), button.label)
        << "label of button " << button.id;
    const RECT rect = ButtonRect(button);
    const int bright = Count(rect, IsBright);
    brightOnButtons += bright;
    EXPECT_GT(bright, 40) << "label of button " << button.id;
    // A label cut at the rectangle would run into the border; a whole one keeps clear of it.
    int first = rect.right;
    int last = rect.left;
    for (int x = rect.left; x < rect.right; ++x) {
      // Looks at one column of the button at a time; the label runs from the first to the last
      // column that holds a bright pixel.
      if (Count(RECT{x, rect.top, x + 1, rect.bottom}, IsBright) == 0) continue;
      first = std::min(first, x);
      last = std::max(last, x);
    }
    EXPECT_GE(first, rect.left + 3) << "label of button " << button.id;
    EXPECT_LT(last, rect.right - 3) << "label of button " << button.id;
    EXPECT_GT(last - first, 70) << "label of button " << button.id << " is all there";
    // For the first button the middle is (265 + 390) / 2 = 327.5, and the label's middle may be
    // off by 3 pixels.
    EXPECT_NEAR((first + last) / 2.0, (rect.left + rect.right) / 2.0, 3) << "centred";
  }
  // No text anywhere but on the buttons; the rest of the HUD is left clear.
  EXPECT_EQ(CountEverywhere(IsBright), brightOnButtons);
  // The last button ends at 58 + 22 = 80, so the area from 82 down to the HUD's lower edge has to
  // be black.
  const RECT belowButtons{kHudX, 82, kWidth, kHudSize};
  EXPECT_EQ(Count(belowButtons, IsLit), 0);
}

TEST_F(HudRender, ButtonsAreFilledAndFramedWithinTheirRectangles) {
  ASSERT_NO_FATAL_FAILURE(Render());
  for (const ShownButton& button : kHudButtons) {
    const RECT rect = ButtonRect(button);
    // 125 x 22 is the full area, so one black pixel inside the rectangle fails the test.
    EXPECT_EQ(Count(rect, IsLit), 125 * 22) << "button " << button.id << " is filled";
  }
  const RECT hud{kHudX, 0, kWidth, kHudSize};
  EXPECT_EQ(CountOutside(hud, IsLit), 0) << "nothing outside the HUD";
  EXPECT_GT(Pixel(kHudX + 35, 10).b, Pixel(kHudX + 40, 20).b)
      << "the border is lighter than the fill";
}

TEST_F(HudRender, ThePressedLookDiffersFromTheNormalOne) {
  const RECT rect = ButtonRect(kHudButtons[0]);
  // A point past the border but short of the centred label, so that it shows the plain fill.
  const int fillX = rect.left + 4;
  const int fillY = rect.top + 3;
  ASSERT_NO_FATAL_FAILURE(Render());
  const Rgba normal = Pixel(fillX, fillY);
  Mouse(WM_LBUTTONDOWN, rect.left + 60, rect.top + 10);
  ASSERT_NO_FATAL_FAILURE(Render());
  const Rgba pressed = Pixel(fillX, fillY);
  EXPECT_GT(pressed.b, normal.b + 60) << "pressed is the blue accent";
  const Rgba otherButton = Pixel(fillX, ButtonRect(kHudButtons[1]).top + 3);
  EXPECT_EQ(otherButton.b, normal.b) << "only the pressed button changes";
  // Released far from the button and outside the HUD, so the mouse is not left hovering over it.
  Mouse(WM_LBUTTONUP, 0, 150);
  ASSERT_NO_FATAL_FAILURE(Render());
  EXPECT_EQ(Pixel(fillX, fillY).b, normal.b) << "back to normal after the release";
}

TEST_F(HudRender, HoverLightensTheButton) {
  const RECT rect = ButtonRect(kHudButtons[2]);
  ASSERT_NO_FATAL_FAILURE(Render());
  const Rgba normal = Pixel(rect.left + 4, rect.top + 3);
  Mouse(WM_MOUSEMOVE, rect.left + 60, rect.top + 10);
  ASSERT_NO_FATAL_FAILURE(Render());
  const Rgba hover = Pixel(rect.left + 4, rect.top + 3);
  // The channels are promoted to int before they are added, so the sums cannot wrap at 255.
  EXPECT_GT(hover.r + hover.g + hover.b, normal.r + normal.g + normal.b + 30);
}

TEST_F(HudRender, DrawingLeavesTheDeviceStateAsItWas) {
  // Wireframe, front culling and a point list are unlike what filled quads need, so drawing has to
  // set its own state and then put these back.
  D3D10_RASTERIZER_DESC desc{
      D3D10_FILL_WIREFRAME, D3D10_CULL_FRONT, FALSE, 0, 0, 0, TRUE, FALSE, FALSE, FALSE};
  ID3D10RasterizerState* wireframe = nullptr;
  ASSERT_EQ(device()->CreateRasterizerState(&desc, &wireframe), S_OK);
  device()->RSSetState(wireframe);
  device()->IASetPrimitiveTopology(D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  ASSERT_NO_FATAL_FAILURE(Render());
  ID3D10RasterizerState* after = nullptr;
  device()->RSGetState(&after);
  EXPECT_EQ(after, wireframe);
  D3D10_PRIMITIVE_TOPOLOGY topology = D3D10_PRIMITIVE_TOPOLOGY_UNDEFINED;
  device()->IAGetPrimitiveTopology(&topology);
  EXPECT_EQ(topology, D3D10_PRIMITIVE_TOPOLOGY_POINTLIST);
  // RSGetState added a reference of its own. The state is then unbound before the last reference
  // goes, so the device does not keep it alive into TearDown.
  SafeRelease(after);
  device()->RSSetState(nullptr);
  SafeRelease(wireframe);
}

TEST_F(HudRender, NothingIsDrawnWithoutASwapChainOrWhileHidden) {
  // Rendering without a back buffer size still has to return S_OK, as Render asserts; it just
  // draws nothing. The size is given back before the HUD is hidden, so the second half tests
  // visibility alone.
  resources_.OnD3D10ReleasingSwapChain();
  ASSERT_NO_FATAL_FAILURE(Render());
  EXPECT_EQ(CountEverywhere(IsLit), 0);
  const DXGI_SURFACE_DESC backBuffer{kWidth, kHeight, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}};
  resources_.OnD3D10ResizedSwapChain(device(), &backBuffer);
  hud_.SetVisible(false);
  ASSERT_NO_FATAL_FAILURE(Render());
  EXPECT_EQ(CountEverywhere(IsLit), 0);
}

TEST_F(HudRender, AHudNarrowerThanItsBackBufferSticksOutLeft) {
  // A back buffer 150 wide puts the HUD at -20; the buttons are then cut at the left edge.
  hud_.SetLocation(150 - kHudSize, 0);
  ASSERT_NO_FATAL_FAILURE(Render());
  // With the HUD at -20 the first button runs from -20 + 35 = 15 to 140, and nothing may be lit
  // from column 140 on.
  EXPECT_GT(Count(RECT{15, 10, 140, 32}, IsBright), 40);
  EXPECT_EQ(Count(RECT{140, 0, kWidth, kHeight}, IsLit), 0);
}

}  // namespace
