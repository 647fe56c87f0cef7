// ID3DX10Sprite: textured, coloured quads in pixel coordinates, drawn through the device
// in batches of at most the size given at creation.
#pragma once

#include "platform/d3d10/device.h"
#include "platform/d3dx10/font/color.h"

// One quad. Pixel coordinates run from the top-left corner of the viewport bound at
// Begin (the whole back buffer, as the framework sets it), right and down.
struct SpriteQuad {
  float left, top, right, bottom;
  // Texture coordinates of the top-left and bottom-right corners (0..1, top row v = 0).
  float u0, v0, u1, v1;
  // Multiplies the texel; alpha blends the quad over what is already drawn.
  D3DXCOLOR color;
  // Null draws the plain colour. The sprite does not hold a reference: the view must live
  // until the batch holding the quad has been drawn.
  ID3D10ShaderResourceView* texture;
};

// Begin flag: End restores the device state that Begin found (input layout, vertex buffer
// of slot 0, topology, blend, depth-stencil and rasterizer states, viewports). The effect
// pass applied last is not restorable; whoever draws next applies its own pass first.
constexpr UINT D3DX10_SPRITE_SAVE_STATE = 0x0008;

struct ID3DX10Sprite : IUnknown {
  // Starts a batch. flags: 0 or D3DX10_SPRITE_SAVE_STATE; any other bit fails with
  // E_INVALIDARG. Fails with E_FAIL when a batch is already open or no viewport is set.
  virtual HRESULT Begin(UINT flags) = 0;
  // Adds quads to the open batch, in order; a full batch is drawn at once and a new one
  // started. Fails with E_FAIL outside Begin/End, E_POINTER for null quads with count > 0.
  virtual HRESULT DrawSpritesBuffered(const SpriteQuad* quads, UINT count) = 0;
  // Draws the quads buffered so far; the batch stays open.
  virtual HRESULT Flush() = 0;
  // Draws what is buffered and closes the batch (restoring the state if Begin asked).
  virtual HRESULT End() = 0;
  // The device the sprite draws with, with a reference added.
  virtual HRESULT GetDevice(ID3D10Device** device) = 0;
};

// Makes a sprite on device that draws at most maxBatchSize quads per draw call (0 gives a
// default of 1024). Fails with E_INVALIDARG for a null device or out pointer.
HRESULT D3DX10CreateSprite(ID3D10Device* device, UINT maxBatchSize, ID3DX10Sprite** sprite);
