// SPDX-License-Identifier: MIT
// Wording and text clean-up shared by the contrast grid and its exports.
#pragma once

#include <string>
#include <string_view>

#include "core/contrastgrid/contrastgrid.h"

namespace tintora::contrastgrid::detail {

// The shortest text that reads back as the number ("4.5", "3"), in any locale.
std::string NumberText(double value);
// Well-formed UTF-8 without control characters: each malformed byte becomes
// U+FFFD and each control character a space, so that a name cannot break a
// page, a table row or a sentence.
std::string CleanText(std::string_view text);

}  // namespace tintora::contrastgrid::detail
