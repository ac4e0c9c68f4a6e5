// SPDX-License-Identifier: MIT
// GIMP palettes (.gpl): a "GIMP Palette" line, a "Name:" line, optional
// "Columns:" and "#" comment lines, then one "red green blue<tab>name" line
// a colour.
#pragma once

#include <string>
#include <string_view>

#include "formats/palettedata.h"

namespace tintora::formats {

// Whether the text begins as a GIMP palette does (after an optional byte
// order mark and blanks).
bool LooksLikeGimpPalette(std::string_view text);

// The palette as GIMP writes one: "%3d %3d %3d\t<name>" for each colour.
std::string WriteGimpPalette(const PaletteData& palette);

}  // namespace tintora::formats
