// CDXUTScrollBar: a vertical bar with up and down arrows and a draggable thumb over a
// track range, showing pageSize items of it at a time (the combo box's list uses one).
#pragma once

#include "platform/framework/dialogs/control.h"

class CDXUTScrollBar : public CDXUTControl {
 public:
  explicit CDXUTScrollBar(CDXUTDialog* dialog);

  void Render(float elapsedTime) override;
  bool HandleMouse(UINT message, POINT point, WPARAM wParam, LPARAM lParam) override;

  // The items [start, end) and the first one shown; the position is kept in range.
  void SetTrackRange(int start, int end);
  int GetTrackPos() const { return position_; }
  void SetTrackPos(int position);
  // How many items are shown at once (at least 1).
  void SetPageSize(int pageSize);
  int GetPageSize() const { return pageSize_; }
  // Moves the position by delta items (negative: up).
  void Scroll(int delta);
  // Scrolls the least so that item index is shown.
  void ShowItem(int index);
  // Whether the range is longer than a page, so that the bar has something to do.
  bool IsScrollable() const { return end_ - start_ > pageSize_; }

 protected:
  void UpdateRects() override;

 private:
  void ClampPosition();
  void UpdateThumbRect();
  void DragThumbTo(int y);

  RECT upButton_{};
  RECT downButton_{};
  RECT track_{};
  RECT thumb_{};
  int start_ = 0;
  int end_ = 1;
  int position_ = 0;
  int pageSize_ = 1;
  bool draggingThumb_ = false;
  int dragOffset_ = 0;
};
