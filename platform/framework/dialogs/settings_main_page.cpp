// The first page of the settings dialog. Each list is refilled from the enumeration when a
// choice it depends on changes, keeping the present value where the new list has it.
#include "platform/framework/dialogs/settings_main_page.h"

#include <algorithm>

#include "platform/framework/dialogs/settings_choices.h"

namespace {

// Creates and places the controls of the page and keeps pending_, a copy of the device settings,
// in step with what they show. Show takes in the settings and the enumeration and fills the lists;
// after that OnControlChanged writes each changed control into pending_ and refills the lists that
// depend on it. Display and mode decide the resolutions, the resolution decides the refresh rates,
// and the renderer decides the multisample counts. Those dependent lists are read back after
// filling, so that pending_ follows the selection. CreateControls must run before LayOut and Show,
// which find the controls by id. Nothing is applied to the device here.
constexpr int kColumnWidth = 420;
constexpr int kLabelWidth = 130;
constexpr int kGap = 10;
constexpr int kRowHeight = 22;
// Leaves 8 pixels between rows that are 22 high.
constexpr int kRowStep = 30;
constexpr int kTopMargin = 16;
constexpr int kButtonWidth = 100;
// Shared by both mode buttons, so that checking one clears the other.
constexpr UINT kModeGroup = 1;
constexpr int kVisibleListItems = 6;

struct Row {
  int label;
  int control;
};

// The order here is the order on the page. The mode row must stay third, because LayOut places the
// full screen button at two row steps below the top margin.
constexpr Row kRows[] = {
    {SettingsMainPage::kDisplayLabel, SettingsMainPage::kDisplay},
    {SettingsMainPage::kRendererLabel, SettingsMainPage::kRenderer},
    {SettingsMainPage::kModeLabel, SettingsMainPage::kWindowed},
    {SettingsMainPage::kResolutionLabel, SettingsMainPage::kResolution},
    {SettingsMainPage::kRefreshRateLabel, SettingsMainPage::kRefreshRate},
    {SettingsMainPage::kMultisampleLabel, SettingsMainPage::kMultisample},
    {SettingsMainPage::kVsyncLabel, SettingsMainPage::kVsync},
};

void Fill(CDXUTComboBox* box, const std::vector<SettingsChoice>& choices, std::intptr_t keep) {
  box->RemoveAllItems();
  for (const SettingsChoice& choice : choices) box->AddItem(choice.text.c_str(), choice.data);
  box->SetSelectedByData(keep);
  // A list with a single choice shows its value but cannot be opened for a change.
  box->SetEnabled(choices.size() > 1);
}

}  // namespace

void SettingsMainPage::CreateControls() {
  dialog_->EnableCaption(true);
  dialog_->SetCaptionText(u"Device Settings");
  dialog_->EnableKeyboardInput(true);
  // Positions and zero widths are filled in by LayOut. It only moves the labels, OK and Cancel, so
  // their sizes given here are final.
  dialog_->AddStatic(kDisplayLabel, u"Display", 0, 0, kLabelWidth, kRowHeight);
  dialog_->AddComboBox(kDisplay, 0, 0, 0, kRowHeight);
  dialog_->AddStatic(kRendererLabel, u"Renderer", 0, 0, kLabelWidth, kRowHeight);
  dialog_->AddComboBox(kRenderer, 0, 0, 0, kRowHeight);
  dialog_->AddStatic(kModeLabel, u"Mode", 0, 0, kLabelWidth, kRowHeight);
  dialog_->AddRadioButton(kWindowed, kModeGroup, u"Windowed", 0, 0, 0, kRowHeight, true);
  dialog_->AddRadioButton(kFullScreen, kModeGroup, u"Full screen", 0, 0, 0, kRowHeight);
  dialog_->AddStatic(kResolutionLabel, u"Resolution", 0, 0, kLabelWidth, kRowHeight);
  dialog_->AddComboBox(kResolution, 0, 0, 0, kRowHeight);
  dialog_->AddStatic(kRefreshRateLabel, u"Refresh rate", 0, 0, kLabelWidth, kRowHeight);
  dialog_->AddComboBox(kRefreshRate, 0, 0, 0, kRowHeight);
  dialog_->AddStatic(kMultisampleLabel, u"Multisampling", 0, 0, kLabelWidth, kRowHeight);
  dialog_->AddComboBox(kMultisample, 0, 0, 0, kRowHeight);
  dialog_->AddStatic(kVsyncLabel, u"Vertical sync", 0, 0, kLabelWidth, kRowHeight);
  dialog_->AddCheckBox(kVsync, u"Wait for vertical sync", 0, 0, 0, kRowHeight);
  dialog_->AddButton(kOk, u"OK", 0, 0, kButtonWidth, kRowHeight, 0, true);
  dialog_->AddButton(kCancel, u"Cancel", 0, 0, kButtonWidth, kRowHeight);
  for (int id : {kDisplay, kRenderer, kResolution, kRefreshRate, kMultisample}) {
    // Room for six items: with a line height of 14 the list is 6 * 18 = 108 pixels high.
    dialog_->GetComboBox(id)->SetDropHeight(kVisibleListItems * (dialog_->LineHeight() + 4));
  }
}

void SettingsMainPage::LayOut(int width, int height) {
  dialog_->SetLocation(0, 0);
  dialog_->SetSize(width, height);
  // Centres the column: a width of 1280 gives 430. On a back buffer narrower than the column it
  // starts at 0, so that the labels stay visible and the right side is cut off.
  const int left = std::max(0, (width - kColumnWidth) / 2);
  const int controlLeft = left + kLabelWidth + kGap;
  const int controlWidth = kColumnWidth - kLabelWidth - kGap;
  int y = kTopMargin;
  for (const Row& row : kRows) {
    dialog_->GetControl(row.label)->SetLocation(left, y);
    CDXUTControl* control = dialog_->GetControl(row.control);
    control->SetLocation(controlLeft, y);
    // The windowed button takes half of the 280 pixels and leaves the other half to the full
    // screen button, which has no row of its own.
    control->SetSize(row.control == kWindowed ? controlWidth / 2 : controlWidth, kRowHeight);
    y += kRowStep;
  }
  CDXUTControl* fullScreen = dialog_->GetControl(kFullScreen);
  fullScreen->SetLocation(controlLeft + controlWidth / 2, kTopMargin + 2 * kRowStep);
  fullScreen->SetSize(controlWidth / 2, kRowHeight);
  // After seven rows y is 16 + 7 * 30 = 226; the 8 added here set the buttons a little apart from
  // the rows.
  y += kRowStep - kRowHeight;
  dialog_->GetControl(kCancel)->SetLocation(left + kColumnWidth - kButtonWidth, y);
  // OK ends kGap before Cancel begins: it spans left + 210 to left + 310, and Cancel starts at
  // left + 320.
  dialog_->GetControl(kOk)->SetLocation(left + kColumnWidth - 2 * kButtonWidth - kGap, y);
}

void SettingsMainPage::Show(const DXUTDeviceSettings& settings,
                            const DXUTEnumeration* enumeration, std::pair<UINT, UINT> windowedSize) {
  // Must come first, since the Fill methods below take the values to keep from pending_.
  pending_ = settings;
  windowedSize_ = windowedSize;
  // A copy, so that later refills do not depend on the caller's enumeration still being there.
  enumeration_ = enumeration != nullptr ? *enumeration : DXUTEnumeration{};
  // Without any display, one entry for the current output keeps the display list filled; as it has
  // no modes, full screen offers just the current size.
  if (enumeration_.outputs.empty())
    enumeration_.outputs.push_back({settings.output, u"", {}, {}, {}});
  if (enumeration_.renderers.empty()) {
    // Likewise one renderer with the current type and sample count, so that both present values
    // can be selected.
    enumeration_.renderers.push_back({settings.driverType, u"", {settings.sampleDesc.Count}});
  }
  FillDisplays();
  FillRenderers();
  // SetChecked clears the other mode button and sends no event, so OnControlChanged does not run
  // halfway through the filling.
  dialog_->GetRadioButton(settings.windowed ? kWindowed : kFullScreen)->SetChecked(true);
  // Fills the refresh rates too, once the size is settled.
  FillResolutions();
  FillMultisampleCounts();
  // Any nonzero interval shows as checked. pending_ keeps the exact value, 2 for instance, until
  // the user changes the box, which then stores 1 or 0.
  dialog_->GetCheckBox(kVsync)->SetChecked(settings.syncInterval != 0);
}

void SettingsMainPage::OnControlChanged(int controlId) {
  switch (controlId) {
    case kDisplay:
      pending_.output = static_cast<UINT>(dialog_->GetComboBox(kDisplay)->GetSelectedData());
      FillResolutions();
      break;
    case kRenderer:
      pending_.driverType =
          static_cast<D3D10_DRIVER_TYPE>(dialog_->GetComboBox(kRenderer)->GetSelectedData());
      FillMultisampleCounts();
      break;
    case kWindowed:
    case kFullScreen:
      // One button answers for both ids: the group has changed by the time the event is sent, so
      // windowed unchecked means full screen.
      TakeMode(dialog_->GetRadioButton(kWindowed)->GetChecked());
      break;
    case kResolution:
      ReadResolution();
      FillRefreshRates();
      break;
    case kRefreshRate:
      ReadRefreshRate();
      break;
    case kMultisample:
      // The quality goes back to 0, because a quality level is only meaningful for the count it
      // was chosen with.
      pending_.sampleDesc = {
          static_cast<UINT>(dialog_->GetComboBox(kMultisample)->GetSelectedData()), 0};
      break;
    case kVsync:
      pending_.syncInterval = dialog_->GetCheckBox(kVsync)->GetChecked() ? 1 : 0;
      break;
    default:
      break;
  }
}

void SettingsMainPage::FillDisplays() {
  Fill(dialog_->GetComboBox(kDisplay), DisplayChoices(enumeration_), pending_.output);
}

void SettingsMainPage::FillRenderers() {
  Fill(dialog_->GetComboBox(kRenderer), RendererChoices(enumeration_), pending_.driverType);
}

// Leaving full screen comes back to the window's own size, not the display's.
void SettingsMainPage::TakeMode(bool windowed) {
  // Tests the old mode, so it must run before pending_.windowed is overwritten. Going from 1920 x
  // 1080 full screen with a 1280 x 720 window takes 1280 x 720; without a known window size the
  // present one stays.
  if (windowed && !pending_.windowed && windowedSize_.first > 0 && windowedSize_.second > 0) {
    pending_.width = windowedSize_.first;
    pending_.height = windowedSize_.second;
  }
  pending_.windowed = windowed;
  // Needs the new mode in pending_, which decides between window sizes and display modes.
  FillResolutions();
}

// Keeps the size where the new list has it, otherwise takes the list's first (largest).
void SettingsMainPage::FillResolutions() {
  Fill(dialog_->GetComboBox(kResolution), ResolutionChoices(enumeration_, pending_),
       PackSize(pending_.width, pending_.height));
  // The list may lack the old size, so the selection is read back before the rates, which depend
  // on the size, are filled.
  ReadResolution();
  FillRefreshRates();
}

void SettingsMainPage::FillRefreshRates() {
  // Kept as a member because the box holds only indices into this list.
  refreshRates_ = RefreshRates(enumeration_, pending_);
  const auto kept =
      std::find(refreshRates_.begin(), refreshRates_.end(),
                std::pair{pending_.refreshRateNumerator, pending_.refreshRateDenominator});
  // With rates 0/0, 60/1 and 144/1, a pending 144/1 gives index 2; a rate the list lacks gives 0,
  // the default.
  const std::intptr_t keep = kept != refreshRates_.end() ? kept - refreshRates_.begin() : 0;
  // Uses the same arguments as RefreshRates above, with pending_ unchanged between them, so the
  // indices match refreshRates_.
  Fill(dialog_->GetComboBox(kRefreshRate), RefreshRateChoices(enumeration_, pending_), keep);
  ReadRefreshRate();
}

void SettingsMainPage::FillMultisampleCounts() {
  CDXUTComboBox* box = dialog_->GetComboBox(kMultisample);
  Fill(box, MultisampleChoices(enumeration_, pending_), pending_.sampleDesc.Count);
  // Stores the count actually selected, which can differ from the old one when the new renderer
  // does not offer it.
  pending_.sampleDesc = {static_cast<UINT>(box->GetSelectedData()), 0};
}

void SettingsMainPage::ReadResolution() {
  const std::intptr_t size = dialog_->GetComboBox(kResolution)->GetSelectedData();
  // The width is in the upper 32 bits and the height in the lower: 0x0000078000000438 is 1920 x
  // 1080.
  pending_.width = PackedWidth(size);
  pending_.height = PackedHeight(size);
}

void SettingsMainPage::ReadRefreshRate() {
  const auto index =
      static_cast<std::size_t>(dialog_->GetComboBox(kRefreshRate)->GetSelectedData());
  // An index outside the list falls back to the default rate. The cast to an unsigned type turns a
  // negative value into a huge one, which this test catches as well.
  const auto rate =
      index < refreshRates_.size() ? refreshRates_[index] : std::pair<UINT, UINT>{0, 0};
  pending_.refreshRateNumerator = rate.first;
  pending_.refreshRateDenominator = rate.second;
}
