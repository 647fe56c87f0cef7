// CD3DSettingsDlg: the device settings dialog. Its first page lets the user choose the
// display, windowed or full screen, resolution and refresh rate, vertical sync,
// multisampling and the renderer (hardware or software, where both exist); OK applies
// them through the framework's device-change operation, Cancel closes without change.
// After a change of the full-screen display mode the second page asks whether to keep
// it, and goes back to the previous settings unless confirmed within 15 seconds.
#pragma once

#include <memory>

#include "platform/d3d10/device.h"
#include "platform/framework/dialogs/dialog.h"

class CD3DSettingsDlg {
 public:
  CD3DSettingsDlg();
  ~CD3DSettingsDlg();

  CD3DSettingsDlg(const CD3DSettingsDlg&) = delete;
  CD3DSettingsDlg& operator=(const CD3DSettingsDlg&) = delete;

  // Attaches both pages to manager with the default look (neither is registered in its
  // list of dialogs), makes the first page the one shown and creates the controls.
  void Init(CDXUTDialogResourceManager* manager);

  // Device lifecycle: the pages draw with the manager's objects; the dialog keeps the
  // device only to know that one exists, and cover the whole back buffer on resize.
  HRESULT OnD3D10CreateDevice(ID3D10Device* device);
  HRESULT OnD3D10ResizedSwapChain(ID3D10Device* device, const DXGI_SURFACE_DESC* backBufferDesc);
  void OnD3D10DestroyDevice();

  // Draws the page shown (the caller has cleared the back buffer).
  HRESULT OnRender(float elapsedTime);
  // Hands a window message to the page shown; true when one of its controls took it.
  bool MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  bool IsActive() const;
  // Showing the dialog opens it on the first page, refreshed from the current settings.
  void SetActive(bool active);
  // Fills the first page's controls from the framework's current device settings and
  // its enumeration of displays, modes, multisample counts and renderers.
  HRESULT Refresh();

  // The first page.
  CDXUTDialog* GetDialogControl();
  // The second page (keep or revert a new display mode), for tests.
  CDXUTDialog* GetRevertDialogControl();
  // Whether the second page is the one shown.
  bool IsShowingRevertPage() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
