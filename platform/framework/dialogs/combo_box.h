// CDXUTComboBox: a button showing the chosen item; a click opens a list below it, and
// choosing another item (by click, wheel or the arrow keys) sends
// EVENT_COMBOBOX_SELECTION_CHANGED.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/dialogs/button.h"
#include "platform/framework/dialogs/scroll_bar.h"

struct DXUTComboBoxItem {
  std::u16string text;
  std::intptr_t data;
};

class CDXUTComboBox : public CDXUTButton {
 public:
  explicit CDXUTComboBox(CDXUTDialog* dialog);

  void Render(float elapsedTime) override;
  bool HandleKeyboard(UINT message, WPARAM wParam, LPARAM lParam) override;
  bool HandleMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) override;
  // With the list open the list is part of the control.
  bool ContainsPoint(POINT point) const override;
  void OnFocusOut() override;
  void OnHotkey() override;
  void SetEnabled(bool enabled) override;

  // Appends an item; the first item added becomes the selection.
  void AddItem(LPCWSTR text, std::intptr_t data);
  void RemoveAllItems();
  UINT GetNumItems() const { return static_cast<UINT>(items_.size()); }
  // The selection, -1 when the box is empty.
  int GetSelectedIndex() const { return selected_; }
  // The data of the selection; 0 when the box is empty.
  std::intptr_t GetSelectedData() const;
  // Select without sending an event; E_INVALIDARG (selection unchanged) when absent.
  HRESULT SetSelectedByData(std::intptr_t data);
  // Height of the open list in pixels.
  void SetDropHeight(int height);
  bool IsOpen() const { return opened_; }

 protected:
  void UpdateRects() override;
  void OnClicked() override;

 private:
  int ItemHeight() const;
  int ItemAt(POINT point) const;
  void ChooseItem(int index);
  void Close();

  std::vector<DXUTComboBoxItem> items_;
  CDXUTScrollBar scrollBar_;
  RECT text_{};
  RECT arrow_{};
  RECT dropdown_{};
  RECT dropdownText_{};
  int dropHeight_ = 100;
  int selected_ = -1;
  int focused_ = -1;  // the item under the pointer in the open list
  bool opened_ = false;
};
