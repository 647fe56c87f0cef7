// CDXUTDialog: a rectangle of controls drawn over the scene in pixel coordinates from the
// top-left of the back buffer. It hands window messages to its controls, sends their
// events to its handler and draws them with the shared resources of its resource manager.
// Defaults: visible, no caption, takes mouse input, does not take keyboard focus.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/d3dx10/font/color.h"
#include "platform/framework/dialogs/button.h"
#include "platform/framework/dialogs/check_box.h"
#include "platform/framework/dialogs/combo_box.h"
#include "platform/framework/dialogs/control_look.h"
#include "platform/framework/dialogs/radio_button.h"
#include "platform/framework/dialogs/static_text.h"

class CDXUTDialogResourceManager;

class CDXUTDialog {
 public:
  CDXUTDialog();
  // Unregisters the dialog from its resource manager and deletes its controls.
  ~CDXUTDialog();

  CDXUTDialog(const CDXUTDialog&) = delete;
  CDXUTDialog& operator=(const CDXUTDialog&) = delete;

  // Attaches the dialog to manager (whose fonts and sprite it draws with) and gives it the
  // default look; when registerDialog is true the dialog joins the manager's list, along
  // which Tab moves the keyboard focus from one dialog to the next.
  void Init(CDXUTDialogResourceManager* manager, bool registerDialog = true);

  // Hands a window message to the controls. Returns true when one of them took it; then
  // nobody else should act on it. Mouse positions are client coordinates (lParam).
  bool MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Draws the background, the caption and the controls (nothing while hidden or while the
  // manager has no device and swap chain). The device state it changes is restored.
  HRESULT OnRender(float elapsedTime);

  // The event handler and the user context handed to it with every event.
  void SetCallback(PCALLBACKDXUTGUIEVENT callback, void* userContext = nullptr);

  // Adding controls: IDs need not be unique (lookups find the first). The new control is
  // returned through created when that is not null. E_OUTOFMEMORY when it cannot be made.
  HRESULT AddStatic(int id, LPCWSTR text, int x, int y, int width, int height,
                    bool isDefault = false, CDXUTStatic** created = nullptr);
  HRESULT AddButton(int id, LPCWSTR text, int x, int y, int width, int height, UINT hotkey = 0,
                    bool isDefault = false, CDXUTButton** created = nullptr);
  HRESULT AddCheckBox(int id, LPCWSTR text, int x, int y, int width, int height,
                      bool checked = false, UINT hotkey = 0, bool isDefault = false,
                      CDXUTCheckBox** created = nullptr);
  HRESULT AddRadioButton(int id, UINT buttonGroup, LPCWSTR text, int x, int y, int width,
                         int height, bool checked = false, UINT hotkey = 0, bool isDefault = false,
                         CDXUTRadioButton** created = nullptr);
  HRESULT AddComboBox(int id, int x, int y, int width, int height, UINT hotkey = 0,
                      bool isDefault = false, CDXUTComboBox** created = nullptr);

  // The first control with this ID (and type), or null.
  CDXUTControl* GetControl(int id) const;
  CDXUTStatic* GetStatic(int id) const;
  CDXUTButton* GetButton(int id) const;
  CDXUTCheckBox* GetCheckBox(int id) const;
  CDXUTRadioButton* GetRadioButton(int id) const;
  CDXUTComboBox* GetComboBox(int id) const;
  void RemoveAllControls();

  void SetLocation(int x, int y);
  POINT GetLocation() const { return {x_, y_}; }
  void SetSize(int width, int height);
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  void SetVisible(bool visible) { visible_ = visible; }
  bool GetVisible() const { return visible_; }
  // A caption bar of the given height across the top; the controls sit below it.
  void EnableCaption(bool enable) { caption_ = enable; }
  void SetCaptionText(LPCWSTR text);
  void SetCaptionHeight(int height) { captionHeight_ = height; }
  void EnableMouseInput(bool enable) { mouseInput_ = enable; }
  void EnableKeyboardInput(bool enable) { keyboardInput_ = enable; }
  bool IsKeyboardInputEnabled() const { return keyboardInput_; }
  // Fill of the dialog's rectangle; fully transparent (none) by default.
  void SetBackgroundColor(D3DXCOLOR color) { background_ = color; }

  // Sends event from control to the handler, if there is one.
  void SendEvent(UINT event, CDXUTControl* control);
  // Gives control (of this dialog) the keyboard focus, taking it from any other.
  void RequestFocus(CDXUTControl* control);
  // Takes the focus away from whichever control has it.
  void ClearFocus();
  // Moves the focus to the next (or previous) control that can take it, continuing into
  // the next registered dialog past the last one.
  void OnCycleFocus(bool forward);
  // Clears the check of every radio button of group in this dialog but keep.
  void ClearRadioButtonGroup(UINT group, const CDXUTRadioButton* keep);

  // Drawing for controls, in dialog coordinates, into the open batch.
  void DrawRect(const RECT& rect, D3DXCOLOR color);
  void DrawFrame(const RECT& rect, int thickness, D3DXCOLOR color);
  // Text too wide for rect in the dialog's font is drawn in its narrow face.
  void DrawText(LPCWSTR text, const RECT& rect, D3DXCOLOR color, UINT format);
  // The size of text in the dialog's (regular) font: right and bottom of rect are set.
  void CalcTextRect(LPCWSTR text, RECT* rect);
  // Height of a line of the dialog's font in pixels.
  int LineHeight() const;
  // Pixels from dialog coordinate y down to the back buffer's bottom edge, and up to its
  // top edge (large when the back buffer's size is not known).
  int SpaceBelow(int y) const;
  int SpaceAbove(int y) const;
  // The look given by Init.
  const DialogLook& Look() const { return *look_; }

  CDXUTDialogResourceManager* GetManager() const { return manager_; }
  // Called by the manager when it goes first, so the dialog stops using it.
  void DetachFromManager() { manager_ = nullptr; }

 private:
  template <typename Control, typename... Arguments>
  HRESULT AddControl(Control** created, int id, int x, int y, int width, int height, UINT hotkey,
                     bool isDefault, Arguments&&... arguments);
  template <typename Control>
  Control* FindControl(int id, DXUT_CONTROL_TYPE type) const;
  CDXUTControl* ControlAt(POINT point) const;
  bool HandleKeyMessage(UINT message, WPARAM wParam, LPARAM lParam);
  bool HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void TrackMouseOver(POINT point);
  bool ActivateHotkey(UINT key);
  bool ActivateDefaultControl();
  CDXUTControl* FocusableControl(bool forward, CDXUTControl* after) const;
  POINT ScreenOffset() const;
  RECT ToScreen(const RECT& rect) const;
  bool OwnsControl(const CDXUTControl* control) const;

  CDXUTDialogResourceManager* manager_ = nullptr;
  const DialogLook* look_ = &DefaultDialogLook();
  std::vector<std::unique_ptr<CDXUTControl>> controls_;
  CDXUTControl* mouseOver_ = nullptr;
  PCALLBACKDXUTGUIEVENT callback_ = nullptr;
  void* userContext_ = nullptr;
  std::u16string captionText_;
  D3DXCOLOR background_{0, 0, 0, 0};
  int x_ = 0;
  int y_ = 0;
  int width_ = 0;
  int height_ = 0;
  int captionHeight_ = 18;
  bool visible_ = true;
  bool caption_ = false;
  bool mouseInput_ = true;
  bool keyboardInput_ = false;
};
