// SPDX-License-Identifier: MIT
// The OKLab colour model (and its polar form OKLCh) that CSS Color 4 uses:
// perceptual lightness L from 0 (black) to 1 (white), chroma and hue.
#pragma once

#include "colour/rgb.h"

namespace tintora {

struct OkLab {
  double L = 0, a = 0, b = 0;
};
struct OkLch {
  double L = 0, C = 0, h = 0;  // h in degrees, 0 to 360
};
// Linear-light sRGB, each channel nominally 0 to 1 (outside for colours
// beyond the sRGB gamut).
struct LinearRgb {
  double r = 0, g = 0, b = 0;
  bool inGamut(double tolerance = 1e-9) const;
};

double SrgbToLinear(int channel);     // 0 to 255 -> 0 to 1
double LinearToSrgb(double linear);   // 0 to 1 -> 0 to 255, unrounded, unclamped
LinearRgb ToLinear(const Rgb& colour);
Rgb FromLinearRounded(const LinearRgb& linear);  // clamped to 0..1, rounded to 8 bits

OkLab LinearToOkLab(const LinearRgb& linear);
LinearRgb OkLabToLinear(const OkLab& lab);
OkLab ToOkLab(const Rgb& colour);
OkLch ToOkLch(const OkLab& lab);
OkLab FromOkLch(const OkLch& lch);

}  // namespace tintora
