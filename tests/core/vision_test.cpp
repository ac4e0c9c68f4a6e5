// SPDX-License-Identifier: MIT
// Colour-vision simulations against models built here from their sources:
// the dichromats' half-planes derived from the cone responses of the anchor
// wavelengths, and the published anomalous-trichromacy matrices applied as
// the paper tabulates them.

#include "colour/vision.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace tintora {
namespace {

using V3 = std::array<double, 3>;
using M3 = std::array<V3, 3>;

V3 Times(const M3& m, const V3& v) {
  V3 r{};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) r[i] += m[i][k] * v[k];
  return r;
}

double Det(const M3& m) {
  return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
         m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

// x with m x = y, by Cramer's rule.
V3 Solve(const M3& m, const V3& y) {
  const double d = Det(m);
  V3 x{};
  for (int c = 0; c < 3; ++c) {
    M3 mc = m;
    for (int r = 0; r < 3; ++r) mc[r][c] = y[r];
    x[c] = Det(mc) / d;
  }
  return x;
}

// The sRGB transfer functions (IEC 61966-2-1), written out here.
double Decode(double v8) {
  const double c = v8 / 255;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
int Encode(double linear) {
  linear = std::fmin(1.0, std::fmax(0.0, linear));
  const double c = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
  return static_cast<int>(std::lround(255 * c));
}

// Sample colours: every channel at 0, 17, ..., 255 (4,096 colours).
std::vector<Rgb> Samples() {
  std::vector<Rgb> s;
  for (int r = 0; r <= 255; r += 17)
    for (int g = 0; g <= 255; g += 17)
      for (int b = 0; b <= 255; b += 17) s.push_back({r, g, b});
  return s;
}

// ---- Dichromats ----------------------------------------------------------

// The colour in Smith and Pokorny's cone space: linear sRGB to XYZ by the
// sRGB standard's matrix, XYZ to LMS by the transform of Viénot, Brettel and
// Mollon (1999).
const M3 kRgbToXyz{{{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}}};
V3 XyzToLms(const V3& xyz) {
  return {0.15514 * xyz[0] + 0.54312 * xyz[1] - 0.03286 * xyz[2],
          -0.15514 * xyz[0] + 0.45684 * xyz[1] + 0.03286 * xyz[2], 0.00801 * xyz[2]};
}
M3 RgbToLms() {
  M3 m{};
  for (int c = 0; c < 3; ++c) {
    V3 primary{};
    primary[c] = 1;
    const V3 lms = XyzToLms(Times(kRgbToXyz, primary));
    for (int r = 0; r < 3; ++r) m[r][c] = lms[r];
  }
  return m;
}

// Brettel, Viénot and Mollon (1997): a dichromat lacking cone `missing` sees
// the colour Q as the point on the half-plane through the neutral axis (the
// display's white W) and one anchor stimulus A that has the same responses of
// the two remaining cones. With those two cones, Q = a W + b A is solved for
// each anchor; the half-plane is the anchor's for which b >= 0 (Q lies on the
// anchor's side of the neutral axis), and the missing response is a W + b A.
V3 BrettelModel(int missing, V3 anchorXyz0, V3 anchorXyz1, const V3& linear) {
  const M3 toLms = RgbToLms();
  const V3 q = Times(toLms, linear);
  const V3 w = Times(toLms, {1, 1, 1});
  const int j = missing == 0 ? 1 : 0, k = missing == 2 ? 1 : 2;
  for (const V3& anchorXyz : {anchorXyz0, anchorXyz1}) {
    const V3 a = XyzToLms(anchorXyz);
    const double det = w[j] * a[k] - w[k] * a[j];
    const double alpha = (q[j] * a[k] - q[k] * a[j]) / det;
    const double beta = (w[j] * q[k] - w[k] * q[j]) / det;
    if (beta < 0) continue;
    V3 seen = q;
    seen[missing] = alpha * w[missing] + beta * a[missing];
    return Solve(toLms, seen);
  }
  ADD_FAILURE() << "no half-plane holds the colour";
  return linear;
}

// The CIE 1931 2° colour-matching functions at the anchor wavelengths.
const V3 k475{0.1421, 0.1126, 1.0419}, k575{0.8425, 0.9154, 0.0018};
const V3 k485{0.05801, 0.1693, 0.6162}, k660{0.1649, 0.0610, 0.0};

TEST(Vision, DichromatsMatchTheModelBuiltFromTheAnchorStimuli) {
  struct Case {
    Vision kind;
    int missing;
    V3 anchor0, anchor1;
  } cases[] = {{Vision::Protanopia, 0, k475, k575},
               {Vision::Deuteranopia, 1, k475, k575},
               {Vision::Tritanopia, 2, k485, k660}};
  for (const Case& c : cases)
    for (const Rgb& colour : Samples()) {
      const V3 in{Decode(colour.red), Decode(colour.green), Decode(colour.blue)};
      const V3 want = BrettelModel(c.missing, c.anchor0, c.anchor1, in);
      const LinearRgb got = SimulateLinear({in[0], in[1], in[2]}, {c.kind});
      ASSERT_NEAR(got.r, want[0], 1e-9) << VisionName(c.kind) << " " << colour.code();
      ASSERT_NEAR(got.g, want[1], 1e-9) << VisionName(c.kind) << " " << colour.code();
      ASSERT_NEAR(got.b, want[2], 1e-9) << VisionName(c.kind) << " " << colour.code();
      ASSERT_EQ(Simulate(colour, {c.kind}), (Rgb{Encode(want[0]), Encode(want[1]), Encode(want[2])}))
          << VisionName(c.kind) << " " << colour.code();
    }
}

// What defines a dichromat: colours that differ only in the response of the
// missing cone (along one of its confusion lines) look the same to them.
TEST(Vision, DichromatsCannotTellApartAlongTheirConfusionLines) {
  const M3 toLms = RgbToLms();
  const struct {
    Vision kind;
    int missing;
  } cases[] = {{Vision::Protanopia, 0}, {Vision::Deuteranopia, 1}, {Vision::Tritanopia, 2}};
  for (const auto& c : cases) {
    int pairs = 0;
    for (const Rgb& colour : Samples()) {
      const V3 in{Decode(colour.red), Decode(colour.green), Decode(colour.blue)};
      V3 shifted = Times(toLms, in);
      shifted[c.missing] *= 1.25;
      const V3 other = Solve(toLms, shifted);
      if (*std::min_element(other.begin(), other.end()) < 0 || *std::max_element(other.begin(), other.end()) > 1)
        continue;
      const LinearRgb a = SimulateLinear({in[0], in[1], in[2]}, {c.kind});
      const LinearRgb b = SimulateLinear({other[0], other[1], other[2]}, {c.kind});
      ASSERT_NEAR(a.r, b.r, 1e-9) << VisionName(c.kind) << " " << colour.code();
      ASSERT_NEAR(a.g, b.g, 1e-9) << VisionName(c.kind) << " " << colour.code();
      ASSERT_NEAR(a.b, b.b, 1e-9) << VisionName(c.kind) << " " << colour.code();
      ++pairs;
    }
    EXPECT_GT(pairs, 500) << VisionName(c.kind);  // enough pairs inside the gamut to mean something
  }
}

// ---- Anomalous trichromats ----------------------------------------------

// The matrices of Machado, Oliveira and Fernandes (2009) at severities 0.4,
// 0.5 and 1.0, as the paper tabulates them.
struct Tabulated {
  Vision kind;
  M3 at40, at50, at100;
};
const Tabulated kTabulated[] = {
    {Vision::Protanomaly,
     {{{0.539009, 0.579343, -0.118352}, {0.082546, 0.866121, 0.051332}, {-0.007136, -0.011959, 1.019095}}},
     {{{0.458064, 0.679578, -0.137642}, {0.092785, 0.846313, 0.060902}, {-0.007494, -0.016807, 1.024301}}},
     {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {Vision::Deuteranomaly,
     {{{0.605511, 0.528560, -0.134071}, {0.155318, 0.812366, 0.032316}, {-0.009376, 0.023176, 0.986200}}},
     {{{0.547494, 0.607765, -0.155259}, {0.181692, 0.781742, 0.036566}, {-0.010410, 0.027275, 0.983136}}},
     {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {Vision::Tritanomaly,
     {{{0.948035, 0.089490, -0.037526}, {0.014364, 0.946792, 0.038844}, {0.010853, 0.193991, 0.795156}}},
     {{{1.017277, 0.027029, -0.044306}, {-0.006113, 0.958479, 0.047634}, {0.006379, 0.248708, 0.744913}}},
     {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

TEST(Vision, AnomaliesApplyThePublishedMatricesAndInterpolateBetweenThem) {
  for (const Tabulated& t : kTabulated) {
    M3 at43{}, at45{};
    for (int i = 0; i < 3; ++i)
      for (int k = 0; k < 3; ++k) {
        at43[i][k] = 0.7 * t.at40[i][k] + 0.3 * t.at50[i][k];
        at45[i][k] = 0.5 * t.at40[i][k] + 0.5 * t.at50[i][k];
      }
    const struct {
      int severity;
      const M3& m;
    } levels[] = {{40, t.at40}, {43, at43}, {45, at45}, {50, t.at50}, {100, t.at100}, {180, t.at100}};
    for (const auto& level : levels)
      for (const Rgb& colour : Samples()) {
        const V3 in{Decode(colour.red), Decode(colour.green), Decode(colour.blue)};
        const V3 want = Times(level.m, in);
        const LinearRgb got = SimulateLinear({in[0], in[1], in[2]}, {t.kind, level.severity});
        ASSERT_NEAR(got.r, want[0], 1e-12) << VisionName(t.kind) << " " << level.severity << " " << colour.code();
        ASSERT_NEAR(got.g, want[1], 1e-12) << VisionName(t.kind) << " " << level.severity << " " << colour.code();
        ASSERT_NEAR(got.b, want[2], 1e-12) << VisionName(t.kind) << " " << level.severity << " " << colour.code();
        ASSERT_EQ(Simulate(colour, {t.kind, level.severity}),
                  (Rgb{Encode(want[0]), Encode(want[1]), Encode(want[2])}))
            << VisionName(t.kind) << " " << level.severity << " " << colour.code();
      }
  }
}

TEST(Vision, NoSeverityAndNormalVisionChangeNothing) {
  for (const Rgb& colour : Samples()) {
    ASSERT_EQ(Simulate(colour, {Vision::Normal}), colour);
    for (Vision kind : {Vision::Protanomaly, Vision::Deuteranomaly, Vision::Tritanomaly}) {
      ASSERT_EQ(Simulate(colour, {kind, 0}), colour) << VisionName(kind) << " " << colour.code();
      ASSERT_EQ(Simulate(colour, {kind, -20}), colour) << VisionName(kind) << " " << colour.code();
    }
  }
}

// Every model keeps the neutral axis: black, white and every grey between.
TEST(Vision, GreysStayGrey) {
  for (Vision kind : kVisions)
    for (int severity : {35, 100})
      for (int v = 0; v <= 255; ++v)
        ASSERT_EQ(Simulate({v, v, v}, {kind, severity}), (Rgb{v, v, v})) << ViewName({kind, severity});
}

// The grey of the colour's relative luminance: its 8-bit level is the one
// nearest, in encoded terms, to the luminance's.
TEST(Vision, AchromatopsiaShowsTheGreyOfTheLuminance) {
  // WCAG's luminances of the primaries.
  EXPECT_NEAR(SimulateLinear({1, 0, 0}, {Vision::Achromatopsia}).g, 0.2126, 1e-12);
  EXPECT_NEAR(SimulateLinear({0, 1, 0}, {Vision::Achromatopsia}).b, 0.7152, 1e-12);
  EXPECT_NEAR(SimulateLinear({0, 0, 1}, {Vision::Achromatopsia}).r, 0.0722, 1e-12);
  for (const Rgb& colour : Samples()) {
    const double y = 0.2126 * Decode(colour.red) + 0.7152 * Decode(colour.green) + 0.0722 * Decode(colour.blue);
    const Rgb grey = Simulate(colour, {Vision::Achromatopsia});
    ASSERT_EQ(grey.red, grey.green);
    ASSERT_EQ(grey.green, grey.blue);
    // Between the luminances of the levels half a step either side.
    ASSERT_LE(Decode(grey.red - 0.5), y + 1e-12) << colour.code();
    ASSERT_GE(Decode(grey.red + 0.5), y - 1e-12) << colour.code();
  }
}

TEST(Vision, Names) {
  EXPECT_EQ(ViewName({Vision::Deuteranopia}), "deuteranopia");
  EXPECT_EQ(ViewName({Vision::Protanomaly, 60}), "protanomaly at 60%");
  EXPECT_EQ(ViewName({Vision::Tritanomaly, 140}), "tritanomaly at 100%");
  EXPECT_EQ(ViewName({Vision::Normal, 60}), "normal vision");
  EXPECT_EQ(ViewName({Vision::Achromatopsia}), "achromatopsia");
}

}  // namespace
}  // namespace tintora
