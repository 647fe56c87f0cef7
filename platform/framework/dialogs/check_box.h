// CDXUTCheckBox: a box with a label that a click, its hot key or Space toggles, sending
// EVENT_CHECKBOX_CHANGED.
#pragma once

#include "platform/framework/dialogs/button.h"

class CDXUTCheckBox : public CDXUTButton {
 public:
  explicit CDXUTCheckBox(CDXUTDialog* dialog);

  void Render(float elapsedTime) override;

  bool GetChecked() const { return checked_; }
  // Sets the state without sending an event.
  void SetChecked(bool checked) { checked_ = checked; }

 protected:
  CDXUTCheckBox(CDXUTDialog* dialog, DXUT_CONTROL_TYPE type);
  void OnClicked() override;
  // Draws the box (or circle) and the label; the mark shows when checked.
  void RenderMarkAndLabel(float elapsedTime, bool round);

  bool checked_ = false;
};
