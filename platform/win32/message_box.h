// MessageBoxW with the Windows style bits and results. Implemented over SDL's message
// boxes (library win32_sdl); ORBITAL_VIEWER_MESSAGES=stderr turns every box into one
// line "caption: text" on stderr that answers IDOK at once.
#pragma once

#include "platform/win32/types.h"

// Buttons (the low four bits of type).
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;

// Icons.
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;

// Default button (0 = the first).
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;

// Modality; every box here is modal for the calling thread.
constexpr UINT MB_APPLMODAL = 0x00000000;
constexpr UINT MB_SYSTEMMODAL = 0x00001000;
constexpr UINT MB_TASKMODAL = 0x00002000;
constexpr UINT MB_SETFOREGROUND = 0x00010000;
constexpr UINT MB_TOPMOST = 0x00040000;

// Results: the button the user chose.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows a modal box and waits until the user has chosen a button; returns that button's
// ID (closing the box counts as Cancel where there is one, otherwise as the only or last
// button). owner may be null; a non-null owner keeps the box above that window. text and
// caption are NUL-terminated UTF-16 and are shown exactly as given; a null caption shows
// "Error". Returns 0 when no box can be shown (no display): the text then goes to stderr.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
