// SPDX-License-Identifier: MIT
// The 140 colour names that HTML and CSS accept, with their codes.
#pragma once

#include <array>

namespace tintora {

inline constexpr int kNameCount = 140;

// The names in alphabetical order, as the names screen's list shows them; a
// name's list index addresses its code.
extern const std::array<const char*, kNameCount> ColourNames;
// The code of each name, parallel to ColourNames.
extern const std::array<const char*, kNameCount> ColourNameCodes;

}  // namespace tintora
