// SPDX-License-Identifier: MIT
// A palette as the file formats see it: a name and an ordered list of named
// colours. It maps one to one onto the saved palettes: the palette's name, and
// each entry's name and colour in the palette's order.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "colour/rgb.h"

namespace tintora::formats {

// Where an imported colour came from in its file. Everything is empty or 0
// for a colour that was not imported, and where the file's kind does not
// tell it (GIMP palettes have no places).
struct ColourSource {
  int line = 0;             // 1-based line of the declaration
  std::size_t offset = 0;   // the colour's text in the file, in bytes: "#0d6efd" without "!default",
  std::size_t length = 0;   // or one argument of light-dark(); for design tokens, the "$value":
                            // a string's characters inside its quotes, or the object whole;
                            // length 0 when unknown
  // The rule or at-rule around the declaration, blanks run together, the
  // outer one first: ":root", "[data-bs-theme=dark]",
  // "@media (prefers-color-scheme: dark) :root", "@theme"; empty at the top
  // level (Sass and Less variables). For design tokens, the group's path.
  std::string context;
  // The name as the file declares it, with its sigil: "--primary", "$blue",
  // "@blue"; for design tokens the token's path ("color.blue"). Empty for a
  // colour that no name declares (a value written in a rule).
  std::string declared;
  // For an alias ("--link: var(--primary)", "$primary: $blue",
  // "{color.blue}"): the imported name of the colour it follows ("primary").
  std::string aliasOf;
  // The value lay beyond sRGB, and its 8-bit colour is not what its
  // channels round to.
  bool mapped = false;

  friend bool operator==(const ColourSource&, const ColourSource&) = default;
};

struct NamedColour {
  std::string name;  // UTF-8, as the user typed it
  Rgb colour;
  ColourSource source{};

  // Two entries are the same when they name the same colour alike: a
  // palette is its names and colours, wherever they were read from.
  friend bool operator==(const NamedColour& a, const NamedColour& b) {
    return a.name == b.name && a.colour == b.colour;
  }
};

struct PaletteData {
  std::string name;  // UTF-8; may be empty
  std::vector<NamedColour> colours;

  friend bool operator==(const PaletteData&, const PaletteData&) = default;
};

}  // namespace tintora::formats
