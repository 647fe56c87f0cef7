// The framework's exit codes (DXUTGetExitCode), the same on every platform.
#pragma once

constexpr int kExitNoDevice = 1;
constexpr int kExitNoOpenGl = 2;
constexpr int kExitNoAcceptableConfiguration = 3;
constexpr int kExitDeviceCreationFailed = 6;
constexpr int kExitCreateCallbackFailed = 8;
constexpr int kExitResizeCallbackFailed = 9;
// Our own: -screenshot:FILE was asked for and could not be written.
constexpr int kExitScreenshotNotWritten = 11;
