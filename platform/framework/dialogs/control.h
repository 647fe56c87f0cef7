// CDXUTControl: what every dialog control has (ID, rectangle, hot key, state) and the
// hooks through which its dialog hands it input and asks it to draw.
#pragma once

#include "platform/framework/dialogs/control_events.h"
#include "platform/win32/hresult.h"
#include "platform/win32/types.h"

class CDXUTDialog;

enum DXUT_CONTROL_TYPE {
  DXUT_CONTROL_BUTTON,
  DXUT_CONTROL_STATIC,
  DXUT_CONTROL_CHECKBOX,
  DXUT_CONTROL_RADIOBUTTON,
  DXUT_CONTROL_COMBOBOX,
  DXUT_CONTROL_SCROLLBAR,
};

// The look a control is drawn in, most specific first when several apply.
enum DXUT_CONTROL_STATE {
  DXUT_STATE_NORMAL,
  DXUT_STATE_DISABLED,
  DXUT_STATE_HIDDEN,
  DXUT_STATE_FOCUS,
  DXUT_STATE_MOUSEOVER,
  DXUT_STATE_PRESSED,
};

class CDXUTControl {
 public:
  CDXUTControl(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type);
  virtual ~CDXUTControl();

  CDXUTControl(const CDXUTControl&) = delete;
  CDXUTControl& operator=(const CDXUTControl&) = delete;

  // Draws the control into its dialog's open sprite batch; elapsedTime (seconds) fades
  // the colours between looks.
  virtual void Render(float elapsedTime) = 0;

  // A key message (WM_KEYDOWN, WM_KEYUP, ...) while the control has the focus. Returns
  // true when the control took it.
  virtual bool HandleKeyboard(UINT message, WPARAM wParam, LPARAM lParam);
  // A mouse message with the pointer in dialog coordinates, for the control under the
  // pointer or the one with the focus. Returns true when the control took it.
  virtual bool HandleMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam);

  // Whether the control can take the keyboard focus.
  virtual bool CanHaveFocus() const;
  virtual void OnFocusIn();
  virtual void OnFocusOut();
  virtual void OnMouseEnter();
  virtual void OnMouseLeave();
  // The control's hot key was pressed (or the dialog's default control was chosen).
  virtual void OnHotkey();

  // Whether point (dialog coordinates) is on the control.
  virtual bool ContainsPoint(POINT point) const;

  virtual void SetEnabled(bool enabled);
  bool GetEnabled() const { return enabled_; }
  virtual void SetVisible(bool visible);
  bool GetVisible() const { return visible_; }

  DXUT_CONTROL_TYPE GetType() const { return type_; }
  int GetID() const { return id_; }
  void SetID(int id) { id_ = id; }
  // Position of the top-left corner in the dialog and size, in pixels.
  void SetLocation(int x, int y);
  void SetSize(int width, int height);
  POINT GetLocation() const { return {x_, y_}; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  // A virtual-key code (0 for none) that activates the control on WM_KEYDOWN.
  void SetHotkey(UINT hotkey) { hotkey_ = hotkey; }
  UINT GetHotkey() const { return hotkey_; }
  // The default control of a dialog is activated by Enter in a dialog that takes the keyboard.
  void SetDefault(bool isDefault) { isDefault_ = isDefault; }
  bool IsDefault() const { return isDefault_; }
  void SetUserData(void* userData) { userData_ = userData; }
  void* GetUserData() const { return userData_; }

  bool HasFocus() const { return hasFocus_; }
  bool IsMouseOver() const { return mouseOver_; }
  CDXUTDialog* GetDialog() const { return dialog_; }

 protected:
  // The look for the current state, the base for controls without a pressed state.
  DXUT_CONTROL_STATE CurrentState() const;
  // Recomputes the rectangles that depend on position and size.
  virtual void UpdateRects();

  RECT boundingBox_{};

 private:
  CDXUTDialog* dialog_;
  DXUT_CONTROL_TYPE type_;
  int id_ = 0;
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  UINT hotkey_ = 0;
  bool isDefault_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  bool hasFocus_ = false;
  bool mouseOver_ = false;
  void* userData_ = nullptr;
};
