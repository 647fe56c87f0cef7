// A push button: pressed between a left press on it and the release; the click counts only
// when the release is over the button. Its label is centred and drawn as given.
#include "platform/framework/dialogs/button.h"

#include "platform/d3dx10/font/text_format.h"
#include "platform/framework/dialogs/control_look.h"
#include "platform/framework/dialogs/dialog.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

CDXUTButton::CDXUTButton(CDXUTDialog* dialog) : CDXUTButton(dialog, DXUT_CONTROL_BUTTON) {}

CDXUTButton::CDXUTButton(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type) : CDXUTStatic(dialog, type) {}

void CDXUTButton::Render(float elapsedTime) {
  if (!GetVisible()) return;
  const DialogLook& look = GetDialog()->Look();
  const DXUT_CONTROL_STATE state = pressed_ ? DXUT_STATE_PRESSED : CurrentState();
  // A press shows at once; other changes fade.
  if (pressed_) {
    fillColor_.Snap();
    borderColor_.Snap();
    textColor_.Snap();
  }
  const D3DXCOLOR fill = fillColor_.Blend(look.buttonFill.For(state), elapsedTime);
  const D3DXCOLOR border = borderColor_.Blend(look.buttonBorder.For(state), elapsedTime);
  const D3DXCOLOR text = textColor_.Blend(look.buttonText.For(state), elapsedTime);
  const int borderWidth = HasFocus() ? look.focusBorderThickness : look.borderThickness;
  GetDialog()->DrawRect(boundingBox_, fill);
  GetDialog()->DrawFrame(boundingBox_, borderWidth, border);
  GetDialog()->DrawText(GetText(), boundingBox_, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

bool CDXUTButton::HandleKeyboard(UINT message, WPARAM wParam, LPARAM) {
  if (!GetDialog()->IsKeyboardInputEnabled()) return false;
  if (wParam != VK_SPACE && wParam != VK_RETURN) return false;
  if (message == WM_KEYDOWN) {
    pressed_ = true;
    return true;
  }
  if (message == WM_KEYUP && pressed_) {
    pressed_ = false;
    OnClicked();
    return true;
  }
  return false;
}

bool CDXUTButton::HandleMouse(UINT message, POINT point, WPARAM, LPARAM) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (!ContainsPoint(point)) return false;
      pressed_ = true;
      if (!HasFocus()) GetDialog()->RequestFocus(this);
      return true;
    case WM_LBUTTONUP:
      if (!pressed_) return false;
      pressed_ = false;
      if (!GetDialog()->IsKeyboardInputEnabled()) GetDialog()->ClearFocus();
      // The handler may change or delete this control: nothing of it is used afterwards.
      if (ContainsPoint(point)) OnClicked();
      return true;
    default:
      return false;
  }
}

bool CDXUTButton::ContainsPoint(POINT point) const { return PtInRect(&boundingBox_, point); }

bool CDXUTButton::CanHaveFocus() const { return GetVisible() && GetEnabled(); }

void CDXUTButton::OnHotkey() {
  if (GetDialog()->IsKeyboardInputEnabled()) GetDialog()->RequestFocus(this);
  OnClicked();
}

void CDXUTButton::OnClicked() { GetDialog()->SendEvent(EVENT_BUTTON_CLICKED, this); }
