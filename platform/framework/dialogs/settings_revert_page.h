// The settings dialog's second page: after a change of the full-screen display mode it
// asks whether to keep it, counting down to going back to the previous settings.
#pragma once

#include "platform/framework/dialogs/dialog.h"

class SettingsRevertPage {
 public:
  enum ControlId { kQuestion = 1, kCountdown, kKeep, kRevert };
  static constexpr float kSecondsToConfirm = 15.0f;

  explicit SettingsRevertPage(CDXUTDialog* dialog) : dialog_(dialog) {}

  void CreateControls();
  void LayOut(int width, int height);
  // Starts the countdown afresh.
  void Start();
  // Counts elapsedTime down; true once the time is up.
  bool Tick(float elapsedTime);

 private:
  void ShowSecondsLeft();

  CDXUTDialog* dialog_;
  float secondsLeft_ = kSecondsToConfirm;
};
