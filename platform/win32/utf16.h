// UTF-16 <-> UTF-8 conversion for paths and message texts. A byte that is not part of
// valid UTF-8 becomes an unpaired surrogate (U+DC80 to U+DCFF, as Python's surrogateescape
// does), which is shown as U+FFFD: a path made of such bytes is then known to be no exact
// name, rather than taken for the name with U+FFFD in it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/types.h"

// For showing: an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);
// For opening: the UTF-8 of text, or nothing when it holds an unpaired surrogate (a name
// that was not valid UTF-8, or a cut one), which would name another file.
std::optional<std::string> ExactUtf8(std::u16string_view text);

// Length of a NUL-terminated UTF-16 string, in code units.
std::size_t Utf16Length(const WCHAR* text);
