// SPDX-License-Identifier: MIT
// What the readers of every kind share (internal).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "colour/rgb.h"

namespace tintora::formats {

// No colour text is longer than this; longer values are not looked at.
inline constexpr std::size_t kLongestColourValue = 1000;

struct ColourVerdict {
  std::optional<Rgb> colour;
  bool mapped = false;
  std::string reason;  // why it is no colour
};

// A variable's value read as one colour: a trailing "!important" (and for
// Sass and Less, "!default" and "!global") left out. The reason names what
// the value is when it is a known kind of non-colour: a var() reference, a
// reference to another variable, a gradient.
ColourVerdict ReadColourValue(std::string_view value, bool sassOrLess);

// A value as the summary shows it: blanks run together, at most 60 bytes
// (cut on a character boundary, "..." added).
std::string ShortValue(std::string_view value);

}  // namespace tintora::formats
