// SPDX-License-Identifier: MIT
// The commands about the user's saved palettes: `tintora palette ...` and
// `tintora grid`. They read and write the palettes as the window does, through
// the palette store (its lock, its atomic writes), with Qt Core but no window
// system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "formats/palettedata.h"

namespace tintora::cli {

// tintora palette list|show|export|import ...
Outcome PaletteCommand(const std::vector<std::string>& arguments);
// tintora grid NAME [--level LEVEL] [--json]
Outcome GridCommand(const std::vector<std::string>& arguments);
// The palettes' names, one a line, for shell completion.
Outcome PaletteNames();
// Adds the colours to the palette of that name as one change (all of them
// or none), or makes a new palette of that name with them. `said` gets
// "Saved 11 colours in 'Brand'."; the error, or nothing.
std::optional<std::string> SaveColours(const std::string& name, const formats::PaletteData& colours,
                                       std::string& said);

}  // namespace tintora::cli
