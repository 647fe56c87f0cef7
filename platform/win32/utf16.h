// UTF-16 <-> UTF-8 conversion for paths and message texts; bad sequences become U+FFFD.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/types.h"

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// Length of a NUL-terminated UTF-16 string, in code units.
std::size_t Utf16Length(const WCHAR* text);
