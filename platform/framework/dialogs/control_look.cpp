// The default colours: slate fills at 85 % opacity, a blue accent for focus and press.
#include "platform/framework/dialogs/control_look.h"

// The switch names each state and has no default, so a compiler can warn when a new one is added.
// NORMAL, like any value outside the enumeration, reaches the return at the end.
D3DXCOLOR StateColors::For(DXUT_CONTROL_STATE state) const {
  switch (state) {
    case DXUT_STATE_DISABLED:
      return disabled;
    case DXUT_STATE_HIDDEN:
      // Not stored in StateColors: a hidden control's colour has zero alpha in every set.
      return {0, 0, 0, 0};
    case DXUT_STATE_FOCUS:
      return focus;
    case DXUT_STATE_MOUSEOVER:
      return mouseOver;
    case DXUT_STATE_PRESSED:
      return pressed;
    case DXUT_STATE_NORMAL:
      break;
  }
  return normal;
}

// The look is built on the first call and shared by all callers. It lives until the program ends,
// so a dialog can keep a pointer to it, as CDXUTDialog does in look_.
const DialogLook& DefaultDialogLook() {
  constexpr D3DXCOLOR kText{0.93f, 0.95f, 0.98f, 1.0f};
  constexpr D3DXCOLOR kDimText{0.55f, 0.57f, 0.62f, 1.0f};
  constexpr D3DXCOLOR kAccent{0.24f, 0.56f, 0.96f, 1.0f};
  constexpr D3DXCOLOR kEdge{0.42f, 0.48f, 0.58f, 1.0f};
  // Buttons and boxes share their edges.
  constexpr StateColors kBorder{.normal = kEdge,
                                .disabled = {0.25f, 0.27f, 0.30f, 1.0f},
                                .focus = kAccent,
                                .mouseOver = {0.62f, 0.71f, 0.84f, 1.0f},
                                .pressed = {0.50f, 0.74f, 1.0f, 1.0f}};
  // Designated initialisers must follow the order in which DialogLook and StateColors declare
  // their members, so a new member goes at the same place in both. A thickness left out here would
  // become 0 without an error. Focus shows twice on a button: For(DXUT_STATE_FOCUS) on
  // buttonBorder gives kAccent, and the frame grows from 1 to 2 pixels.
  static const DialogLook look{
      .buttonFill = {.normal = {0.16f, 0.19f, 0.24f, 0.85f},
                     .disabled = {0.12f, 0.13f, 0.15f, 0.60f},
                     .focus = {0.18f, 0.22f, 0.29f, 0.90f},
                     .mouseOver = {0.25f, 0.31f, 0.40f, 0.92f},
                     .pressed = {0.13f, 0.38f, 0.72f, 1.0f}},
      .buttonBorder = kBorder,
      .buttonText = {.normal = kText,
                     .disabled = kDimText,
                     .focus = kText,
                     .mouseOver = {1, 1, 1, 1},
                     .pressed = {1, 1, 1, 1}},
      .staticText = {.normal = kText,
                     .disabled = kDimText,
                     .focus = kText,
                     .mouseOver = kText,
                     .pressed = kText},
      .boxFill = {.normal = {0.10f, 0.12f, 0.16f, 0.90f},
                  .disabled = {0.10f, 0.11f, 0.12f, 0.60f},
                  .focus = {0.12f, 0.15f, 0.21f, 0.95f},
                  .mouseOver = {0.18f, 0.23f, 0.31f, 0.95f},
                  .pressed = {0.13f, 0.38f, 0.72f, 1.0f}},
      .boxBorder = kBorder,
      .mark = kAccent,
      .listFill = {0.09f, 0.11f, 0.15f, 0.97f},
      .listBorder = kEdge,
      .listHighlight = {0.13f, 0.38f, 0.72f, 1.0f},
      .listText = kText,
      .listSelectedText = {1, 1, 1, 1},
      .scrollTrack = {0.13f, 0.15f, 0.19f, 0.95f},
      .scrollThumb = kEdge,
      .scrollArrow = kText,
      .captionFill = {0.10f, 0.24f, 0.45f, 0.95f},
      .captionText = {1, 1, 1, 1},
      .borderThickness = 1,
      .focusBorderThickness = 2,
  };
  return look;
}
