// The ten DXUTSetCallback* functions: each stores its function and user context.
#include "platform/framework/framework_data.h"

// Keeps the program's callbacks in the state reached through Framework(), each as a function with
// the context pointer given beside it. The setters only store: none of them calls the function,
// checks it or reports a result. Registering again overwrites the earlier pair, and passing null
// clears the function. The context is kept as a bare pointer, so what it points to must stay alive
// while the callback can run.
void DXUTSetCallbackD3D10DeviceAcceptable(LPDXUTCALLBACKISD3D10DEVICEACCEPTABLE callback,
                                          void* userContext) {
  Framework().callbacks.acceptDevice = callback;
  Framework().callbacks.acceptDeviceContext = userContext;
}

void DXUTSetCallbackDeviceChanging(LPDXUTCALLBACKMODIFYDEVICESETTINGS callback, void* userContext) {
  Framework().callbacks.adjustSettings = callback;
  Framework().callbacks.adjustSettingsContext = userContext;
}

void DXUTSetCallbackD3D10DeviceCreated(LPDXUTCALLBACKD3D10DEVICECREATED callback,
                                       void* userContext) {
  Framework().callbacks.deviceCreated = callback;
  // Written along with the function, even when null, so that a context from an earlier
  // registration is not paired with the new function.
  Framework().callbacks.deviceCreatedContext = userContext;
}

void DXUTSetCallbackD3D10SwapChainResized(LPDXUTCALLBACKD3D10SWAPCHAINRESIZED callback,
                                          void* userContext) {
  Framework().callbacks.swapChainResized = callback;
  Framework().callbacks.swapChainResizedContext = userContext;
}

void DXUTSetCallbackD3D10SwapChainReleasing(LPDXUTCALLBACKD3D10SWAPCHAINRELEASING callback,
                                            void* userContext) {
  Framework().callbacks.swapChainReleasing = callback;
  Framework().callbacks.swapChainReleasingContext = userContext;
}

void DXUTSetCallbackD3D10DeviceDestroyed(LPDXUTCALLBACKD3D10DEVICEDESTROYED callback,
                                         void* userContext) {
  Framework().callbacks.deviceDestroyed = callback;
  Framework().callbacks.deviceDestroyedContext = userContext;
}

// Touches the frame-move pair alone; as no setter reads or changes another's pair, the order of
// registrations does not matter.
void DXUTSetCallbackFrameMove(LPDXUTCALLBACKFRAMEMOVE callback, void* userContext) {
  Framework().callbacks.frameMove = callback;
  Framework().callbacks.frameMoveContext = userContext;
}

void DXUTSetCallbackD3D10FrameRender(LPDXUTCALLBACKD3D10FRAMERENDER callback, void* userContext) {
  Framework().callbacks.frameRender = callback;
  Framework().callbacks.frameRenderContext = userContext;
}

void DXUTSetCallbackMsgProc(LPDXUTCALLBACKMSGPROC callback, void* userContext) {
  Framework().callbacks.messageProc = callback;
  Framework().callbacks.messageProcContext = userContext;
}

void DXUTSetCallbackKeyboard(LPDXUTCALLBACKKEYBOARD callback, void* userContext) {
  Framework().callbacks.keyboard = callback;
  Framework().callbacks.keyboardContext = userContext;
}
