// SPDX-License-Identifier: MIT
#include "colour/contrast.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "colour/oklab.h"

namespace tintora {

double RelativeLuminance(const Rgb& colour) {
  const LinearRgb c = ToLinear(colour);
  return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b;
}

double ContrastRatio(const Rgb& a, const Rgb& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return la > lb ? (la + 0.05) / (lb + 0.05) : (lb + 0.05) / (la + 0.05);
}

std::string RatioText(double ratio) {
  // A hair over the hundredths keeps an exact 21 (which floating point may
  // hold as 20.999999...) from showing as 20.99; it is far too small to lift
  // any real ratio over the next hundredth.
  const long hundredths = static_cast<long>(std::floor(ratio * 100 + 1e-7));
  char text[32];
  std::snprintf(text, sizeof text, "%ld.%02ld", hundredths / 100, hundredths % 100);
  return text;
}

Verdicts VerdictsFor(double ratio) {
  return {ratio >= kNormalAA, ratio >= kNormalAAA, ratio >= kLargeAA, ratio >= kLargeAAA, ratio >= kGraphics};
}

namespace {

// The colour at lightness L with the hue h, at the chroma C or, where that
// leaves the sRGB gamut, at the highest chroma below it that fits.
Rgb AtLightness(double L, double C, double h) {
  const auto fits = [&](double chroma) { return OkLabToLinear(FromOkLch({L, chroma, h})).inGamut(1e-7); };
  double chroma = C;
  if (!fits(chroma)) {
    double low = 0, high = C;
    // Twelve halvings: a chroma within 1/4096 of the most that fits.
    for (int i = 0; i < 12; ++i) {
      const double mid = (low + high) / 2;
      (fits(mid) ? low : high) = mid;
    }
    chroma = low;
  }
  return FromLinearRounded(OkLabToLinear(FromOkLch({L, chroma, h})));
}

}  // namespace

Rgb NearestPassing(const Rgb& colour, const Rgb& other, double target) {
  if (ContrastRatio(colour, other) >= target) return colour;
  const OkLch start = ToOkLch(ToOkLab(colour));
  const bool grey = colour.red == colour.green && colour.green == colour.blue;

  // The first colour in each direction that passes, with its lightness change.
  struct Found {
    Rgb colour;
    double change;
  };
  const auto search = [&](int direction) -> std::optional<Found> {
    if (grey) {
      for (int v = colour.red + direction; v >= 0 && v <= 255; v += direction) {
        const Rgb candidate{v, v, v};
        if (ContrastRatio(candidate, other) >= target)
          return Found{candidate, std::abs(ToOkLab(candidate).L - start.L)};
      }
      return std::nullopt;
    }
    // The end of the way (white or black at full lightness change) must pass;
    // then the lightness at which the contrast is first reached is found by
    // halving, as luminance grows with lightness at a fixed hue.
    const double end = direction > 0 ? 1.0 : 0.0;
    const auto at = [&](double L) { return AtLightness(L, start.C, start.h); };
    if (ContrastRatio(at(end), other) < target) return std::nullopt;
    double near = start.L, far = end;
    // Fourteen halvings: a lightness within 1/16384, far finer than one
    // 8-bit step of any channel.
    for (int i = 0; i < 14; ++i) {
      const double mid = (near + far) / 2;
      (ContrastRatio(at(mid), other) >= target ? far : near) = mid;
    }
    return Found{at(far), std::abs(far - start.L)};
  };
  const std::optional<Found> lighter = search(+1);
  const std::optional<Found> darker = search(-1);
  if (lighter && darker) return lighter->change < darker->change ? lighter->colour : darker->colour;
  if (lighter) return lighter->colour;
  if (darker) return darker->colour;
  // Unreachable for targets up to 4.5: black or white passes.
  return RelativeLuminance(other) > 0.18 ? kBlack : kWhite;
}

}  // namespace tintora
