// The settings dialog's first page: its controls, their layout, and the settings they show
// and the user changes, kept consistent as one choice narrows the next (display and mode
// give the resolutions, the resolution gives the refresh rates, the renderer gives the
// multisample counts).
#pragma once

#include <utility>
#include <vector>

#include "platform/framework/dialogs/dialog.h"
#include "platform/framework/framework.h"

class SettingsMainPage {
 public:
  enum ControlId {
    kDisplayLabel = 1,
    kDisplay,
    kRendererLabel,
    kRenderer,
    kModeLabel,
    kWindowed,
    kFullScreen,
    kResolutionLabel,
    kResolution,
    kRefreshRateLabel,
    kRefreshRate,
    kMultisampleLabel,
    kMultisample,
    kVsyncLabel,
    kVsync,
    kOk,
    kCancel,
  };

  explicit SettingsMainPage(CDXUTDialog* dialog) : dialog_(dialog) {}

  void CreateControls();
  // Covers the back buffer, with the controls in a column centred across it.
  void LayOut(int width, int height);
  // Shows settings; enumeration may be null (then only the present values are offered).
  // windowedSize is the window's size when it was last windowed, which a change from full
  // screen to windowed starts from.
  void Show(const DXUTDeviceSettings& settings, const DXUTEnumeration* enumeration,
            std::pair<UINT, UINT> windowedSize);
  // Follows a change of the control with this ID into the pending settings and the lists
  // that depend on it.
  void OnControlChanged(int controlId);
  // The settings as the controls now say.
  const DXUTDeviceSettings& Pending() const { return pending_; }

 private:
  void FillDisplays();
  void FillRenderers();
  void TakeMode(bool windowed);
  void FillResolutions();
  void FillRefreshRates();
  void FillMultisampleCounts();
  void ReadResolution();
  void ReadRefreshRate();

  CDXUTDialog* dialog_;
  DXUTDeviceSettings pending_{};
  DXUTEnumeration enumeration_;
  std::vector<std::pair<UINT, UINT>> refreshRates_;
  std::pair<UINT, UINT> windowedSize_{0, 0};
};
