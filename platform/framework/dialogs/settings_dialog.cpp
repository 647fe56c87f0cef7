// The settings dialog: two pages over the whole back buffer, of which one is shown while
// the dialog is active. OK hands the first page's settings to the framework's device
// change when they differ from the current ones.
#include "platform/framework/dialogs/settings_dialog.h"

#include "platform/framework/core/platform_part.h"
#include "platform/framework/dialogs/settings_choices.h"
#include "platform/framework/dialogs/settings_main_page.h"
#include "platform/framework/dialogs/settings_revert_page.h"
#include "platform/framework/framework.h"

struct CD3DSettingsDlg::State {
  CDXUTDialog mainDialog;
  CDXUTDialog revertDialog;
  SettingsMainPage mainPage{&mainDialog};
  SettingsRevertPage revertPage{&revertDialog};
  DXUTDeviceSettings beforeChange{};
  bool active = false;
  bool showingRevert = false;
  bool haveDevice = false;

  CDXUTDialog& ShownPage() { return showingRevert ? revertDialog : mainDialog; }
  void Refresh() {
    const FrameworkCore& framework = FrameworkCoreState();
    mainPage.Show(DXUTGetDeviceSettings(), DXUTGetEnumeration(),
                  {framework.windowedWidth, framework.windowedHeight});
  }
  void Close();
  void ApplyPending();
  void Revert();
  static void OnMainPageEvent(UINT event, int controlId, CDXUTControl* control, void* context);
  static void OnRevertPageEvent(UINT event, int controlId, CDXUTControl* control, void* context);
};

void CD3DSettingsDlg::State::Close() {
  active = false;
  showingRevert = false;
  ShownPage().ClearFocus();
}

// The dialog closes before the change, so that the device callbacks that the change runs
// see it closed; a new full-screen mode then reopens it on the second page.
void CD3DSettingsDlg::State::ApplyPending() {
  const DXUTDeviceSettings current = DXUTGetDeviceSettings();
  const DXUTDeviceSettings wanted = mainPage.Pending();
  Close();
  if (SameDeviceSettings(current, wanted)) return;
  if (SUCCEEDED(DXUTCreateDeviceFromSettings(&wanted)) && ChangesFullScreenMode(current, wanted)) {
    beforeChange = current;
    active = true;
    showingRevert = true;
    revertPage.Start();
  }
}

void CD3DSettingsDlg::State::Revert() {
  Close();
  DXUTCreateDeviceFromSettings(&beforeChange);
}

void CD3DSettingsDlg::State::OnMainPageEvent(UINT, int controlId, CDXUTControl*, void* context) {
  auto* state = static_cast<State*>(context);
  switch (controlId) {
    case SettingsMainPage::kOk:
      state->ApplyPending();
      break;
    case SettingsMainPage::kCancel:
      state->Close();
      break;
    default:
      state->mainPage.OnControlChanged(controlId);
      break;
  }
}

void CD3DSettingsDlg::State::OnRevertPageEvent(UINT, int controlId, CDXUTControl*, void* context) {
  auto* state = static_cast<State*>(context);
  if (controlId == SettingsRevertPage::kKeep) state->Close();
  if (controlId == SettingsRevertPage::kRevert) state->Revert();
}

CD3DSettingsDlg::CD3DSettingsDlg() : state_(std::make_unique<State>()) {}

CD3DSettingsDlg::~CD3DSettingsDlg() = default;

void CD3DSettingsDlg::Init(CDXUTDialogResourceManager* manager) {
  State& state = *state_;
  state.mainDialog.Init(manager, false);
  state.revertDialog.Init(manager, false);
  state.showingRevert = false;
  state.mainDialog.RemoveAllControls();
  state.revertDialog.RemoveAllControls();
  state.mainPage.CreateControls();
  state.revertPage.CreateControls();
  state.mainDialog.SetCallback(State::OnMainPageEvent, &state);
  state.revertDialog.SetCallback(State::OnRevertPageEvent, &state);
}

HRESULT CD3DSettingsDlg::OnD3D10CreateDevice(ID3D10Device* device) {
  if (device == nullptr) return E_INVALIDARG;
  state_->haveDevice = true;
  // A device made while the first page is open (by a lost device, say) may differ from
  // what the page shows.
  if (state_->active && !state_->showingRevert) state_->Refresh();
  return S_OK;
}

HRESULT CD3DSettingsDlg::OnD3D10ResizedSwapChain(ID3D10Device*,
                                                 const DXGI_SURFACE_DESC* backBufferDesc) {
  if (backBufferDesc == nullptr) return E_INVALIDARG;
  const int width = static_cast<int>(backBufferDesc->Width);
  const int height = static_cast<int>(backBufferDesc->Height);
  state_->mainPage.LayOut(width, height);
  state_->revertPage.LayOut(width, height);
  return S_OK;
}

void CD3DSettingsDlg::OnD3D10DestroyDevice() { state_->haveDevice = false; }

HRESULT CD3DSettingsDlg::OnRender(float elapsedTime) {
  State& state = *state_;
  if (!state.active || !state.haveDevice) return S_OK;
  if (state.showingRevert && state.revertPage.Tick(elapsedTime)) {
    // Changing the device in the middle of drawing the frame would draw with the old one.
    state.Revert();
    return S_OK;
  }
  return state.ShownPage().OnRender(elapsedTime);
}

bool CD3DSettingsDlg::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!state_->active) return false;
  return state_->ShownPage().MsgProc(window, message, wParam, lParam);
}

bool CD3DSettingsDlg::IsActive() const { return state_->active; }

void CD3DSettingsDlg::SetActive(bool active) {
  if (!active) {
    state_->Close();
    return;
  }
  state_->active = true;
  state_->showingRevert = false;
  state_->Refresh();
}

HRESULT CD3DSettingsDlg::Refresh() {
  state_->Refresh();
  return S_OK;
}

CDXUTDialog* CD3DSettingsDlg::GetDialogControl() { return &state_->mainDialog; }

CDXUTDialog* CD3DSettingsDlg::GetRevertDialogControl() { return &state_->revertDialog; }

bool CD3DSettingsDlg::IsShowingRevertPage() const { return state_->showingRevert; }
