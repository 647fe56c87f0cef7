// A dialog: owns its controls, routes window messages to them (the focused control first,
// then the one under the pointer, then hot keys and focus keys) and draws them in one
// sprite batch of its resource manager.
#include "platform/framework/dialogs/dialog.h"

#include <algorithm>
#include <climits>
#include <new>

#include "platform/framework/dialogs/dialog_resource_manager.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

// Runs a dialog from window message to pixels. MsgProc sorts messages into keys and mouse input,
// and the handlers offer them to controls until one takes them. The focused control is kept in the
// resource manager, shared by its dialogs, so a dialog checks that it owns that control before
// using it. Drawing goes through OnRender, which opens the sprite batch that DrawRect and DrawText
// then fill. Controls work in dialog coordinates, with y 0 just below the caption, and
// ScreenOffset links these to the back buffer.
bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_SYSKEYDOWN || message == WM_KEYUP ||
         message == WM_SYSKEYUP;
}

bool IsMouseMessage(UINT message) {
  switch (message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
      return true;
    default:
      return false;
  }
}

}  // namespace

CDXUTDialog::CDXUTDialog() = default;

// The controls go first, while manager_ is still set, because RemoveAllControls has to clear the
// manager's focus pointer if it points at one of them.
CDXUTDialog::~CDXUTDialog() {
  RemoveAllControls();
  if (manager_ != nullptr) {
    manager_->UnregisterDialog(this);
    manager_->DetachDialog(this);
  }
}

void CDXUTDialog::Init(CDXUTDialogResourceManager* manager, bool registerDialog) {
  // On a move to another manager the old one has to drop its pointers to this dialog. Calling Init
  // again with the same manager skips this.
  if (manager_ != nullptr && manager_ != manager) {
    manager_->UnregisterDialog(this);
    manager_->DetachDialog(this);
  }
  manager_ = manager;
  look_ = &DefaultDialogLook();
  if (manager_ == nullptr) return;
  manager_->AttachDialog(this);
  if (registerDialog) manager_->RegisterDialog(this);
}

// Key messages pass even when keyboardInput_ is off: that flag governs the focus keys and Enter,
// not the focused control or hot keys. mouseInput_, by contrast, shuts out mouse messages
// altogether.
bool CDXUTDialog::MsgProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!visible_) return false;
  if (IsKeyMessage(message)) return HandleKeyMessage(message, wParam, lParam);
  if (IsMouseMessage(message) && mouseInput_) return HandleMouseMessage(message, wParam, lParam);
  return false;
}

bool CDXUTDialog::HandleKeyMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  // Noted before a control can take the key and end the handling, since Tab later reads the Shift
  // state from the manager.
  if (wParam == VK_SHIFT && manager_ != nullptr) manager_->SetShiftDown(message == WM_KEYDOWN);
  CDXUTControl* focused = manager_ != nullptr ? manager_->FocusedControl() : nullptr;
  // The focus may lie in another dialog of the same manager; that dialog then has to handle the
  // key itself.
  if (focused != nullptr && OwnsControl(focused) && focused->GetEnabled() &&
      focused->HandleKeyboard(message, wParam, lParam)) {
    return true;
  }
  // Hot keys and focus keys act on the press alone; acting on the release as well would trigger
  // them twice.
  if (message != WM_KEYDOWN) return false;
  if (ActivateHotkey(static_cast<UINT>(wParam))) return true;
  if (!keyboardInput_) return false;
  switch (wParam) {
    case VK_TAB:
      // Shift reverses the direction of Tab.
      OnCycleFocus(manager_ == nullptr || !manager_->ShiftDown());
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      OnCycleFocus(true);
      return true;
    case VK_LEFT:
    case VK_UP:
      OnCycleFocus(false);
      return true;
    case VK_RETURN:
      return ActivateDefaultControl();
    default:
      return false;
  }
}

bool CDXUTDialog::HandleMouseMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const POINT offset = ScreenOffset();
  // The macros keep the sign, so a pointer dragged left of or above the client area gives negative
  // values. With an offset of (100, 68), client position (130, 90) becomes (30, 22).
  const POINT point{GET_X_LPARAM(lParam) - offset.x, GET_Y_LPARAM(lParam) - offset.y};
  // Hover is updated before the focused control can take the message and return early; otherwise
  // the highlight would stay on the control the pointer has left.
  if (message == WM_MOUSEMOVE) TrackMouseOver(point);

  // The focused control sees the message first: a pressed button gets its release and an
  // open list its clicks wherever the pointer is.
  CDXUTControl* focused = manager_ != nullptr ? manager_->FocusedControl() : nullptr;
  if (focused != nullptr && OwnsControl(focused) && focused->GetEnabled() &&
      focused->HandleMouse(message, point, wParam, lParam)) {
    return true;
  }
  // The focused control has already declined the message, so it is not offered a second time when
  // it also lies under the pointer.
  CDXUTControl* control = ControlAt(point);
  if (control != nullptr && control != focused &&
      control->HandleMouse(message, point, wParam, lParam)) {
    return true;
  }
  // A left click that no control took removes the focus, but only if this dialog held it; a click
  // here leaves another dialog's focus alone.
  if (message == WM_LBUTTONDOWN && focused != nullptr && OwnsControl(focused)) ClearFocus();
  return false;
}

// The hooks run only when the control under the pointer changes, the old one's leave before the
// new one's enter. ControlAt skips hidden and disabled controls, so one that is disabled while
// hovered gets its leave on the next mouse move.
void CDXUTDialog::TrackMouseOver(POINT point) {
  CDXUTControl* control = ControlAt(point);
  if (control == mouseOver_) return;
  if (mouseOver_ != nullptr) mouseOver_->OnMouseLeave();
  mouseOver_ = control;
  if (mouseOver_ != nullptr) mouseOver_->OnMouseEnter();
}

// The first visible, enabled control with this key wins, in the order of adding. Returning right
// after OnHotkey matters: an event handler may change the list of controls, and the loop must not
// go on over it.
bool CDXUTDialog::ActivateHotkey(UINT key) {
  for (const auto& control : controls_) {
    if (control->GetHotkey() == key && control->GetVisible() && control->GetEnabled()) {
      control->OnHotkey();
      return true;
    }
  }
  return false;
}

bool CDXUTDialog::ActivateDefaultControl() {
  for (const auto& control : controls_) {
    if (control->IsDefault() && control->GetVisible() && control->GetEnabled()) {
      control->OnHotkey();
      return true;
    }
  }
  return false;
}

HRESULT CDXUTDialog::OnRender(float elapsedTime) {
  // Having nothing to draw with counts as success, so callers can render before a device exists.
  if (!visible_ || manager_ == nullptr || !manager_->CanDraw()) return S_OK;
  ID3DX10Sprite* sprite = manager_->Sprite();
  HRESULT result = sprite->Begin(D3DX10_SPRITE_SAVE_STATE);
  if (FAILED(result)) return result;
  // The caption takes its height from the dialog's own. With height 200 and caption 18, the
  // background spans y 0 to 182 and the bar -18 to 0; for a dialog at y 50 that is 68 to 250 and
  // 50 to 68 on screen.
  const RECT whole{0, 0, width_, height_ - (caption_ ? captionHeight_ : 0)};
  if (background_.a > 0) DrawRect(whole, background_);
  if (caption_) {
    const RECT bar{0, -captionHeight_, width_, 0};
    DrawRect(bar, look_->captionFill);
    const RECT text{bar.left + 8, bar.top, bar.right - 8, bar.bottom};
    DrawText(captionText_.c_str(), text, look_->captionText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  // The focused control last, so that an open list lies over its neighbours.
  CDXUTControl* focused = manager_->FocusedControl();
  // Skips the focused control, which is drawn after the loop. If the focus is in another dialog,
  // nothing here matches and the controls are drawn in the order of adding.
  for (const auto& control : controls_) {
    if (control.get() != focused) control->Render(elapsedTime);
  }
  if (focused != nullptr && OwnsControl(focused)) focused->Render(elapsedTime);
  result = sprite->End();
  return result;
}

void CDXUTDialog::SetCallback(PCALLBACKDXUTGUIEVENT callback, void* userContext) {
  callback_ = callback;
  userContext_ = userContext;
}

// Shared by the Add methods: creates the control, hands it to controls_ and fills in the common
// fields. Extra arguments go on to the control's constructor after the dialog pointer, as the
// radio button's group does.
template <typename Control, typename... Arguments>
HRESULT CDXUTDialog::AddControl(Control** created, int id, int x, int y, int width, int height,
                                UINT hotkey, bool isDefault, Arguments&&... arguments) {
  // Cleared first so that a failed call leaves the caller a null pointer.
  if (created != nullptr) *created = nullptr;
  auto* control = new (std::nothrow) Control(this, std::forward<Arguments>(arguments)...);
  if (control == nullptr) return E_OUTOFMEMORY;
  // From here the dialog owns the control; pointers handed to callers last until RemoveAllControls
  // or the dialog's end.
  controls_.emplace_back(control);
  control->SetID(id);
  // Position and size are set after construction, so the virtual UpdateRects they call reaches the
  // derived class's override.
  control->SetLocation(x, y);
  control->SetSize(width, height);
  control->SetHotkey(hotkey);
  control->SetDefault(isDefault);
  if (created != nullptr) *created = control;
  return S_OK;
}

HRESULT CDXUTDialog::AddStatic(int id, LPCWSTR text, int x, int y, int width, int height,
                               bool isDefault, CDXUTStatic** created) {
  // A local pointer receives the control because the caller may pass null for created, yet the
  // text still has to be set.
  CDXUTStatic* control = nullptr;
  const HRESULT result = AddControl(&control, id, x, y, width, height, 0, isDefault);
  if (SUCCEEDED(result)) control->SetText(text);
  if (created != nullptr) *created = control;
  return result;
}

HRESULT CDXUTDialog::AddButton(int id, LPCWSTR text, int x, int y, int width, int height,
                               UINT hotkey, bool isDefault, CDXUTButton** created) {
  CDXUTButton* control = nullptr;
  const HRESULT result = AddControl(&control, id, x, y, width, height, hotkey, isDefault);
  if (SUCCEEDED(result)) control->SetText(text);
  if (created != nullptr) *created = control;
  return result;
}

HRESULT CDXUTDialog::AddCheckBox(int id, LPCWSTR text, int x, int y, int width, int height,
                                 bool checked, UINT hotkey, bool isDefault,
                                 CDXUTCheckBox** created) {
  CDXUTCheckBox* control = nullptr;
  const HRESULT result = AddControl(&control, id, x, y, width, height, hotkey, isDefault);
  if (SUCCEEDED(result)) {
    control->SetText(text);
    control->SetChecked(checked);
  }
  if (created != nullptr) *created = control;
  return result;
}

HRESULT CDXUTDialog::AddRadioButton(int id, UINT buttonGroup, LPCWSTR text, int x, int y, int width,
                                    int height, bool checked, UINT hotkey, bool isDefault,
                                    CDXUTRadioButton** created) {
  CDXUTRadioButton* control = nullptr;
  // buttonGroup travels as the extra constructor argument, so the group is known before SetChecked
  // runs.
  const HRESULT result =
      AddControl(&control, id, x, y, width, height, hotkey, isDefault, buttonGroup);
  if (SUCCEEDED(result)) {
    control->SetText(text);
    control->SetChecked(checked);
  }
  if (created != nullptr) *created = control;
  return result;
}

HRESULT CDXUTDialog::AddComboBox(int id, int x, int y, int width, int height, UINT hotkey,
                                 bool isDefault, CDXUTComboBox** created) {
  // There is no text or check to set afterwards, so the caller's pointer goes straight through,
  // null included.
  return AddControl(created, id, x, y, width, height, hotkey, isDefault);
}

// The type test is what makes the cast valid. It also passes over other controls with the same ID:
// if a static and then a button both have ID 5, GetButton(5) finds the button while GetControl(5)
// returns the static.
template <typename Control>
Control* CDXUTDialog::FindControl(int id, DXUT_CONTROL_TYPE type) const {
  for (const auto& control : controls_) {
    if (control->GetID() == id && control->GetType() == type)
      return static_cast<Control*>(control.get());
  }
  return nullptr;
}

CDXUTControl* CDXUTDialog::GetControl(int id) const {
  for (const auto& control : controls_) {
    if (control->GetID() == id) return control.get();
  }
  return nullptr;
}

CDXUTStatic* CDXUTDialog::GetStatic(int id) const {
  return FindControl<CDXUTStatic>(id, DXUT_CONTROL_STATIC);
}
CDXUTButton* CDXUTDialog::GetButton(int id) const {
  return FindControl<CDXUTButton>(id, DXUT_CONTROL_BUTTON);
}
CDXUTCheckBox* CDXUTDialog::GetCheckBox(int id) const {
  return FindControl<CDXUTCheckBox>(id, DXUT_CONTROL_CHECKBOX);
}
CDXUTRadioButton* CDXUTDialog::GetRadioButton(int id) const {
  return FindControl<CDXUTRadioButton>(id, DXUT_CONTROL_RADIOBUTTON);
}
CDXUTComboBox* CDXUTDialog::GetComboBox(int id) const {
  return FindControl<CDXUTComboBox>(id, DXUT_CONTROL_COMBOBOX);
}

void CDXUTDialog::RemoveAllControls() {
  // The manager's pointer and mouseOver_ do not own the controls, so both are cleared before the
  // controls are deleted; otherwise they would dangle. OnFocusOut is not called.
  if (manager_ != nullptr && OwnsControl(manager_->FocusedControl()))
    manager_->SetFocusedControl(nullptr);
  mouseOver_ = nullptr;
  controls_.clear();
}

void CDXUTDialog::SetLocation(int x, int y) {
  x_ = x;
  y_ = y;
}

void CDXUTDialog::SetSize(int width, int height) {
  width_ = width;
  height_ = height;
}

// A std::u16string cannot be assigned from a null pointer, hence the test.
void CDXUTDialog::SetCaptionText(LPCWSTR text) { captionText_ = text != nullptr ? text : u""; }

void CDXUTDialog::SendEvent(UINT event, CDXUTControl* control) {
  if (callback_ != nullptr) callback_(event, control->GetID(), control, userContext_);
}

// Does nothing for a control of another dialog or one that cannot take the focus. The previous
// holder, in whichever dialog, is told before the new one; asking again for the current holder
// calls no hooks.
void CDXUTDialog::RequestFocus(CDXUTControl* control) {
  if (manager_ == nullptr || !OwnsControl(control) || !control->CanHaveFocus()) return;
  CDXUTControl* previous = manager_->FocusedControl();
  if (previous == control) return;
  if (previous != nullptr) previous->OnFocusOut();
  manager_->SetFocusedControl(control);
  control->OnFocusIn();
}

void CDXUTDialog::ClearFocus() {
  if (manager_ == nullptr) return;
  CDXUTControl* previous = manager_->FocusedControl();
  // The pointer is cleared before OnFocusOut, so the hook already finds the manager without a
  // focused control.
  manager_->SetFocusedControl(nullptr);
  if (previous != nullptr) previous->OnFocusOut();
}

// The focus runs through this dialog's controls, then on through the registered dialogs
// that take the keyboard (wrapping at the end of the list); an unregistered dialog keeps
// it among its own controls.
void CDXUTDialog::OnCycleFocus(bool forward) {
  if (manager_ == nullptr) return;
  // This dialog leads the chain whatever its own flags say; the visibility and keyboard tests
  // below apply to the others.
  std::vector<CDXUTDialog*> chain{this};
  const auto& registered = manager_->RegisteredDialogs();
  const auto self = std::find(registered.begin(), registered.end(), this);
  if (self != registered.end()) {
    const std::size_t count = registered.size();
    const std::size_t start = static_cast<std::size_t>(self - registered.begin());
    for (std::size_t step = 1; step < count; ++step) {
      // Walks the list as a ring. With 3 dialogs and this one at index 1, forward gives 2, 0 and
      // backward 0, 2. Adding count before subtracting step keeps the unsigned value from wrapping
      // below zero.
      const std::size_t index = forward ? (start + step) % count : (start + count - step) % count;
      CDXUTDialog* dialog = registered[index];
      if (dialog->visible_ && dialog->keyboardInput_) chain.push_back(dialog);
    }
  }
  CDXUTControl* focused = manager_->FocusedControl();
  // If the focus is elsewhere or nowhere, the search starts at this dialog's first control, or at
  // its last when going backward.
  CDXUTControl* after = OwnsControl(focused) ? focused : nullptr;
  for (CDXUTDialog* dialog : chain) {
    if (CDXUTControl* next = dialog->FocusableControl(forward, dialog == this ? after : nullptr)) {
      // Asked of the dialog that owns the control, because RequestFocus refuses controls of other
      // dialogs.
      dialog->RequestFocus(next);
      return;
    }
  }
  // Past the last control of the chain: wrap to the first of this dialog.
  if (CDXUTControl* first = FocusableControl(forward, nullptr)) RequestFocus(first);
}

// The next control after `after` (or the first, with null) that can take the focus.
CDXUTControl* CDXUTDialog::FocusableControl(bool forward, CDXUTControl* after) const {
  // Signed, so that a backward search can step to -1 and stop. From the first of 3 controls,
  // backward gives index -1 and forward from the last gives 3; both skip the loop and return null,
  // which sends the caller on to the next dialog. An empty dialog returns null too.
  const int count = static_cast<int>(controls_.size());
  int index = forward ? 0 : count - 1;
  if (after != nullptr) {
    for (int i = 0; i < count; ++i) {
      if (controls_[i].get() == after) index = forward ? i + 1 : i - 1;
    }
  }
  for (; index >= 0 && index < count; index += forward ? 1 : -1) {
    if (controls_[index]->CanHaveFocus()) return controls_[index].get();
  }
  return nullptr;
}

// Other control types are passed over before the cast, and keep is left untouched, so the button
// just checked stays checked.
void CDXUTDialog::ClearRadioButtonGroup(UINT group, const CDXUTRadioButton* keep) {
  for (const auto& control : controls_) {
    if (control->GetType() != DXUT_CONTROL_RADIOBUTTON || control.get() == keep) continue;
    auto* radio = static_cast<CDXUTRadioButton*>(control.get());
    if (radio->GetButtonGroup() == group) radio->SetChecked(false, false);
  }
}

void CDXUTDialog::DrawRect(const RECT& rect, D3DXCOLOR color) {
  if (manager_ == nullptr || manager_->Sprite() == nullptr) return;
  // Sprites are placed in back buffer pixels, so the dialog offset is added here and controls need
  // not know where their dialog is.
  const RECT screen = ToScreen(rect);
  const SpriteQuad quad{static_cast<float>(screen.left),
                        static_cast<float>(screen.top),
                        static_cast<float>(screen.right),
                        static_cast<float>(screen.bottom),
                        0,
                        0,
                        1,
                        1,
                        color,
                        nullptr};
  manager_->Sprite()->DrawSpritesBuffered(&quad, 1);
}

void CDXUTDialog::DrawFrame(const RECT& rect, int thickness, D3DXCOLOR color) {
  const int t = thickness;
  DrawRect(RECT{rect.left, rect.top, rect.right, rect.top + t}, color);
  DrawRect(RECT{rect.left, rect.bottom - t, rect.right, rect.bottom}, color);
  // The side strips leave out the corners already covered by the top and bottom ones; drawn twice,
  // a translucent colour would look denser there. For a height of 20 and thickness 2 the sides run
  // from 2 to 18.
  DrawRect(RECT{rect.left, rect.top + t, rect.left + t, rect.bottom - t}, color);
  DrawRect(RECT{rect.right - t, rect.top + t, rect.right, rect.bottom - t}, color);
}

// Text wider than its rectangle is drawn narrower rather than cut.
void CDXUTDialog::DrawText(LPCWSTR text, const RECT& rect, D3DXCOLOR color, UINT format) {
  if (manager_ == nullptr || manager_->Font() == nullptr || text == nullptr || text[0] == 0) return;
  ID3DX10Font* font = manager_->Font();
  RECT measured{0, 0, 0, 0};
  // DT_CALCRECT measures without drawing, so no sprite is needed. Of the caller's flags only
  // DT_SINGLELINE is kept; without word breaking, the full width of the text comes back.
  font->DrawTextW(nullptr, text, -1, &measured, DT_CALCRECT | (format & DT_SINGLELINE), color);
  // measured starts at 0, so its right edge is the width: text 120 wide in a rectangle from 10 to
  // 110 switches to the narrow font. The narrow text is not measured again.
  if (measured.right > rect.right - rect.left && manager_->NarrowFont() != nullptr) {
    font = manager_->NarrowFont();
  }
  RECT screen = ToScreen(rect);
  font->DrawTextW(manager_->Sprite(), text, -1, &screen, format, color);
}

// Without a manager, font or text, rect stays as it was, so callers should give it a value
// beforehand.
void CDXUTDialog::CalcTextRect(LPCWSTR text, RECT* rect) {
  if (manager_ == nullptr || manager_->Font() == nullptr || text == nullptr) return;
  manager_->Font()->DrawTextW(nullptr, text, -1, rect, DT_CALCRECT | DT_SINGLELINE, {1, 1, 1, 1});
}

int CDXUTDialog::LineHeight() const { return CDXUTDialogResourceManager::kFontHeight; }

// With a back buffer 720 high and an offset of 68, y 100 lies at 168 on screen: 552 pixels remain
// below and SpaceAbove gives 168. The fallback is half of INT_MAX, which leaves callers room to
// add to it without overflow.
int CDXUTDialog::SpaceBelow(int y) const {
  if (manager_ == nullptr || manager_->BackBufferHeight() == 0) return INT_MAX / 2;
  return static_cast<int>(manager_->BackBufferHeight()) - (y + ScreenOffset().y);
}

int CDXUTDialog::SpaceAbove(int y) const {
  if (manager_ == nullptr || manager_->BackBufferHeight() == 0) return INT_MAX / 2;
  return y + ScreenOffset().y;
}

// Searches backward because later controls are drawn over earlier ones, so the topmost should get
// the pointer. Hidden and disabled controls let the point through to those beneath.
CDXUTControl* CDXUTDialog::ControlAt(POINT point) const {
  for (auto control = controls_.rbegin(); control != controls_.rend(); ++control) {
    if ((*control)->GetVisible() && (*control)->GetEnabled() && (*control)->ContainsPoint(point)) {
      return control->get();
    }
  }
  return nullptr;
}

POINT CDXUTDialog::ScreenOffset() const { return {x_, y_ + (caption_ ? captionHeight_ : 0)}; }

RECT CDXUTDialog::ToScreen(const RECT& rect) const {
  const POINT offset = ScreenOffset();
  return RECT{rect.left + offset.x, rect.top + offset.y, rect.right + offset.x,
              rect.bottom + offset.y};
}

// Compares addresses without reading through control, and gives false for null, so callers can
// pass the manager's focused control unchecked.
bool CDXUTDialog::OwnsControl(const CDXUTControl* control) const {
  return control != nullptr &&
         std::any_of(controls_.begin(), controls_.end(),
                     [&](const auto& owned) { return owned.get() == control; });
}
