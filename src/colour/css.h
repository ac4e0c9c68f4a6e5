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
CssReading ReadCssColour(std::string_view text);

// An opaque colour from a CSS colour value: "#rgb", "#rrggbb" and "#rgbf" /
// "#rrggbbff"; rgb()/rgba() and hsl()/hsla() in the comma and the space
// syntaxes, with an optional alpha that must be opaque; oklch() (outside the
// sRGB gamut each channel is clipped); the 148 named colours. Any case, with
// blanks around it and one trailing ";". Nothing for anything else, for a
// colour that is not opaque, and for "transparent" and "currentColor".
// The same as ReadCssColour(text).colour.
std::optional<Rgb> ParseCssColour(std::string_view text);

// The colour written for a stylesheet. Each reads back to exactly the same
// 8-bit colour.
std::string CssHex(const Rgb& colour);    // "#FF8000"
std::string CssRgb(const Rgb& colour);    // "rgb(255 128 0)"
std::string CssHsl(const Rgb& colour);    // "hsl(30.1 100% 50%)": at most one decimal
std::string CssOklch(const Rgb& colour);  // "oklch(73.19% 0.1858 52.98)"
// A colour and a background as a declaration pair.
std::string CssPair(const Rgb& fore, const Rgb& back);  // "color: #FFFFFF; background-color: #000000;"

}  // namespace tintora
