// SPDX-License-Identifier: MIT
// The OKLab colour model (and its polar form OKLCh) that CSS Color 4 uses:
// perceptual lightness L from 0 (black) to 1 (white), chroma and hue; and
// the sRGB it starts from: its transfer function and its primaries in CIE
// XYZ (D65). The one place of these conversions: the CSS colour functions
// read through them too (colourspaces.h).
#pragma once

#include "colour/matrix3.h"
#include "colour/rgb.h"

namespace tintora {

// Linear sRGB to CIE XYZ (D65) and back: CSS Color 4's published matrices.
inline constexpr linear::Mat3 kSrgbToXyz{{{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
                                          {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
                                          {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
inline constexpr linear::Mat3 kXyzToSrgb{{{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
                                          {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
                                          {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};

// The sRGB transfer function on 0 to 1, extended to values beyond it by
// symmetry: encoded to linear light and back.
double SrgbDecode(double encoded);
double SrgbEncode(double linear);

// CIE XYZ (D65) to OKLab and back.
linear::Vec3 XyzToOkLab(const linear::Vec3& xyz);
linear::Vec3 OkLabToXyz(const linear::Vec3& lab);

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
