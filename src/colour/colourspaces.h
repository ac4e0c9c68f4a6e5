// SPDX-License-Identifier: MIT
// The colour spaces CSS names, conversions between them through CIE XYZ
// (D65), and the mapping of a colour into the sRGB gamut that CSS uses.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "colour/rgb.h"

namespace tintora {

enum class ColourSpace {
  Srgb,         // gamma-encoded, 0 to 1
  SrgbLinear,   // 0 to 1
  DisplayP3,    // 0 to 1
  A98Rgb,       // 0 to 1
  ProPhotoRgb,  // 0 to 1
  Rec2020,      // 0 to 1
  XyzD50,
  XyzD65,
  Lab,    // L 0 to 100, a, b (D50)
  Lch,    // L 0 to 100, C, h in degrees
  OkLab,  // L 0 to 1, a, b
  OkLch,  // L 0 to 1, C, h in degrees
  Hsl,    // h in degrees, s and l 0 to 100
  Hwb,    // h in degrees, w and b 0 to 100
};

// The space of a name as color() and color-mix() write it ("display-p3",
// "xyz" for XYZ D65, "lab", ...), given in lower case.
std::optional<ColourSpace> ColourSpaceNamed(std::string_view name);
// Whether the space's third coordinate (first for hsl and hwb) is a hue.
bool IsPolar(ColourSpace space);
// The index of the hue among the three coordinates, or -1.
int HueIndex(ColourSpace space);

// A colour in a space; a coordinate that is NaN is missing (CSS's "none").
struct SpaceColour {
  ColourSpace space = ColourSpace::Srgb;
  std::array<double, 3> c{};
  double alpha = 1;
};

// The colour in another space. Missing coordinates count as zero; a hue
// that an achromatic colour does not have comes out missing.
SpaceColour Convert(const SpaceColour& colour, ColourSpace to);
// The same for mixing: besides, a missing coordinate comes out missing where
// the other space has an analogous one (a hue stays a hue, lightness stays
// lightness, red stays red).
SpaceColour ConvertForMixing(const SpaceColour& colour, ColourSpace to);

// The colour as gamma-encoded sRGB inside the gamut (0 to 1 each): as it is
// when it lies inside, else mapped with CSS Color 4's gamut mapping (a binary
// search on OKLCh chroma until the clipped colour lies within deltaE OK 0.02).
struct InGamut {
  std::array<double, 3> rgb{};
  bool mapped = false;  // the colour lay outside sRGB
};
// Nothing when the colour's coordinates are too large to convert.
std::optional<InGamut> MapIntoSrgb(const SpaceColour& colour);

// The 8-bit colour of in-gamut sRGB coordinates, each rounded to the nearest step.
Rgb ToRgb8(const std::array<double, 3>& srgb);

}  // namespace tintora
