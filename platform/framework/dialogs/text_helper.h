// CDXUTTextHelper: writes lines of text with a font into a sprite batch, from a pen
// position that moves down one line height per line.
#pragma once

#include "platform/d3dx10/font/font.h"

class CDXUTTextHelper {
 public:
  // Holds a reference to font and sprite (either may be null: nothing is drawn) until
  // deleted. Starts with opaque white text at pen position (0, 0).
  CDXUTTextHelper(ID3DX10Font* font, ID3DX10Sprite* sprite, int lineHeight);
  ~CDXUTTextHelper();

  CDXUTTextHelper(const CDXUTTextHelper&) = delete;
  CDXUTTextHelper& operator=(const CDXUTTextHelper&) = delete;

  // Opens the sprite batch (saving the device state) and closes it again.
  HRESULT Begin();
  HRESULT End();

  void SetInsertionPos(int x, int y) { x_ = x, y_ = y; }
  void SetForegroundColor(D3DXCOLOR color) { color_ = color; }
  int LineHeight() const { return lineHeight_; }

  // Draws text at the pen position and moves the pen down one line. Fails with E_FAIL
  // (pen unmoved) without a font or when the font cannot draw.
  HRESULT DrawTextLine(LPCWSTR text);
  // Draws text in rect with DrawTextW's format flags; the pen moves down one line too.
  HRESULT DrawTextLine(const RECT& rect, UINT format, LPCWSTR text);

 private:
  ID3DX10Font* font_;
  ID3DX10Sprite* sprite_;
  int lineHeight_;
  D3DXCOLOR color_{1, 1, 1, 1};
  int x_ = 0;
  int y_ = 0;
};
