// The keep-or-revert page: a question, the seconds left, and two buttons.
#include "platform/framework/dialogs/settings_revert_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/win32/utf16.h"

namespace {

// Asks whether to keep a display mode and counts down the time left to answer. Start resets the
// countdown and Tick lowers it, each rewriting the text; Tick only reports that the time is up,
// and going back to the old settings is left to its caller. CreateControls has to come before
// Start, Tick and LayOut, which use the controls it adds.
constexpr int kWidth = 420;
constexpr int kRowHeight = 22;
constexpr int kButtonWidth = 100;
constexpr int kGap = 10;

}  // namespace

void SettingsRevertPage::CreateControls() {
  dialog_->EnableCaption(true);
  dialog_->SetCaptionText(u"Device Settings");
  dialog_->EnableKeyboardInput(true);
  dialog_->AddStatic(kQuestion, u"Do you want to keep these display settings?", 0, 0, kWidth,
                     kRowHeight);
  dialog_->AddStatic(kCountdown, u"", 0, 0, kWidth, kRowHeight);
  dialog_->AddButton(kKeep, u"Keep", 0, 0, kButtonWidth, kRowHeight, 0, true);
  dialog_->AddButton(kRevert, u"Revert", 0, 0, kButtonWidth, kRowHeight);
}

void SettingsRevertPage::LayOut(int width, int height) {
  dialog_->SetLocation(0, 0);
  dialog_->SetSize(width, height);
  const int left = std::max(0, (width - kWidth) / 2);
  // At a height of 600 the question is at 300 - 66 = 234 and the buttons at 234 + 3 * 32 = 330,
  // with one row left empty above them.
  const int top = std::max(0, height / 2 - 3 * kRowHeight);
  dialog_->GetControl(kQuestion)->SetLocation(left, top);
  dialog_->GetControl(kCountdown)->SetLocation(left, top + kRowHeight + kGap);
  const int buttonsTop = top + 3 * (kRowHeight + kGap);
  dialog_->GetControl(kRevert)->SetLocation(left + kWidth - kButtonWidth, buttonsTop);
  dialog_->GetControl(kKeep)->SetLocation(left + kWidth - 2 * kButtonWidth - kGap, buttonsTop);
}

void SettingsRevertPage::Start() {
  secondsLeft_ = kSecondsToConfirm;
  ShowSecondsLeft();
}

bool SettingsRevertPage::Tick(float elapsedTime) {
  // A negative elapsed time counts as zero, so the countdown can't grow.
  secondsLeft_ -= std::max(elapsedTime, 0.0f);
  ShowSecondsLeft();
  return secondsLeft_ <= 0.0f;
}

void SettingsRevertPage::ShowSecondsLeft() {
  // Rounding up shows 14.2 as 15 and 0.4 as 1, so 0 appears only when the time is up.
  const int seconds = std::max(0, static_cast<int>(std::ceil(secondsLeft_)));
  const std::string text = "Going back to the previous display settings in " +
                           std::to_string(seconds) + (seconds == 1 ? " second." : " seconds.");
  dialog_->GetStatic(kCountdown)->SetText(Utf8ToUtf16(text).c_str());
}
