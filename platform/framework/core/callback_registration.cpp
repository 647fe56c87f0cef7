// The ten DXUTSetCallback* functions: each stores its function and user context.
#include "platform/framework/core/callbacks.h"

// Fills the Callbacks object returned by FrameworkCallbacks(), one function and context pair per
// setter, replacing whatever was there. A pair left unset stays null, its default in callbacks.h,
// and the device code skips a null callback. Only the context pointer is stored, so the object
// behind it must live as long as the callback can run.
void DXUTSetCallbackD3D10DeviceAcceptable(LPDXUTCALLBACKISD3D10DEVICEACCEPTABLE callback,
                                          void* userContext) {
  FrameworkCallbacks().acceptDevice = callback;
  FrameworkCallbacks().acceptDeviceContext = userContext;
}

// ChangeDevice runs this callback on its own copy of the settings before moving the device to
// them; a false return ends the change with E_ABORT.
void DXUTSetCallbackDeviceChanging(LPDXUTCALLBACKMODIFYDEVICESETTINGS callback, void* userContext) {
  FrameworkCallbacks().adjustSettings = callback;
  FrameworkCallbacks().adjustSettingsContext = userContext;
}

void DXUTSetCallbackD3D10DeviceCreated(LPDXUTCALLBACKD3D10DEVICECREATED callback,
                                       void* userContext) {
  FrameworkCallbacks().deviceCreated = callback;
  FrameworkCallbacks().deviceCreatedContext = userContext;
}

// On a new device this callback runs last, once the views are bound; a failed result makes
// CallNewDeviceCallbacks abandon the device.
void DXUTSetCallbackD3D10SwapChainResized(LPDXUTCALLBACKD3D10SWAPCHAINRESIZED callback,
                                          void* userContext) {
  FrameworkCallbacks().swapChainResized = callback;
  FrameworkCallbacks().swapChainResizedContext = userContext;
}

void DXUTSetCallbackD3D10SwapChainReleasing(LPDXUTCALLBACKD3D10SWAPCHAINRELEASING callback,
                                            void* userContext) {
  FrameworkCallbacks().swapChainReleasing = callback;
  FrameworkCallbacks().swapChainReleasingContext = userContext;
}

// Due once the created step has succeeded, and a null created callback counts as success, so this
// one runs even when registered alone.
void DXUTSetCallbackD3D10DeviceDestroyed(LPDXUTCALLBACKD3D10DEVICEDESTROYED callback,
                                         void* userContext) {
  FrameworkCallbacks().deviceDestroyed = callback;
  FrameworkCallbacks().deviceDestroyedContext = userContext;
}

void DXUTSetCallbackFrameMove(LPDXUTCALLBACKFRAMEMOVE callback, void* userContext) {
  FrameworkCallbacks().frameMove = callback;
  FrameworkCallbacks().frameMoveContext = userContext;
}

void DXUTSetCallbackD3D10FrameRender(LPDXUTCALLBACKD3D10FRAMERENDER callback, void* userContext) {
  FrameworkCallbacks().frameRender = callback;
  FrameworkCallbacks().frameRenderContext = userContext;
}

void DXUTSetCallbackMsgProc(LPDXUTCALLBACKMSGPROC callback, void* userContext) {
  FrameworkCallbacks().messageProc = callback;
  FrameworkCallbacks().messageProcContext = userContext;
}

void DXUTSetCallbackKeyboard(LPDXUTCALLBACKKEYBOARD callback, void* userContext) {
  FrameworkCallbacks().keyboard = callback;
  FrameworkCallbacks().keyboardContext = userContext;
}
