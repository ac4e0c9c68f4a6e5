// SPDX-License-Identifier: MIT
// What the readers of every kind share (internal).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colour/rgb.h"
#include "formats/palettedata.h"

namespace tintora::formats {

// No colour text is longer than this; longer values are not looked at.
inline constexpr std::size_t kLongestColourValue = 1000;

struct ColourVerdict {
  std::optional<Rgb> colour;
  bool mapped = false;  // it lay beyond sRGB, and mapping changed its 8-bit colour
  std::string reason;   // why it is no colour
};

// The value without its trailing "!important" (and for Sass and Less,
// "!default" and "!global"), blanks around left out.
std::string_view WithoutFlags(std::string_view value, bool sassOrLess);

// A variable's value read as one colour: a trailing "!important" (and for
// Sass and Less, "!default" and "!global") left out. The reason names what
// the value is when it is a known kind of non-colour: a var() reference, a
// reference to another variable, a gradient.
ColourVerdict ReadColourValue(std::string_view value, bool sassOrLess);

// Gives the colours the names, each that repeats an earlier one with a
// suffix (KeepApart); tells how many got one.
int NameApart(std::vector<NamedColour>& colours, std::vector<std::string> names);

// A value as the summary shows it: blanks run together, at most `longest`
// bytes (cut on a character boundary, "..." added). Longest at least 4.
std::string ShortValue(std::string_view value, std::size_t longest = 60);

}  // namespace tintora::formats
