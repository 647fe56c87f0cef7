// CDXUTButton: a push button that sends EVENT_BUTTON_CLICKED when a left press on it is
// released over it, on its hot key, and on Space or Enter while it has the focus.
#pragma once

#include "platform/framework/dialogs/static_text.h"

class CDXUTButton : public CDXUTStatic {
 public:
  explicit CDXUTButton(CDXUTDialog* dialog);

  void Render(float elapsedTime) override;
  bool HandleKeyboard(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool HandleMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) override;
  bool ContainsPoint(POINT point) const override;
  bool CanHaveFocus() const override;
  void OnHotkey() override;

  // True between a left press on the button and its release.
  bool IsPressed() const { return pressed_; }

 protected:
  CDXUTButton(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type);
  // What a completed click does; a push button sends EVENT_BUTTON_CLICKED.
  virtual void OnClicked();

  bool pressed_ = false;
  FadingColor fillColor_;
  FadingColor borderColor_;
};
