// SPDX-License-Identifier: MIT
// A saved palette: a named, ordered list of named 8-bit sRGB colours, as the
// user keeps them between sessions (not the fixed browser-safe tables of the
// palettes screen, which live in core/palettes).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/rgb.h"

namespace tintora::saved {

// One colour of a palette. Names are valid UTF-8 without control characters
// or surrounding blanks (see CleanText); an empty name is allowed.
struct Swatch {
  std::string name;
  Rgb colour;
  friend bool operator==(const Swatch&, const Swatch&) = default;
};

struct Palette {
  std::string name;                   // the palette's own name, shown in the chooser
  int columns = 0;                    // how many columns a viewer shows (0: its choice)
  std::vector<std::string> comments;  // the file's comment lines, kept when it is rewritten
  std::vector<Swatch> swatches;
  friend bool operator==(const Palette&, const Palette&) = default;
};

// Text made fit for a name on one line of a palette file: invalid UTF-8
// sequences become U+FFFD, control characters (C0, DEL, C1) become spaces,
// and blanks at either end are dropped. Idempotent.
std::string CleanText(std::string_view text);

// The index of the entry holding `colour`, or nothing. When a hand-edited
// file holds the colour twice, the first entry.
std::optional<std::size_t> FindColour(const Palette& palette, const Rgb& colour);

}  // namespace tintora::saved
