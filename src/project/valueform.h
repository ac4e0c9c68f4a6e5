// SPDX-License-Identifier: MIT
// A colour written into a project's file where another stood, in that
// value's own form, so that the line reads as if its author had typed it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "colour/rgb.h"

namespace tintora::project {

// Whether the file writes its hexadecimal codes in upper case: the case that
// most of its codes with letters use ("#0D6EFD" against "#0d6efd"); lower
// case where none has a letter or the two are even.
bool UpperHexIn(std::string_view text);

// `colour` in the form of `old`, a CSS colour value as the file has it:
//  - "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" stay hex in the same letter
//    case, with three or four digits where the colour allows it, else six or
//    eight (the alpha digits kept);
//  - rgb(), rgba(), hsl(), hsla(), hwb(), lab(), lch(), oklab(), oklch() and
//    color() keep their function name as written, commas or blanks, every
//    byte between the channels, each channel's unit (a percentage stays a
//    percentage, an angle keeps deg, rad, grad or turn) and the alpha as it
//    was; each channel has as many decimals as the old one had, and more
//    where that is needed to stay on the same 8-bit colour;
//  - anything else (a name, color-mix(), a relative colour, calc()) becomes
//    "#rrggbb" in the case `upperHex` tells.
// What is returned always reads back as exactly `colour`.
std::string InSameForm(std::string_view old, const Rgb& colour, bool upperHex);

// The same for a design token's "$value" as the file has it: a string's
// characters (a CSS colour, as above), or the object of the format's colour
// type, whose "components" are written anew in its "colorSpace" (each with
// as many decimals as before, and more where the colour needs them) and whose
// "hex" follows in its own case; every other byte of the object, "alpha"
// among them, stays. An object this cannot keep becomes nothing: the caller
// writes "#rrggbb" as a string instead.
std::optional<std::string> TokenValueInSameForm(std::string_view old, const Rgb& colour, bool upperHex);

}  // namespace tintora::project
