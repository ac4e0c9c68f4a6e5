// The 140 colour names that browsers accept, their codes, and the order in
// which their patches stand in the names screen's grid.
#pragma once

#include <array>

namespace tintora::names {

inline constexpr int kNameCount = 140;

// The names in alphabetical order, as the names screen's list shows them; a
// name's list index addresses its code.
extern const std::array<const char*, kNameCount> ColourNames;
// The code of each name, parallel to ColourNames.
extern const std::array<const char*, kNameCount> ColourNameCodes;
// Entry p - 1 is the name number (list index + 1) of the patch at grid
// position p (1 to 140), positions running row by row, ten to a row.
extern const std::array<int, kNameCount> PatchOrder;

}  // namespace tintora::names
