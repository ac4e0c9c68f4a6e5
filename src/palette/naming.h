// SPDX-License-Identifier: MIT
// The name a colour gets when it is added to a palette.
#pragma once

#include <string>

#include "colour/rgb.h"

namespace tintora::saved {

// The colour's CSS name when it has one among the 140 of the colour module
// (the first in alphabetical order when it has two: "aqua" before "cyan",
// "fuchsia" before "magenta"). Otherwise words from its OKLCh coordinates,
// lower-case ASCII separated by single spaces:
//   lightness  L < 0.30 "very dark", < 0.45 "dark", < 0.70 none,
//              < 0.85 "light", else "pale";
//   chroma     C < 0.025: a grey: "near black" (L < 0.20), "near white"
//              (L > 0.96), else the lightness word and "grey";
//              C < 0.07: "greyish" between the lightness and the hue word;
//   hue h      [15, 42) "red", [42, 80) "orange", [80, 120) "yellow",
//              [120, 138) "yellow-green", [138, 175) "green", [175, 235)
//              "cyan", [235, 280) "blue", [280, 310) "violet", [310, 345)
//              "magenta", else "rose"; an orange below L 0.60 is "brown"
//              and a yellow below L 0.65 "olive".
// Deterministic and independent of the locale; the user can rename any
// entry.
std::string NameFor(const Rgb& colour);

// The CSS name of exactly this colour, or an empty text.
std::string CssNameOf(const Rgb& colour);

}  // namespace tintora::saved
