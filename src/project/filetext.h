// SPDX-License-Identifier: MIT
// What the writers of a project's file share: names as the file writes them,
// and the check that a changed file still reads as it should.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "colour/rgb.h"
#include "formats/import.h"

namespace tintora::project {

// A character of a CSS, Sass or Less name (ASCII letters, digits, "-", "_",
// and every non-ASCII byte).
bool NameCharacter(char c);

// Whether two declared names are the same: Sass takes "-" and "_" as one.
bool SameName(std::string_view a, std::string_view b);

// The kind of name a declaration has: "--", "$" or "@"; empty for a token.
std::string_view Sigil(std::string_view declared);

// Whether following the colour's aliases reaches the one named `target` in
// the theme (a chain too long to follow counts as reaching).
bool Reaches(const formats::ImportResult& file, const formats::NamedColour* colour, std::string_view target,
             bool dark);

// Whether the text after an edit reads as before but for the changed colour
// (at `index` of the dark or light list), which must be `colour` now, and
// what follows it; `why` says what else would change.
bool ReadsBack(const formats::ImportResult& before, const formats::ImportResult& after, bool inDark,
               std::size_t index, const Rgb& colour, std::string& why);

}  // namespace tintora::project
