// One quad of the whole picture, then the labels into the same sprite batch.
#include "tools/orbital-render/slice_scene.h"

#include <utility>

#include "platform/framework/framework.h"
#include "platform/win32/utf16.h"

namespace {

// Without clipping, a label wider than its box runs on past the edge instead of being cut, so the
// box serves to anchor the text rather than to limit it.
UINT FormatOf(SliceLabel::Alignment alignment) {
  const UINT horizontal = alignment == SliceLabel::Alignment::Left     ? DT_LEFT
                          : alignment == SliceLabel::Alignment::Centre ? DT_CENTER
                                                                       : DT_RIGHT;
  return horizontal | DT_TOP | DT_SINGLELINE | DT_NOCLIP;
}

}  // namespace

// The parameter hides the member of the same name, so code added to the body would see the
// moved-from picture.
SliceScene::SliceScene(SlicePicture picture) : picture(std::move(picture)) {}

// CreateResources can stop at a failure, so the pointers it had not reached are still null here.
SliceScene::~SliceScene() {
  SafeRelease(font);
  SafeRelease(sprite);
  SafeRelease(view);
  SafeRelease(texture);
}

// Each step runs only if the one before succeeded, and the first failure is returned. What was
// made until then stays in the members for the destructor to release.
HRESULT SliceScene::CreateResources(ID3D10Device* device) {
  // An immutable texture must get its pixels at creation, which suits a picture that is not
  // changed afterwards.
  const D3D10_TEXTURE2D_DESC desc{static_cast<UINT>(picture.width), static_cast<UINT>(picture.height), 1, 1,
                                  DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D10_USAGE_IMMUTABLE,
                                  D3D10_BIND_SHADER_RESOURCE, 0, 0};
  // Rows are packed without padding, so a picture 800 pixels wide has a pitch of 3200 bytes.
  const D3D10_SUBRESOURCE_DATA data{picture.rgba.data(), static_cast<UINT>(4 * picture.width), 0};
  HRESULT result = device->CreateTexture2D(&desc, &data, &texture);
  if (SUCCEEDED(result)) result = device->CreateShaderResourceView(texture, nullptr, &view);
  if (SUCCEEDED(result)) result = D3DX10CreateSprite(device, 64, &sprite);
  if (SUCCEEDED(result))
    result = D3DX10CreateFontW(device, picture.layout.textHeight, 0, FW_NORMAL, 1, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, u"Arial", &font);
  return result;
}

int SliceScene::Render(ID3D10Device* device, double, float, void*) {
  const FLOAT opaqueBlack[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  device->ClearRenderTargetView(DXUTGetD3D10RenderTargetView(), opaqueBlack);
  // If the batch cannot begin, the frame stays black and End is not called, since it must pair
  // with a successful Begin.
  if (FAILED(sprite->Begin(0))) return 0;
  const SpriteQuad whole{0, 0, float(picture.width), float(picture.height), 0, 0, 1, 1, {1, 1, 1, 1}, view};
  // The picture goes into the batch ahead of the labels so that the text lies over it.
  sprite->DrawSpritesBuffered(&whole, 1);
  const D3DXCOLOR white{1, 1, 1, 1};
  for (const SliceLabel& label : picture.labels) {
    RECT box{label.box.left, label.box.top, label.box.right, label.box.bottom};
    // DrawTextW takes UTF-16 while the labels are UTF-8; the length of -1 makes it read up to the
    // terminating null.
    const std::u16string text = Utf8ToUtf16(label.text);
    font->DrawTextW(sprite, text.c_str(), -1, &box, FormatOf(label.alignment), white);
  }
  sprite->End();
  return 0;
}
