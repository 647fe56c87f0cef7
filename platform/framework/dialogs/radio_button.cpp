// A radio button: a check box drawn with a dot, that stays checked when clicked again and
// clears the other buttons of its group.
#include "platform/framework/dialogs/radio_button.h"

#include "platform/framework/dialogs/dialog.h"

CDXUTRadioButton::CDXUTRadioButton(CDXUTDialog* dialog, UINT buttonGroup)
    : CDXUTCheckBox(dialog, DXUT_CONTROL_RADIOBUTTON), buttonGroup_(buttonGroup) {}

void CDXUTRadioButton::Render(float elapsedTime) { RenderMarkAndLabel(elapsedTime, true); }

void CDXUTRadioButton::SetChecked(bool checked, bool clearGroup) {
  if (checked && clearGroup) GetDialog()->ClearRadioButtonGroup(buttonGroup_, this);
  checked_ = checked;
}

void CDXUTRadioButton::OnClicked() {
  if (checked_) return;
  SetChecked(true);
  GetDialog()->SendEvent(EVENT_RADIOBUTTON_CHANGED, this);
}
