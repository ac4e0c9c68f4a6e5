// SPDX-License-Identifier: MIT
// Colours as CSS writes them: the forms a stylesheet takes, read and written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "colour/rgb.h"

namespace tintora {

// What reading a CSS colour value gave.
struct CssReading {
  std::optional<Rgb> colour;  // the 8-bit sRGB colour, when the text is an opaque colour Tintora takes
  bool mapped = false;        // the colour lay outside sRGB and was mapped into it
  std::string reason;         // when there is no colour: why, short, lower case ("not opaque", "not a colour Tintora reads", "needs a document: var()")
};

// A CSS colour value as CSS Color 4 and 5 write it: "#rgb", "#rgba",
// "#rrggbb", "#rrggbbaa"; rgb()/rgba() and hsl()/hsla() (also with commas),
// hwb(), lab(), lch(), oklab(), oklch(); color() in srgb, srgb-linear,
// display-p3, a98-rgb, prophoto-rgb, rec2020, xyz, xyz-d50 and xyz-d65;
// color-mix() in any of those spaces (and hsl, hwb, lab, lch, oklab, oklch)
// with its hue interpolation methods; relative colours ("rgb(from #ff8000 r g
// calc(b + 20))"), nested; the 148 names. Channels take numbers, percentages,
// angles, none, calc(), min(), max(), clamp(), e and pi; comments stand
// where CSS allows them; names and keywords in any case; blanks around and one
// trailing ";". A colour outside sRGB is mapped into it with CSS Color 4's
// gamut mapping (and marked mapped). Refused with a reason: colours that are
// not opaque (transparent too), values that need a document (currentColor,
// system colours, light-dark(), var(), env(), attr(), inherit and the like),
// numbers beyond a double's range, more than 2000 characters (blanks around
// not counted), functions nested more than 24 deep, and anything else.
CssReading ReadCssColour(std::string_view text);

// The same as ReadCssColour(text).colour.
std::optional<Rgb> ParseCssColour(std::string_view text);

// The colour written for a stylesheet. Each reads back to exactly the same
// 8-bit colour.
std::string CssHex(const Rgb& colour);    // "#FF8000"
std::string CssRgb(const Rgb& colour);    // "rgb(255 128 0)"
std::string CssHsl(const Rgb& colour);    // "hsl(30.1 100% 50%)": at most one decimal
std::string CssOklch(const Rgb& colour);  // "oklch(73.19% 0.1858 52.98)"
std::string CssLab(const Rgb& colour);    // "lab(67.8168 45.4883 74.8406)"
std::string CssOklab(const Rgb& colour);  // "oklab(73.1895% 0.111859 0.148359)"
std::string CssHwb(const Rgb& colour);    // "hwb(30.12 0% 0%)"
std::string CssDisplayP3(const Rgb& colour);  // "color(display-p3 0.93612 0.52902 0.19873)"
// A colour and a background as a declaration pair.
std::string CssPair(const Rgb& fore, const Rgb& back);  // "color: #FFFFFF; background-color: #000000;"

}  // namespace tintora
