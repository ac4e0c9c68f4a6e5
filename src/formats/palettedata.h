// SPDX-License-Identifier: MIT
// A palette as the file formats see it: a name and an ordered list of named
// colours. It maps one to one onto the saved palettes: the palette's name, and
// each entry's name and colour in the palette's order.
#pragma once

#include <string>
#include <vector>

#include "colour/rgb.h"

namespace tintora::formats {

struct NamedColour {
  std::string name;  // UTF-8, as the user typed it
  Rgb colour;

  friend bool operator==(const NamedColour&, const NamedColour&) = default;
};

struct PaletteData {
  std::string name;  // UTF-8; may be empty
  std::vector<NamedColour> colours;

  friend bool operator==(const PaletteData&, const PaletteData&) = default;
};

}  // namespace tintora::formats
