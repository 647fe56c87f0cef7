// Files dropped on a window, handed over as Windows does: WM_DROPFILES carries an HDROP
// that DragQueryFileW reads and the receiver releases with DragFinish. A window gets
// drops only once it has called DragAcceptFiles.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/types.h"

// DragQueryFileW's index that asks for the number of files.
constexpr UINT kDropFileCount = 0xFFFFFFFF;

// A drop of paths (UTF-16, in the order they were dropped), for WM_DROPFILES.
HDROP NewDrop(std::vector<std::u16string> paths);

// index kDropFileCount: the number of files. Otherwise, with a null buffer, the length of
// file `index`'s path in code units (without the NUL); with a buffer, copies as much of
// the path as fits in bufferLength - 1 code units, ends it with a NUL, and returns the
// code units copied. 0 for an index past the last file.
UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT bufferLength);

// Releases the drop; the handle is invalid afterwards.
void DragFinish(HDROP drop);

// Whether the window receives WM_DROPFILES (implemented with the window registry, in
// library win32_sdl, and by the browser's framework for its canvas). Windows accept no
// drops until they ask for them.
void DragAcceptFiles(HWND window, BOOL accept);
bool AcceptsDroppedFiles(HWND window);
