// A combo box: the chosen item in a button with an arrow; the open list below it (or above,
// where the back buffer ends) scrolls when it holds more items than it shows.
#include "platform/framework/dialogs/combo_box.h"

#include <algorithm>

#include "platform/d3dx10/font/text_format.h"
#include "platform/framework/dialogs/control_look.h"
#include "platform/framework/dialogs/dialog.h"
#include "platform/win32/virtual_keys.h"
#include "platform/win32/window_messages.h"

namespace {

// Taken off the right of the row area only when the items don't all fit on one page, so a short
// list uses the full width.
constexpr int kScrollBarWidth = 16;
constexpr int kItemPadding = 4;
constexpr int kTextInset = 6;
// Counted on both sides of the list: UpdateRects adds it twice to the height, then insets the row
// area by it so that rows don't cover the frame.
constexpr int kListBorder = 1;

}  // namespace

CDXUTComboBox::CDXUTComboBox(CDXUTDialog* dialog)
    : CDXUTButton(dialog, DXUT_CONTROL_COMBOBOX), scrollBar_(dialog) {}

void CDXUTComboBox::Render(float elapsedTime) {
  if (!GetVisible()) return;
  CDXUTDialog* dialog = GetDialog();
  const DialogLook& look = dialog->Look();
  // The box keeps the pressed look for as long as the list is open, whether or not the mouse
  // button is still down.
  const DXUT_CONTROL_STATE state = opened_ ? DXUT_STATE_PRESSED : CurrentState();
  const int borderWidth = HasFocus() ? look.focusBorderThickness : look.borderThickness;
  const D3DXCOLOR text = textColor_.Blend(look.buttonText.For(state), elapsedTime);
  dialog->DrawRect(boundingBox_, fillColor_.Blend(look.buttonFill.For(state), elapsedTime));
  dialog->DrawFrame(boundingBox_, borderWidth,
                    borderColor_.Blend(look.buttonBorder.For(state), elapsedTime));
  if (selected_ >= 0) {
    dialog->DrawText(items_[selected_].text.c_str(), text_, text,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  dialog->DrawText(u"\u25BC", arrow_, text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (!opened_) return;

  dialog->DrawRect(dropdown_, look.listFill);
  dialog->DrawFrame(dropdown_, kListBorder, look.listBorder);
  const int itemHeight = ItemHeight();
  const int first = scrollBar_.GetTrackPos();
  // GetNumItems is unsigned, hence the explicit int. With 8 items, a page of 5 and a track
  // position of 3, rows 3 to 7 are drawn; a list shorter than its page stops at its last item.
  const int last = std::min<int>(first + scrollBar_.GetPageSize(), GetNumItems());
  for (int i = first; i < last; ++i) {
    const int top = dropdownText_.top + (i - first) * itemHeight;
    const RECT row{dropdownText_.left, top, dropdownText_.right, top + itemHeight};
    const bool highlighted = i == focused_;
    if (highlighted) dialog->DrawRect(row, look.listHighlight);
    const RECT label{row.left + kTextInset, row.top, row.right - kTextInset, row.bottom};
    dialog->DrawText(items_[i].text.c_str(), label,
                     highlighted ? look.listSelectedText : look.listText,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  if (scrollBar_.IsScrollable()) scrollBar_.Render(elapsedTime);
}

// Acts on WM_KEYDOWN, unlike the push button, which clicks on WM_KEYUP. Refusing an empty box here
// also keeps the upper bound of the clamps below from dropping under 0, which std::clamp does not
// allow.
bool CDXUTComboBox::HandleKeyboard(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_KEYDOWN || GetNumItems() == 0) return false;
  const int step = (wParam == VK_UP || wParam == VK_LEFT)      ? -1
                   : (wParam == VK_DOWN || wParam == VK_RIGHT) ? 1
                                                               : 0;
  if (step != 0) {
    if (opened_) {
      focused_ = std::clamp(focused_ + step, 0, static_cast<int>(GetNumItems()) - 1);
      scrollBar_.ShowItem(focused_);
    } else {
      // With the list closed an arrow key changes the selection at once. At either end the clamp
      // gives the current index back and ChooseItem sends nothing, yet the key still counts as
      // taken.
      ChooseItem(std::clamp(selected_ + step, 0, static_cast<int>(GetNumItems()) - 1));
    }
    return true;
  }
  if (wParam == VK_RETURN || wParam == VK_SPACE) {
    if (opened_) {
      // Close resets focused_ to -1, so the highlighted index is saved first. ChooseItem comes
      // last because it runs the event handler, which should find the list already closed.
      const int chosen = focused_;
      Close();
      ChooseItem(chosen);
    } else {
      OnClicked();
    }
    return true;
  }
  // Closing this way drops the highlight and leaves the selection alone. With the list closed,
  // Escape is left to others.
  if (wParam == VK_ESCAPE && opened_) {
    Close();
    return true;
  }
  return false;
}

bool CDXUTComboBox::HandleMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) {
  const bool inList = opened_ && PtInRect(&dropdown_, point);
  // The scroll bar lies inside dropdown_, so it is asked first; otherwise a press on it would
  // count as a click in the list and close it.
  if (opened_ && scrollBar_.IsScrollable() &&
      scrollBar_.HandleMouse(message, point, wParam, lParam)) {
    return true;
  }
  switch (message) {
    case WM_MOUSEMOVE:
      if (!inList) return false;
      // ItemAt gives -1 on the border and beside the rows; the highlight then stays on the last
      // item.
      if (const int item = ItemAt(point); item >= 0) focused_ = item;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (inList) {
        const int item = ItemAt(point);
        Close();
        // The handler may change or delete this control: nothing of it is used afterwards.
        if (item >= 0) ChooseItem(item);
        return true;
      }
      if (PtInRect(&boundingBox_, point)) {
        // The list toggles on the press, not on the release as for a push button. pressed_ only
        // remembers that the matching WM_LBUTTONUP belongs to this control.
        pressed_ = true;
        if (!HasFocus()) GetDialog()->RequestFocus(this);
        OnClicked();
        return true;
      }
      // A click elsewhere closes the list and goes on to whatever lies there.
      if (opened_) Close();
      return false;
    case WM_LBUTTONUP:
      if (!pressed_) return false;
      pressed_ = false;
      return true;
    case WM_MOUSEWHEEL:
      if (!opened_) return false;
      // Moves one row per message, whatever the size of the delta; a positive delta scrolls
      // towards the first item. The selection doesn't change.
      scrollBar_.Scroll(GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? -1 : 1);
      return true;
    default:
      return false;
  }
}

bool CDXUTComboBox::ContainsPoint(POINT point) const {
  return PtInRect(&boundingBox_, point) || (opened_ && PtInRect(&dropdown_, point));
}

void CDXUTComboBox::OnFocusOut() {
  CDXUTButton::OnFocusOut();
  Close();
}

// Steps to the next item and wraps: with 4 items, index 3 goes to (3 + 1) % 4 = 0. With a single
// item the result equals the selection, so no event is sent. The empty check also prevents a
// modulo by zero.
void CDXUTComboBox::OnHotkey() {
  if (opened_ || GetNumItems() == 0) return;
  if (GetDialog()->IsKeyboardInputEnabled()) GetDialog()->RequestFocus(this);
  ChooseItem((selected_ + 1) % static_cast<int>(GetNumItems()));
}

void CDXUTComboBox::SetEnabled(bool enabled) {
  CDXUTButton::SetEnabled(enabled);
  if (!enabled) Close();
}

// A null text is stored as an empty string. The automatic first selection sends no event. The
// rectangles are recomputed because list height and scroll range depend on the item count.
void CDXUTComboBox::AddItem(LPCWSTR text, std::intptr_t data) {
  items_.push_back({text != nullptr ? text : u"", data});
  if (selected_ < 0) selected_ = 0;
  UpdateRects();
}

// selected_ must go back to -1 together with the items, since Render and GetSelectedData index
// items_ with it whenever it is not negative. No event is sent.
void CDXUTComboBox::RemoveAllItems() {
  items_.clear();
  selected_ = -1;
  focused_ = -1;
  Close();
  UpdateRects();
}

std::intptr_t CDXUTComboBox::GetSelectedData() const {
  return selected_ >= 0 ? items_[selected_].data : 0;
}

// When several items carry the same data, the first one is selected.
HRESULT CDXUTComboBox::SetSelectedByData(std::intptr_t data) {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [&](const DXUTComboBoxItem& item) { return item.data == data; });
  if (found == items_.end()) return E_INVALIDARG;
  selected_ = static_cast<int>(found - items_.begin());
  return S_OK;
}

void CDXUTComboBox::SetDropHeight(int height) {
  dropHeight_ = height;
  UpdateRects();
}

// The list hangs below the box, or sits above it when it would pass the back buffer's
// bottom edge and there is more room above.
void CDXUTComboBox::UpdateRects() {
  // The base goes first: everything below is derived from boundingBox_.
  CDXUTButton::UpdateRects();
  const int height = boundingBox_.bottom - boundingBox_.top;
  arrow_ =
      RECT{boundingBox_.right - height, boundingBox_.top, boundingBox_.right, boundingBox_.bottom};
  text_ = RECT{boundingBox_.left + kTextInset, boundingBox_.top, arrow_.left, boundingBox_.bottom};

  const int itemHeight = ItemHeight();
  // dropHeight_ caps the rows without the border. With rows of 20 pixels and the default 100, 3
  // items give 60 + 2 = 62 and 8 items give 100 + 2 = 102.
  const int listHeight =
      std::min(dropHeight_, static_cast<int>(items_.size()) * itemHeight) + 2 * kListBorder;
  const int spaceBelow = GetDialog()->SpaceBelow(boundingBox_.bottom);
  const bool above =
      listHeight > spaceBelow && GetDialog()->SpaceAbove(boundingBox_.top) > spaceBelow;
  const int top = above ? boundingBox_.top - listHeight : boundingBox_.bottom;
  dropdown_ = RECT{boundingBox_.left, top, boundingBox_.right, top + listHeight};
  // At least one row, even for an empty list. In the 102-pixel case the page is 100 / 20 = 5, so 8
  // items scroll.
  const int pageSize = std::max(1, (listHeight - 2 * kListBorder) / itemHeight);
  const bool scrolls = static_cast<int>(items_.size()) > pageSize;
  dropdownText_ = RECT{dropdown_.left + kListBorder, dropdown_.top + kListBorder,
                       dropdown_.right - kListBorder - (scrolls ? kScrollBarWidth : 0),
                       dropdown_.bottom - kListBorder};
  scrollBar_.SetLocation(dropdownText_.right, dropdownText_.top);
  scrollBar_.SetSize(kScrollBarWidth, dropdownText_.bottom - dropdownText_.top);
  scrollBar_.SetPageSize(pageSize);
  scrollBar_.SetTrackRange(0, static_cast<int>(items_.size()));
}

void CDXUTComboBox::OnClicked() {
  if (opened_) {
    Close();
    return;
  }
  // The room above and below comes from the dialog, so the side on which the list opens is worked
  // out afresh each time.
  UpdateRects();
  opened_ = true;
  focused_ = selected_;
  // Brings the selection into view; an empty box has -1, which is raised to 0.
  scrollBar_.ShowItem(std::max(0, selected_));
}

int CDXUTComboBox::ItemHeight() const { return GetDialog()->LineHeight() + kItemPadding; }

int CDXUTComboBox::ItemAt(POINT point) const {
  if (!PtInRect(&dropdownText_, point)) return -1;
  // With a track position of 3 and rows of 20 pixels, a point 45 pixels below the top is item 3 +
  // 45 / 20 = 5. The check after it rejects space past the last item.
  const int item = scrollBar_.GetTrackPos() + (point.y - dropdownText_.top) / ItemHeight();
  return item < static_cast<int>(items_.size()) ? item : -1;
}

// Arrow keys, list clicks and the hot key all select through here, so choosing the current item
// again sends no event. The event goes last because its handler may change or delete the control.
void CDXUTComboBox::ChooseItem(int index) {
  if (index == selected_ || index < 0 || index >= static_cast<int>(items_.size())) return;
  selected_ = index;
  GetDialog()->SendEvent(EVENT_COMBOBOX_SELECTION_CHANGED, this);
}

void CDXUTComboBox::Close() {
  opened_ = false;
  focused_ = -1;
}
