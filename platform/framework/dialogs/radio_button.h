// CDXUTRadioButton: one choice of a group; choosing it clears the others of its group in
// the dialog and sends EVENT_RADIOBUTTON_CHANGED.
#pragma once

#include "platform/framework/dialogs/check_box.h"

class CDXUTRadioButton : public CDXUTCheckBox {
 public:
  CDXUTRadioButton(CDXUTDialog* dialog, UINT buttonGroup);

  void Render(float elapsedTime) override;

  UINT GetButtonGroup() const { return buttonGroup_; }
  // Checks or clears the button without sending an event; checking clears the rest of
  // the group when clearGroup is true.
  void SetChecked(bool checked, bool clearGroup = true);

 protected:
  void OnClicked() override;

 private:
  UINT buttonGroup_;
};
