// The text writer: DrawTextW at the pen, one line height per line.
#include "platform/framework/dialogs/text_helper.h"

#include <cstdio>

// Writes text through a font, passing along a sprite that may be null, and keeps the pen position
// between calls. The constructor takes a reference to each object and the destructor gives it
// back. Lines meant for the sprite's batch belong between Begin and End.
CDXUTTextHelper::CDXUTTextHelper(ID3DX10Font* font, ID3DX10Sprite* sprite, int lineHeight)
    : font_(font), sprite_(sprite), lineHeight_(lineHeight) {
  if (font_ != nullptr) font_->AddRef();
  if (sprite_ != nullptr) sprite_->AddRef();
}

CDXUTTextHelper::~CDXUTTextHelper() {
  SafeRelease(sprite_);
  SafeRelease(font_);
}

HRESULT CDXUTTextHelper::Begin() {
  return sprite_ != nullptr ? sprite_->Begin(D3DX10_SPRITE_SAVE_STATE) : S_OK;
}

HRESULT CDXUTTextHelper::End() { return sprite_ != nullptr ? sprite_->End() : S_OK; }

HRESULT CDXUTTextHelper::DrawTextLine(LPCWSTR text) {
  // DT_NOCLIP lets the text run past the empty rectangle, which only supplies the top left corner.
  RECT rect{x_, y_, 0, 0};
  return DrawTextLine(rect, DT_NOCLIP, text);
}

HRESULT CDXUTTextHelper::DrawTextLine(const RECT& rect, UINT format, LPCWSTR text) {
  if (font_ == nullptr || text == nullptr) {
    std::fprintf(stderr, "CDXUTTextHelper::DrawTextLine: no font or no text\n");
    return E_FAIL;
  }
  // DrawTextW takes a rectangle it may change, so it gets a copy.
  RECT target = rect;
  // An empty line draws nothing but still moves the pen.
  if (text[0] != 0 && font_->DrawTextW(sprite_, text, -1, &target, format, color_) == 0)
    return E_FAIL;
  y_ += lineHeight_;
  return S_OK;
}
