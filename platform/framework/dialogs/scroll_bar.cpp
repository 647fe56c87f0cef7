// A vertical scroll bar: arrows step one item, clicks on the track step a page, and the
// thumb (sized by page over range) drags to any position.
#include "platform/framework/dialogs/scroll_bar.h"

#include <algorithm>

#include "platform/d3dx10/font/text_format.h"
#include "platform/framework/dialogs/control_look.h"
#include "platform/framework/dialogs/dialog.h"
#include "platform/win32/window_messages.h"

namespace {

// Maps a position counted in items to a thumb measured in pixels, and back. The setters store a
// value, then clamp the position, then rebuild the thumb, so position and thumb agree after each
// call. Arrow clicks, track clicks and drags all end in SetTrackPos, and a drag lasts from the
// press on the thumb to the button's release.
constexpr int kMinimumThumbHeight = 8;

}  // namespace

CDXUTScrollBar::CDXUTScrollBar(CDXUTDialog* dialog)
    : CDXUTControl(dialog, DXUT_CONTROL_SCROLLBAR) {}

void CDXUTScrollBar::Render(float) {
  if (!GetVisible()) return;
  CDXUTDialog* dialog = GetDialog();
  const DialogLook& look = dialog->Look();
  dialog->DrawRect(boundingBox_, look.scrollTrack);
  const UINT arrowFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  dialog->DrawText(u"\u25B2", upButton_, look.scrollArrow, arrowFormat);
  dialog->DrawText(u"\u25BC", downButton_, look.scrollArrow, arrowFormat);
  if (IsScrollable()) dialog->DrawRect(thumb_, look.scrollThumb);
}

bool CDXUTScrollBar::HandleMouse(UINT message, POINT point, WPARAM, LPARAM) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The thumb lies inside the track, so it is tested first. When all items fit, the thumb
      // covers the whole track but can't be dragged; the click then counts as a page step, which
      // clamping cancels.
      if (PtInRect(&upButton_, point)) {
        Scroll(-1);
      } else if (PtInRect(&downButton_, point)) {
        Scroll(1);
      } else if (IsScrollable() && PtInRect(&thumb_, point)) {
        draggingThumb_ = true;
        // Remembers where the thumb was gripped, so that it doesn't jump to put its top under the
        // cursor.
        dragOffset_ = point.y - thumb_.top;
      } else if (PtInRect(&track_, point)) {
        Scroll(point.y < thumb_.top ? -pageSize_ : pageSize_);
      } else {
        return false;
      }
      return true;
    case WM_LBUTTONUP:
      if (!draggingThumb_) return false;
      draggingThumb_ = false;
      return true;
    case WM_MOUSEMOVE:
      if (!draggingThumb_) return false;
      // Only the height matters, so a drag goes on when the cursor strays sideways off the bar.
      DragThumbTo(point.y);
      return true;
    default:
      return false;
  }
}

void CDXUTScrollBar::SetTrackRange(int start, int end) {
  start_ = start;
  // An end before start gives an empty range, not a negative one.
  end_ = std::max(start, end);
  ClampPosition();
  UpdateThumbRect();
}

void CDXUTScrollBar::SetTrackPos(int position) {
  position_ = position;
  ClampPosition();
  UpdateThumbRect();
}

void CDXUTScrollBar::SetPageSize(int pageSize) {
  pageSize_ = std::max(1, pageSize);
  ClampPosition();
  UpdateThumbRect();
}

void CDXUTScrollBar::Scroll(int delta) { SetTrackPos(position_ + delta); }

// With a page of 5 at position 0, item 7 moves the position to 7 - 5 + 1 = 3, so items 3 to 7
// show. An item already in view moves nothing.
void CDXUTScrollBar::ShowItem(int index) {
  if (index < position_) {
    SetTrackPos(index);
  } else if (index >= position_ + pageSize_) {
    SetTrackPos(index - pageSize_ + 1);
  }
}

void CDXUTScrollBar::UpdateRects() {
  CDXUTControl::UpdateRects();
  const int width = boundingBox_.right - boundingBox_.left;
  // The arrows are squares as wide as the bar, and the track is what remains between them.
  upButton_ =
      RECT{boundingBox_.left, boundingBox_.top, boundingBox_.right, boundingBox_.top + width};
  downButton_ =
      RECT{boundingBox_.left, boundingBox_.bottom - width, boundingBox_.right, boundingBox_.bottom};
  track_ = RECT{boundingBox_.left, upButton_.bottom, boundingBox_.right, downButton_.top};
  UpdateThumbRect();
}

void CDXUTScrollBar::ClampPosition() {
  // The inner max keeps the upper bound from falling below start_, which std::clamp requires: 3
  // items with a page of 5 give 0, not -2.
  position_ = std::clamp(position_, start_, std::max(start_, end_ - pageSize_));
}

void CDXUTScrollBar::UpdateThumbRect() {
  const int trackHeight = track_.bottom - track_.top;
  const int range = std::max(1, end_ - start_);
  if (!IsScrollable() || trackHeight <= 0) {
    thumb_ = track_;
    return;
  }
  // A track of 200 pixels with 50 items and a page of 10 gives a thumb of 40 and a travel of 160
  // over 40 steps; position 20 then puts the thumb 80 pixels down.
  const int thumbHeight = std::max(kMinimumThumbHeight, trackHeight * pageSize_ / range);
  const int travel = trackHeight - thumbHeight;
  const int steps = std::max(1, end_ - start_ - pageSize_);
  const int top = track_.top + travel * (position_ - start_) / steps;
  thumb_ = RECT{track_.left, top, track_.right, top + thumbHeight};
}

void CDXUTScrollBar::DragThumbTo(int y) {
  const int thumbHeight = thumb_.bottom - thumb_.top;
  const int travel = std::max(1, static_cast<int>(track_.bottom - track_.top) - thumbHeight);
  const int steps = end_ - start_ - pageSize_;
  const int offset = std::clamp(y - dragOffset_ - static_cast<int>(track_.top), 0, travel);
  // Adding half the travel rounds to the nearest item: with a travel of 160 and 40 steps, offset
  // 83 is 20.75 items and gives 21. SetTrackPos then snaps the thumb to that item's place.
  SetTrackPos(start_ + (offset * steps + travel / 2) / travel);
}
