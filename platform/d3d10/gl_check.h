// Reporting OpenGL errors: what failed and why, once, on stderr.
#pragma once

#include "platform/d3d10/gl_api.h"

#include "platform/win32/hresult.h"

// Takes every pending GL error; when there was one, prints "d3d10: <operation>: <errors>"
// and returns false.
bool GlSucceeded(const char* operation);

// As GlSucceeded, as a result: S_OK, E_OUTOFMEMORY for GL_OUT_OF_MEMORY, E_FAIL otherwise.
HRESULT GlResult(const char* operation);

// Errors left by GL calls outside the device, so that they are not taken for the device's:
// prints them as such (with the operation about to run) and clears them.
void ReportEarlierGlErrors(const char* operation);

// Clears pending GL errors without a word (for errors already reported once).
void DiscardGlErrors();

// Prints "d3d10: <message>" on stderr.
void ReportDeviceError(const char* format, ...) __attribute__((format(printf, 1, 2)));
