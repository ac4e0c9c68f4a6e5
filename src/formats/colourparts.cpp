// SPDX-License-Identifier: MIT
#include "formats/colourparts.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "colour/oklab.h"

namespace tintora::formats {

namespace {

// A figure with at most `decimals` decimals, trailing zeros dropped, "-0" as
// "0"; the same digits CssHsl and CssOklch write, without the locale.
std::string Figure(double value, int decimals) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string s(buffer, result.ptr);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

}  // namespace

ColourParts PartsOf(const Rgb& colour) {
  ColourParts p;
  const double r = colour.red / 255.0, g = colour.green / 255.0, b = colour.blue / 255.0;
  const double max = std::max({r, g, b}), min = std::min({r, g, b});
  const double l = (max + min) / 2, d = max - min;
  double h = 0, s = 0;
  if (d > 0) {
    s = d / (1 - std::abs(2 * l - 1));
    if (max == r)
      h = std::fmod((g - b) / d, 6);
    else if (max == g)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    h *= 60;
    if (h < 0) h += 360;
  }
  p.h = Figure(h, 1);
  if (p.h == "360") p.h = "0";
  p.s = Figure(s * 100, 1);
  p.l = Figure(l * 100, 1);
  const OkLch c = ToOkLch(ToOkLab(colour));
  const bool grey = colour.red == colour.green && colour.green == colour.blue;  // no hue, chroma only noise
  p.okl = Figure(c.L * 100, 3);
  p.okc = grey ? "0" : Figure(c.C, 5);
  p.okh = grey ? "0" : Figure(c.h, 3);
  if (p.okh == "360") p.okh = "0";
  return p;
}

std::string OklchText(const Rgb& colour) {
  const ColourParts p = PartsOf(colour);
  return "oklch(" + p.okl + "% " + p.okc + " " + p.okh + ")";
}

}  // namespace tintora::formats
