// SPDX-License-Identifier: MIT
#include "colour/oklab.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tintora {

// Converts colours between 8-bit sRGB, linear light, XYZ, OKLab and OKLCh. The way to OKLab is
// decode, matrix to LMS, cube roots, second matrix; the way back undoes these steps in reverse
// order. Values beyond the gamut pass through unclamped until FromLinearRounded, so a caller that
// must know whether a colour fits asks inGamut first, whose tolerance absorbs the rounding of the
// matrices.
bool LinearRgb::inGamut(double tolerance) const {
  const auto in = [tolerance](double v) { return v >= -tolerance && v <= 1 + tolerance; };
  return in(r) && in(g) && in(b);
}

namespace {

using linear::Apply;
using linear::Mat3;
using linear::Multiply;
using linear::Vec3;

// CSS Color 4's matrices of OKLab: XYZ (D65) to the cone responses LMS and
// back, and the cube roots of LMS to OKLab and back.
constexpr Mat3 kXyzToLms{{{0.819022437996703, 0.3619062600528904, -0.1288737815209879},
                         {0.0329836539323885, 0.9292868615863434, 0.0361446663506424},
                         {0.0481771893596242, 0.2642395317527308, 0.6335478284694309}}};
constexpr Mat3 kLmsToXyz{{{1.2268798758459243, -0.5578149944602171, 0.2813910456659647},
                         {-0.0405757452148008, 1.112286803280317, -0.0717110580655164},
                         {-0.0763729366746601, -0.4214933324022432, 1.5869240198367816}}};
constexpr Mat3 kLmsToOkLab{{{0.210454268309314, 0.7936177747023054, -0.0040720430116193},
                           {1.9779985324311684, -2.4285922420485799, 0.450593709617411},
                           {0.0259040424655478, 0.7827717124575296, -0.8086757549230774}}};
constexpr Mat3 kOkLabToLms{{{1.0, 0.3963377773761749, 0.2158037573099136},
                           {1.0, -0.1055613458156586, -0.0638541728258133},
                           {1.0, -0.0894841775298119, -1.2914855480194092}}};
// Linear sRGB straight to LMS and back, for the conversions of 8-bit colours.
constexpr Mat3 kSrgbToLms = Multiply(kXyzToLms, kSrgbToXyz);
// The right-hand matrix acts first: LMS to XYZ, then XYZ to sRGB. Swapping the arguments would
// still compile.
constexpr Mat3 kLmsToSrgb = Multiply(kXyzToSrgb, kLmsToXyz);

Vec3 Cubed(const Vec3& v) { return {v[0] * v[0] * v[0], v[1] * v[1] * v[1], v[2] * v[2] * v[2]}; }
// cbrt takes the negative responses that colours beyond the gamut can give; pow with 1/3 would
// return NaN.
Vec3 CubeRoots(const Vec3& v) { return {std::cbrt(v[0]), std::cbrt(v[1]), std::cbrt(v[2])}; }

}  // namespace

double SrgbDecode(double v) {
  const double a = std::abs(v);
  // The magnitude picks the branch and the sign is put back afterwards. Channels 0 to 10 take the
  // straight part, as 10 / 255 is about 0.0392; 11 is the first on the curve.
  return a <= 0.04045 ? v / 12.92 : std::copysign(std::pow((a + 0.055) / 1.055, 2.4), v);
}

double SrgbEncode(double v) {
  const double a = std::abs(v);
  return a <= 0.0031308 ? v * 12.92 : std::copysign(1.055 * std::pow(a, 1 / 2.4) - 0.055, v);
}

double SrgbToLinear(int channel) { return SrgbDecode(channel / 255.0); }
double LinearToSrgb(double linear) { return 255 * SrgbEncode(linear); }

LinearRgb ToLinear(const Rgb& colour) {
  return {SrgbToLinear(colour.red), SrgbToLinear(colour.green), SrgbToLinear(colour.blue)};
}

Rgb FromLinearRounded(const LinearRgb& linear) {
  const auto channel = [](double v) {
    // The inner clamp brings the colour into gamut, the outer one catches rounding in the
    // encoding. Linear 0.5 encodes to about 187.5 and rounds to 188.
    return static_cast<int>(std::lround(std::clamp(LinearToSrgb(std::clamp(v, 0.0, 1.0)), 0.0, 255.0)));
  };
  return {channel(linear.r), channel(linear.g), channel(linear.b)};
}

Vec3 XyzToOkLab(const Vec3& xyz) { return Apply(kLmsToOkLab, CubeRoots(Apply(kXyzToLms, xyz))); }
Vec3 OkLabToXyz(const Vec3& lab) { return Apply(kLmsToXyz, Cubed(Apply(kOkLabToLms, lab))); }

OkLab LinearToOkLab(const LinearRgb& c) {
  const Vec3 lab = Apply(kLmsToOkLab, CubeRoots(Apply(kSrgbToLms, {c.r, c.g, c.b})));
  return {lab[0], lab[1], lab[2]};
}

LinearRgb OkLabToLinear(const OkLab& lab) {
  const Vec3 rgb = Apply(kLmsToSrgb, Cubed(Apply(kOkLabToLms, {lab.L, lab.a, lab.b})));
  return {rgb[0], rgb[1], rgb[2]};
}

OkLab ToOkLab(const Rgb& colour) { return LinearToOkLab(ToLinear(colour)); }

OkLch ToOkLch(const OkLab& lab) {
  double h = std::atan2(lab.b, lab.a) * 180 / std::numbers::pi;
  // atan2 gives -180 to 180, so a = 0, b = -0.1 comes as -90 and becomes 270.
  if (h < 0) h += 360;
  return {lab.L, std::hypot(lab.a, lab.b), h};
}

OkLab FromOkLch(const OkLch& lch) {
  const double rad = lch.h * std::numbers::pi / 180;
  return {lch.L, lch.C * std::cos(rad), lch.C * std::sin(rad)};
}

}  // namespace tintora
