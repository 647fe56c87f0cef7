// A check box: a square at the left, filled with the accent when checked, and its label.
#include "platform/framework/dialogs/check_box.h"

#include <algorithm>

#include "platform/d3dx10/font/text_format.h"
#include "platform/framework/dialogs/control_look.h"
#include "platform/framework/dialogs/dialog.h"

namespace {

// Draws a box with its label and flips the checked state on a completed click. Presses, releases
// and keys are handled by CDXUTButton, which calls OnClicked when a click counts. The drawing
// takes a flag for a round mark, so a derived control can share it.
constexpr int kBoxSize = 14;
constexpr int kLabelGap = 6;
constexpr int kMarkInset = 3;

}  // namespace

CDXUTCheckBox::CDXUTCheckBox(CDXUTDialog* dialog) : CDXUTCheckBox(dialog, DXUT_CONTROL_CHECKBOX) {}

CDXUTCheckBox::CDXUTCheckBox(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type)
    : CDXUTButton(dialog, type) {}

void CDXUTCheckBox::Render(float elapsedTime) { RenderMarkAndLabel(elapsedTime, false); }

void CDXUTCheckBox::RenderMarkAndLabel(float elapsedTime, bool round) {
  if (!GetVisible()) return;
  CDXUTDialog* dialog = GetDialog();
  const DialogLook& look = dialog->Look();
  const DXUT_CONTROL_STATE state = pressed_ ? DXUT_STATE_PRESSED : CurrentState();
  // The box shrinks to fit a low control and is centred in a taller one: at height 24 it is 14
  // high and starts 5 down, at height 10 it fills the height.
  const int size = std::min<int>(kBoxSize, boundingBox_.bottom - boundingBox_.top);
  const int top = boundingBox_.top + (boundingBox_.bottom - boundingBox_.top - size) / 2;
  const RECT box{boundingBox_.left, top, boundingBox_.left + size, top + size};
  dialog->DrawRect(box, fillColor_.Blend(look.boxFill.For(state), elapsedTime));
  const int borderWidth = HasFocus() ? look.focusBorderThickness : look.borderThickness;
  dialog->DrawFrame(box, borderWidth, borderColor_.Blend(look.boxBorder.For(state), elapsedTime));
  if (checked_ && round) {
    dialog->DrawText(u"\u25CF", box, look.mark, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
  } else if (checked_) {
    // A full-size box of 14 leaves a mark of 14 - 2 * 3 = 8 pixels a side.
    const RECT mark{box.left + kMarkInset, box.top + kMarkInset, box.right - kMarkInset,
                    box.bottom - kMarkInset};
    dialog->DrawRect(mark, look.mark);
  }
  const RECT label{box.right + kLabelGap, boundingBox_.top, boundingBox_.right,
                   boundingBox_.bottom};
  // Takes CurrentState() rather than state, so pressed_ alters the box's colours without choosing
  // the label's.
  const D3DXCOLOR text = textColor_.Blend(look.buttonText.For(CurrentState()), elapsedTime);
  dialog->DrawText(GetText(), label, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CDXUTCheckBox::OnClicked() {
  // Flipped before the event goes out, so a handler that calls GetChecked reads the new state.
  checked_ = !checked_;
  GetDialog()->SendEvent(EVENT_CHECKBOX_CHANGED, this);
}
