// SPDX-License-Identifier: MIT
#include "colour/oklab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintora {

bool LinearRgb::inGamut(double tolerance) const {
  const auto in = [tolerance](double v) { return v >= -tolerance && v <= 1 + tolerance; };
  return in(r) && in(g) && in(b);
}

double SrgbToLinear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LinearToSrgb(double linear) {
  const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return 255 * c;
}

LinearRgb ToLinear(const Rgb& colour) {
  return {SrgbToLinear(colour.red), SrgbToLinear(colour.green), SrgbToLinear(colour.blue)};
}

Rgb FromLinearRounded(const LinearRgb& linear) {
  const auto channel = [](double v) {
    return static_cast<int>(std::lround(std::clamp(LinearToSrgb(std::clamp(v, 0.0, 1.0)), 0.0, 255.0)));
  };
  return {channel(linear.r), channel(linear.g), channel(linear.b)};
}

// Björn Ottosson's matrices from linear sRGB through cone responses to OKLab.
OkLab LinearToOkLab(const LinearRgb& c) {
  const double l = std::cbrt(0.4122214708 * c.r + 0.5363325363 * c.g + 0.0514459929 * c.b);
  const double m = std::cbrt(0.2119034982 * c.r + 0.6806995451 * c.g + 0.1073969566 * c.b);
  const double s = std::cbrt(0.0883024619 * c.r + 0.2817188376 * c.g + 0.6299787005 * c.b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

LinearRgb OkLabToLinear(const OkLab& lab) {
  const double l = std::pow(lab.L + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
  const double m = std::pow(lab.L - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
  const double s = std::pow(lab.L - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
  return {4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s,
          -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s,
          -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s};
}

OkLab ToOkLab(const Rgb& colour) { return LinearToOkLab(ToLinear(colour)); }

OkLch ToOkLch(const OkLab& lab) {
  double h = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
  if (h < 0) h += 360;
  return {lab.L, std::hypot(lab.a, lab.b), h};
}

OkLab FromOkLch(const OkLch& lch) {
  const double rad = lch.h * std::numbers::pi / 180;
  return {lch.L, lch.C * std::cos(rad), lch.C * std::sin(rad)};
}

}  // namespace tintora
