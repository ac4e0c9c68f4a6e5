// SPDX-License-Identifier: MIT
// The names screen's colour names (from the colour module) and the order in
// which their patches stand in its grid.
#pragma once

#include <array>

#include "colour/namedcolours.h"

namespace tintora::names {

using tintora::ColourNameCodes;
using tintora::ColourNames;
using tintora::kNameCount;

// Entry p - 1 is the name number (list index + 1) of the patch at grid
// position p (1 to 140), positions running row by row, ten to a row.
extern const std::array<int, kNameCount> PatchOrder;

}  // namespace tintora::names
