// The shared part of the controls: rectangle, state flags and the default (empty) hooks.
#include "platform/framework/dialogs/control.h"

#include "platform/framework/dialogs/dialog.h"

// Holds the state common to dialog controls and supplies input handlers that report a message as
// not taken, so a derived control overrides just what it needs. The focus and hover hooks set
// flags, which CurrentState turns into one look. Moving and resizing both end in UpdateRects,
// which keeps the rectangle used for hit tests in step.
CDXUTControl::CDXUTControl(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type)
    : dialog_(dialog), type_(type) {}

CDXUTControl::~CDXUTControl() = default;

bool CDXUTControl::HandleKeyboard(UINT, WPARAM, LPARAM) { return false; }

bool CDXUTControl::HandleMouse(UINT, POINT, WPARAM, LPARAM) { return false; }

bool CDXUTControl::CanHaveFocus() const { return false; }

void CDXUTControl::OnFocusIn() { hasFocus_ = true; }

void CDXUTControl::OnFocusOut() { hasFocus_ = false; }

void CDXUTControl::OnMouseEnter() { mouseOver_ = true; }

void CDXUTControl::OnMouseLeave() { mouseOver_ = false; }

void CDXUTControl::OnHotkey() {}

// PtInRect leaves out the right and bottom edges: with x 10 and width 20, columns 10 to 29 hit.
bool CDXUTControl::ContainsPoint(POINT point) const { return PtInRect(&boundingBox_, point); }

void CDXUTControl::SetEnabled(bool enabled) { enabled_ = enabled; }

void CDXUTControl::SetVisible(bool visible) { visible_ = visible; }

void CDXUTControl::SetLocation(int x, int y) {
  x_ = x;
  y_ = y;
  UpdateRects();
}

void CDXUTControl::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
  UpdateRects();
}

// The first match wins, so a disabled control under the pointer looks disabled and hover hides
// focus.
DXUT_CONTROL_STATE CDXUTControl::CurrentState() const {
  if (!visible_) return DXUT_STATE_HIDDEN;
  if (!enabled_) return DXUT_STATE_DISABLED;
  if (mouseOver_) return DXUT_STATE_MOUSEOVER;
  if (hasFocus_) return DXUT_STATE_FOCUS;
  return DXUT_STATE_NORMAL;
}

void CDXUTControl::UpdateRects() { boundingBox_ = RECT{x_, y_, x_ + width_, y_ + height_}; }
