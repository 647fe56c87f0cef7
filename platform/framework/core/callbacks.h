// The ten callbacks the program registered, with their user contexts: kept by each
// platform's framework state, filled by DXUTSetCallback* (callback_registration.cpp).
#pragma once

#include "platform/framework/framework.h"

struct Callbacks {
  LPDXUTCALLBACKISD3D10DEVICEACCEPTABLE acceptDevice = nullptr;
  void* acceptDeviceContext = nullptr;
  LPDXUTCALLBACKMODIFYDEVICESETTINGS adjustSettings = nullptr;
  void* adjustSettingsContext = nullptr;
  LPDXUTCALLBACKD3D10DEVICECREATED deviceCreated = nullptr;
  void* deviceCreatedContext = nullptr;
  LPDXUTCALLBACKD3D10SWAPCHAINRESIZED swapChainResized = nullptr;
  void* swapChainResizedContext = nullptr;
  LPDXUTCALLBACKD3D10SWAPCHAINRELEASING swapChainReleasing = nullptr;
  void* swapChainReleasingContext = nullptr;
  LPDXUTCALLBACKD3D10DEVICEDESTROYED deviceDestroyed = nullptr;
  void* deviceDestroyedContext = nullptr;
  LPDXUTCALLBACKFRAMEMOVE frameMove = nullptr;
  void* frameMoveContext = nullptr;
  LPDXUTCALLBACKD3D10FRAMERENDER frameRender = nullptr;
  void* frameRenderContext = nullptr;
  LPDXUTCALLBACKMSGPROC messageProc = nullptr;
  void* messageProcContext = nullptr;
  LPDXUTCALLBACKKEYBOARD keyboard = nullptr;
  void* keyboardContext = nullptr;
};

// The framework's callbacks (made with its state on first use).
Callbacks& FrameworkCallbacks();
