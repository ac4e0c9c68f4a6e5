// SPDX-License-Identifier: MIT
// File names for palettes, made from the palettes' names.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tintora::saved {

// A file name stem that is safe on any POSIX file system and readable: the
// name cleaned (CleanText), with "/", "\" and control characters replaced by
// "_", leading dots dropped (no hidden files, no "." or ".."), cut to at most
// 100 bytes on a UTF-8 character boundary, blanks at the ends trimmed;
// "palette" when nothing is left.
std::string SafeFileStem(std::string_view paletteName);

// "<stem>.gpl", or "<stem> 2.gpl", "<stem> 3.gpl", ... : the first that
// `taken` says is free. `taken` is asked with whole file names; callers
// compare case-insensitively when the file system might.
std::string UniqueFileName(std::string_view paletteName, const std::function<bool(const std::string&)>& taken);

}  // namespace tintora::saved
