// SPDX-License-Identifier: MIT
// Tonal scales over seeds of every kind: saturated, pale, dark, grey, at the
// corners of the sRGB cube and next to white and black. Lightness, hue and
// the gamut are measured on the 8-bit steps, in OKLCh worked out here from
// the CSS Color 4 matrices rather than by the program's own conversion.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "colour/rgb.h"
#include "scales/scale.h"

namespace tintora::scales {
namespace {

struct Lch {
  double L, C, h;
};

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB to OKLCh by the published matrices (linear sRGB to LMS, cube root,
// LMS to OKLab).
Lch Measure(const Rgb& c) {
  const double r = Linear(c.red), g = Linear(c.green), b = Linear(c.blue);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  const double L = 0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s;
  const double A = 1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s;
  const double B = 0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s;
  double h = std::atan2(B, A) * 180 / 3.14159265358979323846;
  if (h < 0) h += 360;
  return {L, std::hypot(A, B), h};
}

double HueDistance(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360 - d);
}

double Luminance(const Rgb& c) { return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue); }
double Ratio(const Rgb& a, const Rgb& b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

const std::array<Rgb, 10> kSeeds = {{{0xFF, 0x00, 0x00},
                                     {0x25, 0x63, 0xEB},
                                     {0xFD, 0xE6, 0x8A},
                                     {0x1E, 0x1B, 0x4B},
                                     {0x80, 0x80, 0x80},
                                     {0x00, 0xFF, 0x00},
                                     {0xFF, 0xFF, 0x00},
                                     {0xFF, 0x00, 0xFF},
                                     {0xFE, 0xFE, 0xFE},
                                     {0x01, 0x01, 0x01}}};

TEST(Scale, ByLightnessFallsHoldsTheHueAndKeepsTheSeed) {
  for (const Rgb& seed : kSeeds) {
    SCOPED_TRACE(seed.code());
    const Scale scale = ByLightness(seed, "brand", DefaultSteps());
    ASSERT_EQ(scale.steps.size(), 11u);
    EXPECT_EQ(scale.steps.front().name, "brand-50");
    EXPECT_EQ(scale.steps.back().name, "brand-950");
    // The seed as it is, at the step whose lightness is nearest to its own.
    ASSERT_GE(scale.seedStep, 0);
    const Step& kept = scale.steps[static_cast<std::size_t>(scale.seedStep)];
    EXPECT_EQ(kept.colour, seed);
    const Lch s = Measure(seed);
    for (const Step& step : scale.steps)
      EXPECT_LE(std::abs(StepLightness(kept.number) - s.L), std::abs(StepLightness(step.number) - s.L) + 1e-12);
    for (std::size_t k = 0; k < scale.steps.size(); ++k) {
      const Lch m = Measure(scale.steps[k].colour);
      if (k > 0) {
        EXPECT_LT(m.L, Measure(scale.steps[k - 1].colour).L) << scale.steps[k].name;
      }
      if (static_cast<int>(k) == scale.seedStep) continue;
      // Where the gamut's edge was not cut off, the lightness is the step's own.
      EXPECT_NEAR(m.L, StepLightness(scale.steps[k].number), 0.006) << scale.steps[k].name;
      if (m.C >= 0.03 && s.C >= 0.03) {
        EXPECT_LE(HueDistance(m.h, s.h), 3.0) << scale.steps[k].name;
      }
      if (s.C < 0.01) {
        EXPECT_LT(m.C, 0.01) << scale.steps[k].name;  // a grey gives greys
      }
    }
  }
}

TEST(Scale, ChromaFollowsTheGamutsEdge) {
  // Pure red is on the edge: so is every step of its scale, which holds the
  // most chroma of its lightness and hue, and the steps next to white and
  // black have the least.
  const Scale red = ByLightness({0xFF, 0, 0}, "red", DefaultSteps());
  for (const Step& step : red.steps) {
    const Lch m = Measure(step.colour);
    EXPECT_NEAR(m.C, MaxChroma(m.L, m.h), 0.012) << step.name;
  }
  EXPECT_LT(Measure(red.steps.front().colour).C, Measure(red.steps[3].colour).C);
  EXPECT_LT(Measure(red.steps.back().colour).C, Measure(red.steps[7].colour).C);
  // The edge, against a walk out along the chroma at a few places.
  for (const auto& [L, h] : {std::pair{0.5, 30.0}, std::pair{0.9, 110.0}, std::pair{0.3, 264.0}}) {
    const double edge = MaxChroma(L, h);
    const auto inside = [&](double C) {
      const double a = C * std::cos(h * 3.14159265358979323846 / 180), b = C * std::sin(h * 3.14159265358979323846 / 180);
      const double l = std::pow(L + 0.3963377774 * a + 0.2158037573 * b, 3);
      const double m = std::pow(L - 0.1055613458 * a - 0.0638541728 * b, 3);
      const double s = std::pow(L - 0.0894841775 * a - 1.2914855480 * b, 3);
      const double r = 4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s;
      const double g = -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s;
      const double bl = -0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s;
      return std::min({r, g, bl}) >= -1e-7 && std::max({r, g, bl}) <= 1 + 1e-7;
    };
    EXPECT_TRUE(inside(edge * 0.999));
    EXPECT_FALSE(inside(edge * 1.01 + 1e-4));
  }
}

TEST(Scale, ByContrastReachesEachRatioAndNoMore) {
  const std::vector<double> textOnWhite = {1.05, 1.15, 1.3, 1.5, 2, 3, 4.5, 6, 8, 11, 14};
  for (const Rgb& seed : kSeeds) {
    SCOPED_TRACE(seed.code());
    for (const Rgb background : {Rgb{255, 255, 255}, Rgb{0x11, 0x18, 0x27}}) {
      const Scale scale = ByContrast(seed, "brand", DefaultSteps(), textOnWhite, background);
      ASSERT_EQ(scale.error, "");
      ASSERT_EQ(scale.steps.size(), textOnWhite.size());
      for (std::size_t k = 0; k < scale.steps.size(); ++k) {
        const double r = Ratio(scale.steps[k].colour, background);
        EXPECT_GE(r, textOnWhite[k]) << scale.steps[k].name;
        // One 8-bit step changes a channel's luminance by about 1.4% at
        // most past the darkest greys: so much excess and no more.
        EXPECT_LE(r, textOnWhite[k] * 1.02 + 0.02) << scale.steps[k].name;
      }
    }
  }
  // A ratio that neither end of the line reaches on a middle grey.
  const Scale none = ByContrast({0x25, 0x63, 0xEB}, "blue", {100, 200}, {3, 7}, {0x77, 0x77, 0x77});
  EXPECT_EQ(none.error, "no colour of this hue reaches 7.00:1 on 777777 for blue-200");
  EXPECT_TRUE(none.steps.empty());
}

TEST(Scale, NamesAHueForAnUnnamedScale) {
  const std::pair<Rgb, const char*> cases[] = {{{0xEF, 0x44, 0x44}, "red"},   {{0xF9, 0x73, 0x16}, "orange"},
                                               {{0xEA, 0xB3, 0x08}, "yellow"}, {{0x22, 0xC5, 0x5E}, "green"},
                                               {{0x3B, 0x82, 0xF6}, "blue"},   {{0x8B, 0x5C, 0xF6}, "violet"},
                                               {{0xEC, 0x48, 0x99}, "pink"},   {{0x6B, 0x72, 0x80}, "grey"}};
  for (const auto& [colour, name] : cases) EXPECT_EQ(HueName(colour), name) << colour.code();
}

}  // namespace
}  // namespace tintora::scales
