// ID3DX10Font: text in a face found through fontconfig, rasterised by FreeType into an
// atlas texture and drawn as quads of a sprite batch.
#pragma once

#include "platform/d3dx10/font/sprite.h"
#include "platform/d3dx10/font/text_format.h"

// Weights, with the Windows values (100 to 900).
constexpr UINT FW_DONTCARE = 0;
constexpr UINT FW_THIN = 100;
constexpr UINT FW_LIGHT = 300;
constexpr UINT FW_NORMAL = 400;
constexpr UINT FW_MEDIUM = 500;
constexpr UINT FW_SEMIBOLD = 600;
constexpr UINT FW_BOLD = 700;
constexpr UINT FW_HEAVY = 900;

// Character sets: any is accepted; glyphs come from the face that fontconfig matches.
constexpr UINT ANSI_CHARSET = 0;
constexpr UINT DEFAULT_CHARSET = 1;

// Output precision: any is accepted (every face here is an outline face).
constexpr UINT OUT_DEFAULT_PRECIS = 0;

// Quality: NONANTIALIASED_QUALITY rasterises in one bit per pixel, any other value with
// grey levels.
constexpr UINT DEFAULT_QUALITY = 0;
constexpr UINT NONANTIALIASED_QUALITY = 3;
constexpr UINT ANTIALIASED_QUALITY = 4;
constexpr UINT CLEARTYPE_QUALITY = 5;

// Pitch (low bits) and family (high bits) of the wanted face: they pick fontconfig's
// fallback family when faceName is not installed.
constexpr UINT DEFAULT_PITCH = 0x00;
constexpr UINT FIXED_PITCH = 0x01;
constexpr UINT VARIABLE_PITCH = 0x02;
constexpr UINT FF_DONTCARE = 0x00;
constexpr UINT FF_ROMAN = 0x10;
constexpr UINT FF_SWISS = 0x20;
constexpr UINT FF_MODERN = 0x30;

struct ID3DX10Font : IUnknown {
  // Draws count UTF-16 code units of text (count -1: up to the NUL) in rect, in pixels.
  // Lines break at '\n'. format combines DT_LEFT / DT_CENTER / DT_RIGHT with DT_TOP /
  // DT_VCENTER / DT_BOTTOM (placing the block of lines), DT_SINGLELINE (no breaks),
  // DT_NOCLIP (without it, glyphs are cut at rect) and DT_CALCRECT (draw nothing; set
  // rect's right and bottom to enclose the text). The quads go into sprite's open batch;
  // with a null sprite the font draws at once with a sprite of its own, restoring the
  // device state. Returns the height of the text in pixels, 0 on failure (a bad argument,
  // an unsupported flag, a closed sprite batch), which is also said on stderr.
  virtual INT DrawTextW(ID3DX10Sprite* sprite, LPCWSTR text, INT count, RECT* rect, UINT format,
                        D3DXCOLOR color) = 0;
  // The device the font draws with, with a reference added.
  virtual HRESULT GetDevice(ID3D10Device** device) = 0;
};

// Makes a font on device. height > 0 is the cell height (ascent plus descent) in pixels,
// height < 0 the em height, 0 a default of 16; width 0 keeps the face's proportions, any
// other value scales the glyphs so the average character is that wide. weight FW_*;
// bold or italic is synthesised when the matched face lacks it. mipLevels: the atlas
// always has one level (text is drawn at 1:1 and never minified). faceName is resolved
// through fontconfig ("Arial" finds Liberation Sans). Fails with E_INVALIDARG for a null
// device, face name or out pointer, E_FAIL when no face is found or FreeType fails.
HRESULT D3DX10CreateFontW(ID3D10Device* device, INT height, UINT width, UINT weight, UINT mipLevels,
                          BOOL italic, UINT charSet, UINT outputPrecision, UINT quality,
                          UINT pitchAndFamily, LPCWSTR faceName, ID3DX10Font** font);
